/*
 * Makes and checks the tickets that players show the room server. LoadOrCreate supplies the key
 * pair, IssueTicket signs a payload of user, room and expiry with the secret half, and
 * VerifyTicket checks the signature with the public half before it reads any field. Both sides
 * share one text form: the prefix, the payload in base64, a dot, and the signature in base64.
 * Changing the payload's layout in one function means changing it in the other.
 */
#include "server/realtime/ticket.h"

#include <sodium.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/services/url_base64.h"

namespace Server {

namespace {

// The prefix ends with a dot of its own, so VerifyTicket looks for the separating dot only after
// it.
constexpr char kPrefix[] = "fr1.";
constexpr size_t kMaxField = 128;

// sodium_init may be called again and again: it returns 1 when the library is already running, and
// only a negative result is a failure.
void EnsureSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}

// Accepts visible ASCII, and the empty string too. Refusing control characters keeps newlines out
// of the fields, which lets the payload use them as separators.
bool Plain(const std::string& field) {
    if (field.size() > kMaxField) return false;
    for (unsigned char c : field) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes beside the target and renames at the end, so a failed write leaves the old file as it
// was. The inner scope closes the stream before the rename.
void WriteFile(const std::filesystem::path& path, const std::string& bytes, bool secret) {
    auto temp = path;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        // Narrowed while the file is still empty, so the secret is not in it under wider
        // permissions.
        if (secret)
            std::filesystem::permissions(temp,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        out << bytes;
        if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

}  // namespace

TicketKeys TicketKeys::LoadOrCreate(const std::filesystem::path& folder) {
    EnsureSodium();
    std::filesystem::create_directories(folder);
    auto pub = folder / "ticket_public.key";
    auto sec = folder / "ticket_secret.key";
    TicketKeys keys;
    // The secret file alone decides whether a pair exists. The public key is derived from it, so a
    // lost public file is simply written anew.
    if (std::filesystem::exists(sec)) {
        keys.SecretKey = ReadFile(sec);
        if (keys.SecretKey.size() != crypto_sign_SECRETKEYBYTES) throw std::runtime_error(sec.string() + " is damaged");
        keys.PublicKey.resize(crypto_sign_PUBLICKEYBYTES);
        crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(keys.PublicKey.data()),
                                     reinterpret_cast<const unsigned char*>(keys.SecretKey.data()));
        if (!std::filesystem::exists(pub)) WriteFile(pub, keys.PublicKey, false);
        return keys;
    }
    keys.PublicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.SecretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.PublicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.SecretKey.data()));
    // The secret goes first: if the second write fails, the next start can derive the public key
    // from it.
    WriteFile(sec, keys.SecretKey, true);
    WriteFile(pub, keys.PublicKey, false);
    return keys;
}

std::string IssueTicket(const TicketKeys& keys, const Ticket& ticket) {
    EnsureSodium();
    if (keys.SecretKey.size() != crypto_sign_SECRETKEYBYTES) throw std::invalid_argument("no secret key to sign with");
    if (ticket.UserId.empty() || !Plain(ticket.UserId))
        throw std::invalid_argument("a user id is 1 to 128 printable characters without spaces");
    if (!Plain(ticket.Room))
        throw std::invalid_argument("a room name is up to 128 printable characters without spaces");
    // For user u7, any room and expiry 1700000000 the payload is "u7", a newline, an empty line
    // and the number.
    std::string payload = ticket.UserId + "\n" + ticket.Room + "\n" + std::to_string(ticket.ExpiresAt);
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                         reinterpret_cast<const unsigned char*>(keys.SecretKey.data()));
    return kPrefix + Services::ToBase64(payload) + "." + Services::ToBase64(signature);
}

// Error starts as Malformed, so each early return reports that unless it sets something else.
// Value may be partly filled after a failure; all its fields are set only for None and Expired.
TicketCheck VerifyTicket(const TicketKeys& keys, const std::string& text, int64_t nowSeconds) {
    EnsureSodium();
    TicketCheck check;
    check.Error = TicketError::Malformed;
    const std::string prefix = kPrefix;
    if (text.size() > 1024 || text.compare(0, prefix.size(), prefix) != 0) return check;
    auto dot = text.find('.', prefix.size());
    if (dot == std::string::npos) return check;
    auto payload = Services::FromBase64(text.substr(prefix.size(), dot - prefix.size()));
    auto signature = Services::FromBase64(text.substr(dot + 1));
    // libsodium reads a fixed number of bytes from the signature and the key, so both lengths are
    // checked before the call.
    if (!payload || !signature || signature->size() != crypto_sign_BYTES) return check;
    // A public key of the wrong length is reported as BadSignature too.
    if (keys.PublicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                    reinterpret_cast<const unsigned char*>(payload->data()), payload->size(),
                                    reinterpret_cast<const unsigned char*>(keys.PublicKey.data())) != 0) {
        check.Error = TicketError::BadSignature;
        return check;
    }
    auto first = payload->find('\n');
    // A missing first newline carries over into `second`, so one test covers both.
    auto second = first == std::string::npos ? first : payload->find('\n', first + 1);
    if (second == std::string::npos) return check;
    check.Value.UserId = payload->substr(0, first);
    check.Value.Room = payload->substr(first + 1, second - first - 1);
    try {
        size_t used = 0;
        std::string expiry = payload->substr(second + 1);
        check.Value.ExpiresAt = std::stoll(expiry, &used);
        // stoll stops at the first character that is no digit: "170x" uses 3 of 4 characters and
        // stays Malformed. Empty or oversized numbers throw.
        if (used != expiry.size()) return check;
    } catch (const std::exception&) {
        return check;
    }
    // The expiry second itself is already too late: a ticket for 1000 passes at 999 and is expired
    // at 1000.
    check.Error = nowSeconds >= check.Value.ExpiresAt ? TicketError::Expired : TicketError::None;
    return check;
}

int64_t UnixNow() {
    // The wall clock, since ExpiresAt must mean the same to the process that signs and the one
    // that checks; a steady clock has no shared starting point.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Server
