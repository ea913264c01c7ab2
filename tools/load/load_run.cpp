/*
 * Plays many game clients against a server over TLS websockets and measures the replies. The
 * constructor picks a crash check, a matchmaking run or a mix of roles from the plan, spawns one
 * coroutine per session and starts the threads that run them. Session opens a Wire, logs in and
 * sends requests through Wire::Call, which times the reply and adds it to the figures in State
 * under one mutex. Sample takes the figures since the last Sample, Totals those of the whole run.
 * Stop, which the destructor calls, ends the sessions and joins the threads.
 */
#include "tools/load/load_run.h"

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
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/backend/pinned_tls.h"
#include "platform/services/mail_outbox.h"

namespace Load {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// A role's number is part of the device names DeviceOf makes, so reordering the values changes
// which devices a repeated runTag logs in as. Churn, Accounts and Queue build names of their own.
enum class Role { Steady, Churn, Twin, BadFrames, Flood, Check, Accounts, PlayerData, Queue, SharedLinks };

// The server ended this session because its player logged in elsewhere.
struct Terminated : std::runtime_error {
    // Thrown by Session once a Call has met the push, and caught there to end the session without
    // a reconnect and without counting an error.
    Terminated() : std::runtime_error("session terminated") {}
};

// The name is the key of the first member of "error": {"error": {"errorSyncDone": 1}} gives
// "errorSyncDone". An empty result means no named error, which callers take as success.
std::string ErrorName(const Base::JsonValue& frame) {
    const Base::JsonValue* error = frame.Find("error");
    if (!error || !error->IsObject() || error->AsObject().empty()) return {};
    return error->AsObject()[0].first;
}

// Nearest rank; the input must be sorted ascending. With 11 values and p = 0.9 the place is 0.9 *
// 10 + 0.5, cut to 9, so the tenth value. No values give 0.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

Base::JsonValue Figures::ToJson() const {
    // The counts are turned into rates only here, over `seconds`, which Sample or Totals fills in.
    // A window of no length gives 0 rather than a division by zero.
    auto rate = [this](int64_t n) { return seconds > 0 ? static_cast<double>(n) / seconds : 0.0; };
    // Two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
    auto round = [](double v) { return std::round(v * 100) / 100; };
    Base::JsonValue out = Base::JsonValue::MakeObject();
    out.Set("seconds", round(seconds));
    out.Set("sessionsHeld", sessionsHeld);
    out.Set("requestsPerSecond", round(rate(requests)));
    Base::JsonValue latency = Base::JsonValue::MakeObject();
    latency.Set("p50", round(p50Ms));
    latency.Set("p90", round(p90Ms));
    latency.Set("p99", round(p99Ms));
    latency.Set("max", round(maxMs));
    out.Set("replyMs", std::move(latency));
    out.Set("newPlayersPerSecond", round(rate(newPlayers)));
    out.Set("newPlayers", newPlayers);
    out.Set("pushes", pushes);
    out.Set("reconnects", reconnects);
    out.Set("badFramesAnswered", badFramesAnswered);
    out.Set("floodsClosed", floodsClosed);
    Base::JsonValue named = Base::JsonValue::MakeObject();
    for (const auto& [name, count] : errors) named.Set(name, count);
    out.Set("errors", std::move(named));
    Base::JsonValue methods = Base::JsonValue::MakeObject();
    for (const auto& [method, count] : logins) methods.Set(method, round(rate(count)));
    out.Set("loginsPerSecond", std::move(methods));
    Base::JsonValue keys = Base::JsonValue::MakeObject();
    for (const auto& [key, count] : playerData) keys.Set(key, round(rate(count)));
    out.Set("playerDataPerSecond", std::move(keys));
    Base::JsonValue shared = Base::JsonValue::MakeObject();
    for (const auto& [key, count] : sharedLinks) shared.Set(key, round(rate(count)));
    out.Set("sharedLinksPerSecond", std::move(shared));
    // These three appear only once a match was seen, so the output of a run without matchmaking
    // has no such keys.
    if (matchesFormed > 0 || playersPlaced > 0) {
        out.Set("matchesPerSecond", round(rate(matchesFormed)));
        out.Set("matchesFormed", matchesFormed);
        out.Set("playersPlaced", playersPlaced);
    }
    return out;
}

// What the sessions of a run share. Sessions run on several threads, so the figures, latencies,
// devices and match results are reached under `mutex`; the atomics are polled without it. The plan
// and the list of parties are complete before the threads start and are read freely after that.
struct LoadRun::State {
    explicit State(LoadPlan p) : plan(std::move(p)) { tls.set_verify_mode(asio::ssl::verify_peer); }

    LoadPlan plan;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context io;
    // Keeps io.run() from returning while no session has anything pending. Stop gives it up.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::vector<std::thread> threads;
    std::atomic<bool> stopping{false};
    // Sessions spawned and not yet returned. Stop waits for it to reach zero and Finished reports
    // it.
    std::atomic<int> live{0};
    // Only sessions that log in through the common branch of Session enter this number; queue,
    // account and churn sessions leave `loggedIn` false.
    std::atomic<int> held{0};
    // Numbers the new players of the churn and account sessions alike, so a name built from it
    // does not come up twice in a run, not even after a reconnect.
    std::atomic<int64_t> fresh{0};
    static constexpr int kChecksAtOnce = 200;
    std::atomic<int> checking{0};

    mutable std::mutex mutex;
    // The same events go into both: Sample hands out `window` and empties it, while `totals` grows
    // until the end.
    Figures window, totals;
    // Reply times in milliseconds. Sample sorts and clears the first list; the second is kept for
    // Totals, up to the cap set in Call.
    std::vector<double> latencies, allLatencies;
    std::map<std::string, DeviceRecord> devices;
    Clock::time_point sampled = Clock::now();
    Clock::time_point began = Clock::now();

    // Runs `change` twice, on the window and on the totals, so it must do the same both times and
    // may not move out of what it captured. The mutex is held meanwhile and is not recursive:
    // `change` must not call Count or Error.
    template <class F>
    void Count(F&& change) {
        std::lock_guard lock(mutex);
        change(window);
        change(totals);
    }
    // Takes the mutex through Count, so it must not be called with the lock held; MatchFound and
    // QueueRoad call it before they lock.
    void Error(const std::string& name) {
        Count([&](Figures& f) { ++f.errors[name]; });
    }
    // Set only when the plan of a mixed run names an identity key. Without it an account road ends
    // after its upload.
    std::optional<::Services::IdentityProvider> identity;

    // One link to the server, used by one session at a time.
    struct Wire {
        // Session fills this struct by position, so the order of the data members, `token` and
        // `onPush` further down included, is part of the contract.
        State& state;
        std::unique_ptr<Stream> ws;
        // Raised before use: the first request of a link carries 1, and the count starts again
        // with each link.
        int64_t nextId = 0;
        // Lets Session tell a link the server ended on purpose from one that was lost: the first
        // ends the session, the second reconnects.
        bool terminated = false;

