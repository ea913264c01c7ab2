/*
 * Runs a TLS WebSocket listener on a thread of its own while the test drives it from another. The
 * constructor makes a certificate, hashes it into the pin, starts accepting and only then starts
 * the thread. A connection goes from Accept through both handshakes in Serve into the Read loop,
 * which records each frame, asks the handler and hands the answers to Write. The mutex guards what
 * both threads share; sessions belong to the server's thread, so Push and DropAll reach them
 * through Run.
 */
#include "tests/platform/backend/wire_test_server.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace GameTest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

namespace {

struct Session {
    Session(tcp::socket socket, asio::ssl::context& tls) : stream(std::move(socket), tls) {}
    Stream stream;
    // A stream may have only one async_write under way, so further frames wait here behind the one
    // being written.
    std::deque<std::string> outbox;
    bool writing = false;
};

}  // namespace

struct WireTestServer::State {
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    // Port 0 lets the system pick a free port, which Port() reads back.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::string pin;
    std::thread thread;

    // Guards handler, received, accepted and refusing, which the test's thread sets or reads while
    // the server's thread works.
    mutable std::mutex mutex;
    Handler handler;
    std::vector<Base::JsonValue> received;
    int accepted = 0;
    bool refusing = false;
    std::set<std::shared_ptr<Session>> sessions;  // the server's thread only

    State() {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        SSL_CTX_use_certificate(tls.native_handle(), certificate);
        SSL_CTX_use_PrivateKey(tls.native_handle(), key);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Taken after signing, since the hash covers the whole certificate with its signature.
        // Each byte gives two digits, high half first: 0xA7 becomes "a7", so 32 bytes give 64
        // characters.
        X509_digest(certificate, EVP_sha256(), digest, &length);
        static constexpr char kHex[] = "0123456789abcdef";
        for (unsigned int i = 0; i < length; ++i) {
            pin += kHex[digest[i] >> 4];
            pin += kHex[digest[i] & 15];
        }
        X509_free(certificate);
        EVP_PKEY_free(key);
        // The accept has to be pending before the thread starts, because io.run() returns at once
        // when it has no work.
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~State() {
        // Handlers still waiting are not run. The join has to come before the members go, as the
        // thread uses them.
        io.stop();
        thread.join();
    }

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            bool refuse = false;
            {
                std::lock_guard lock(mutex);
                refuse = refusing;
                // Counted before the TLS handshake, so a client that then rejects the certificate
                // still counts, while a refused connection does not. A refused socket closes when
                // it goes out of scope with this handler.
                if (!refuse) ++accepted;
            }
            if (!refuse) Serve(std::make_shared<Session>(std::move(socket), tls));
            Accept();
        });
    }

    void Serve(std::shared_ptr<Session> session) {
        session->stream.next_layer().async_handshake(
            asio::ssl::stream_base::server, [this, session](beast::error_code error) {
                if (error) return;
                session->stream.async_accept([this, session](beast::error_code e) {
                    if (e) return;
                    // Only from here can Push and DropAll see the session; before this the
                    // handlers' shared pointers alone keep it alive.
                    sessions.insert(session);
                    Read(session);
                });
            });
    }

    void Read(std::shared_ptr<Session> session) {
        auto buffer = std::make_shared<beast::flat_buffer>();
        session->stream.async_read(*buffer, [this, session, buffer](beast::error_code error, std::size_t) {
            if (error) {
                sessions.erase(session);
                return;
            }
            const Base::JsonValue frame = Base::ParseJson(beast::buffers_to_string(buffer->data()));
            Handler answer;
            {
                std::lock_guard lock(mutex);
                received.push_back(frame);
                // Copied out so that the handler runs without the lock and may itself call
                // SetHandler or Received.
                answer = handler;
            }
            for (std::string& out : answer(frame)) Write(session, std::move(out));
            Read(session);
        });
    }

    void Write(const std::shared_ptr<Session>& session, std::string frame) {
        session->outbox.push_back(std::move(frame));
        if (!session->writing) WriteNext(session);
    }

    void WriteNext(const std::shared_ptr<Session>& session) {
        if (session->outbox.empty()) {
            session->writing = false;
            return;
        }
        session->writing = true;
        // The buffer only points at the front string, so that string stays queued until the write
        // ends; push_back on a deque does not move it.
        session->stream.async_write(asio::buffer(session->outbox.front()),
                                    [this, session](beast::error_code error, std::size_t) {
                                        if (error) return;
                                        session->outbox.pop_front();
                                        WriteNext(session);
                                    });
    }

    // Runs `job` on the server's thread and waits for it.
    void Run(std::function<void()> job) {
        std::promise<void> done;
        asio::post(io, [&] {
            job();
            done.set_value();
        });
        // The job and the promise are used by reference, so they must outlive the posted call. Do
        // not call this on the server's thread, as from inside a Handler: the thread would wait
        // for itself.
        done.get_future().wait();
    }
};

WireTestServer::WireTestServer() : state_(std::make_shared<State>()) {
    SetHandler([](const Base::JsonValue& frame) {
        Base::JsonValue reply = Base::JsonValue::MakeObject();
        reply.Set("id", *frame.Find("id"));
        Base::JsonValue data = Base::JsonValue::MakeObject();
        data.Set("echo", frame);
        reply.Set("scriptData", std::move(data));
        return std::vector<std::string>{reply.ToText()};
    });
}

WireTestServer::~WireTestServer() = default;

uint16_t WireTestServer::Port() const { return state_->acceptor.local_endpoint().port(); }

const std::string& WireTestServer::Pin() const { return state_->pin; }

void WireTestServer::SetHandler(Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

void WireTestServer::Push(const std::string& frame) {
    state_->Run([this, frame] {
        for (const auto& session : state_->sessions) state_->Write(session, frame);
    });
}

void WireTestServer::DropAll() {
    state_->Run([this] {
        for (const auto& session : state_->sessions) {
            beast::error_code ignored;
            beast::get_lowest_layer(session->stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
            // No WebSocket close frame goes out. The pending reads fail later on this thread, and
            // their erase then finds nothing to remove.
            beast::get_lowest_layer(session->stream).close();
        }
        state_->sessions.clear();
    });
}

void WireTestServer::Refuse(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refusing = refuse;
}

int WireTestServer::Accepted() const {
    std::lock_guard lock(state_->mutex);
    return state_->accepted;
}

std::vector<Base::JsonValue> WireTestServer::Received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

}  // namespace GameTest
