/*
 * Writes and reads session tokens: a prefix, the Base64 of a four-line payload, a dot, and the
 * Base64 of a signature over that payload. Issuing throws on an unusable key or player id, while
 * verifying gives nothing for a token it refuses. The payload's fields are read only after the
 * signature holds. Both functions rely on the same order of lines, so changing it makes tokens
 * already handed out unreadable.
 */
#include "server/backend/core/sessions/session_token.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "platform/services/url_base64.h"

namespace Server {

namespace {

constexpr char kPrefix[] = "fs1.";
// Signed with the payload, so that no other text signed with the same key reads as a session.
constexpr char kPurpose[] = "fracas-session";
constexpr std::size_t kMaxText = 1024;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Empty pieces are kept, so a trailing line break adds a line and fails the count of four. The
// views point into the text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// Accepts a whole decimal number only: "12" gives 12, while "12x", an empty text or a value too
// large for 64 bits gives none.
std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string IssueSessionToken(const TicketKeys& keys, const SessionToken& token) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    if (keys.SecretKey.size() != crypto_sign_SECRETKEYBYTES) throw std::invalid_argument("no secret key to sign with");
    // A line break in the id would shift the fields: with "a\n9", the 9 would stand where the
    // session number belongs.
    if (token.PlayerId.empty() || token.PlayerId.find('\n') != std::string::npos)
        throw std::invalid_argument("a session token needs a player id");
    std::string payload = std::string(kPurpose) + "\n" + token.PlayerId + "\n" + std::to_string(token.SessionNumber) +
                          "\n" + std::to_string(token.ExpiresAt);
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(payload), payload.size(),
                         Bytes(keys.SecretKey));
    return kPrefix + Services::ToBase64(payload) + "." + Services::ToBase64(signature);
}

std::optional<SessionToken> VerifySessionToken(const TicketKeys& keys, const std::string& text, int64_t nowSeconds) {
    if (sodium_init() < 0) return std::nullopt;
    const std::string_view prefix = kPrefix;
    if (text.size() > kMaxText || !text.starts_with(prefix)) return std::nullopt;
    std::string_view body = std::string_view(text).substr(prefix.size());
    // The search begins after the prefix, which has a dot of its own.
    auto dot = body.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    auto payload = Services::FromBase64(body.substr(0, dot));
    auto signature = Services::FromBase64(body.substr(dot + 1));
    if (!payload || !signature || signature->size() != crypto_sign_BYTES) return std::nullopt;
    // libsodium takes the key as a bare pointer, so a short one would be read past its end without
    // this check.
    if (keys.PublicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        crypto_sign_verify_detached(Bytes(*signature), Bytes(*payload), payload->size(), Bytes(keys.PublicKey)) != 0)
        return std::nullopt;
    auto lines = Lines(*payload);
    if (lines.size() != 4 || lines[0] != kPurpose || lines[1].empty()) return std::nullopt;
    auto number = Number(lines[2]);
    auto expires = Number(lines[3]);
    // The expiry second itself is too late: a token expiring at 1000 passes at 999 and fails at
    // 1000.
    if (!number || !expires || nowSeconds >= *expires) return std::nullopt;
    return SessionToken{std::string(lines[1]), *number, *expires};
}

}  // namespace Server
