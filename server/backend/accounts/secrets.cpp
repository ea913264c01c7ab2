/*
 * Makes random secrets and keys, and stores log-in secrets only as Argon2id hashes. IssueSecret
 * hands out a password of the form id.secret and keeps the hash under the id; CheckSecret splits
 * that form again to find the row. The hashing goes through a SecretHasher, for which DirectHasher
 * does the work in the calling thread.
 */
#include "server/backend/accounts/secrets.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/base/file_io.h"
#include "platform/services/url_base64.h"

namespace Server {

namespace {

// OWASP's least for Argon2id: 2 passes over 19 MiB. The secrets are random, so this guards the hashes of a
// stolen database, not weak passwords.
constexpr unsigned long long kOps = 2;
// In bytes, as libsodium expects. Each hash text carries its own costs and salt, so hashes made
// with other values here still verify.
constexpr std::size_t kMemory = 19 * 1024 * 1024;

// sodium_init may be called again after it has succeeded, so each function that needs the library
// can start it for itself.
void StartSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}

}  // namespace

// `bytes` counts the randomness, not the length of the text, which Base64 makes longer.
std::string RandomText(std::size_t bytes) {
    StartSodium();
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return Services::ToBase64(raw);
}

std::string LoadOrCreateKey(const std::filesystem::path& file, std::size_t bytes) {
    auto read = Base::ReadFile(file);
    if (read) {
        // A key of the wrong length stops the start instead of being replaced, since a new key
        // would no longer match anything made with the old one.
        if (read->size() != bytes)
            throw std::runtime_error("the key " + file.string() + " is damaged: remove it to make another");
        return *read;
    }
    // Only a file that is not there leads to a new key. After another read error the key may still
    // exist, and writing would destroy it.
    if (!read.NotFound()) throw std::runtime_error(read.Error().message);
    StartSodium();
    std::string key(bytes, '\0');
    randombytes_buf(key.data(), key.size());
    // The atomic write leaves no half-written key to be found at the next start, and mode 0600
    // lets only the file's owner read it.
    auto written = Base::WriteFileAtomic(file, key, 0600);
    if (!written) throw std::runtime_error(written.Error().message);
    return key;
}

std::string HashSecret(const std::string& secret) {
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, secret.data(), secret.size(), kOps, kMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory hashing a secret");
    return hash;
}

// Hashing the secret again and comparing texts would fail, as each hash has its own random salt;
// the verify call takes the salt and costs from the stored text.
bool SecretMatches(const std::string& hash, const std::string& secret) {
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

SecretHasher::Fresh DirectHasher::NewSecret() {
    std::string secret = RandomText(16);
    std::string hash = HashSecret(secret);
    return {std::move(secret), std::move(hash)};
}

bool DirectHasher::Matches(const std::string& hash, const std::string& secret) { return SecretMatches(hash, secret); }

std::string IssueSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, const std::string& deviceId,
                        int64_t nowSeconds) {
    // The id is not secret: it lets CheckSecret pick one row and run the slow hash once, not once
    // for each secret of the user.
    std::string id = RandomText(9);
    SecretHasher::Fresh fresh = hasher.NewSecret();
    // A device holds one secret per user, so its previous one stops working here. An empty
    // deviceId marks a secret tied to no device, and those may stand side by side.
    if (!deviceId.empty())
        tx.Execute("DELETE FROM account_secrets WHERE user_name = ? AND device_id = ?", {userName, deviceId});
    tx.Execute(
        "INSERT INTO account_secrets (secret_id, user_name, secret_hash, created_at, device_id) VALUES (?, ?, ?, ?, ?)",
        {id, userName, fresh.Hash, nowSeconds, deviceId});
    // The devices' secrets and the others are capped apart: neither kind pushes the other out.
    const std::size_t kept = deviceId.empty() ? kSecretsKept : kDevicesKept;
    // The new secret is left out and the rest come newest first, with the id settling equal times,
    // so it cannot be trimmed even when others share its second.
    auto older =
        tx.Query(deviceId.empty() ? "SELECT secret_id FROM account_secrets WHERE user_name = ? AND secret_id <> ? AND "
                                    "device_id = '' ORDER BY created_at DESC, secret_id"
                                  : "SELECT secret_id FROM account_secrets WHERE user_name = ? AND secret_id <> ? AND "
                                    "device_id <> '' ORDER BY created_at DESC, secret_id",
                 {userName, id});
    // The new secret takes one of the places. With 3 kept and 4 older rows, the rows at 2 and 3
    // go, leaving two and the new one. `kept` must be at least 1, as 0 would wrap around.
    for (std::size_t i = kept - 1; i < older.size(); ++i)
        tx.Execute("DELETE FROM account_secrets WHERE secret_id = ?", {older[i].Text(0)});
    // The clear secret leaves only in this return value; the table has just its hash, so a lost
    // password can be replaced but not read back.
    return id + "." + fresh.Secret;
}

bool CheckSecret(Transaction& tx, SecretHasher& hasher, const std::string& userName, const std::string& password) {
    std::size_t dot = password.find('.');
    // The Base64 id contains no dot, so the first dot ends it. A password with no dot, an empty id
    // or more than 256 characters is turned away before any query or hashing.
    if (dot == std::string::npos || dot == 0 || password.size() > 256) return false;
    // The user name is matched as well, so an id issued to one user finds nothing under another's
    // name.
    auto rows = tx.Query("SELECT secret_hash FROM account_secrets WHERE secret_id = ? AND user_name = ?",
                         {password.substr(0, dot), userName});
    return !rows.empty() && hasher.Matches(rows[0].Text(0), password.substr(dot + 1));
}

}  // namespace Server