        // Name look-up, TCP connect, TLS handshake, websocket handshake, in that order. A failure
        // in any of them is thrown to Session, which closes the wire and tries again later.
        asio::awaitable<void> Open() {
            auto executor = co_await asio::this_coro::executor;
            tcp::resolver resolver(executor);
            const auto& address = state.plan.address;
            auto endpoints =
                co_await resolver.async_resolve(address.host, std::to_string(address.port), asio::use_awaitable);
            ws = std::make_unique<Stream>(executor, state.tls);
            auto& socket = beast::get_lowest_layer(*ws);
            // One limit of five seconds covers both the connect and the TLS handshake; the name
            // look-up came before it.
            socket.expires_after(std::chrono::seconds(5));
            co_await socket.async_connect(endpoints, asio::use_awaitable);
            const std::string pin = Backend::NormalisePin(address.pin);
            // The pin has to be set before the handshake, since that is when the certificate is
            // judged.
            Backend::PinLeafCertificate(ws->next_layer(), pin);
            co_await ws->next_layer().async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
            // From here the websocket layer keeps its own timeouts. Beast wants the timer of the
            // stream below switched off then, or the old five seconds would cut the link.
            socket.expires_never();
            websocket::stream_base::timeout limits =
                websocket::stream_base::timeout::suggested(beast::role_type::client);
            limits.handshake_timeout = std::chrono::seconds(5);
            ws->set_option(limits);
            ws->text(true);
            co_await ws->async_handshake(address.host, "/", asio::use_awaitable);
        }

        // Drops the link without a websocket close, as a client that vanishes would. Errors are
        // ignored because the link may be gone already, and the reset makes a second call do
        // nothing.
        void Close() {
            if (!ws) return;
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(*ws).close();
            ws.reset();
        }

        // Reads one whole message. A lost link is thrown as a system_error and text that is no
        // JSON as ParseJson's error; Session counts the two under different names.
        asio::awaitable<Base::JsonValue> Read() {
            beast::flat_buffer buffer;
            co_await ws->async_read(buffer, asio::use_awaitable);
            co_return Base::ParseJson(beast::buffers_to_string(buffer.data()));
        }

        // `text` is only referred to and must live until the write is done. A temporary made in
        // the co_await expression does.
        asio::awaitable<void> Write(const std::string& text) {
            co_await ws->async_write(asio::buffer(text), asio::use_awaitable);
        }

        // Sends one request and reads up to its reply, taking the pushes met on the way.
        asio::awaitable<Base::JsonValue> Call(Base::JsonValue request) {
            // The reply is known by this id. Frames with another id are passed over, so a link can
            // have only one Call waiting at a time.
            const int64_t id = ++nextId;
            Base::JsonValue frame = Base::JsonValue::MakeObject();
            frame.Set("id", id);
            for (auto& [key, value] : request.AsObject()) frame.Set(key, std::move(value));
            const auto sent = Clock::now();
            co_await Write(frame.ToText());
            for (;;) {
                Base::JsonValue in = co_await Read();
                // A frame with a text "code" is a push, not a reply. After SessionTerminated
                // reading goes on: either the reply still comes and the caller looks at
                // `terminated`, or the link closes and the read throws.
                if (const Base::JsonValue* code = in.Find("code"); code && code->IsString()) {
                    if (code->AsString() == "SessionTerminated") {
                        terminated = true;
                        // Only this kind of push is counted in `pushes`.
                        state.Count([](Figures& f) { ++f.pushes; });
                    } else if (onPush) {
                        onPush(in);
                    }
                    continue;
                }
                const Base::JsonValue* inId = in.Find("id");
                if (!inId || !inId->IsNumber() || inId->AsInt() != id) continue;
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                const std::string error = ErrorName(in);
                {
                    // Time, count and error go in under one lock, so that a Sample never sees a
                    // request without its latency. An error reply is timed and counted as a
                    // request like any other.
                    std::lock_guard lock(state.mutex);
                    state.latencies.push_back(ms);
                    // Bounds the memory of a long run: five million doubles are 40 MB. Later
                    // replies still count in the windows and in `requests`, but no longer move the
                    // percentiles of Totals.
                    if (state.allLatencies.size() < 5'000'000) state.allLatencies.push_back(ms);
                    ++state.window.requests;
                    ++state.totals.requests;
                    if (!error.empty()) {
                        ++state.window.errors[error];
                        ++state.totals.errors[error];
                    }
                }
                co_return in;
            }
        }

        // Resumes a session by its token; false when the server refused it.
        asio::awaitable<bool> Resume(const std::string& stored) {
            Base::JsonValue request = Base::ParseJson(R"({"kind": "resume", "attributes": {}})");
            request.Find("attributes")->Set("token", stored);
            const Base::JsonValue reply = co_await Call(std::move(request));
            const Base::JsonValue* data = reply.Find("scriptData");
            // No script data means the token was refused, and Session then falls back to a device
            // log-in on the same link.
            if (!data || !data->IsObject()) co_return false;
            // A resumed session is a new one, with a token of its own.
            if (const Base::JsonValue* t = data->Find("token"); t && t->IsString()) token = t->AsString();
            co_return true;
        }

        // Set by Resume and LogIn. Session copies it out after the log-in, because the wire is
        // gone when the next link needs it.
        std::string token;
        // Pushes other than SessionTerminated met while waiting for a reply.
        std::function<void(const Base::JsonValue&)> onPush;

        // A device log-in; the answer is kept against the device. False when it was refused.
        asio::awaitable<bool> LogIn(const std::string& device) {
            Base::JsonValue request = Base::ParseJson(R"({"kind": "login", "attributes": {"method": "device"}})");
            request.Find("attributes")->Set("deviceId", device);
            const Base::JsonValue reply = co_await Call(std::move(request));
            const Base::JsonValue* data = reply.Find("scriptData");
            if (!data || !data->IsObject()) co_return false;
            const Base::JsonValue* user = data->Find("userId");
            const Base::JsonValue* isNew = data->Find("newPlayer");
            const bool created = isNew && isNew->IsBool() && isNew->AsBool();
            if (const Base::JsonValue* t = data->Find("token"); t && t->IsString()) token = t->AsString();
            // Taken only after the reply is in, with no co_await until the end. A coroutine may
            // resume on another thread, and a mutex must be released by the thread that locked it.
            std::lock_guard lock(state.mutex);
            DeviceRecord& record = state.devices[device];
            const std::string userId = user && user->IsString() ? user->AsString() : std::string();
            // The first user id a device is given is the one it must keep. Any later log-in that
            // answers with another id marks the record for good.
            if (record.userId.empty()) {
                record.userId = userId;
            } else if (record.userId != userId) {
                record.differentUser = true;
            }
            ++record.successes;
            // An answer without coins leaves the last known amount in place.
            if (const Base::JsonValue* coin = data->Find("userData") ? data->Find("userData")->Find("coin") : nullptr;
                coin && coin->IsNumber())
                record.coin = coin->AsInt();
            if (created) {
                // Counted per device as well: a device that was made a new player twice shows 2
                // here, which the sum over all devices would hide.
                ++record.newPlayers;
                ++state.window.newPlayers;
                ++state.totals.newPlayers;
            }
            co_return true;
        }
    };

    // The matchmaking run: parties of the plan, and what their members were told.
    struct QueueParty {
        int32_t inGameMode = 0;
        std::string gameMode;
        std::string eventId = "none";
        int size = 1;
        std::string partyId;  // under the state's mutex
        // Members who have joined and said they are ready. The host does not count itself, so it
        // waits for `size` - 1.
        std::atomic<int> ready{0};
        // Set by the first member that fails, so that the others leave their waiting loops instead
        // of waiting for a step that will not come.
        std::atomic<bool> failed{false};
        Clock::time_point queuedAt;
    };
    std::vector<std::unique_ptr<QueueParty>> queueParties;
    std::vector<std::pair<int, int>> queueMembers;  // a queue session's party and place in it
    std::map<std::string, std::string> matchOf;     // player -> the match it was placed in
    std::map<std::string, std::size_t> rosterSize;  // match -> players
    std::vector<double> queueWaits;
    // `queuedPlayers` grows by the whole party when its host queues. `partyFailures` counts
    // failing members, not parties.
    int64_t queuedPlayers = 0, placedTwice = 0, toldTwice = 0, partyFailures = 0;
    // The two ends of the time over which MatchmakingSummary takes its matches per second.
    std::optional<Clock::time_point> firstQueued, lastFound;

