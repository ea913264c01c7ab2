// A local identity provider, in place of a social network and a games service: it signs who an outside account
// is (its subject, e-mail and name) for a while, and checks what it signed. A social log-in presents an access
// token, a games-service log-in a short-lived code; both are the same signed claims of a kind of their own. The
// key is 32 random bytes in a 0600 file, made on first use: no key is built in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Services {

enum class IdentityKind { Social, GameService };

struct IdentityClaims {
    IdentityKind Kind = IdentityKind::Social;
    std::string Subject;  // the outside account's id
    std::string Email;
    std::string DisplayName;
    int64_t ExpiresAt = 0;  // Unix seconds
    std::string Nonce;      // unique to each issue: a code is spent by it
};

class IdentityProvider {
public:
    // Reads the key from `keyFile`, making it on first use; throws std::runtime_error when the file is damaged
    // or cannot be written.
    static IdentityProvider LoadOrCreate(const std::filesystem::path& keyFile);

    // Throws std::invalid_argument for an empty subject or fields too long to carry (256 bytes each).
    std::string Issue(IdentityKind kind, const std::string& subject, const std::string& email,
                      const std::string& displayName, int64_t expiresAt) const;
    // The claims of a text this provider issued for that kind, unexpired at `nowSeconds`; none otherwise.
    std::optional<IdentityClaims> Verify(IdentityKind kind, const std::string& text, int64_t nowSeconds) const;

private:
    explicit IdentityProvider(std::string key) : key_(std::move(key)) {}
    std::string key_;
};

}  // namespace Services
