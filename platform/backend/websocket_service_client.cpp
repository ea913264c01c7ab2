/*
 * Keeps one pinned TLS WebSocket link to the service on a thread of its own, and hands what
 * arrives to the thread that polls. SetEnabled, Reconnect and Send post work to the link's
 * io_context; there the Run coroutine opens a connection, reads until it is lost, pauses and tries
 * again. Take matches frames to requests by id and puts events in an inbox under a mutex, which
 * Poll empties to run callbacks and listeners. The session token outlives a link, so the next one
 * resumes the session before it is reported available.
 */
#include "platform/backend/websocket_service_client.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "platform/backend/pinned_tls.h"
#include "platform/base/log.h"

namespace Backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using AddressFinder = WebSocketServiceClient::AddressFinder;

// Lower-case hex without separators, the form NormalisePin gives, so the two compare as plain
// strings. A byte 0xa7 becomes "a7", and the 32 bytes of a SHA-256 become 64 digits. A null
// certificate or a failed digest gives an empty string, which equals no normalised pin of 64
// digits.
std::string CertificateFingerprint(X509* certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

namespace {

// The largest frame taken from the service: replies carry whole player records.
constexpr std::size_t kMaxIncomingFrame = 16u << 20;

Base::JsonValue UnavailableError(const std::string& why) {
    Base::JsonValue errors = Base::JsonValue::MakeObject();
    errors.Set("unavailable", why);
    return errors;
}

// Timings are given in fractional seconds, while timers want the clock's own ticks: 0.25 becomes
// 250 milliseconds.
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// What the link's thread hands to Poll. The type tells which members count: id and reply for a
// Reply, push for a Push, available for an Availability.
struct Event {
    enum class Type { Reply, Push, Availability };
    Type type = Type::Reply;
    int64_t id = 0;
    std::optional<Reply> reply;
    ScriptMessage push;
    bool available = false;
};

using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One open connection. Handlers hold it, so that a link given up stays whole until its last operation ends.
struct Connection {
    Connection(asio::io_context& io, asio::ssl::context& tls) : stream(io, tls) {}
    Stream stream;
    // Frames waiting to be written, the one being written at the front. It stays there until its
    // write ends, because the write reads from its memory; adding at the back of a deque does not
    // move it.
    std::deque<std::string> outbox;
    bool writing = false;
    bool closed = false;

    // Ends the socket at once, without a WebSocket closing handshake. A read that is pending then
    // fails, which is how Run learns of the end. The flag makes further calls do nothing, so the
    // writer, Enable and Lost may each call it.
    void Close() {
        if (closed) return;
        closed = true;
        beast::error_code ignored;
        beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(stream).close();
    }
};

}  // namespace

// Takes the usual spellings of a fingerprint, such as "AB:CD:..." or "ab cd ...", to 64 lower-case
// digits. Any other character or another length gives an empty string, which Open refuses as no
// pin.
std::string NormalisePin(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ':' || c == ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out.size() == 64 ? out : std::string();
}

std::optional<ServiceAddress> ParseServiceAddress(const std::string& text) {
    ServiceAddress address;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        // For "[::1]:8080" the bracket closes at index 4 and a colon must follow at 5, so the host
        // is "::1" and the port starts at index 6.
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
        address.host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        // An IPv6 address without brackets is refused, since its last colon could belong to the
        // address or to the port: "::1:8080" gives nullopt.
        if (colon == std::string::npos || text.find(':') != colon) return std::nullopt;
        address.host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (address.host.empty() || port.empty() || port.size() > 5) return std::nullopt;
    // With digits only and at most five of them, stoi neither throws nor overflows; the largest it
    // sees is 99999, which the range check below refuses.
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const int number = std::stoi(port);
    if (number < 1 || number > 65535) return std::nullopt;
    address.port = static_cast<uint16_t>(number);
    return address;
}

// The network side: everything below runs on the link's thread, except what is marked shared.
struct WebSocketServiceClient::Link {
    Link(ServiceAddress a, AddressFinder f, LinkTiming t) : address(std::move(a)), find(std::move(f)), timing(t) {
        // With verify_peer a refusal by the pin callback ends the handshake; without it an OpenSSL
        // client would carry on whatever the callback answered.
        tls.set_verify_mode(asio::ssl::verify_peer);
    }
    // The thread is joined before any member goes, because its handlers use this Link through
    // plain pointers. Work still queued in the io_context is not run.
    ~Link() {
        io.stop();
        if (thread.joinable()) thread.join();
    }

    ServiceAddress address;
    AddressFinder find;
    LinkTiming timing;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context io;
    // Keeps io.run() from returning while nothing is pending, as when the client is disabled, so
    // the thread can take later posts.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    // Shared with the polling thread.
    mutable std::mutex mutex;
    std::deque<Event> inbox;
    std::string token;
    int linksOpened = 0;
    // Send draws ids on the polling thread and ReadUntilLost draws one for its resume request on
    // the link's thread; one atomic counter keeps them distinct.
    std::atomic<int64_t> lastId{0};

    // The link's thread only.
    bool wanted = false;
    // True from the moment Run is spawned until it leaves its loop, so that there is at most one
    // Run at a time.
    bool running = false;
    bool available = false;
    std::shared_ptr<Connection> connection;
    // Requests handed to the connection and not yet answered. The kind is kept because a reply
    // does not name it, and a log-in's reply has a token to take.
    std::map<int64_t, RequestKind> inFlight;
    // The id of the resume request sent on this link, or 0 when none is waiting. It is not in
    // inFlight, since no callback waits for it.
    int64_t resumeId = 0;
    asio::steady_timer pause{io};
    std::mt19937 draws{std::random_device{}()};

    void Deliver(Event event) {
        std::lock_guard lock(mutex);
        inbox.push_back(std::move(event));
    }
    void Answer(int64_t id, Reply reply) {
        Event event;
        event.type = Event::Type::Reply;
        event.id = id;
        event.reply = std::move(reply);
        Deliver(std::move(event));
    }
    void SetToken(std::string value) {
        std::lock_guard lock(mutex);
        token = std::move(value);
    }
    std::string Token() const {
        std::lock_guard lock(mutex);
        return token;
    }

    void Start() {
        if (!thread.joinable()) thread = std::thread([this] { io.run(); });
    }

    // Disabling only wakes or breaks what Run is waiting for; Run then sees wanted as false and
    // ends by itself. If enabling comes before that, the running loop simply goes on, with its
    // pause cut short.
    void Enable(bool on) {
        wanted = on;
        if (!on) {
            pause.cancel();
            if (connection) connection->Close();
            return;
        }
        if (running) {
            pause.cancel();
            return;
        }
        running = true;
        asio::co_spawn(io, Run(), asio::detached);
    }

    // Cuts short the pause between two attempts. It does nothing while a link is held, or when no
    // pause is being waited for.
    void TryNow() {
        if (wanted && !connection) pause.cancel();
    }

    void Submit(int64_t id, RequestKind kind, std::string frame) {
        // An open connection is not enough: until a resume has been answered, available is false
        // and requests are refused, so none reaches the service ahead of its session.
        if (!available || !connection) {
            Answer(id, Reply::Error(UnavailableError("no link to the service")));
            return;
        }
        inFlight[id] = kind;
        Write(connection, std::move(frame));
    }

    void Write(const std::shared_ptr<Connection>& c, std::string frame) {
        c->outbox.push_back(std::move(frame));
        // Beast allows one write at a time on a stream. If one is under way, its completion
        // handler sends this frame in turn.
        if (!c->writing) WriteNext(c);
    }

    void WriteNext(const std::shared_ptr<Connection>& c) {
        if (c->closed || c->outbox.empty()) {
            c->writing = false;
            return;
        }
        c->writing = true;
        // The handler holds the connection, so the stream and the front frame live until the write
        // ends, even if the link has been given up meanwhile.
        c->stream.async_write(asio::buffer(c->outbox.front()), [this, c](beast::error_code error, std::size_t) {
            if (error) {
                c->writing = false;
                c->Close();  // the read side ends with it and reports the loss
                return;
            }
            c->outbox.pop_front();
            WriteNext(c);
        });
    }

    // With a first pause of 1 second and a longest of 30, the pauses run 1, 2, 4, 8, 16, 30, 30.
    // The random factor comes after the cap, so the last may last 22.5 to 37.5 seconds; it spreads
    // out clients that lost the service together.
    double Backoff(int failures) {
        double pauseSeconds = timing.firstRetrySeconds;
        for (int i = 0; i < failures && pauseSeconds < timing.longestRetrySeconds; ++i) pauseSeconds *= 2;
        pauseSeconds = std::min(pauseSeconds, timing.longestRetrySeconds);
        return pauseSeconds * std::uniform_real_distribution<double>(0.75, 1.25)(draws);
    }

    asio::awaitable<void> Run() {
        int failures = 0;
        while (wanted) {
            const auto began = std::chrono::steady_clock::now();
            std::shared_ptr<Connection> opened;
            try {
                opened = co_await Open();
            } catch (const std::exception& e) {
                // Told once a run of failures; the retries that follow are quiet.
                if (failures == 0) {
                    Base::Log::Info("backend: cannot reach {}:{}: {}", address.host, address.port, e.what());
                } else {
                    Base::Log::Debug("backend: cannot reach {}:{}: {}", address.host, address.port, e.what());
                }
            }
            if (opened && wanted) {
                connection = opened;
                {
                    std::lock_guard lock(mutex);
                    ++linksOpened;
                }
                co_await ReadUntilLost(opened);
                Lost(opened);
                // A round that lasted more than five seconds, opening included, starts the pauses
                // afresh. A service that accepts and soon drops the link therefore still meets
                // growing pauses.
                if (std::chrono::steady_clock::now() - began > std::chrono::seconds(5)) failures = 0;
            } else if (opened) {
                // The client was disabled while the link was being opened; Enable had no
                // connection to close then, so it is closed here.
                opened->Close();
            }
            if (!wanted) break;
            pause.expires_after(Seconds(Backoff(failures++)));
            beast::error_code ignored;
            // A cancelled wait reports an error, which is ignored: cancelling means trying now, or
            // leaving if wanted has become false.
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
        }
        running = false;
    }

    asio::awaitable<std::shared_ptr<Connection>> Open() {
        // The finder is asked before every attempt, so a server that came back on another port is
        // found. It runs on the link's thread, which does nothing else until it returns.
        if (find) address = find();
        // Every failure in here is thrown and caught in Run, which counts it and pauses. Without a
        // usable pin nothing is dialled.
        if (NormalisePin(address.pin).empty()) throw std::runtime_error("no certificate pin for the service");
        const std::string pin = NormalisePin(address.pin);
        tcp::resolver resolver(io);
        auto endpoints =
            co_await resolver.async_resolve(address.host, std::to_string(address.port), asio::use_awaitable);
        auto c = std::make_shared<Connection>(io, tls);
        auto& tcpStream = beast::get_lowest_layer(c->stream);
        // One deadline for both the TCP connection and the TLS handshake; the name lookup before
        // it is not covered.
        tcpStream.expires_after(Seconds(timing.connectSeconds));
        co_await tcpStream.async_connect(endpoints, asio::use_awaitable);
        tcpStream.socket().set_option(tcp::no_delay(true));

        SSL* ssl = c->stream.next_layer().native_handle();
        beast::error_code parsed;
        asio::ip::make_address(address.host, parsed);
        // A parse error means that the host is a name. The TLS server name extension is defined
        // for host names and not for literal addresses.
        if (parsed) {  // names only, never addresses
            SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, address.host.data());
        }
        // The chain is not judged by any authority: the leaf certificate must be the pinned one.
        PinLeafCertificate(c->stream.next_layer(), pin);
        co_await c->stream.next_layer().async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
        // Looks again at the certificate the finished handshake left, whatever the callback was
        // asked. The call gives a reference of our own, hence the X509_free; with no certificate
        // the fingerprint is empty and the link is refused.
        X509* peer = SSL_get1_peer_certificate(ssl);
        const std::string seen = CertificateFingerprint(peer);
        X509_free(peer);
        if (seen != pin) throw std::runtime_error("the service's certificate is not the pinned one");

        // The WebSocket stream has timeouts of its own, and Beast wants the TCP stream's deadline
        // off before they are used.
        tcpStream.expires_never();
        websocket::stream_base::timeout limits{};
        limits.handshake_timeout = Seconds(timing.connectSeconds);
        limits.idle_timeout = Seconds(timing.idleSeconds);
        // Pings go out on a quiet link, so a live but silent service is kept and one that no
        // longer responds ends the read with a timeout.
        limits.keep_alive_pings = true;
        c->stream.set_option(limits);
        c->stream.read_message_max(kMaxIncomingFrame);
        c->stream.text(true);
        co_await c->stream.async_handshake(address.host + ":" + std::to_string(address.port), "/", asio::use_awaitable);
        co_return c;
    }

    asio::awaitable<void> ReadUntilLost(std::shared_ptr<Connection> c) {
        const std::string held = Token();
        if (held.empty()) {
            // Without a token there is no session to resume, so requests may go at once. Otherwise
            // Take reports the link available when the resume is answered.
            BecomeAvailable();
        } else {
            resumeId = ++lastId;
            Base::JsonValue frame = EventRequest::Resume(held).ToJson();
            Base::JsonValue out = Base::JsonValue::MakeObject();
            out.Set("id", resumeId);
            for (auto& [key, value] : frame.AsObject()) out.Set(key, std::move(value));
            Write(c, out.ToText());
        }
        beast::flat_buffer buffer;
        while (wanted && !c->closed) {
            beast::error_code error;
            co_await c->stream.async_read(buffer, asio::redirect_error(asio::use_awaitable, error));
            if (error) {
                // Our own Close and an orderly close by the service are ordinary ends and are not
                // logged.
                if (error != asio::error::operation_aborted && error != websocket::error::closed) {
                    Base::Log::Info("backend: link lost: {}", error.message());
                }
                co_return;
            }
            Take(beast::buffers_to_string(buffer.data()));
            // Without this the next message would be appended to the one just taken, and the two
            // would be parsed as one text.
            buffer.consume(buffer.size());
        }
    }

    void BecomeAvailable() {
        available = true;
        Event event;
        event.type = Event::Type::Availability;
        event.available = true;
        Deliver(std::move(event));
    }

    // The waiting requests are answered before the loss is announced, so Poll runs their callbacks
    // ahead of availabilityChanged. A link lost before its resume was answered was never
    // announced, and so raises no event.
    void Lost(const std::shared_ptr<Connection>& c) {
        c->Close();
        if (connection == c) connection.reset();
        // Whatever the service did with them, these were not answered: none is reported as done.
        for (const auto& entry : inFlight) Answer(entry.first, Reply::Error(UnavailableError("the link was lost")));
        inFlight.clear();
        resumeId = 0;
        if (available) {
            available = false;
            Event event;
            event.type = Event::Type::Availability;
            event.available = false;
            Deliver(std::move(event));
        }
    }

    void Take(const std::string& text) {
        Base::JsonValue frame;
        try {
            frame = Base::ParseJson(text);
        } catch (const std::exception& e) {
            Base::Log::Warn("backend: a frame that is not JSON: {}", e.what());
            return;
        }
        if (!frame.IsObject()) {
            Base::Log::Warn("backend: a frame that is not an object");
            return;
        }
        // A string "code" marks a message the service pushed; anything else must be a reply with
        // an id.
        if (const Base::JsonValue* code = frame.Find("code"); code && code->IsString()) {
            Event event;
            event.type = Event::Type::Push;
            event.push.code = code->AsString();
            if (const Base::JsonValue* data = frame.Find("data")) event.push.data = *data;
            // Forgotten here, before Poll tells the listener, so that a reconnect in between does
            // not try to resume the ended session.
            if (event.push.code == "SessionTerminated") SetToken({});
            Deliver(std::move(event));
            return;
        }
        const Base::JsonValue* idValue = frame.Find("id");
        // Ids are matched exactly, so a number held as a double is refused like a missing id.
        if (!idValue || !idValue->IsNumber() || idValue->GetKind() == Base::JsonValue::Kind::Double) {
            Base::Log::Warn("backend: a frame the service could not tie to a request: {}", text.substr(0, 300));
            return;
        }
        const int64_t id = idValue->AsInt();
        auto found = inFlight.find(id);
        if (found == inFlight.end() && id != resumeId) {
            Base::Log::Warn("backend: a reply to no request in flight (id {})", id);
            return;
        }
        const RequestKind kind = id == resumeId ? RequestKind::Resume : found->second;
        if (found != inFlight.end()) inFlight.erase(found);
        std::optional<Reply> reply;
        // An error object wins over script data if a frame holds both. A frame with neither is
        // still answered, as an error, so that its callback does not wait until the link is lost.
        if (const Base::JsonValue* errors = frame.Find("error"); errors && errors->IsObject()) {
            reply = Reply::Error(*errors);
        } else if (const Base::JsonValue* data = frame.Find("scriptData"); data && data->IsObject()) {
            reply = Reply::Success(*data);
        } else {
            Base::JsonValue bad = Base::JsonValue::MakeObject();
            bad.Set("badReply", "a reply with neither script data nor an error object");
            reply = Reply::Error(std::move(bad));
        }
        // A resume may bring a new token as a log-in does; it replaces the held one and serves the
        // next link.
        if ((kind == RequestKind::Login || kind == RequestKind::Resume) && !reply->HasErrors()) {
            if (const Base::JsonValue* t = reply->ScriptData().Find("token"); t && t->IsString())
                SetToken(t->AsString());
        }
        if (id == resumeId) {
            resumeId = 0;
            if (reply->HasErrors()) {
                Base::Log::Info("backend: the session could not be resumed: {}", reply->Errors().ToText());
                SetToken({});
            }
            // A refused resume makes the service available too, but without a session: the token
            // is dropped, and a feature has to log in again.
            BecomeAvailable();
            return;
        }
        Answer(id, std::move(*reply));
    }
};