    // Parties of one to three, every mode in turn: team star 1-3, survival solo 1, duo and squad 1-2, king 1, and
    // with an event its team star parties 1-3.
    void PlanParties(int players) {
        // The last entry is the event kind, a second team star turn, and is reached only when
        // `kinds` is 6.
        static constexpr int32_t kModes[] = {0, 1, 2, 3, 5, 0};
        const int kinds = plan.matchmakingEvent.empty() ? 5 : 6;
        for (int g = 0, placed = 0; placed < players; ++g) {
            auto party = std::make_unique<QueueParty>();
            party->inGameMode = kModes[g % kinds];
            // How often the list of kinds has been gone through; it sets the size within what the
            // mode allows. Without an event, team star parties are numbers 0, 5, 10 and 15, with
            // turns 0 to 3 and sizes 1, 2, 3 and 1.
            const int turn = g / kinds;
            const int most = party->inGameMode == 0 ? 3 : (party->inGameMode == 2 || party->inGameMode == 3) ? 2 : 1;
            party->gameMode = party->inGameMode == 0 ? "RANKED" : party->inGameMode == 5 ? "KING" : "SURVIVAL";
            if (g % kinds == 5) {
                party->gameMode = "SPECIAL_EVENT";
                party->eventId = plan.matchmakingEvent;
            }
            // The last party is cut to the players left. With 6 players and no event, parties 0 to
            // 4 hold one each, and party 5, whose turn gives it 2, gets 1.
            party->size = std::min(1 + turn % most, players - placed);
            // One entry per session, in the order Spawn numbers them. Place 0 is the host.
            for (int m = 0; m < party->size; ++m) queueMembers.emplace_back(g, m);
            placed += party->size;
            queueParties.push_back(std::move(party));
        }
    }

    void MatchFound(const std::string& me, QueueParty& party, const Base::JsonValue& data) {
        const Base::JsonValue* id = data.Find("matchId");
        const Base::JsonValue* participants = data.Find("participants");
        // A push without a match id or a list of players is counted before the lock is taken,
        // since Error takes it too.
        if (!id || !id->IsString() || !participants || !participants->IsArray()) return Error("badMatchFound");
        const std::string match = id->AsString();
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        if (!rosterSize.contains(match)) {
            // The first member told of a match checks its roster: nobody in it may be in another match.
            rosterSize[match] = participants->AsArray().size();
            ++window.matchesFormed;
            ++totals.matchesFormed;
            for (const Base::JsonValue& p : participants->AsArray()) {
                const std::string player = p.Find("id") ? p.Find("id")->AsString() : std::string();
                // emplace keeps the first match of a player. If a later roster names that player,
                // the old match stays, `added` is false and the two ids differ, which counts as
                // placed twice.
                auto [at, added] = matchOf.emplace(player, match);
                if (!added && at->second != match) ++placedTwice;
            }
        }
        // The member's own view is checked as well: being told of a match whose roster does not
        // name it, or of another than the one on record, also counts.
        if (auto at = matchOf.find(me); at == matchOf.end() || at->second != match) ++placedTwice;
        ++window.playersPlaced;
        ++totals.playersPlaced;
        // One entry per member told, measured from the moment its host queued. MatchmakingSummary
        // takes the length of this list as the number of players placed.
        queueWaits.push_back(std::chrono::duration<double, std::milli>(now - party.queuedAt).count());
        lastFound = now;
    }

    // One member of a queue party: log in, create or join and ready, the host queues, then wait for the match.
    asio::awaitable<bool> QueueRoad(Wire& wire, int index) {
        // The session's number gives its party and its place in it. Place 0 creates the party and
        // queues it, the others join by the id the host publishes.
        const auto [g, m] = queueMembers[static_cast<std::size_t>(index)];
        QueueParty& party = *queueParties[static_cast<std::size_t>(g)];
        const std::string device = plan.runTag + "-queue-" + std::to_string(g) + "-" + std::to_string(m);
        if (!co_await wire.LogIn(device)) throw std::runtime_error("log-in refused");
        std::string me;
        {
            std::lock_guard lock(mutex);
            // The id was stored by LogIn just before; it is copied so that the push handler needs
            // no lock to know who it is.
            me = devices[device].userId;
        }
        bool found = false;
        // The handler refers to locals of this coroutine. That holds because it is called only
        // from the reads awaited below, and Session ends the wire once this road returns.
        wire.onPush = [&](const Base::JsonValue& push) {
            // Both callers have checked that "code" is there and is text. Pushes of other kinds
            // are left aside.
            if (push.Find("code")->AsString() != "MatchFound" || !push.Find("data")) return;
            // A second MatchFound is counted on its own and does not reach MatchFound, so a member
            // adds at most one waiting time.
            if (found) {
                std::lock_guard lock(mutex);
                ++toldTwice;
                return;
            }
            found = true;
            MatchFound(me, party, *push.Find("data"));
        };
        // The flag goes up first to free the waiting members. Error has to come before the lock,
        // since it takes the same mutex.
        auto failed = [&](const char* what) {
            party.failed = true;
            Error(what);
            std::lock_guard lock(mutex);
            ++partyFailures;
        };
        if (m == 0) {
            Base::JsonValue create = Base::ParseJson(
                R"({"key": "CreateParty", "attributes": {"isTestMode": 0, "region": 1, "eventId": "none",)"
                R"( "eventType": "none", "regions": {"regions": {"regions": [{"region": 1, "count": 1, "ping": 30}]}}}})");
            create.Find("attributes")->Set("gameMode", party.gameMode);
            create.Find("attributes")->Set("eventId", party.eventId);
            if (party.eventId != "none") create.Find("attributes")->Set("eventType", "esport");
            const Base::JsonValue reply = co_await wire.Call(std::move(create));
            const Base::JsonValue* data = reply.Find("scriptData");
            if (!data || !data->Find("teamId")) {
                failed("partyCreate");
                co_return true;
            }
            // Publishes the party: the members poll this id under the same mutex. The lock is
            // taken after the reply, so it is not held across a wait.
            std::lock_guard lock(mutex);
            party.partyId = data->Find("teamId")->AsString();
        } else {
            std::string partyId;
            // Looks every 10 ms until the host has published the id, the party has failed or the
            // run is stopping. The lock sits in a block of its own so that it is released before
            // the pause.
            while (partyId.empty() && !stopping && !party.failed) {
                {
                    std::lock_guard lock(mutex);
                    partyId = party.partyId;
                }
                if (partyId.empty()) co_await Pause(0.01);
            }
            if (partyId.empty()) co_return true;
            Base::JsonValue join = Base::ParseJson(R"({"key": "JoinParty", "attributes": {"regions": {}}})");
            join.Find("attributes")->Set("teamId", partyId);
            join.Find("attributes")->Set("eventId", party.eventId);
            Base::JsonValue ready = Base::ParseJson(R"({"key": "ChangeReadyParty", "attributes": {"status": 1}})");
            ready.Find("attributes")->Set("teamId", partyId);
            // The ready request goes out only when the join was answered without an error.
            if (!ErrorName(co_await wire.Call(std::move(join))).empty() ||
                !ErrorName(co_await wire.Call(std::move(ready))).empty()) {
                failed("partyJoin");
                co_return true;
            }
            // Counted only after both replies, so the host cannot queue before the server has the
            // whole party ready.
            ++party.ready;
        }
        if (m == 0) {
            while (party.ready < party.size - 1 && !stopping && !party.failed) co_await Pause(0.01);
            if (party.failed || stopping) co_return true;
            Base::JsonValue queue = Base::ParseJson(R"({"key": "MMTeam", "attributes": {"data": {"data": {}}}})");
            Base::JsonValue& record = *queue.Find("attributes")->Find("data")->Find("data");
            record.Set("regions", Base::ParseJson("[1]"));
            record.Set("typeMatch", party.inGameMode);
            // Set before the request goes out: the match may be announced while Call still waits
            // for the reply, and MatchFound then reads this time.
            party.queuedAt = Clock::now();
            {
                std::lock_guard lock(mutex);
                queuedPlayers += party.size;
                if (!firstQueued) firstQueued = party.queuedAt;
            }
            if (!ErrorName(co_await wire.Call(std::move(queue))).empty()) failed("queue");
        }
        // The push may have been met inside one of the calls above; then `found` is set already
        // and nothing more is read. Otherwise frames are read directly, as there is no request
        // left to wait for.
        while (!found && !stopping) {
            Base::JsonValue in = co_await wire.Read();
            if (const Base::JsonValue* code = in.Find("code"); code && code->IsString()) wire.onPush(in);
        }
        co_return true;
    }

