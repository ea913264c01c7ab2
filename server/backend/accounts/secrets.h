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

// A device that names itself holds one secret of an account: the one it was issued last, which replaces its
// earlier one, so the log-ins of one device never push another's out. At most kDevicesKept devices keep one (the
// oldest issued goes first). Secrets issued to no named device (a maker account's code, its link) are kept apart,
// the newest kSecretsKept of them.
inline constexpr int kDevicesKept = 64;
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

// A new secret of the account login `userName` for `deviceId` (empty: no device named), kept as above.
std::string IssueSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, const std::string& deviceId,
                        int64_t nowSeconds);
// Whether `password` is a kept secret of `userName`.
bool CheckSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, const std::string& password);

// Random text of `bytes` random bytes, URL-safe base64.
std::string RandomText(std::size_t bytes);

// The server's secret key of `bytes` random bytes kept in `file`, made (owner-only) on first use. Throws
// std::runtime_error for a file it cannot read or write, or one of another size (damaged).
std::string LoadOrCreateKey(const std::filesystem::path& file, std::size_t bytes);

}  // namespace Server
