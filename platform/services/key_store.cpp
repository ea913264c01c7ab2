/*
 * Encrypts and authenticates text under a key kept in a file. LoadOrCreate starts libsodium and
 * yields a store whose key has the right length; Seal and Open then work from that key alone and
 * share one layout: the nonce, then the MAC and ciphertext, in base64 after the prefix.
 */
#include "platform/services/key_store.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/base/file_io.h"
#include "platform/base/log.h"
#include "platform/services/private_file.h"
#include "platform/services/url_base64.h"

namespace Services {

KeyStore KeyStore::LoadOrCreate(const std::filesystem::path& keyFile) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    auto read = Base::ReadFile(keyFile);
    if (read && read->size() == crypto_secretbox_KEYBYTES) return KeyStore(*read);
    // A key of the wrong size is moved away before a new one is written; if the move fails,
    // nothing is written.
    if (read) {
        // What it sealed no longer opens either way; kept aside, the old key may still be put back by hand.
        auto aside = Base::MoveAside(keyFile, ".damaged");
        if (!aside)
            throw std::runtime_error("the key store " + keyFile.string() + " is damaged: " + aside.Error().message);
        Base::Log::Error("key store: {} was damaged ({} bytes) and is kept as {}; a new key is made", keyFile.string(),
                         read->size(), aside->string());
    } else if (!read.NotFound()) {
        throw std::runtime_error(read.Error().message);
    }
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    std::string error;
    if (!WritePrivateFile(keyFile, key, error)) throw std::runtime_error(error);
    return KeyStore(key);
}

std::string KeyStore::Seal(std::string_view plain) const {
    // For the five bytes of "hello" the box is 24 + 16 + 5 = 45 bytes, which makes 60 base64
    // characters after the eight of the prefix.
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // Secretbox needs a nonce that is not reused under the same key, so each call draws a new one.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key_.data()));
    return std::string(kPrefix) + ToBase64(box);
}

std::optional<std::string> KeyStore::Open(std::string_view sealed) const {
    if (!IsSealed(sealed)) return std::nullopt;
    auto box = FromBase64(sealed.substr(kPrefix.size()));
    // Without this length check the subtractions below would wrap around. A box of exactly 40
    // bytes is legal and opens to an empty string, which differs from none.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box->data());
    const std::size_t cipher = box->size() - crypto_secretbox_NONCEBYTES;
    std::string plain(cipher - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cipher, nonce, reinterpret_cast<const unsigned char*>(key_.data())) != 0)
        return std::nullopt;
    return plain;
}

}  // namespace Services
