#include "server/backend/core/backend_service.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <span>
#include <thread>
#include <vector>

#include "platform/base/log.h"
#include "protocol/envelope.h"
#include "protocol/limits.h"
#include "server/backend/core/accept_queue.h"
#include "server/backend/core/router.h"
#include "server/backend/core/sessions/session.h"
#include "server/backend/core/sessions/session_sweep.h"
#include "server/backend/core/tls_identity.h"
#include "server/backend/handlers.h"

namespace Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A client's own wait for the handshake is shorter (fracas-load gives up after 5 s): past it, the work
// is for nobody.
constexpr auto kHandshakeTimeout = std::chrono::seconds(10);
// Most connections taken from the listening queue in one turn, so that a burst cannot hold up the sessions
// already open for long.
constexpr std::size_t kAcceptsATurn = 256;
// A client that reads none of its replies is dropped past this much waiting to be sent.
constexpr std::size_t kMaxUnsentBytes = 4 * 1024 * 1024;
// How often the periodic work (matching the queue) runs.
constexpr std::chrono::milliseconds kRoundInterval{250};

}  // namespace

struct BackendService::Impl {
    BackendOptions options;
    TlsIdentity identity;
    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>(1);
    asio::ssl::context tls{asio::ssl::context::tls_server};
    std::unique_ptr<tcp::acceptor> acceptor = std::make_unique<tcp::acceptor>(*io);
    Router router;
    std::thread thread;
    std::atomic<std::size_t> open{0};
    uint64_t nextConnection = 1;
    class Connection;
    // The open connections, for Stop; each leaves the map as it is destroyed.
    std::map<uint64_t, std::weak_ptr<Connection>> connections;
    std::unique_ptr<asio::steady_timer> acceptPause = std::make_unique<asio::steady_timer>(*io);
    std::unique_ptr<asio::steady_timer> sweepTimer = std::make_unique<asio::steady_timer>(*io);
    Store& store;
    const Clock& clock;
    // Runs the router's periodic work (the matchmaking rounds).
    std::unique_ptr<asio::steady_timer> rounds = std::make_unique<asio::steady_timer>(*io);
    std::chrono::steady_clock::time_point lastAcceptFault{};

    Impl(BackendOptions o, Store& store, PushBus& bus, const Clock& clock, const TicketKeys& keys)
        : options(std::move(o)),
          identity(TlsIdentity::LoadOrCreate(options.DataFolder)),
          router(Services{store, bus, clock, keys, options.DataFolder, options.TablesFolder, {}, options.Node}),
          store(store),
          clock(clock) {
        RegisterBackendHandlers(router);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                        asio::ssl::context::single_dh_use);
        // The key exchange is most of a handshake's cost. Left to itself the library here picks P-384, done by
        // generic big-number code at a tenth of the speed of X25519 (the group clients offer first).
        if (SSL_CTX_set1_groups_list(tls.native_handle(), "X25519:P-256") != 1)
            throw std::runtime_error("the TLS library refuses the key exchange groups X25519 and P-256");
        // An idle session (most of them) keeps no TLS record buffers.
        SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
        tls.use_certificate_chain(asio::buffer(identity.CertificatePem));
        tls.use_private_key(asio::buffer(identity.KeyPem), asio::ssl::context::pem);
    }

    // Work handed back from the store's thread; dropped once the service is gone.
    Router::Post Poster() {
        return [weak = std::weak_ptr<asio::io_context>(io)](std::function<void()> fn) {
            if (auto live = weak.lock()) asio::post(*live, std::move(fn));
        };
    }

    ~Impl() {
        // Sockets go before their io_context; the connections and their sessions go with the network's pending
        // work, while the router they use is still here.
        acceptor.reset();
        acceptPause.reset();
        sweepTimer.reset();
        rounds.reset();
        connections.clear();
        io.reset();
    }

    void Accept();
    void Admit(tcp::socket socket);
    struct SweepRun;
    void Sweep();
    void SweepSlice(std::shared_ptr<SweepRun> run);
    void SweepSoon();
    void NextRound() {
        rounds->expires_after(kRoundInterval);
        rounds->async_wait([this](const beast::error_code& error) {
            if (error) return;
            router.RunPeriodic();
            NextRound();
        });
    }
};