    // Suspends only this session; its thread goes on serving others. The error of a cancelled wait
    // is swallowed, so callers need no handling for it.
    asio::awaitable<void> Pause(double seconds) {
        asio::steady_timer timer(co_await asio::this_coro::executor);
        timer.expires_after(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
        beast::error_code ignored;
        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
    }

    // Tag, role number and index: with the tag "run", steady session 7 is "run-0-7". A session
    // gets the same device after a reconnect.
    std::string DeviceOf(Role role, int index) const {
        return plan.runTag + "-" + std::to_string(static_cast<int>(role)) + "-" + std::to_string(index);
    }

    // A steady session's request: the cheapest real ones, in turn: a realtime ticket, the mailbox, and the
    // first page of the trophy board.
    Base::JsonValue NextRequest(int64_t n) const {
        switch (n % 3) {
            case 0:
                // The player's own room: the server mints tickets for no other.
                return Base::ParseJson(R"({"kind": "ticket", "attributes": {}})");
            case 1:
                return Base::ParseJson(R"({"key": "GetMailBox", "attributes": {}})");
            default:
                return Base::ParseJson(
                    R"({"key": "LeaderboardData", "attributes": {"leaderboardShortCode": "NEW_LB_TROPHIE", )"
                    R"("entryCount": 10, "offset": 0}})");
        }
    }

    // A player-data session's request: half of them the loaded-scene data, the heavy one of the menus' start; then
    // the other reads, and the paying and once-only requests, of a player seeded with what an offline record may
    // bring (SeedPayer): a gem changed to coins, the rename card and a rename, a premium frame, the season reward
    // (none waits: refused after the same reads) and the starter hero's upgrade (refused for want of cards). Once
    // the gems are spent the purchases are refused, judged as before and paying nothing.
    Base::JsonValue NextPlayerDataRequest(int64_t n, const std::string& self) const {
        // Comes first, so it wins when both restrictions are set. This request has no "key", and
        // Session files it under "config".
        if (plan.remoteConfigOnly) return Base::ParseJson(R"({"kind": "config", "attributes": {"version": 0}})");
        // Numbers 0 to 9 of each twenty fetch the loaded scene; 10 to 19 are the ten other
        // requests, once each.
        if (plan.loadedSceneOnly || n % 20 < 10)
            return Base::ParseJson(
                R"({"key": "GetDataLoadedScene", "attributes": {"shopVersion": 1, "clientVersion": 1}})");
        switch (n % 20) {
            case 10:
                return Base::ParseJson(R"({"key": "GetDataSocial", "attributes": {}})");
            case 11: {
                Base::JsonValue profile = Base::ParseJson(R"({"key": "GetPlayerProfile", "attributes": {}})");
                profile.Find("attributes")->Set("id", self);
                return profile;
            }
            case 12:
                return Base::ParseJson(R"({"key": "ChangeProfileItem", "attributes": {"type": 0, "id": 1}})");
            case 13:
                return Base::ParseJson(R"({"key": "ChangeSkin", "attributes": {"heroType": 0, "skinId": 0}})");
            case 14:
                return Base::ParseJson(R"({"key": "GemToCoin", "attributes": {"gem": 1}})");
            case 15:
                return Base::ParseJson(R"({"key": "BuyCardChangeName", "attributes": {}})");
            case 16: {
                Base::JsonValue rename = Base::ParseJson(R"({"key": "ChangeDisplayName", "attributes": {}})");
                // The number makes each rename of a session ask for a new name: "Payer 16", then
                // "Payer 36".
                rename.Find("attributes")->Set("name", "Payer " + std::to_string(n));
                return rename;
            }
            case 17:
                return Base::ParseJson(R"({"key": "BuyProfileItem", "attributes": {"type": 1, "id": 2}})");
            case 18:
                return Base::ParseJson(R"({"key": "RewardSeasonEnd", "attributes": {}})");
            default:
                return Base::ParseJson(R"({"key": "UpgradeHero", "attributes": {"heroType": 0}})");
        }
    }

    // A player-data session's new player is given the coins, gems and battles an offline record may bring up at the
    // first log-in (rules/offline_limits.h), so that its purchases are paid before they are refused.
    asio::awaitable<void> SeedPayer(Wire& wire) {
        Base::JsonValue sync = Base::ParseJson(
            R"({"key": "SyncData", "attributes": {"data": {"mainDataFake": {"playerName": "payer", "coin": 1000,)"
            R"( "gem": 170, "playerMatch": {"battle": 12, "win": 6, "defeat": 6}}}}})");
        // The key stands beside "attributes", not inside, as in the other requests that carry one.
        sync.Set("grantKey", Backend::NewGrantKey());
        const Base::JsonValue reply = co_await wire.Call(std::move(sync));
        // A refusal is only counted; the session goes on, and its purchases are then judged for a
        // player without the seed.
        if (!reply.Find("scriptData")) Error("seedRefused");
    }

    // A shared-link session's request: the lists the menus read most, then a video put forward (most of them
    // refused at the day's limit, which is judged as well), the invitation's short link made (the same one from
    // the second time on) and opened, and the two mode tables.
    static Base::JsonValue NextSharedLinkRequest(int64_t n, const std::string& self, const std::string& shortLink) {
        // Builds the frame of a server function. Each request of this list has a "key", the
        // property reads included, and Session relies on that when it files the request.
        auto function = [](const char* name, Base::JsonValue attributes) {
            Base::JsonValue request = Base::JsonValue::MakeObject();
            request.Set("kind", "function");
            request.Set("key", name);
            request.Set("attributes", std::move(attributes));
            return request;
        };
        // Of ten requests three read the community links, two the recommended videos, and five
        // others come once each.
        switch (n % 10) {
            case 0:
            case 1:
            case 2:
                return function("getCommunityLink", Base::ParseJson(R"({"countryCode": "English"})"));
            case 3:
            case 4:
                return function("getReccomendVideos",
                                Base::ParseJson(n % 20 < 10 ? R"({"lang": "English", "battlePhase": "BEGIN"})"
                                                            : R"({"lang": "English", "battlePhase": "ADVANCE"})"));
            case 5: {
                Base::JsonValue video = Base::JsonValue::MakeObject();
                // The number and the first characters of the player's id keep the videos of one
                // session, and of different players, apart.
                video.Set("vid", "v" + std::to_string(n) + self.substr(0, 8));
                return function("uploadVideoLink", std::move(video));
            }
            case 6: {
                Base::JsonValue link = Base::JsonValue::MakeObject();
                link.Set("param", "?type=referFriend?refererId=" + self);
                return function("createShortLink", std::move(link));
            }
            case 7: {
                Base::JsonValue link = Base::JsonValue::MakeObject();
                // Request 6 makes the link and request 7 opens it, so "none" is sent only when no
                // link could be read from the reply.
                link.Set("link", shortLink.empty() ? std::string("none") : shortLink);
                return function("openShortLink", std::move(link));
            }
            case 8:
                return Base::ParseJson(R"({"kind": "property", "key": "SurvivalModeProp"})");
            default:
                return Base::ParseJson(R"({"kind": "property", "key": "KingModeProp"})");
        }
    }

    // The check's upload for a device whose only upload was refused before the crash: it must pass.
    asio::awaitable<void> CheckUpload(Wire& wire, const std::string& device) {
        Base::JsonValue sync = Base::ParseJson(
            R"({"key": "SyncData", "attributes": {"data": {"mainDataFake": {"playerName": "checked", "coin": 100,)"
            R"( "playerMatch": {"battle": 5, "win": 3, "defeat": 2}}}}})");
        sync.Set("grantKey", Backend::NewGrantKey());
        const Base::JsonValue reply = co_await wire.Call(std::move(sync));
        std::lock_guard lock(mutex);
        DeviceRecord& record = devices[device];
        // Any script data counts as passed. Otherwise the error name is kept with the device, so
        // that the report can say why.
        record.checkUploaded = reply.Find("scriptData") != nullptr;
        if (!record.checkUploaded) record.checkUploadError = ErrorName(reply);
    }

    // A log-in by another method than the device; the session's token is kept. Counted by method when it succeeds.
    // Counted under `counted` when one is given.
    asio::awaitable<std::optional<Base::JsonValue>> LogInBy(Wire& wire, const std::string& method,
                                                            Base::JsonValue attributes, std::string counted = {}) {
        attributes.Set("method", method);
        Base::JsonValue request = Base::JsonValue::MakeObject();
        request.Set("kind", "login");
        request.Set("attributes", std::move(attributes));
        Base::JsonValue reply = co_await wire.Call(std::move(request));
        const Base::JsonValue* data = reply.Find("scriptData");
        // A refusal gives nothing here; its error name was counted by Call already.
        if (!data || !data->IsObject()) co_return std::nullopt;
        if (counted.empty()) counted = method;
        Count([&](Figures& f) { ++f.logins[counted]; });
        co_return *data;
    }

    // A maker-account function for the address; its reply's script data when it succeeded (errorCode not below 0).
    asio::awaitable<std::optional<Base::JsonValue>> MakerFunction(Wire& wire, const std::string& name,
                                                                  const std::string& email, int64_t code = -1) {
        Base::JsonValue attributes = Base::JsonValue::MakeObject();
        attributes.Set("email", email);
        // -1 stands for no code, so a code of 0 is still sent.
        if (code >= 0) attributes.Set("code", code);
        Base::JsonValue request = Base::JsonValue::MakeObject();
        request.Set("kind", "function");
        request.Set("key", name);
        request.Set("attributes", std::move(attributes));
        const Base::JsonValue reply = co_await wire.Call(std::move(request));
        const Base::JsonValue* data = reply.Find("scriptData");
        const Base::JsonValue* error = data ? data->Find("errorCode") : nullptr;
        // These functions can refuse inside the script data: a negative errorCode is a refusal
        // even though the frame has no "error".
        if (!data || !data->IsObject() || (error && error->IsNumber() && error->AsInt() < 0)) {
            Error("makerRefused");
            co_return std::nullopt;
        }
        co_return *data;
    }

    // The code of the newest mail to the address in the server's outbox; -1 when none holds one.
    int64_t MailedCode(const std::string& email) const {
        const auto mails = ::Services::MailOutbox(plan.makerOutbox).List();
        // Searched from the back, and only the first mail found for the address is judged: if it
        // holds no code the answer is -1, not the code of an older mail.
        for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail) {
            if (mail->To != email) continue;
            // The code is the six characters from the first digit on, and all six must be digits:
            // "Code: 482913" gives 482913. A mail with another number before the code would not be
            // read.
            const std::size_t at = mail->Body.find_first_of("0123456789");
            if (at == std::string::npos || at + 6 > mail->Body.size()) return -1;
            int64_t code = 0;
            const auto [end, failed] = std::from_chars(mail->Body.data() + at, mail->Body.data() + at + 6, code);
            return failed == std::errc() && end == mail->Body.data() + at + 6 ? code : -1;
        }
        return -1;
    }

