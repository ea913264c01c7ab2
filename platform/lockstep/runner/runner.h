// The runner drives one match: it owns the frames, asks the local players for
// input once per new tick, simulates at 60 ticks a second of real time, and
// delivers the frames' events to the match's listeners, oldest first.
//
//   Local        one frame, simulated from local input only and never rolled
//                back; the client may write to it between ticks. Follows the
//                time scale.
//   Replay       simulates a recorded match at a chosen speed (0 to 4).
//   Multiplayer  a verified frame, simulated from confirmed ticks only, and a
//                predicted frame ahead of it, simulated from the local input
//                and a guess for everyone else. When a confirmed tick differs
//                from the guess, the predicted frame is rebuilt from the
//                verified one (rollback) and the later ticks are simulated
//                anew, without polling again.
//
// Synced events are delivered from verified ticks only; unsynced ones from the
// first simulation of a tick, and never again for the same tick, id and field
// hash, whatever rollbacks follow.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/lockstep/events/event_dispatcher.h"
#include "platform/lockstep/runner/frame_base.h"
#include "platform/lockstep/runner/input_provider.h"
#include "platform/lockstep/runner/replay.h"
#include "platform/lockstep/runner/transport.h"

namespace Lockstep {

class RunnerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RunnerMode { Local, Replay, Multiplayer };

class Runner;

// Notifications of the runner; all are called on the thread that calls Update.
// A callbacks object leaves every runner it was added to when it is destroyed,
// and a runner leaves its callbacks when it is, so neither ever calls the other
// once gone.
class RunnerCallbacks {
public:
    RunnerCallbacks() = default;
    RunnerCallbacks(const RunnerCallbacks&) = delete;
    RunnerCallbacks& operator=(const RunnerCallbacks&) = delete;
    virtual ~RunnerCallbacks();
    virtual void OnGameStart(Runner&) {}
    virtual void OnGameStartFromSnapshot(Runner&, int32_t /*tick*/) {}
    // Once per Update, after the ticks and the events: the moment to place views.
    virtual void OnUpdateView(Runner&) {}
    virtual void OnGameDestroyed(Runner&) {}

private:
    friend class Runner;
    std::vector<Runner*> runners_;
};

struct RunnerSettings {
    RunnerMode Mode = RunnerMode::Local;
    int32_t PlayerCount = 1;
    // Slots polled on this device. Empty in local mode means every slot.
    std::vector<int32_t> LocalPlayers;
    std::vector<uint8_t> RuntimeConfig;
    // An encoded snapshot (EncodeSnapshot) to start from instead of tick 0.
    std::vector<uint8_t> Snapshot;
    FrameFactory CreateFrame;
    InputProvider* Input = nullptr;  // local and multiplayer, when there are local players
    Transport* Link = nullptr;       // multiplayer
    std::optional<Replay> ReplayToPlay;
    const AssetDatabase* Assets = nullptr;
    // How far the predicted frame may run ahead of the verified one, at
    // least. On a link that reports its round trip the window widens to the
    // input lead plus two round trips and the refill of a lost tick, so that a
    // tick lost on the way back never stops the predicted frame.
    int32_t MaxPredictionTicks = 30;
    // At most this many ticks are simulated per Update on each frame, so that
    // catching up after a stall or a late join spreads over several updates.
    int32_t MaxTicksPerUpdate = 240;
    bool RecordInputs = false;
    // How many ticks past the newest confirmed one the local input is polled
    // at first; it then follows the link's round trip and how often the
    // server has to fill our input in, and the local clock runs a little slow
    // while it is further ahead than that. 0 turns this off: local input is
    // polled only as real time passes.
    int32_t InitialInputLead = 2;
};

class Runner {
public:
    // Throws RunnerError on inconsistent settings or a refused snapshot or replay.
    explicit Runner(RunnerSettings settings);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void AddCallbacks(RunnerCallbacks& callbacks);
    void RemoveCallbacks(RunnerCallbacks& callbacks);

    // Advances the match by the real time passed since the last call.
    void Update(double deltaSeconds);
    // Ends the match: OnGameDestroyed, then the frames are released.
    void Shutdown();
    bool IsRunning() const { return running_; }

    RunnerMode Mode() const { return settings_.Mode; }
    const std::vector<int32_t>& LocalPlayers() const { return settings_.LocalPlayers; }
    const FrameContext& Context() const { return *context_; }
    EventDispatcher& Events() { return events_; }

    // The frames; null once shut down. In local and replay mode the verified
    // and the predicted frame are the same one.
    const FrameBase* Verified() const { return verified_.get(); }
    const FrameBase* Predicted() const;
    const FrameBase* PreviousPredicted() const { return previous_.get(); }
    // Local mode only: the one frame, for scripted writes between ticks.
    FrameBase& MutableFrame();
    int32_t VerifiedTick() const { return verified_ ? verified_->Number() : 0; }
    int32_t PredictedTick() const { return Predicted() ? Predicted()->Number() : 0; }
    // How far past the newest confirmed tick local input is polled now, and how
    // far the predicted frame may run ahead of the verified one.
    int32_t InputLead() const { return inputLead_; }
    int32_t PredictionWindow() const { return window_; }