class BackendService::Impl::Connection final : public SessionTransport,
                                               public std::enable_shared_from_this<Connection> {
public:
    Connection(Impl& owner, uint64_t id, tcp::socket socket)
        : owner_(owner), id_(id), ws_(std::move(socket), owner.tls) {
        ++owner_.open;
    }
    ~Connection() override {
        if (session_) session_->OnClosed();
        --owner_.open;
        // Runs on the network thread (the last handler held the connection), or as the service goes.
        owner_.connections.erase(id_);
    }

    void Begin() {
        beast::get_lowest_layer(ws_).expires_after(kHandshakeTimeout);
        ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                         [self = shared_from_this()](beast::error_code ec) { self->OnTls(ec); });
    }

    void Send(std::string frame) override {
        if (closing_) return;
        unsent_ += frame.size();
        if (unsent_ > kMaxUnsentBytes) {
            Base::Log::Info("backend connection {} reads nothing; dropped", id_);
            return Close(kClosePolicy, "not reading");
        }
        outbox_.push_back(std::move(frame));
        if (!writing_) WriteNext();
    }

    void Close(uint16_t code, std::string_view reason) override {
        if (closing_) return;
        closing_ = true;
        closeReason_.code = code;
        closeReason_.reason = std::string(reason);
        if (!writing_) CloseNow();
    }

    const std::shared_ptr<Session>& LiveSession() const { return session_; }

private:
    void OnTls(beast::error_code ec) {
        if (ec) return;
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(Protocol::kMaxReadBytes);
        ws_.async_accept([self = shared_from_this()](beast::error_code e) { self->OnAccepted(e); });
    }

    void OnAccepted(beast::error_code ec) {
        if (ec) return;
        session_ = std::make_shared<Session>(owner_.router, *this, owner_.Poster());
        ReadNext();
    }

    void ReadNext() {
        ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            // Closed by the client, by a flood, by a frame past the read limit (Beast answers 1009), or lost.
            session_->OnClosed();
            return;
        }
        if (!ws_.got_text()) {
            in_.consume(in_.size());
            Send(Protocol::EncodeError(std::nullopt, Protocol::Errors::kBadFrame, "frames are text, one JSON object"));
        } else {
            std::string frame = beast::buffers_to_string(in_.data());
            in_.consume(in_.size());
            session_->OnFrame(frame);
        }
        ReadNext();
    }

    void WriteNext() {
        writing_ = true;
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code ec) {
        writing_ = false;
        unsent_ -= outbox_.front().size();
        outbox_.pop_front();
        if (ec) {
            outbox_.clear();
            closing_ = true;
            return;
        }
        if (!outbox_.empty()) return WriteNext();
        if (closing_) CloseNow();
    }

    void CloseNow() {
        if (closeSent_) return;
        closeSent_ = true;
        ws_.async_close(closeReason_, [self = shared_from_this()](beast::error_code) {});
    }

    Impl& owner_;
    uint64_t id_;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws_;
    beast::flat_buffer in_;
    std::shared_ptr<Session> session_;
    std::deque<std::string> outbox_;
    std::size_t unsent_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool closeSent_ = false;
    websocket::close_reason closeReason_;
};

void BackendService::Impl::Admit(tcp::socket socket) {
    if (open.load() >= options.MaxSessions || PeerGaveUp(socket)) {
        beast::error_code ignored;
        socket.close(ignored);
        return;
    }
    uint64_t id = nextConnection++;
    auto connection = std::make_shared<Connection>(*this, id, std::move(socket));
    connections[id] = connection;
    connection->Begin();
}

void BackendService::Impl::Accept() {
    acceptor->async_wait(tcp::acceptor::wait_read, [this](beast::error_code ec) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
        if (!ec)
            TakeQueuedConnections(
                *acceptor, kAcceptsATurn, [this](tcp::socket s) { Admit(std::move(s)); }, ec);
        if (ec) {
            // Out of file descriptors (or another fault of the moment): the waiting connections stay queued, so
            // trying again at once would spin. Wait a little, and say so once a second at most.
            auto now = std::chrono::steady_clock::now();
            if (now - lastAcceptFault > std::chrono::seconds(1)) {
                lastAcceptFault = now;
                Base::Log::Warn("backend cannot accept a connection ({}); {} open", ec.message(), open.load());
            }
            acceptPause->expires_after(std::chrono::milliseconds(50));
            acceptPause->async_wait([this](beast::error_code e) {
                if (!e) Accept();
            });
            return;
        }
        Accept();
    });
}

void BackendService::Impl::SweepSoon() {
    if (options.SweepMs <= 0 || !acceptor || !acceptor->is_open()) return;
    sweepTimer->expires_after(std::chrono::milliseconds(options.SweepMs));
    sweepTimer->async_wait([this](beast::error_code ec) {
        if (!ec) Sweep();
    });
}