    // The maker account's road of a player logged in on `wire`.
    asio::awaitable<void> MakerRoad(Wire& wire, const std::string& device) {
        const std::string email = device + "@maker.example.com";
        // Register, verify, link and log in build on each other, so the road ends at the first
        // step that is refused.
        if (!co_await MakerFunction(wire, "register", email)) co_return;
        // The outbox is read once, right after the reply to "register", with no wait: a mail that
        // is not there by then counts as noMailedCode.
        const int64_t code = MailedCode(email);
        if (code < 0) {
            Error("noMailedCode");
            co_return;
        }
        if (!co_await MakerFunction(wire, "verify", email, code)) co_return;
        Count([](Figures& f) { ++f.logins["makerVerify"]; });
        Base::JsonValue link = Base::JsonValue::MakeObject();
        link.Set("key", "AccountTavendor");
        Base::JsonValue attributes = Base::JsonValue::MakeObject();
        attributes.Set("type", int64_t{0});
        attributes.Set("email", email);
        link.Set("attributes", std::move(attributes));
        const Base::JsonValue linked = co_await wire.Call(std::move(link));
        const Base::JsonValue* data = linked.Find("scriptData");
        const Base::JsonValue* account = data ? data->Find("account") : nullptr;
        if (!account || !account->Find("userName") || !account->Find("password")) co_return;
        Count([](Figures& f) { ++f.logins["makerLink"]; });
        Base::JsonValue credentials = Base::JsonValue::MakeObject();
        credentials.Set("userName", account->Find("userName")->AsString());
        credentials.Set("password", account->Find("password")->AsString());
        // Filed as "maker", to keep it apart from the "account" log-ins that AccountsRoad does
        // with the linked user.
        co_await LogInBy(wire, "account", std::move(credentials), "maker");
    }

