// The backend's TLS certificate: self-signed, made in the data folder on first run, pinned by clients through
// the SHA-256 of its DER (tls.fingerprint, one line of hex). The key file is its owner's alone (0600).
#pragma once

#include <filesystem>
#include <string>

namespace Server {

struct TlsIdentity {
    std::string CertificatePem;
    std::string KeyPem;
    std::string Fingerprint;  // lower-case hex of the certificate's DER

    // Reads tls.crt and tls.key, or makes them; writes tls.fingerprint. Throws std::runtime_error naming the
    // file when the folder cannot be used or a file is damaged.
    static TlsIdentity LoadOrCreate(const std::filesystem::path& folder);
};

}  // namespace Server