    // How far real time is between the previous predicted frame (0) and the
    // predicted one (1).
    double InterpolationFactor() const;
    // Real time owed to the simulation and not yet simulated, in seconds.
    double OwedTime() const;
    // Ticks this device already knows and has not simulated yet: in a
    // multiplayer match the confirmed ticks still ahead of the verified frame
    // and the polled ones still ahead of the predicted frame; otherwise the
    // whole ticks of the time owed. Time held back by a full prediction window
    // waits for the server and is no backlog: the frames on screen are as
    // current as they can be.
    int32_t BacklogTicks() const;

    void SetPredictionArea(FPVector3 centre, FP radius);
    void ClearPredictionArea();

    // Local mode: 1 is real time, 0 pauses. Negative values are refused.
    void SetTimeScale(double scale);
    double TimeScale() const { return timeScale_; }
    // Replay mode: 0 to 4.
    void SetReplaySpeed(double speed);
    double ReplaySpeed() const { return timeScale_; }
    // Replay mode: every recorded tick has been simulated.
    bool ReplayFinished() const;
    // The first tick at which a replay's checksum differed from the recorded one.
    std::optional<int32_t> ReplayMismatchTick() const { return mismatchTick_; }

    // Participant data and commands of a local player, sent with its next
    // polled inputs, one per tick, in order. Sent again when the confirmed
    // tick shows that it did not get through.
    void SetPlayerData(int player, std::vector<uint8_t> data);
    void SendCommand(int player, std::vector<uint8_t> command);

    // Checksums of the verified frames, ascending ticks: every tick in a local
    // run, the ticks the link compares in a multiplayer one.
    const std::vector<std::pair<int32_t, uint64_t>>& VerifiedChecksums() const { return checksums_; }
    std::optional<uint64_t> VerifiedChecksum(int32_t tick) const;
    // Rollbacks so far (a confirmed input differed from the guess) and the
    // predicted ticks the newest one threw away and simulated again.
    int64_t Rollbacks() const { return rollbacks_; }
    int32_t LastRollbackDepth() const { return lastRollbackDepth_; }
    // The verified frame as an encoded snapshot, for a player who joins.
    std::vector<uint8_t> TakeSnapshot() const;
    // The match so far (RecordInputs must be set).
    Replay RecordedReplay() const;

private:
    struct Pending {
        std::vector<uint8_t> Bytes;
        bool Command;
    };
    using EventKey = std::tuple<int32_t, int32_t, int32_t>;

    void Validate();
    void StartFrames();
    void UpdateLocal(double dt);
    void UpdateReplay(double dt);
    void UpdateMultiplayer(double dt);
    void ReceiveConfirmed();
    bool VerifyConfirmed(int& budget);
    void AdjustInputLead(int32_t tick, bool late);
    void FollowRoundTrip();
    void PollLocal(int32_t tick);
    TickInput PredictInput(int32_t tick) const;
    void SimulateVerified(const TickInput& input);
    void Collect(FrameBase& frame, EventBase* before, int32_t tick, bool verified, bool dedupe);
    void Deliver();
    bool IsLocal(int player) const;
    double TickLength() const { return 1.0 / context_->TickRate; }
    template <typename Call>
    void Notify(Call&& call);

    RunnerSettings settings_;
    std::unique_ptr<FrameContext> context_;
    EventDispatcher events_;
    std::vector<RunnerCallbacks*> callbacks_;

    std::unique_ptr<FrameBase> verified_;
    std::unique_ptr<FrameBase> predicted_;  // multiplayer only
    std::unique_ptr<FrameBase> previous_;

    bool running_ = true;
    bool started_ = false;
    bool fromSnapshot_ = false;
    int32_t initialTick_ = 0;
    std::vector<uint8_t> initialFrame_;
    double accumulator_ = 0;
    double timeScale_ = 1;

    int64_t rollbacks_ = 0;
    int32_t lastRollbackDepth_ = 0;
    int32_t localTick_ = 0;  // the newest tick polled (or skipped because it was already confirmed)
    int32_t newestConfirmed_ = 0;
    // How many ticks past the newest confirmed one the local input is polled,
    // so that it reaches the server before the server fixes its tick. Grows
    // when the server had to fill in our input, shrinks while it never has to.
    int32_t inputLead_ = 0;
    int32_t leadChangedAt_ = 0;  // lateness of ticks polled before this says nothing of the new lead
    int32_t leadFloor_ = 0;      // what the link's round trip asks for
    int32_t window_ = 0;         // the prediction window now
    int32_t onTimeTicks_ = 0;
    std::map<int32_t, TickInput> confirmed_;
    std::map<int32_t, TickInput> predictedInputs_;
    std::map<int32_t, std::vector<std::pair<int, PlayerInput>>> localInputs_;
    TickInput lastConfirmed_;
    std::map<int, std::deque<Pending>> pendingData_;

    std::map<EventKey, int> delivered_;
    std::vector<EventBase*> toDeliver_;

    size_t replayNext_ = 0;
    std::optional<int32_t> mismatchTick_;
    std::vector<std::pair<int32_t, uint64_t>> checksums_;
    std::vector<TickInput> recorded_;
};

}  // namespace Lockstep