    // The offline upload, a grant, as a client whose reply was lost sends it: with its grant key, then again with
    // the same key (which must be answered as the first time and pay nothing), then once more as a new upload
    // (which must be refused: a player's upload is paid once). What was paid is kept against the device, for
    // the check after the crash.
    asio::awaitable<void> Upload(Wire& wire, const std::string& device) {
        // A coroutine that refers to the locals around it and to its argument. Each call is
        // awaited on the spot, so these outlive it.
        auto send = [&](const std::string& grantKey) -> asio::awaitable<Base::JsonValue> {
            Base::JsonValue sync = Base::ParseJson(
                R"({"key": "SyncData", "attributes": {"data": {"mainDataFake": {"playerName": "offline", "coin": 700,)"
                R"( "gem": 20, "exp": 30, "playerMatch": {"battle": 5, "win": 3, "defeat": 2}}}}})");
            sync.Set("grantKey", grantKey);
            co_return co_await wire.Call(std::move(sync));
        };
        const std::string key = Backend::NewGrantKey();
        // An error reply is counted among the errors by Call, never as an upload.
        const Base::JsonValue first = co_await send(key);
        const Base::JsonValue* data = first.Find("scriptData");
        if (!data || !data->IsObject()) co_return;
        Count([](Figures& f) { ++f.logins["SyncData"]; });
        {
            std::lock_guard lock(mutex);
            DeviceRecord& record = devices[device];
            ++record.grantsPaid;
            const Base::JsonValue* user = data->Find("userData");
            const Base::JsonValue* coin = user ? user->Find("coin") : nullptr;
            // -1 marks a paid upload whose answer named no amount, which no real balance would be
            // mistaken for.
            record.grantedCoin = coin && coin->IsNumber() ? coin->AsInt() : -1;
        }
        const Base::JsonValue again = co_await send(key);
        const Base::JsonValue other = co_await send(Backend::NewGrantKey());
        std::lock_guard lock(mutex);
        DeviceRecord& record = devices[device];
        // Null when the repeat was answered with an error. An answer has to match the first one as
        // text, the whole script data and not just the coins.
        const Base::JsonValue* repeated = again.Find("scriptData");
        // A link lost on the way says nothing; a refusal or another answer breaks the promise of the key.
        if (repeated ? repeated->ToText() != data->ToText() : ErrorName(again) == "errorSyncDone")
            record.grantAnsweredOtherwise = true;
        // A new key that is paid as well brings the device to 2, where a player's upload may be
        // paid once.
        if (other.Find("scriptData")) ++record.grantsPaid;
    }

    // An offline upload the server must refuse whole: its name is empty, its coins are what a real one could hold.
    // True when it was answered with an error.
    asio::awaitable<bool> RefusedUpload(Wire& wire, const std::string& device) {
        Base::JsonValue sync = Base::ParseJson(
            R"({"key": "SyncData", "attributes": {"data": {"mainDataFake": {"playerName": "", "coin": 650,)"
            R"( "gem": 15, "exp": 20, "playerMatch": {"battle": 5, "win": 2, "defeat": 3}}}}})");
        sync.Set("grantKey", Backend::NewGrantKey());
        const Base::JsonValue reply = co_await wire.Call(std::move(sync));
        // Accepting it is the failure here: false makes the caller count badUploadAccepted and end
        // the road.
        if (!reply.Find("error")) co_return false;
        std::lock_guard lock(mutex);
        DeviceRecord& record = devices[device];
        record.uploadRefused = true;
        // The balance known from the log-in before, for comparing with what the device holds after
        // the crash.
        record.coinBeforeRefused = record.coin;
        co_return true;
    }

    // The road of one new player: device log-in, offline upload, links, then log-ins by user name and password.
    // Every road first sends an upload the server refuses; one in two stops there, so that the check after a crash
    // sees that the refusal left nothing behind.
    asio::awaitable<void> AccountsRoad(Wire& wire, int index, std::mt19937& draws) {
        std::uniform_real_distribution<double> jitter(0.5, 1.5);
        // The counter is shared by the account and churn sessions, so this copy, not `fresh`, must
        // be used for the name and for the choice below.
        const int64_t road = ++fresh;
        const std::string device = plan.runTag + "-account-" + std::to_string(index) + "-" + std::to_string(road);
        if (!co_await wire.LogIn(device)) co_return;
        Count([](Figures& f) { ++f.logins["device"]; });
        if (!co_await RefusedUpload(wire, device)) {
            Error("badUploadAccepted");
            co_return;
        }
        // Even numbers stop here. The flag tells the later check that this device has had nothing
        // but a refused upload.
        if (road % 2 == 0) {
            std::lock_guard lock(mutex);
            devices[device].refusedOnly = true;
            co_return;
        }
        co_await Upload(wire, device);
        if (!identity) co_return;
        // In seconds: the tokens issued below hold for ten minutes from now.
        const int64_t expires = std::time(nullptr) + 600;
        Base::JsonValue service = Base::JsonValue::MakeObject();
        service.Set("code", identity->Issue(::Services::IdentityKind::GameService, "gs-" + device,
                                            device + "@example.com", "Load", expires));
        auto linked = co_await LogInBy(wire, "gameService", std::move(service));
        Base::JsonValue social = Base::JsonValue::MakeObject();
        social.Set("accessToken",
                   identity->Issue(::Services::IdentityKind::Social, "fb-" + device, "", "Load", expires));
        co_await LogInBy(wire, "social", std::move(social));
        // The user name and password come from the answer to the game service log-in; the social
        // log-in is only counted.
        if (!linked) co_return;
        const Base::JsonValue* account = linked->Find("account");
        if (!account || !account->Find("userName") || !account->Find("password")) co_return;
        for (int i = 0; i < 5 && !stopping; ++i) {
            Base::JsonValue credentials = Base::JsonValue::MakeObject();
            credentials.Set("userName", account->Find("userName")->AsString());
            credentials.Set("password", account->Find("password")->AsString());
            co_await LogInBy(wire, "account", std::move(credentials));
            // Between 10 and 30 ms, from the jitter of 0.5 to 1.5.
            co_await Pause(0.02 * jitter(draws));
        }
        if (!plan.makerOutbox.empty() && !stopping) co_await MakerRoad(wire, device);
    }

