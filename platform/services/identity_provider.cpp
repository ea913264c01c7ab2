/*
 * Issues and checks signed texts made of a kind prefix, the claims and a MAC, joined by dots, the
 * last two in base64. Issue turns the claims into JSON, puts the prefix in front and signs both
 * together; Verify works backwards and parses no claims until the signature holds. Both rest on
 * the key that LoadOrCreate reads or makes, so a text issued under another key does not verify.
 * LoadOrCreate also starts libsodium before the first use of it.
 */
#include "platform/services/identity_provider.h"

#include <sodium.h>

#include "platform/services/url_base64.h"

#include <stdexcept>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Services {

namespace {

constexpr std::size_t kMaxField = 256;

// The signed claims, as they travel.
struct Claims {
    std::string sub, email, name, nonce;
    int64_t exp = 0;
};
BOOST_DESCRIBE_STRUCT(Claims, (), (sub, email, name, nonce, exp))

const char* Prefix(IdentityKind kind) { return kind == IdentityKind::Social ? "sid1" : "gsc1"; }

// The key must be crypto_auth_KEYBYTES long, as crypto_auth reads that many bytes without being
// told a length; LoadOrCreate sees to it.
std::string Mac(const std::string& key, std::string_view message) {
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                reinterpret_cast<const unsigned char*>(key.data()));
    return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

}  // namespace

IdentityProvider IdentityProvider::LoadOrCreate(const std::filesystem::path& keyFile) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    auto read = Base::ReadFile(keyFile);
    if (read) {
        if (read->size() != crypto_auth_KEYBYTES)
            throw std::runtime_error("the identity key " + keyFile.string() + " is damaged: remove it to make another");
        return IdentityProvider(*read);
    }
    // Only a missing file leads to a new key. Other read errors stop here, so a key that is merely
    // unreadable is not replaced.
    if (!read.NotFound()) throw std::runtime_error(read.Error().message);
    std::string key(crypto_auth_KEYBYTES, '\0');
    crypto_auth_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Owner-only from the moment the file exists; the process's umask is left alone, as other threads
    // create files meanwhile.
    auto written = Base::WriteFileAtomic(keyFile, key, 0600);
    if (!written) throw std::runtime_error(written.Error().message);
    return IdentityProvider(key);
}

std::string IdentityProvider::Issue(IdentityKind kind, const std::string& subject, const std::string& email,
                                    const std::string& displayName, int64_t expiresAt) const {
    if (subject.empty()) throw std::invalid_argument("an identity names its subject");
    for (const std::string* field : {&subject, &email, &displayName})
        if (field->size() > kMaxField) throw std::invalid_argument("identity fields are at most 256 bytes");
    // Twelve random bytes become 16 base64 characters and make two issues of the same claims
    // differ.
    unsigned char raw[12];
    randombytes_buf(raw, sizeof raw);
    Claims claims{subject, email, displayName,
                  ToBase64(std::string_view(reinterpret_cast<const char*>(raw), sizeof raw)), expiresAt};
    std::string body = std::string(Prefix(kind)) + "." + ToBase64(Base::ToJson(claims).ToText());
    return body + "." + ToBase64(Mac(key_, body));
}

std::optional<IdentityClaims> IdentityProvider::Verify(IdentityKind kind, const std::string& text,
                                                       int64_t nowSeconds) const {
    if (text.size() > 4096) return std::nullopt;
    // Base64 has no dot, so the last one splits the MAC from the signed body, which holds a dot of
    // its own after the prefix.
    std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    std::string body = text.substr(0, dot);
    auto mac = FromBase64(std::string_view(text).substr(dot + 1));
    if (!mac || mac->size() != crypto_auth_BYTES ||
        crypto_auth_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                           reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                           reinterpret_cast<const unsigned char*>(key_.data())) != 0)
        return std::nullopt;
    std::string prefix = std::string(Prefix(kind)) + ".";
    // The MAC covers the prefix, so a sid1 text cannot be relabelled gsc1; a genuine text of the
    // other kind is turned away here.
    if (body.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    auto json = FromBase64(std::string_view(body).substr(prefix.size()));
    if (!json) return std::nullopt;
    try {
        auto claims = Base::FromJson<Claims>(Base::ParseJson(*json));
        // The expiry second itself counts as expired: exp 100 passes at 99 and fails at 100. The
        // nonce is handed back without being recorded here, so spending it is the caller's part.
        if (claims.sub.empty() || claims.nonce.empty() || claims.exp <= nowSeconds) return std::nullopt;
        IdentityClaims out{kind, claims.sub, claims.email, claims.name, claims.exp, claims.nonce};
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Services