WebSocketServiceClient::WebSocketServiceClient() = default;

WebSocketServiceClient::WebSocketServiceClient(ServiceAddress address, LinkTiming timing) {
    // Port 0 stands for no service. No Link is made, and each Send is then answered with an error
    // from Poll.
    if (address.port != 0) link_ = std::make_shared<Link>(std::move(address), nullptr, timing);
}

WebSocketServiceClient::WebSocketServiceClient(AddressFinder find, LinkTiming timing) {
    if (find) link_ = std::make_shared<Link>(ServiceAddress{}, std::move(find), timing);
}

// Callbacks still waiting are dropped without being run, since only Poll runs them.
WebSocketServiceClient::~WebSocketServiceClient() = default;

void WebSocketServiceClient::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!link_) return;
    link_->Start();
    // One thread runs posted work in the order it was posted, so a Send after SetEnabled is seen
    // after it by the link.
    asio::post(link_->io, [link = link_.get(), enabled] { link->Enable(enabled); });
}

void WebSocketServiceClient::Reconnect() {
    if (!link_ || !enabled_) return;
    asio::post(link_->io, [link = link_.get()] { link->TryNow(); });
}

void WebSocketServiceClient::Send(EventRequest request, ReplyCallback callback) {
    if (!link_) {
        // No service to reach: answered on the next poll, like any reply.
        const int64_t id = ++lastUnreachableId_;
        callbacks_.emplace(id, std::move(callback));
        unreachable_.push_back(id);
        return;
    }
    const int64_t id = ++link_->lastId;
    // Kept on the polling thread only; the link knows a request by its id, and its answer finds
    // the callback again in Poll.
    callbacks_.emplace(id, std::move(callback));
    if (!enabled_) {
        link_->Answer(id, Reply::Error(UnavailableError("the service is not enabled")));
        return;
    }
    Base::JsonValue frame = Base::JsonValue::MakeObject();
    frame.Set("id", id);
    Base::JsonValue body = request.ToJson();
    for (auto& [key, value] : body.AsObject()) frame.Set(key, std::move(value));
    // Every event goes with an idempotency key, so that a grant among them is paid once however often it comes.
    if (request.Kind() == RequestKind::Event)
        frame.Set("grantKey", request.GrantKey().empty() ? NewGrantKey() : request.GrantKey());
    // The request is already text here, so no JSON value is shared between the threads.
    asio::post(link_->io, [link = link_.get(), id, kind = request.Kind(), text = frame.ToText()]() mutable {
        link->Submit(id, kind, std::move(text));
    });
}