    // One simulated client from start to end. Each turn of the outer loop is one link, opened,
    // logged in and closed again; each turn of the inner loop is one request. Token, short link,
    // request number and failure count live out here because they outlast a link.
    asio::awaitable<void> Session(Role role, int index) {
        // Seeded from the index alone, so a session draws the same pauses in each run while its
        // neighbours draw others: index 0 seeds 17, index 1 seeds 7936.
        std::mt19937 draws(static_cast<uint32_t>(index * 7919 + 17));
        std::uniform_real_distribution<double> jitter(0.5, 1.5);
        // A twin takes the device of a steady session, so that two sessions log in as one player:
        // with 10 steady sessions, twin 13 is steady 3. The max keeps the remainder from dividing
        // by zero.
        const std::string device = role == Role::Check  ? plan.checkDevices[static_cast<std::size_t>(index)]
                                   : role == Role::Twin ? DeviceOf(Role::Steady, index % std::max(1, plan.steady))
                                                        : DeviceOf(role, index);
        // Waits 2 to 4 seconds, to give the steady session of the pair time to log in first.
        if (role == Role::Twin) co_await Pause(1 + 2 * jitter(draws));
        // Spreads the starts: at 50 a second, session 100 waits 2 seconds.
        if (role == Role::Steady && plan.connectsPerSecond > 0) co_await Pause(index / plan.connectsPerSecond);
        // The check's log-ins go a few hundred at a time, so that connecting does not become the test.
        if (role == Role::Check) {
            // fetch_add returns the count before it, so a result below the limit is a place taken.
            // Otherwise the place is given back before the wait; a place held is returned at the
            // very end of the session.
            while (checking.fetch_add(1) >= kChecksAtOnce) {
                --checking;
                co_await Pause(0.01);
            }
        }
        int failures = 0;
        bool everOpened = false;
        int64_t sent = 0;
        std::string token;
        std::string shortLink;
        while (!stopping) {
            Wire wire{*this, nullptr, 0, false, token, {}};
            bool loggedIn = false;
            bool ended = false;
            try {
                co_await wire.Open();
                // Counted once the new link stands, so failed attempts do not show up as
                // reconnects.
                if (everOpened) Count([](Figures& f) { ++f.reconnects; });
                everOpened = true;
                failures = 0;
                if (role == Role::Queue) {
                    // Comes back true, so the loop of requests further down is skipped for a queue
                    // member.
                    ended = co_await QueueRoad(wire, index);
                } else if (role == Role::Accounts) {
                    while (!stopping) co_await AccountsRoad(wire, index, draws);
                } else if (role == Role::Churn) {
                    while (!stopping) {
                        // Each turn logs in another new player on the same link. The result is not
                        // looked at: Call has counted a refusal already.
                        co_await wire.LogIn(plan.runTag + "-fresh-" + std::to_string(index) + "-" +
                                            std::to_string(++fresh));
                        co_await Pause(0.05 * jitter(draws));
                    }
                } else {
                    // Read before Resume or LogIn changes the token. It keeps SeedPayer to the
                    // first log-in, so a reconnect does not ask for the grant again.
                    const bool firstLogIn = token.empty();
                    if (!token.empty()) loggedIn = co_await wire.Resume(token);
                    if (!loggedIn) loggedIn = co_await wire.LogIn(device);
                    token = wire.token;
                    if (role == Role::PlayerData && firstLogIn && loggedIn && !plan.loadedSceneOnly &&
                        !plan.remoteConfigOnly)
                        co_await SeedPayer(wire);
                    if (role == Role::Check) {
                        if (loggedIn && plan.checkUploads.count(device)) co_await CheckUpload(wire, device);
                        // One answered log-in is the whole check, accepted or not. If the link is
                        // lost before that, the session tries again.
                        ended = true;
                    } else if (!loggedIn) {
                        throw std::runtime_error("log-in refused");
                    }
                }
                if (loggedIn) ++held;
                // With reconnectSeconds at 60 a link lasts 30 to 90 seconds. Without it the limit
                // is 1e9 seconds, in effect none and still within 64 bits of nanoseconds.
                const auto until =
                    Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                       plan.reconnectSeconds > 0 ? plan.reconnectSeconds * jitter(draws) : 1e9));
                if (role == Role::Flood) {
                    // Three times the burst the rate limit allows, at once: the server closes this session and no
                    // other. Enough that even a client slowed by a busy machine (4 s for the lot) still floods; few
                    // enough to sit in the socket's buffers, so the close is read, not a broken write.
                    constexpr int kFlood = 300;
                    // Written without reading in between and not through Call, which would wait
                    // for each reply and so hold back the rate.
                    for (int i = 0; i < kFlood; ++i) {
                        Base::JsonValue frame = Base::ParseJson(R"({"kind": "property", "key": "SurvivalModeProp"})");
                        frame.Set("id", ++wire.nextId);
                        co_await wire.Write(frame.ToText());
                    }
                    // The expected end is the exception of a closed link, caught below. Only a
                    // server that answers all of them lets this loop finish. Pushes carry no id
                    // and are not counted.
                    for (int answered = 0; answered < kFlood;) {
                        Base::JsonValue in = co_await wire.Read();
                        answered += in.Find("id") != nullptr;
                    }
                    Error("floodNotClosed");
                }
                // When the time of the link is up the loop just ends: the link is closed without
                // an error, and the outer loop opens the next one and resumes by token.
                while (!stopping && !ended && Clock::now() < until) {
                    if (role == Role::BadFrames) {
                        static const char* const kBad[] = {"not json", "[1, 2, 3]", R"({"id": "seven"})",
                                                           R"({"id": 0, "key": "X"})"};
                        co_await wire.Write(kBad[sent++ % 4]);
                        // The first frame that is no push is taken as the answer to the bad frame,
                        // since such a frame may have no usable id to match.
                        for (;;) {
                            Base::JsonValue in = co_await wire.Read();
                            if (in.Find("code")) continue;
                            if (ErrorName(in) == "badFrame") Count([](Figures& f) { ++f.badFramesAnswered; });
                            break;
                        }
                        // The session goes on.
                        co_await wire.Call(NextRequest(0));
                        // Bad frames keep a pace of their own, 100 to 300 ms, whatever the plan's
                        // request rate.
                        co_await Pause(0.2 * jitter(draws));
                        continue;
                    }
                    if (role == Role::PlayerData) {
                        std::string self;
                        {
                            std::lock_guard lock(mutex);
                            self = devices[device].userId;
                        }
                        Base::JsonValue request = NextPlayerDataRequest(sent, self);
                        // Paying requests are grants: each carries a key of its own, as the game's do.
                        request.Set("grantKey", "pd-" + std::to_string(index) + "-" + std::to_string(sent++));
                        const Base::JsonValue* named = request.Find("key");
                        // Copied before the request is moved into Call; the name is needed
                        // afterwards for the count.
                        const std::string key = named ? named->AsString() : std::string("config");
                        co_await wire.Call(std::move(request));
                        // Counted once answered, a refusal included: this is the rate of requests
                        // served, not of purchases paid.
                        Count([&](Figures& f) { ++f.playerData[key]; });
                    } else if (role == Role::SharedLinks) {
                        std::string self;
                        {
                            std::lock_guard lock(mutex);
                            self = devices[device].userId;
                        }
                        Base::JsonValue request = NextSharedLinkRequest(sent++, self, shortLink);
                        const std::string key = request.Find("key")->AsString();
                        const Base::JsonValue reply = co_await wire.Call(std::move(request));
                        // The invitation's code, for the openings that follow.
                        if (key == "createShortLink") {
                            const Base::JsonValue* data = reply.Find("scriptData");
                            const Base::JsonValue* list = data ? data->Find("listResult") : nullptr;
                            if (list && list->IsArray() && !list->AsArray().empty() && list->AsArray()[0].IsString())
                                shortLink = list->AsArray()[0].AsString();
                        }
                        Count([&](Figures& f) { ++f.sharedLinks[key]; });
                    } else {
                        co_await wire.Call(NextRequest(sent++));
                    }
                    // The last call was answered, but the push came before its reply; the session
                    // must stop here rather than send more.
                    if (wire.terminated) throw Terminated();
                    // At 2 requests a second the pause is 0.25 to 0.75 s. The time of the reply
                    // comes on top, so a slow server gets fewer requests.
                    co_await Pause(jitter(draws) / plan.requestsPerSecond);
                }
            } catch (const Terminated&) {
                // No reconnect: logging in again would end the other session of this player in
                // turn.
                ended = true;
            } catch (const beast::system_error& e) {
                // Only a close by the server with the policy code counts as a flood closed. The
                // session then goes on to its next link and floods again.
                if (role == Role::Flood && e.code() == websocket::error::closed && wire.ws &&
                    wire.ws->reason().code == websocket::close_code::policy_error) {
                    Count([](Figures& f) { ++f.floodsClosed; });
                } else if (wire.terminated) {
                    ended = true;
                } else if (!stopping) {
                    // "connect" is for a session that has yet to open its first link, or that
                    // fails before the stream exists; later trouble is "link". Once the run is
                    // stopping, broken links are expected and not counted.
                    Error(everOpened && wire.ws ? "link" : "connect");
                }
            } catch (const std::exception&) {
                // What lands here is no link error: a refused log-in, for one, or a frame that
                // could not be read as JSON.
                if (wire.terminated) {
                    ended = true;
                } else if (!stopping) {
                    Error("session");
                }
            }
            if (loggedIn) --held;
            // A queue member goes its road once: a lost link leaves its party, and the run counts it.
            if (role == Role::Queue) ended = true;
            wire.Close();
            if (ended || stopping) break;
            // Waits 0.1, 0.2, 0.4, 0.8 and from then on 1.6 s, times the jitter, so that sessions
            // dropped together do not return together. A link that opens sets the count back. The
            // wait stands here because co_await is not allowed in a catch block.
            co_await Pause(std::min(2.0, 0.1 * (1 << std::min(failures++, 4))) * jitter(draws));
        }
        if (role == Role::Check) --checking;
        // The last step, since Stop takes zero as leave to stop the io_context.
        --live;
    }

    void Spawn(Role role, int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the coroutine is handed over, so that Finished cannot see zero while
            // sessions are still to start.
            ++live;
            // A strand for each session: its steps run one after another on whichever thread is
            // free, so a Wire needs no lock of its own.
            asio::co_spawn(asio::make_strand(io), Session(role, i), asio::detached);
        }
    }
};

