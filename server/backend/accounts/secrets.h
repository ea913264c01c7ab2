// Secrets the server hands out to log in with: a password is "<id>.<random>", 128 random bits, issued by the
// server for an account and stored only as its Argon2id hash. Every device the account is saved on gets one of
// its own, so a new one never logs another device out; the newest few are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

// Every device an account was saved on keeps its own newest secret, and the saved-accounts list of a device
// only grows; a device also gets a new secret at each social, games-service or code log-in. So a few devices
// that each log in a few ways must not push a quiet one's secret out: keep plenty.
inline constexpr int kSecretsKept = 32;

// Argon2id of the text, in libsodium's string form (parameters and salt included). A tenth of a second of a
// core and 19 MiB each: never on the store's thread (see SecretHasher).
std::string HashSecret(const std::string& secret);
bool SecretMatches(const std::string& hash, const std::string& secret);

// Where the Argon2id work of a transaction runs. A request's handler runs it off the store's thread through
// its call (CallHasher); server commands and tests, which hold up nobody, run it in place (DirectHasher).
class SecretHasher {
public:
    virtual ~SecretHasher() = default;
    struct Fresh {
        std::string Secret;
        std::string Hash;
    };
    // A new random secret and its hash.
    virtual Fresh NewSecret() = 0;
    // The hash of a secret the player chose.
    virtual std::string Hash(const std::string& secret) = 0;
    virtual bool Matches(const std::string& hash, const std::string& secret) = 0;
};

class DirectHasher final : public SecretHasher {
public:
    Fresh NewSecret() override;
    std::string Hash(const std::string& secret) override { return HashSecret(secret); }
    bool Matches(const std::string& hash, const std::string& secret) override;
};

// A new secret of the account login `userName`, kept; the oldest past kSecretsKept go.
std::string IssueSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, int64_t nowSeconds);
// Whether `password` is a kept secret of `userName`.
bool CheckSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, const std::string& password);

// Random text of `bytes` random bytes, URL-safe base64.
std::string RandomText(std::size_t bytes);

// The server's secret key of `bytes` random bytes kept in `file`, made (owner-only) on first use. Throws
// std::runtime_error for a file it cannot read or write, or one of another size (damaged).
std::string LoadOrCreateKey(const std::filesystem::path& file, std::size_t bytes);

}  // namespace Server
