// From a request to its handler. A handler is registered for an event key, a property key or a request kind,
// with the right it needs; it runs inside the request's one transaction, on the store's thread:
//
//   router.Event("UpgradeHero", Right::Player, [](Call& call, Transaction& tx) {
//       auto wanted = call.Attributes<Protocol::UpgradeHeroAttributes>();   // badAttributes when it does not fit
//       return Outcome::Ok(Protocol::WriteRecord(UpgradeHero(tx, call.Player().PlayerId, wanted)));
//   });
//
// An error outcome rolls the transaction back; an Ok one is answered only once the commit is durable, and the
// pushes and session changes the handler asked for happen only then. Slow work that needs no store (a password
// hash) goes through Call::Slow: it runs on the router's worker pool, never on the store's thread, and the
// request runs again with its result. Before log-in only `login` and `resume`
// are served; a key of the tables without a handler answers `unknownKey`, a key no game sends `refusedKey`.
// Admin handlers find the role checked (and the request logged) before they run.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "protocol/envelope.h"
#include "protocol/records.h"
#include "server/backend/core/clock.h"
#include "server/backend/core/push/push_bus.h"
#include "server/backend/core/worker_pool.h"
#include "server/backend/store/store.h"
#include "server/realtime/ticket.h"

namespace Server {

struct DispatchRun;

// Who a logged-in session is.
struct Identity {
    std::string PlayerId;
    int64_t SessionNumber = 0;
    int64_t ClockOffsetMs = 0;
};

enum class Right {
    Anyone,  // served before log-in too (log-in and resume)
    Player,
    Admin,
};

// What a handler answers: script data, or an error by name.
struct Outcome {
    Base::JsonValue ScriptData;
    std::string ErrorName;
    std::string Message;
    // When set, the session is no longer its player's newest: it is told this reason and closes once this
    // answer is sent.
    std::string_view EndsSession;
    // More members of the error object, for the replies the game reads by a number code ({"errorCode": -10}).
    Base::JsonValue ErrorDetails;
    // A refusal whose writes stand (a failed try that is counted); other refusals roll back what they wrote.
    bool KeepsWrites = false;
    // When set, the writes commit and the answer waits under this key until Router::AnswerParked gives it; the
    // session serves its next requests meanwhile.
    std::string AnswerLater;

    static Outcome Ok(Base::JsonValue scriptData);
    static Outcome Error(std::string_view name, std::string message);
    // An error that also carries "errorCode".
    static Outcome ErrorCode(std::string_view name, std::string message, int32_t errorCode);
    // The answer comes once the feature that parked it under `key` has it (Router::AnswerParked).
    static Outcome Later(std::string key);
    bool IsOk() const { return ErrorName.empty(); }
};

// The session as the router changes it, once a request's transaction committed.
class SessionControl {
public:
    virtual ~SessionControl() = default;
    virtual const Identity* Player() const = 0;
    // Logs the session in as this player (replacing whom it was).
    virtual void BecomePlayer(const Identity& identity) = 0;
};

// Why a player may not have a ticket for a room (a match's room admits its roster only), or nothing.
using RoomGate =
    std::function<std::optional<std::string>(Transaction&, const std::string& room, const std::string& playerId)>;

// The realtime node ("host:port") a room is placed on, empty when the backend placed it on none.
using RoomNode = std::function<std::string(Transaction&, const std::string& room)>;

struct Services {
    Store& Storage;
    PushBus& Bus;
    const Clock& Time;
    const TicketKeys& Keys;
    // The server's data folder: the mail outbox and the identity provider's key live there. Empty in the
    // fuzzers, whose requests needing it fail as serverError.
    std::filesystem::path DataFolder = {};
    // The built tables the server prices by (cosmetics.json, shop.json...). Empty in the fuzzers, whose
    // requests needing them fail as serverError; their log-ins answer the profile as stored.
    std::filesystem::path TablesFolder = {};
    // Set by the feature that owns match rooms (Router::GateRooms).
    RoomGate Rooms = {};
    // This backend node's own name, the same across its restarts: the rows of the players whose sessions it
    // holds (their presence) carry it. Empty for a node that keeps no such rows apart (tests).
    std::string Node = {};
    // Set by the feature that owns match rooms (Router::PlaceRooms): where a ticket's room is played.
    RoomNode NodeOf = {};
};

class Call {
public:
    Call(const Services& services, Protocol::Request request, std::optional<Identity> player)
        : services_(services), request_(std::move(request)), player_(std::move(player)) {}

    const Protocol::Request& Request() const { return request_; }
    const Services& Need() const { return services_; }
    bool LoggedIn() const { return player_.has_value(); }
    // The session's player; only handlers of a logged-in right may call it.
    const Identity& Player() const { return *player_; }
    // The player's clock (the server's before log-in).
    int64_t NowMs() const { return PlayerNowMs(services_.Time, player_ ? player_->ClockOffsetMs : 0); }

    template <class T>
    T Attributes() const {
        return Protocol::ReadRecord<T>(request_.Attributes);
    }