LoadRun::LoadRun(LoadPlan plan) : state_(std::make_shared<State>(std::move(plan))) {
    State& s = *state_;
    // The three kinds of run exclude each other: devices to check come first, then matchmaking,
    // and the mix of roles only when neither is asked for.
    if (!s.plan.checkDevices.empty()) {
        s.Spawn(Role::Check, static_cast<int>(s.plan.checkDevices.size()));
    } else if (s.plan.matchmaking > 0) {
        // Has to come before Spawn, which takes its count from the list made here; each session
        // then looks up its place in it.
        s.PlanParties(s.plan.matchmaking);
        s.Spawn(Role::Queue, static_cast<int>(s.queueMembers.size()));
    } else {
        s.Spawn(Role::Steady, s.plan.steady);
        s.Spawn(Role::Churn, s.plan.churn);
        s.Spawn(Role::Twin, s.plan.twins);
        s.Spawn(Role::BadFrames, s.plan.badFrames);
        s.Spawn(Role::Flood, s.plan.flooders);
        if (!s.plan.identityKey.empty()) s.identity = ::Services::IdentityProvider::LoadOrCreate(s.plan.identityKey);
        s.Spawn(Role::Accounts, s.plan.accounts);
        s.Spawn(Role::PlayerData, s.plan.playerData);
        s.Spawn(Role::SharedLinks, s.plan.sharedLinks);
    }
    // Sessions begin to run only now, so what was set up above needs no lock. A plan with no
    // threads still gets one.
    for (int i = 0; i < std::max(1, s.plan.threads); ++i) s.threads.emplace_back([&s] { s.io.run(); });
}

LoadRun::~LoadRun() { Stop(); }

void LoadRun::Stop() {
    State& s = *state_;
    // Threads are cleared at the end, so a second call, such as the destructor's after an explicit
    // Stop, returns here.
    if (s.threads.empty()) return;
    s.stopping = true;
    // Sessions end at their next step; one still waiting on the server after five seconds is cut off.
    for (int i = 0; i < 500 && s.live > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // stop() makes run() return even with reads still pending, so a session stuck on the server
    // cannot hold up the joins. The joins must end before State goes, since threads and sessions
    // refer to it.
    s.work.reset();
    s.io.stop();
    for (auto& t : s.threads) t.join();
    s.threads.clear();
}

// Says only that the sessions have returned, not how they fared. Check and queue sessions end by
// themselves; churn and account sessions go on until Stop.
bool LoadRun::Finished() const { return state_->live == 0; }

// Copy, reset and new start time happen under one lock, so a reply falls into exactly one window.
// Each call starts a new window, so two callers would split the figures between them.
Figures LoadRun::Sample() {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    Figures out = s.window;
    s.window = Figures{};
    const auto now = Clock::now();
    out.seconds = std::chrono::duration<double>(now - s.sampled).count();
    s.sampled = now;
    // The number at this moment, not a count over the window.
    out.sessionsHeld = s.held;
    std::sort(s.latencies.begin(), s.latencies.end());
    out.p50Ms = Percentile(s.latencies, 0.5);
    out.p90Ms = Percentile(s.latencies, 0.9);
    out.p99Ms = Percentile(s.latencies, 0.99);
    out.maxMs = s.latencies.empty() ? 0 : s.latencies.back();
    s.latencies.clear();
    return out;
}

Figures LoadRun::Totals() const {
    const State& s = *state_;
    std::lock_guard lock(s.mutex);
    Figures out = s.totals;
    out.seconds = std::chrono::duration<double>(Clock::now() - s.began).count();
    out.sessionsHeld = s.held;
    // Sorted in a copy, as the method is const. The lock is held during the sort, which can cover
    // five million values, so a call in the middle of a long run makes the sessions wait.
    std::vector<double> sorted = s.allLatencies;
    std::sort(sorted.begin(), sorted.end());
    out.p50Ms = Percentile(sorted, 0.5);
    out.p90Ms = Percentile(sorted, 0.9);
    out.p99Ms = Percentile(sorted, 0.99);
    out.maxMs = sorted.empty() ? 0 : sorted.back();
    return out;
}

Base::JsonValue LoadRun::MatchmakingSummary() const {
    const State& s = *state_;
    std::lock_guard lock(s.mutex);
    auto round = [](double v) { return std::round(v * 100) / 100; };
    Base::JsonValue out = Base::JsonValue::MakeObject();
    out.Set("players", static_cast<int64_t>(s.queueMembers.size()));
    out.Set("parties", static_cast<int64_t>(s.queueParties.size()));
    out.Set("queued", s.queuedPlayers);
    out.Set("placed", static_cast<int64_t>(s.queueWaits.size()));
    // Players whose party was queued but who were never told of a match: 30 queued and 28 told
    // give 2. While the run goes on, those still waiting are in it.
    out.Set("lost", s.queuedPlayers - static_cast<int64_t>(s.queueWaits.size()));
    out.Set("placedTwice", s.placedTwice);
    out.Set("toldTwice", s.toldTwice);
    out.Set("partyFailures", s.partyFailures);
    out.Set("matches", static_cast<int64_t>(s.rosterSize.size()));
    // Matches counted by number of players: two matches of 6 and one of 10 give "6": 2 and "10":
    // 1. The map is keyed by number, so 6 is set before 10, which text keys would turn round.
    std::map<std::size_t, int64_t> bySize;
    for (const auto& [match, size] : s.rosterSize) ++bySize[size];
    Base::JsonValue sizes = Base::JsonValue::MakeObject();
    for (const auto& [size, count] : bySize) sizes.Set(std::to_string(size), count);
    out.Set("matchesByPlayers", std::move(sizes));
    std::vector<double> waits = s.queueWaits;
    std::sort(waits.begin(), waits.end());
    Base::JsonValue wait = Base::JsonValue::MakeObject();
    wait.Set("p50", round(Percentile(waits, 0.5)));
    wait.Set("p90", round(Percentile(waits, 0.9)));
    wait.Set("p99", round(Percentile(waits, 0.99)));
    wait.Set("max", round(waits.empty() ? 0 : waits.back()));
    out.Set("waitMs", std::move(wait));
    // From the first party queued to the last member told, not the length of the run, so log-ins
    // and party making do not lower the rate. It stays 0 when no match was found.
    double span = 0;
    if (s.firstQueued && s.lastFound) span = std::chrono::duration<double>(*s.lastFound - *s.firstQueued).count();
    out.Set("seconds", round(span));
    out.Set("matchesPerSecond", span > 0 ? round(static_cast<double>(s.rosterSize.size()) / span) : 0.0);
    return out;
}

std::map<std::string, DeviceRecord> LoadRun::Devices() const {
    // The copy is made under the lock, so the caller can go through it while sessions still log
    // in.
    std::lock_guard lock(state_->mutex);
    return state_->devices;
}

}  // namespace Load