// The sessions held, a slice at a time: each slice is one short work of the store, so that the requests queued
// meanwhile go between them rather than wait for the whole sweep (20,000 sessions asked at once held the
// store's thread for some 90 ms).
struct BackendService::Impl::SweepRun {
    std::vector<LiveSession> Live;
    std::vector<std::weak_ptr<Session>> Sessions;
    std::vector<EndedSession> Ended;
    std::size_t Next = 0;
};

void BackendService::Impl::Sweep() {
    auto run = std::make_shared<SweepRun>();
    for (auto& [id, weak] : connections) {
        auto connection = weak.lock();
        if (!connection || !connection->LiveSession() || connection->LiveSession()->Closed()) continue;
        const Identity* player = connection->LiveSession()->Player();
        if (!player) continue;
        run->Live.push_back({player->PlayerId, player->SessionNumber});
        run->Sessions.push_back(connection->LiveSession());
    }
    SweepSlice(std::move(run));
}

void BackendService::Impl::SweepSlice(std::shared_ptr<SweepRun> run) {
    constexpr std::size_t kSlice = 512;
    if (run->Next >= run->Live.size()) return SweepSoon();
    const std::size_t from = run->Next;
    const std::size_t count = std::min(kSlice, run->Live.size() - from);
    run->Next = from + count;
    const int64_t now = clock.NowSeconds();
    Router::Post post = Poster();
    store.Submit(
        [run, from, count, now](Transaction& tx) {
            run->Ended = FindEndedSessions(tx, std::span<const LiveSession>(run->Live).subspan(from, count), now);
        },
        [run, from, post, this](std::exception_ptr fault) {
            post([run, from, fault, this] {
                if (fault) Base::Log::Warn("backend: the sessions could not be checked against the store");
                for (const EndedSession& ended : run->Ended) {
                    const std::size_t at = from + ended.Index;
                    auto session = run->Sessions[at].lock();
                    const Identity* player = session ? session->Player() : nullptr;
                    // Still the session that was asked about (it may have logged in again since).
                    if (!player || player->SessionNumber != run->Live[at].SessionNumber ||
                        player->PlayerId != run->Live[at].PlayerId)
                        continue;
                    Base::Log::Info("backend session of player {} ended ({})", player->PlayerId, ended.Reason);
                    session->End(ended.Reason);
                }
                run->Ended.clear();
                SweepSlice(run);
            });
        });
}

BackendService::BackendService(BackendOptions options, Store& store, PushBus& bus, const Clock& clock,
                               const TicketKeys& keys)
    : impl_(std::make_unique<Impl>(std::move(options), store, bus, clock, keys)) {}

BackendService::~BackendService() { Stop(); }

void BackendService::Start() {
    impl_->router.Start();
    try {
        tcp::endpoint at(asio::ip::make_address(impl_->options.Address), impl_->options.Port);
        impl_->acceptor->open(at.protocol());
        impl_->acceptor->set_option(asio::socket_base::reuse_address(true));
        impl_->acceptor->bind(at);
        impl_->acceptor->listen(asio::socket_base::max_listen_connections);
        impl_->acceptor->non_blocking(true);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error("backend cannot listen on " + impl_->options.Address + ":" +
                                 std::to_string(impl_->options.Port) + ": " + e.code().message());
    }
    impl_->Accept();
    impl_->SweepSoon();
    impl_->NextRound();
    impl_->thread = std::thread([io = impl_->io] {
        for (;;) {
            try {
                io->run();
                return;
            } catch (const std::exception& e) {
                Base::Log::Error("backend network: {}", e.what());
            }
        }
    });
}

void BackendService::Stop(int graceMs) {
    if (!impl_->thread.joinable()) return;
    asio::post(*impl_->io, [impl = impl_.get()] {
        beast::error_code ignored;
        impl->acceptor->close(ignored);
        impl->acceptPause->cancel();
        impl->sweepTimer->cancel();
        impl->rounds->cancel();
        // A connection leaves the map as it goes, so the map is not walked while they close.
        std::vector<std::shared_ptr<Impl::Connection>> open;
        for (auto& [id, weak] : impl->connections)
            if (auto connection = weak.lock()) open.push_back(std::move(connection));
        for (auto& connection : open) connection->Close(kCloseGoingAway, "server stopping");
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (impl_->open.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    impl_->io->stop();
    impl_->thread.join();
}

uint16_t BackendService::Port() const { return impl_->acceptor->local_endpoint().port(); }

const std::string& BackendService::Fingerprint() const { return impl_->identity.Fingerprint; }

std::size_t BackendService::OpenSessions() const { return impl_->open.load(); }

}  // namespace Server
