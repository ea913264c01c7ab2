// The pin of a backend link: the server's certificate is judged by no authority, only by its SHA-256, which the
// client was given with the address (or read from a local server's data folder). Shared by every program that
// dials the backend.
#pragma once

#include <openssl/x509.h>

#include <boost/asio/ssl/verify_context.hpp>

#include <string>

namespace Backend {

// The hex SHA-256 of a certificate's DER form; empty for none.
std::string CertificateFingerprint(X509* certificate);

// Makes the TLS stream refuse any leaf certificate but the pinned one (`pin` as NormalisePin gives it).
template <class TlsStream>
void PinLeafCertificate(TlsStream& stream, const std::string& pin) {
    stream.set_verify_callback([pin](bool, boost::asio::ssl::verify_context& context) {
        X509_STORE_CTX* store = context.native_handle();
        return X509_STORE_CTX_get_error_depth(store) != 0 ||
               CertificateFingerprint(X509_STORE_CTX_get_current_cert(store)) == pin;
    });
}

}  // namespace Backend