    // Published once the transaction committed.
    void Push(PlayerPush push) { pushes_.push_back(std::move(push)); }
    // Runs on the session's thread once the transaction committed, if the session is still open.
    void AfterCommit(std::function<void(SessionControl&)> change) { changes_.push_back(std::move(change)); }

    // The text `work` makes, computed off the store's thread. When an earlier run of this request computed it
    // under this key, it is given at once; otherwise this run of the handler stops here (its writes undone), the
    // work runs on the worker pool, and the handler runs again from the start. A handler's runs must ask for
    // the same keys in the same order, which the result of the one before decides. Keys are the handler's own.
    std::string Slow(const std::string& key, std::function<std::string()> work);

private:
    friend class Router;
    friend struct DispatchRun;
    const Services& services_;
    Protocol::Request request_;
    std::optional<Identity> player_;
    std::vector<PlayerPush> pushes_;
    std::vector<std::function<void(SessionControl&)>> changes_;
    std::map<std::string, std::string, std::less<>> slowDone_;
    std::string slowKey_;
    std::function<std::string()> slowWork_;
};

using Handler = std::function<Outcome(Call&, Transaction&)>;

// Work no request asked for: a periodic round (matching the queue) or a player's session opening or ending.
// Its pushes are published once its transaction committed.
class Background {
public:
    Background(const Services& services, int64_t nowMs) : services_(services), nowMs_(nowMs) {}
    const Services& Need() const { return services_; }
    int64_t NowMs() const { return nowMs_; }
    void Push(PlayerPush push) { pushes_.push_back(std::move(push)); }
    std::vector<PlayerPush>& Pushes() { return pushes_; }

private:
    const Services& services_;
    int64_t nowMs_;
    std::vector<PlayerPush> pushes_;
};
using BackgroundWork = std::function<void(Background&, Transaction&)>;
using PresenceWork = std::function<void(Background&, Transaction&, const Identity&, bool online)>;

class Router {
public:
    // Hands a function to the session's thread; the store's callbacks come back through it.
    using Post = std::function<void(std::function<void()>)>;

    explicit Router(Services services, std::size_t workerThreads = WorkerPool::DefaultThreads())
        : services_(services), pool_(std::make_unique<WorkerPool>(workerThreads)) {}

    // Throws std::invalid_argument for a key no game sends, a malformed key or a second handler.
    void Event(const std::string& key, Right right, Handler handler);
    void Property(const std::string& key, Right right, Handler handler);
    void Kind(Protocol::RequestKind kind, Right right, Handler handler);

    std::vector<std::string> EventKeys() const;

    // Work run by RunPeriodic, which the service calls a few times a second.
    void Every(BackgroundWork work);
    // Work run when a logged-in session opens (online) or ends.
    void OnPresence(PresenceWork work);
    // Work run once as the node starts, before it serves anyone: what it left behind when it last stopped.
    void OnStart(BackgroundWork work);
    void GateRooms(RoomGate gate) { services_.Rooms = std::move(gate); }
    void PlaceRooms(RoomNode nodeOf) { services_.NodeOf = std::move(nodeOf); }

    // Runs the start works, each in a transaction of its own, and waits for them; a fault of one is logged and
    // the others run. Never on a network thread.
    void Start();
    // Submits each periodic work that is not still running from the last call.
    void RunPeriodic();
    void PresenceChanged(const Identity& player, bool online);

    // Answers the request once, always through `post`. `alive` gives the session again when a committed change
    // is applied (null once it closed).
    using Answer = std::function<void(const Outcome&)>;
    void Dispatch(const Protocol::Request& request, const SessionControl& session,
                  std::function<SessionControl*()> alive, const Post& post, Answer answer);

    const Services& Need() const { return services_; }
    // Requests whose slow work is on the worker pool, not yet handed back to the store.
    std::size_t SlowWorkInFlight() const { return slowInFlight_.load(); }

    // A committed request whose answer waits (Outcome::Later): `send` gives it, through `post`, once it comes.
    void Park(const std::string& key, Post post, Answer send);
    // The keys answers wait under in this process.
    std::vector<std::string> ParkedKeys() const;
    // Gives every answer waiting under `key` this outcome; none waiting is no fault.
    void AnswerParked(const std::string& key, const Outcome& outcome);

private:
    friend struct DispatchRun;
    struct Route {
        Right Needs = Right::Player;
        Handler Fn;
    };
    const Route* Find(const Protocol::Request& request) const;

    void SubmitBackground(std::function<void(Background&, Transaction&)> work, std::function<void()> finished);

    Services services_;
    struct Periodic {
        BackgroundWork Work;
        std::shared_ptr<std::atomic<bool>> Running = std::make_shared<std::atomic<bool>>(false);
    };
    std::vector<Periodic> periodic_;
    std::vector<PresenceWork> presence_;
    std::vector<BackgroundWork> starting_;
    std::map<std::string, Route, std::less<>> events_, properties_;
    std::map<Protocol::RequestKind, Route> kinds_;
    std::atomic<std::size_t> slowInFlight_{0};
    struct ParkedAnswer {
        Post post;
        Answer send;
    };
    mutable std::mutex parkedMutex_;
    std::map<std::string, std::vector<ParkedAnswer>> parked_;
    // Last, so that it goes first: no job of it outlives the router.
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace Server
