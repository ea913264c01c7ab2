// The device's key store: one random key in a 0600 file of the data folder, made on first use, with which the
// game seals what it keeps at rest (a saved account's password). A sealed text reads "sealed1:" followed by
// the nonce and the ciphertext in URL-safe base64; Open gives none for a text it did not seal or that was
// changed. No key is built in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

class KeyStore {
public:
    // Reads the key from `keyFile`, making it on first use. A damaged file is moved aside (".damaged") and a new
    // key made, so that the game starts; throws std::runtime_error when the file cannot be read, moved or written.
    static KeyStore LoadOrCreate(const std::filesystem::path& keyFile);

    std::string Seal(std::string_view plain) const;
    std::optional<std::string> Open(std::string_view sealed) const;
    static bool IsSealed(std::string_view text) { return text.starts_with(kPrefix); }

    static constexpr std::string_view kPrefix = "sealed1:";

private:
    explicit KeyStore(std::string key) : key_(std::move(key)) {}
    std::string key_;
};

}  // namespace Services
