// The backend over a real TLS WebSocket on loopback, as a client meets it.
#include "server/backend/core/backend_service.h"

#include <gtest/gtest.h>
#include <openssl/obj_mac.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>

#include "protocol/envelope.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/players.h"
#include "server/backend/core/sessions/session_handlers.h"
#include "server/backend/store/sqlite_store.h"

namespace Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Upper bound on each wait of the client below, so a server that never answers fails a test
// instead of hanging it.
constexpr auto kWait = std::chrono::seconds(10);

// Lower-case, high nibble first and no separators: the byte 0xA7 becomes "a7". The pin is compared
// as text, so the form has to match the fingerprint file exactly.
std::string Hex(const unsigned char* bytes, unsigned int size) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// A client that pins the server's certificate by its fingerprint, as the game does.
class PinnedClient {
public:
    // Connects TCP, then TLS, then WebSocket, and Run drives each step to its end before the next
    // begins. The first step that fails returns early and leaves connected_ false, which is how a
    // refused pin shows to a test.
    PinnedClient(uint16_t port, std::string pin) : pin_(std::move(pin)) {
        tls_.set_verify_mode(asio::ssl::verify_peer);
        // The bool is OpenSSL's own verdict on the chain. It is ignored, so a certificate that no
        // authority vouches for passes as long as its SHA-256 digest equals the pin.
        tls_.set_verify_callback([this](bool, asio::ssl::verify_context& ctx) {
            // Only the server's own certificate is judged, by its fingerprint alone.
            X509* cert = X509_STORE_CTX_get_current_cert(ctx.native_handle());
            if (X509_STORE_CTX_get_error_depth(ctx.native_handle()) != 0) return true;
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int size = 0;
            X509_digest(cert, EVP_sha256(), digest, &size);
            return Hex(digest, size) == pin_;
        });
        // Built only after the verify mode and callback are set: OpenSSL copies these from the
        // context when a connection object is made, so a later change would not reach this stream.
        ws_ = std::make_unique<websocket::stream<beast::ssl_stream<beast::tcp_stream>>>(io_, tls_);
        beast::error_code ec;
        beast::get_lowest_layer(*ws_).expires_after(kWait);
        beast::get_lowest_layer(*ws_).async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                                                    [&](beast::error_code e) { ec = e; });
        Run();
        if (ec) return;
        ws_->next_layer().async_handshake(asio::ssl::stream_base::client, [&](beast::error_code e) { ec = e; });
        Run();
        if (ec) return;
        // The deadline set before the connect also covered the TLS handshake. It is lifted here,
        // or it would cut off a session that stays open longer than kWait.
        beast::get_lowest_layer(*ws_).expires_never();
        ws_->async_handshake("127.0.0.1", "/", [&](beast::error_code e) { ec = e; });
        Run();
        connected_ = !ec;
    }

    bool Connected() const { return connected_; }

    void Send(const std::string& frame) {
        ws_->text(true);
        beast::error_code ec;
        // The buffer only points at the caller's string, so the write is run here, while that
        // string lives. The error is dropped: when the server has already closed, the next Read
        // shows it.
        ws_->async_write(asio::buffer(frame), [&](beast::error_code e, std::size_t) { ec = e; });
        Run();
    }

    // The next frame, or none when the connection closed (CloseCode says how) or nothing came in time.
    std::optional<std::string> Read() {
        beast::flat_buffer buffer;
        // Three outcomes are told apart: unset means the read has not finished, an error means the
        // connection ended, and a set but empty code means a frame came.
        std::optional<beast::error_code> ec;
        ws_->async_read(buffer, [&](beast::error_code e, std::size_t) { ec = e; });
        Run();
        if (!ec) {
            // The pending read still refers to the local buffer and ec. Cancelling it and running
            // once more lets its handler finish before both go out of scope.
            beast::get_lowest_layer(*ws_).cancel();
            Run();
            return std::nullopt;
        }
        if (*ec) return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }

    // Filled from the peer's close frame, so it means something only after a Read has met the
    // close.
    int CloseCode() const { return ws_->reason().code; }
    // The key exchange the handshake agreed on, as an OpenSSL NID.
    int KeyExchange() { return SSL_get_negotiated_group(ws_->next_layer().native_handle()); }

    // Takes the next frame, whatever it is. A push that arrives ahead of the reply is returned in
    // its place, and the helpers that expect a Reply then throw.
    std::variant<Protocol::Reply, Protocol::Push> Ask(const std::string& frame) {
        Send(frame);
        auto got = Read();
        if (!got) throw std::runtime_error("no answer to " + frame);
        return Protocol::DecodeServerMessage(*got);
    }

