// The road into a match from this device: the local player's party (one member, offline, or a party on a room
// server), the match's room (in the room client's offline mode, or on that server), the master's bot filling
// and the hand-over of every participant to the match's configuration. Online, the road's room link and the
// match relay's transport stay open for the match, which plays over them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "client/match/flow/match_choice.h"
#include "client/match/room/realtime_link.h"
#include "client/social/social.h"
#include "platform/engine/core/signal.h"
#include "platform/realtime/match_transport.h"
#include "platform/realtime/room_client.h"
#include "sim/match/match_assembly.h"

namespace Game {

class NewMatchMakingManager;
class RealtimeManager;
class SnapshotRequest;

// The start was abandoned for this client: its room could not be had or read, or never started the match. The
// message names the dialog that tells the player, DIALOG_819, whose OK is the full reset of the client.
class MatchStartAbandoned : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the runner of an online match plugs in: the relay's transport, this device's slot and the
// configuration and player count the relay imposed on everybody.
struct OnlineMatch {
    Realtime::MatchTransport* link = nullptr;
    Realtime::RoomClient* room = nullptr;
    int32_t slot = -1;
    int32_t playerCount = 0;
    std::vector<uint8_t> runtimeConfig;
    // A rejoin's snapshot of the master's verified frame; empty: from tick 0.
    std::vector<uint8_t> snapshot{};
    // This client went back into a match it had left.
    bool rejoin = false;
    // The account id of the real player of each player slot, empty for one the room does not hold.
    std::vector<std::string> slotAccounts{};
};

class MatchRoad {
public:
    // How long an online party waits for its members and for the match's start.
    static constexpr double kOnlineWaitSeconds = 120.0;

    // `online`: the party on a room server that this road leads; none for the local party of one. `pool`: the
    // run's bot profiles, `parties` its party layer and `link` its realtime link, which outlive the road; none:
    // the road keeps its own. The road borrows the link as it is made, pointed at the party's server (or at
    // offline mode), and gives it back as it goes. `pauseNotice`: the system's, which an online party's master
    // hands its room on at; none: the road hears none.
    explicit MatchRoad(uint32_t seed, std::optional<OnlineParty> online = std::nullopt, ApplicationBot* pool = nullptr,
                       NewPartyManager* parties = nullptr, RealtimeLink* link = nullptr,
                       Engine::Signal<bool>* pauseNotice = nullptr);
    ~MatchRoad();
    MatchRoad(const MatchRoad&) = delete;
    MatchRoad& operator=(const MatchRoad&) = delete;

    // Sets out on the road for `match`: the party, the room and the search. The road goes on in Step(), once a
    // frame, so that the frames keep drawing while a local party waits out its room's bot time, and while an
    // online party gathers and the relay answers. `match` must outlive the road's walk. Throws
    // std::invalid_argument for a choice the content or the mode cannot play, and MatchStartAbandoned when the
    // room abandons the start.
    void Begin(Lockstep::MatchAssembly& match, const MatchChoice& choice);
    // Services the room and takes the road's next steps; true once the match's configuration is filled.
    // Throws MatchStartAbandoned when the road cannot be walked or its waits run out, and std::runtime_error
    // when the link manager gave up on the room server and went offline.
    bool Step();
    bool Done() const { return phase_ == Phase::Done; }
    // The road's realtime link is connected and ready (in offline mode for a local party).
    bool LinkReady() const { return room_.IsConnectedAndReady(); }
    // The local player's record, once Done().
    const Lockstep::RuntimePlayer& Local() const { return local_; }
    // Begin, then Step until the end, on the wall clock: for callers that have no frames to keep.
    Lockstep::RuntimePlayer Enter(Lockstep::MatchAssembly& match, const MatchChoice& choice);

    // Set by an online Enter: what the runner plays over.
    const std::optional<OnlineMatch>& Online() const { return started_; }

    // The road's link manager: it keeps the current search and, for an online party, dials the room server,
    // watches and retries the dial, and hands the master role on when the app pauses.
    RealtimeManager* Link() const;
    Realtime::RoomClient& Room() { return room_; }
    // Resets the data of the link manager's current search, which leaves its room.
    void ResetMatchmaking();
    // Asks the room service to rejoin the named room of a rejoin's walk, once its link is ready; false when
    // the walk is no rejoin or the room could not be asked for.
    bool RejoinRoom(const std::string& roomName);
    // The app goes to the background or comes back (the engine's pause notice).
    void OnApplicationPause(bool paused);

    NewPartyManager& Parties() { return parties_; }
    ApplicationBot& Bots() { return bots_; }
    // The master's bot fill, with the first battles' bonus tables.
    const BotMatchingManager& BotFill() const { return botFill_; }
    BotMatchingManager& BotFill() { return botFill_; }

private:
    enum class Phase { Idle, Offline, Party, Relay, Snapshot, Done };
    using Deadline = std::chrono::steady_clock::time_point;

    double Clock() const;
    void FinishOffline();
    void TakeMatchmakingResult();
    void AskRelay();
    void TakeRelayStart();
    void Finish();
    // Says on standard output how a custom battle's sides came out.
    void PrintSides() const;

    std::unique_ptr<NewPartyManager> ownParties_;
    NewPartyManager& parties_;
    BotDataDriven botData_;
    std::unique_ptr<ApplicationBot> ownBots_;
    ApplicationBot& bots_;
    BotMatchingManager botFill_;
    std::optional<OnlineParty> party_;
    // The run's link, or the road's own; the road holds it while it lives (linkLease_).
    std::unique_ptr<RealtimeLink> ownLink_;
    RealtimeLink& link_;
    Realtime::RoomClient& room_;
    int32_t battlesPlayed_ = 0;
    std::string playerName_;
    std::function<void(const PartyStatus&)> savePartyStatus_;
    Engine::ScopedConnection pauseHook_;
    std::unique_ptr<Realtime::MatchTransport> transport_;
    std::optional<OnlineMatch> started_;
    int32_t matches_ = 0;
    // The walk under way.
    Phase phase_ = Phase::Idle;
    Lockstep::MatchAssembly* match_ = nullptr;
    std::unique_ptr<NewMatchMakingManager> findMatch_;
    std::unique_ptr<NewMatchMakingManager> crossMatch_;
    std::unique_ptr<NewMatchMakingManager> customMatch_;
    // The search the link manager chose for this walk.
    NewMatchMakingManager* matchmaking_ = nullptr;
    std::unique_ptr<SnapshotRequest> snapshotRequest_;
    Lockstep::RuntimePlayer local_;
    bool rejoin_ = false;
    bool announcedRoom_ = false;
    Deadline deadline_{};
    // The search's clock (the choice's, else the steady clock) and when a local party's start is given up.
    std::function<double()> clock_;
    double offlineUntil_ = 0;
    // Last, so that it goes first: the searches go with the road, and the link, with no room and no search left,
    // is the run's again.
    RealtimeLink::Lease linkLease_;
};

}  // namespace Game