void WebSocketServiceClient::Poll() {
    std::deque<Event> batch;
    if (link_) {
        std::lock_guard lock(link_->mutex);
        // The whole inbox is taken under the lock and the callbacks run without it, so a callback
        // may call Send or SessionToken, which can take the same mutex.
        batch.swap(link_->inbox);
    }
    // Only the requests waiting now: one sent from a callback is answered on a later poll.
    std::vector<int64_t> offline;
    offline.swap(unreachable_);
    for (int64_t id : offline) {
        Event event;
        event.id = id;
        event.reply = Reply::Error(UnavailableError("no service address"));
        batch.push_back(std::move(event));
    }
    for (Event& event : batch) {
        try {
            switch (event.type) {
                case Event::Type::Availability:
                    // A loss and a recovery in one batch are both raised, in order; a state equal
                    // to the last one told is skipped.
                    if (available_ == event.available) break;
                    available_ = event.available;
                    availabilityChanged.Emit(available_);
                    break;
                case Event::Type::Push:
                    if (event.push.code == "SessionTerminated") {
                        if (onSessionTerminated) onSessionTerminated();
                    } else if (onScriptMessage) {
                        onScriptMessage(event.push);
                    }
                    break;
                case Event::Type::Reply: {
                    auto found = callbacks_.find(event.id);
                    if (found == callbacks_.end()) break;
                    // Moved out and erased before the call, so the callback may itself Send and
                    // change the map, and one that throws is not run again.
                    ReplyCallback callback = std::move(found->second);
                    callbacks_.erase(found);
                    if (callback) callback(*event.reply);
                    break;
                }
            }
        } catch (const std::exception& e) {
            // Caught for each event, so one failing callback or listener does not cost the rest of
            // the batch.
            Base::ReportCaught(e, "backend reply");
        }
    }
}

int WebSocketServiceClient::LinksOpened() const {
    if (!link_) return 0;
    std::lock_guard lock(link_->mutex);
    return link_->linksOpened;
}

std::string WebSocketServiceClient::SessionToken() const { return link_ ? link_->Token() : std::string(); }

}  // namespace Backend
