#include "tests/server/backend/postgres/wss_test_client.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace Server::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// SHA-256 of the DER form as 64 lowercase hex digits, a byte of 10 giving `0a`. The constructor
// compares strings, so the expected fingerprint needs the same form. i2d_X509 allocates the buffer
// when given a null pointer, hence the free.
std::string DerFingerprint(X509* cert) {
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert, &der);
    if (length <= 0) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(der, static_cast<size_t>(length), digest, &size, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

}  // namespace

struct WssTestClient::State {
    // `io` and `tls` come before `ws`, which is built on them and must be destroyed first.
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws{io, tls};
    beast::flat_buffer buffer;
    bool closed = false;
    bool reading = false;
    std::optional<beast::error_code> readResult;

    // Runs one asynchronous step to its end or the deadline; a step past its deadline is cancelled.
    template <class Start>
    beast::error_code Step(std::chrono::milliseconds timeout, Start start, bool& timedOut) {
        std::optional<beast::error_code> result;
        start([&](beast::error_code ec, auto&&...) { result = ec; });
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // One handler at a time: a read left pending must not keep this step running to its deadline.
        while (!result && std::chrono::steady_clock::now() < deadline) {
            // Once out of work the context counts as stopped, and run_one_until would return at
            // once without this.
            io.restart();
            io.run_one_until(deadline);
        }
        timedOut = !result;
        if (!result) {
            // The cancelled handler gets time to run while `result`, which it refers to, still
            // exists. A read still pending is cancelled as well, and its error makes a later
            // Receive report the connection closed.
            beast::get_lowest_layer(ws).cancel();
            io.restart();
            io.run_for(std::chrono::seconds(2));
            return result.value_or(asio::error::timed_out);
        }
        return *result;
    }
};

// `timeout` holds for each of the three steps, not for the whole. The fingerprint is compared
// before the WebSocket handshake, so no request goes to a server with another certificate.
WssTestClient::WssTestClient(uint16_t port, const std::string& fingerprintHex, std::chrono::milliseconds timeout)
    : state_(std::make_unique<State>()) {
    auto& s = *state_;
    // The certificate is self-signed: trust is its fingerprint, checked once the handshake has it.
    s.tls.set_verify_mode(asio::ssl::verify_none);
    bool timedOut = false;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    auto ec = s.Step(
        timeout, [&](auto done) { beast::get_lowest_layer(s.ws).async_connect(endpoint, done); }, timedOut);
    if (ec) throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
    ec = s.Step(
        timeout, [&](auto done) { s.ws.next_layer().async_handshake(asio::ssl::stream_base::client, done); }, timedOut);
    if (ec) throw std::runtime_error("TLS handshake failed: " + ec.message());
    X509* cert = SSL_get1_peer_certificate(s.ws.next_layer().native_handle());
    const std::string seen = cert ? DerFingerprint(cert) : "";
    if (cert) X509_free(cert);
    if (seen != fingerprintHex) throw std::runtime_error("the server's certificate is not the pinned one: " + seen);
    ec = s.Step(
        timeout, [&](auto done) { s.ws.async_handshake("127.0.0.1:" + std::to_string(port), "/", done); }, timedOut);
    if (ec) throw std::runtime_error("WebSocket handshake failed: " + ec.message());
    s.ws.text(true);
}

WssTestClient::~WssTestClient() {
    if (!state_->closed && !state_->reading) {
        bool timedOut = false;
        state_->Step(
            std::chrono::seconds(2), [&](auto done) { state_->ws.async_close(websocket::close_code::normal, done); },
            timedOut);
    }
}

void WssTestClient::Send(const std::string& text) {
    bool timedOut = false;
    // A read left pending by Receive may finish during this step; its handler only records the
    // result, and the frame waits in the buffer.
    const auto ec = state_->Step(
        std::chrono::seconds(10), [&](auto done) { state_->ws.async_write(asio::buffer(text), done); }, timedOut);
    if (ec) throw std::runtime_error("sending failed: " + ec.message());
}

std::optional<std::string> WssTestClient::Receive(std::chrono::milliseconds timeout) {
    auto& s = *state_;
    // An empty result means a timeout or a closed connection; Closed tells which.
    if (s.closed) return std::nullopt;
    // A read that outlives its deadline stays pending for the next call, so no frame is lost to a timeout.
    if (!s.reading) {
        s.reading = true;
        s.readResult.reset();
        // The handler refers to the state and to no local variable, since it may run in a later
        // call.
        s.ws.async_read(s.buffer, [&s](beast::error_code ec, std::size_t) { s.readResult = ec; });
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!s.readResult && std::chrono::steady_clock::now() < deadline) {
        s.io.restart();
        s.io.run_one_until(deadline);
    }
    if (!s.readResult) return std::nullopt;
    s.reading = false;
    if (*s.readResult) {
        s.closed = true;
        return std::nullopt;
    }
    std::string text = beast::buffers_to_string(s.buffer.data());
    // async_read appends to the buffer, so without this the next text would begin with this one.
    s.buffer.consume(s.buffer.size());
    return text;
}

bool WssTestClient::Closed() const { return state_->closed; }

}  // namespace Server::Testing