private:
    void Run() {
        // An io_context that ran out of work stays stopped. Without the restart, the second
        // run_for and later ones would return at once and do nothing.
        io_.restart();
        io_.run_for(kWait);
    }

    std::string pin_;
    asio::io_context io_;
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    // Declared after io_ and tls_ so that it is destroyed before them; the socket must not outlive
    // its io_context.
    std::unique_ptr<websocket::stream<beast::ssl_stream<beast::tcp_stream>>> ws_;
    bool connected_ = false;
};

std::string LogInFrame(int id, const std::string& device) {
    return R"({"id": )" + std::to_string(id) +
           R"(, "kind": "login", "attributes": {"method": "device", "deviceId": ")" + device + R"("}})";
}

// The reference points into the message. With a temporary, as in ScriptOf(client.Ask(...)), it
// holds only to the end of that full expression.
const Base::JsonValue& ScriptOf(const std::variant<Protocol::Reply, Protocol::Push>& message) {
    return std::get<Protocol::Reply>(message).ScriptData;
}

// The error's name is the first key of the error object; a reply without an error gives an empty
// string.
std::string ErrorOf(const std::variant<Protocol::Reply, Protocol::Push>& message) {
    const auto& error = std::get<Protocol::Reply>(message).Error;
    return error.IsObject() ? error.AsObject().front().first : "";
}

class BackendServiceTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("fracas-wss-" + std::to_string(std::random_device{}()));
        keys = TicketKeys::LoadOrCreate(folder);
        store = std::make_unique<SqliteStore>(SqliteOptions{(folder / "backend.db").string()});
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The tests
        // read the real one from service->Port().
        BackendOptions options{"127.0.0.1", 0, folder};
        // A short sweep, so that a session ended elsewhere is noticed well within the client's
        // wait.
        options.SweepMs = 100;
        service = std::make_unique<BackendService>(options, *store, bus, clock, keys);
        service->Start();
    }
    // The service stops before the store it works on, and the folder with their files goes last.
    void TearDown() override {
        service->Stop();
        store->Stop();
        service.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    TicketKeys keys;
    std::unique_ptr<SqliteStore> store;
    InProcessBus bus;
    SystemClock clock;
    std::unique_ptr<BackendService> service;
};

TEST_F(BackendServiceTest, ServesLogInRequestsAndPushesOverPinnedTls) {
    std::ifstream fingerprintFile(folder / "tls.fingerprint");
    std::string pin;
    std::getline(fingerprintFile, pin);
    EXPECT_EQ(pin, service->Fingerprint());
    struct stat info {};
    ASSERT_EQ(stat((folder / "tls.key").c_str(), &info), 0);
    // The mask strips the file type bits from st_mode. What remains must let the owner alone read
    // and write the private key.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A SHA-256 digest is 32 bytes, so 64 hex digits is the right length and the pin is refused
    // for its value. The refusal comes from the client's callback, which makes the TLS handshake
    // fail.
    EXPECT_FALSE(PinnedClient(service->Port(), std::string(64, '0')).Connected()) << "another pin is refused";

    PinnedClient first(service->Port(), pin);
    ASSERT_TRUE(first.Connected());
    auto login = first.Ask(LogInFrame(1, "device-1"));
    EXPECT_TRUE(ScriptOf(login).Find("newPlayer")->AsBool());
    EXPECT_EQ(ErrorOf(first.Ask(R"({"id": 2, "key": "UpgradeSkill", "attributes": {"skill": 3}})")), "unknownKey");
    EXPECT_EQ(ErrorOf(first.Ask("][")), "badFrame");
    // The frame is well-formed JSON with a key nobody serves. The answer tooLarge, not unknownKey,
    // shows that size is judged before the key.
    std::string big = R"({"id": 3, "key": "K", "attributes": {"a": ")" + std::string(70'000, 'x') + R"("}})";
    EXPECT_EQ(ErrorOf(first.Ask(big)), "tooLarge");
    auto ticket = first.Ask(R"({"id": 4, "kind": "ticket", "attributes": {}})");
    EXPECT_EQ(VerifyTicket(keys, ScriptOf(ticket).Find("ticket")->AsString(), UnixNow()).Value.Room,
              OwnRoomOf(ScriptOf(login).Find("userId")->AsString()))
        << "the session goes on after bad frames";

    PinnedClient second(service->Port(), pin);
    ASSERT_TRUE(second.Connected());
    EXPECT_FALSE(ScriptOf(second.Ask(LogInFrame(1, "device-1"))).Find("newPlayer")->AsBool());
    // The order is fixed: first the push that says why, then the close. The second Read has to
    // meet the close before CloseCode can report 1000, a normal closure.
    auto pushed = first.Read();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(std::get<Protocol::Push>(Protocol::DecodeServerMessage(*pushed)).Code, "SessionTerminated");
    EXPECT_FALSE(first.Read());
    EXPECT_EQ(first.CloseCode(), 1000);
}

