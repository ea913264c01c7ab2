/*
 * Keeps a self-signed certificate and its private key as PEM files in one folder. LoadOrCreate
 * reads the pair and checks that the two belong together, or has Make build a new pair and stores
 * it; either way it then writes the fingerprint. Key, Cert and Bio own their OpenSSL objects, so
 * these are freed when Fail throws. Clients pin the fingerprint, so an existing file is not
 * silently replaced by a new identity.
 */
#include "server/backend/core/tls_identity.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/base/file_io.h"

namespace Server {

namespace {

constexpr long kValidDays = 3650;

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("TLS certificate: " + what); }

// The BIO keeps ownership of the buffer and does not end it with a zero, so the text is copied by
// its length while the BIO is alive.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Written beside and renamed into place; a secret file is 0600 before a byte is in it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes, bool secret) {
    auto written = Base::WriteFileAtomic(path, bytes, secret ? 0600u : 0644u);
    if (!written) Fail(written.Error().message);
}

Cert ReadCertificate(const std::string& pem, const std::filesystem::path& path) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Cert cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert) Fail(path.string() + " is damaged");
    return cert;
}

std::string FingerprintOf(X509* cert) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(cert, EVP_sha256(), digest, &length) != 1) Fail("cannot take the fingerprint");
    static const char* kHex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7", and the 32 bytes of SHA-256
    // become 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// The certificate stands as both issuer and subject in the context, because it signs itself.
// X509_add_ext stores a copy, so the extension made here is still ours to free.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) Fail("cannot add an extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

TlsIdentity Make() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) Fail("cannot make a key");
    Cert cert(X509_new());
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("no random source");
    // Clearing the top bit keeps the serial from reading as negative in DER: a first byte of 0xF3
    // becomes 0x73.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Dated an hour back, so a client whose clock runs a little behind does not find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // The product is 315,360,000 seconds, which fits even where long has 32 bits.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * kValidDays);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("fracas-server"), -1,
                               -1, 0);
    // Issuer and subject must be the same name in a self-signed certificate. The name is copied
    // here, and the pointer above still belongs to the certificate.
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    // Signing comes after all fields and extensions are set, since the signature covers them and a
    // later change would make it invalid.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) Fail("cannot sign the certificate");

    TlsIdentity identity;
    Bio certBio(BIO_new(BIO_s_mem())), keyBio(BIO_new(BIO_s_mem()));
    // No cipher or passphrase is given, so the key's PEM is unencrypted and the file mode is what
    // keeps it private.
    if (PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot write the certificate");
    identity.CertificatePem = BioText(certBio.get());
    identity.KeyPem = BioText(keyBio.get());
    identity.Fingerprint = FingerprintOf(cert.get());
    return identity;
}

}  // namespace

TlsIdentity TlsIdentity::LoadOrCreate(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto certPath = folder / "tls.crt";
    auto keyPath = folder / "tls.key";
    TlsIdentity identity;
    if (std::filesystem::exists(certPath) && std::filesystem::exists(keyPath)) {
        identity.CertificatePem = ReadFile(certPath);
        identity.KeyPem = ReadFile(keyPath);
        Cert cert = ReadCertificate(identity.CertificatePem, certPath);
        Bio bio(BIO_new_mem_buf(identity.KeyPem.data(), static_cast<int>(identity.KeyPem.size())));
        Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
        if (!key) Fail(keyPath.string() + " is damaged");
        // Two files can each parse and still come from different pairs, for instance when only one
        // was restored from a copy.
        if (X509_check_private_key(cert.get(), key.get()) != 1)
            Fail(keyPath.string() + " is not the key of " + certPath.string());
        identity.Fingerprint = FingerprintOf(cert.get());
    } else if (std::filesystem::exists(certPath) || std::filesystem::exists(keyPath)) {
        // Making a new pair here would change the fingerprint that clients have pinned, so the
        // operator has to settle it.
        Fail("one of " + certPath.string() + " and " + keyPath.string() + " is missing");
    } else {
        identity = Make();
        // If writing the certificate fails after this, the next start finds the key alone and
        // stops with the message about a missing file.
        WriteFile(keyPath, identity.KeyPem, true);
        WriteFile(certPath, identity.CertificatePem, false);
    }
    // Rewritten on each successful load, so a lost or outdated fingerprint file again matches the
    // certificate in use.
    WriteFile(folder / "tls.fingerprint", identity.Fingerprint + "\n", false);
    return identity;
}

}  // namespace Server