// A ban set by the server command (another process: no push reaches this one) and a log-in whose push went
// astray both end a session that sends nothing, within a sweep.
TEST_F(BackendServiceTest, AnIdleSessionThatWasEndedElsewhereIsClosed) {
    struct Case {
        const char* name;
        // Runs straight in a store transaction and gets no bus, so nothing tells the service that
        // the session has ended.
        std::function<void(Transaction&, const std::string&)> end;
        const char* reason;
    };
    const Case cases[] = {
        {"a ban",
         [&](Transaction& tx, const std::string& player) { BanPlayer(tx, player, UnixNow() + 600, "", UnixNow()); },
         "banned"},
        {"a lost push", [](Transaction& tx, const std::string& player) { LogInPlayer(tx, player); },
         "loggedInElsewhere"},
    };
    int n = 0;
    for (const Case& c : cases) {
        PinnedClient client(service->Port(), service->Fingerprint());
        ASSERT_TRUE(client.Connected()) << c.name;
        // A new device for each case, since the first case leaves its player banned for 600
        // seconds.
        auto login = client.Ask(LogInFrame(1, "device-idle-" + std::to_string(++n)));
        const std::string player = ScriptOf(login).Find("userId")->AsString();
        store->Run([&](Transaction& tx) { c.end(tx, player); });
        auto pushed = client.Read();
        ASSERT_TRUE(pushed) << c.name;
        auto push = std::get<Protocol::Push>(Protocol::DecodeServerMessage(*pushed));
        EXPECT_EQ(push.Code, "SessionTerminated") << c.name;
        EXPECT_EQ(push.Data.Find("reason")->AsString(), c.reason) << c.name;
        EXPECT_FALSE(client.Read()) << c.name;
        EXPECT_EQ(client.CloseCode(), 1000) << c.name;
    }
}

// A handshake is the costliest thing a connection does; with P-384 (what the TLS library picked by itself) a
// burst of a few thousand clients timed out in the queue.
TEST_F(BackendServiceTest, HandshakesAgreeOnX25519) {
    // The client sets no key exchange groups of its own, so it offers the library's defaults.
    PinnedClient client(service->Port(), service->Fingerprint());
    ASSERT_TRUE(client.Connected());
    EXPECT_EQ(client.KeyExchange(), NID_X25519);
}

TEST_F(BackendServiceTest, AFloodClosesOnlyTheFlooder) {
    std::string pin = service->Fingerprint();
    PinnedClient calm(service->Port(), pin);
    PinnedClient flooder(service->Port(), pin);
    ASSERT_TRUE(calm.Connected() && flooder.Connected());
    calm.Ask(LogInFrame(1, "device-calm"));
    // Taken before the first frame and read after the last answer, so the measured time covers the
    // whole refill and the bound below can only err upwards: 0.2 seconds allows 100 + 10 = 110
    // answers.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 1; i <= 300; ++i) flooder.Send(R"({"id": )" + std::to_string(i) + R"(, "key": "GetDailyQuest"})");
    int answers = 0;
    while (flooder.Read()) ++answers;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(flooder.CloseCode(), 1008);
    // The burst, and what the bucket refilled (50 a second) while the frames were coming in.
    EXPECT_LE(answers, 100 + static_cast<int>(std::ceil(50 * seconds)));
    // Needed beside the bound above, which reaches 300 after 4 seconds (100 + 50 * 4) and would
    // then prove nothing.
    EXPECT_LT(answers, 300);
    // Here unknownKey is the healthy answer: the key has no handler, but the calm session is still
    // being served.
    EXPECT_EQ(ErrorOf(calm.Ask(R"({"id": 2, "key": "GetDailyQuest"})")), "unknownKey");
    EXPECT_EQ(service->OpenSessions(), 1u);
}

}  // namespace
}  // namespace Server
