/*
 * Advances a match in fixed ticks: Update turns elapsed time into whole ticks for a local, replay
 * or multiplayer match. The verified frame is stepped only with final inputs; in multiplayer a
 * predicted frame runs ahead on guessed inputs and is copied from the verified one again when a
 * guess proves wrong. Inputs polled for a tick stay in localInputs_ until that tick is verified,
 * so a repeated simulation uses the same ones. Events are gathered while ticks run and raised
 * after them, before the view callback. Shutdown releases the frames, so code that calls out to
 * listeners checks running_ before it goes on.
 */
#include "platform/lockstep/runner/runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/lockstep/events/event_base.h"
#include "platform/lockstep/runner/snapshot.h"

namespace Lockstep {
namespace {

bool IsFiniteNonNegative(double v) { return std::isfinite(v) && v >= 0; }

// Whole ticks in an amount of time. Sums of frame times are never exact, so a
// hair below a whole tick counts as the tick.
constexpr double kTickSlack = 1e-6;
// A confirmed tick further ahead than this (days of play) is damage, not data.
constexpr int32_t kMaxTicksAhead = 1 << 24;

// The input lead over the round trip: the relay answers every other tick, and one tick to spare.
constexpr int32_t kLeadMargin = 3;
// On top of the lead and two round trips, the window holds the refill of a
// tick lost on its way back: the relay refills a reported gap every 100 ms.
constexpr int32_t kRefillTicks = 12;
// Caps the window that FollowRoundTrip derives, unless MaxPredictionTicks is set higher still.
constexpr int32_t kMaxWindowTicks = 4 * kTicksPerSecond;
// Polled this many ticks past the lead, the local clock runs at 15/16 of real
// time until it is back: a lead raised for a late input comes down again.
constexpr int32_t kDriftTicks = 4;
constexpr double kSlowRate = 15.0 / 16.0;

// With a 20 ms tick, 0.0599999999 seconds is 2.999999995 ticks and counts as 3. Taking three ticks
// off again can leave a tiny negative rest, which is why callers hold the accumulator at zero or
// above.
int64_t WholeTicks(double seconds, double tick) {
    return static_cast<int64_t>(std::floor(seconds / tick + kTickSlack));
}

}  // namespace

// Validate comes first because it fills the context the frame factory is given. Either step may
// throw RunnerError, and then no runner exists.
Runner::Runner(RunnerSettings settings) : settings_(std::move(settings)), context_(std::make_unique<FrameContext>()) {
    Validate();
    StartFrames();
}

// Runner and callbacks each list the other, so either may be destroyed first. The loop runs over a
// copy because RemoveCallbacks erases from runners_.
RunnerCallbacks::~RunnerCallbacks() {
    const auto runners = runners_;
    for (Runner* r : runners) r->RemoveCallbacks(*this);
}

// Shutdown runs while the callbacks are still registered, so they hear OnGameDestroyed; only then
// are they detached.
Runner::~Runner() {
    if (running_) Shutdown();
    const auto callbacks = callbacks_;
    for (RunnerCallbacks* c : callbacks) RemoveCallbacks(*c);
}

// Checks the settings and also completes them: later code reads the player count, local players
// and configuration as they stand after this call.
void Runner::Validate() {
    auto& s = settings_;
    if (!s.CreateFrame) throw RunnerError("runner: no frame factory");
    if (s.Mode == RunnerMode::Replay) {
        if (!s.ReplayToPlay) throw RunnerError("runner: replay mode without a replay");
        try {
            s.ReplayToPlay->Validate();
        } catch (const ReplayError& e) {
            throw RunnerError(std::string("runner: replay refused: ") + e.what());
        }
        if (s.ReplayToPlay->TickRate != kTicksPerSecond) {
            throw RunnerError("runner: replay recorded at " + std::to_string(s.ReplayToPlay->TickRate) +
                              " ticks a second");
        }
        // The replay's own values replace the caller's, since other values would not reproduce the
        // match. With no local players, no input is polled during playback.
        s.PlayerCount = s.ReplayToPlay->PlayerCount;
        s.RuntimeConfig = s.ReplayToPlay->RuntimeConfig;
        s.LocalPlayers.clear();
        if (!s.Snapshot.empty()) throw RunnerError("runner: a replay carries its own start");
    }
    if (s.PlayerCount < 1 || s.PlayerCount > static_cast<int32_t>(TickInput::kMaxPlayers)) {
        throw RunnerError("runner: player count " + std::to_string(s.PlayerCount));
    }
    // A local match that names no players polls all of them: a count of 3 gives players 0, 1 and
    // 2. In multiplayer an empty list stays empty, and the device sends no input.
    if (s.Mode == RunnerMode::Local && s.LocalPlayers.empty()) {
        for (int32_t p = 0; p < s.PlayerCount; ++p) s.LocalPlayers.push_back(p);
    }
    // A player listed twice would be polled and sent twice for the same tick.
    std::set<int32_t> seen;
    for (int32_t p : s.LocalPlayers) {
        if (p < 0 || p >= s.PlayerCount)
            throw RunnerError("runner: local player " + std::to_string(p) + " out of range");
        if (!seen.insert(p).second) throw RunnerError("runner: local player " + std::to_string(p) + " given twice");
    }
    if (s.Mode != RunnerMode::Replay && !s.LocalPlayers.empty() && !s.Input) {
        throw RunnerError("runner: local players but no input provider");
    }
    if (s.Mode == RunnerMode::Multiplayer && !s.Link) throw RunnerError("runner: multiplayer without a transport");
    if (s.MaxPredictionTicks < 1) throw RunnerError("runner: the prediction window must be at least one tick");
    if (s.MaxTicksPerUpdate < 1) throw RunnerError("runner: at least one tick per update");
    // The lead has to fit inside the window, which limits how far localTick_ may run. Zero is
    // allowed and switches the lead off: nothing later raises it.
    if (s.InitialInputLead < 0 || s.InitialInputLead >= s.MaxPredictionTicks) {
        throw RunnerError("runner: input lead " + std::to_string(s.InitialInputLead) +
                          " outside the prediction window");
    }
    inputLead_ = s.InitialInputLead;
    window_ = s.MaxPredictionTicks;

    context_->PlayerCount = s.PlayerCount;
    context_->RuntimeConfig = s.RuntimeConfig;
    context_->Assets = s.Assets;
}

void Runner::StartFrames() {
    // Two frames from the start: verified_ is simulated, and previous_ keeps the state one tick
    // before the newest for the view to blend from.
    verified_ = settings_.CreateFrame(*context_);
    previous_ = settings_.CreateFrame(*context_);
    if (!verified_ || !previous_) throw RunnerError("runner: the frame factory made no frame");

    std::vector<uint8_t> frameBytes;
    if (settings_.Mode == RunnerMode::Replay) {
        initialTick_ = settings_.ReplayToPlay->InitialTick;
        frameBytes = settings_.ReplayToPlay->InitialFrame;
    } else if (!settings_.Snapshot.empty()) {
        Snapshot snapshot;
        try {
            snapshot = DecodeSnapshot(settings_.Snapshot);
        } catch (const SnapshotError& e) {
            throw RunnerError(std::string("runner: snapshot refused: ") + e.what());
        }
        if (snapshot.PlayerCount != settings_.PlayerCount) {
            throw RunnerError("runner: snapshot of " + std::to_string(snapshot.PlayerCount) +
                              " players for a match of " + std::to_string(settings_.PlayerCount));
        }
        initialTick_ = snapshot.Tick;
        frameBytes = std::move(snapshot.FrameBytes);
        fromSnapshot_ = true;
    }
    if (!frameBytes.empty()) {
        // Read into a fresh frame, so that a refusal leaves nothing half read.
        try {
            verified_->Deserialize(frameBytes);
        } catch (const std::exception& e) {
            throw RunnerError(std::string("runner: frame refused: ") + e.what());
        }
    }
    // Kept as received, so that RecordedReplay can start from the same bytes. Empty when the match
    // began from a fresh frame.
    initialFrame_ = std::move(frameBytes);
    // Ticks are numbered from here: the first one simulated is initialTick_ + 1.
    verified_->SetNumber(initialTick_);
    verified_->SetVerified(true);
    previous_->Assign(*verified_);
    if (settings_.Mode == RunnerMode::Multiplayer) {
        predicted_ = settings_.CreateFrame(*context_);
        if (!predicted_) throw RunnerError("runner: the frame factory made no frame");
        predicted_->Assign(*verified_);
        predicted_->SetVerified(false);
        // In multiplayer previous_ trails the predicted frame, not the verified one, so it must
        // not pass for verified.
        previous_->SetVerified(false);
    }
    localTick_ = initialTick_;
    // Stands in until a confirmed tick arrives; PredictInput indexes it by player and needs an
    // entry for each.
    lastConfirmed_.Tick = initialTick_;
    lastConfirmed_.Players = std::vector<PlayerInput>(static_cast<size_t>(settings_.PlayerCount));
}

// Adding the same object twice has no effect, so it is never called twice for one event.
void Runner::AddCallbacks(RunnerCallbacks& callbacks) {
    if (std::find(callbacks_.begin(), callbacks_.end(), &callbacks) != callbacks_.end()) return;
    callbacks_.push_back(&callbacks);
    callbacks.runners_.push_back(this);
}

void Runner::RemoveCallbacks(RunnerCallbacks& callbacks) {
    if (std::erase(callbacks_, &callbacks)) std::erase(callbacks.runners_, this);
}

// Walks a copy, because a callback may add or remove callbacks. One removed meanwhile is skipped
// by comparing its address alone, so a destroyed object is not touched; one added waits for the
// next call. An exception is reported and the rest are still called.
template <typename Call>
void Runner::Notify(Call&& call) {
    const auto copy = callbacks_;
    for (RunnerCallbacks* c : copy) {
        if (std::find(callbacks_.begin(), callbacks_.end(), c) == callbacks_.end()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "runner callback");
        } catch (...) {
            Base::ReportCaughtUnknown("runner callback");
        }
    }
}

// A negative, infinite or NaN delta counts as no time, but the update still receives ticks,
// delivers events and calls the view.
void Runner::Update(double deltaSeconds) {
    if (!running_) return;
    if (!IsFiniteNonNegative(deltaSeconds)) deltaSeconds = 0;
    // Announced on the first update and not in the constructor, which leaves the caller room to
    // add callbacks before the start.
    if (!started_) {
        started_ = true;
        if (fromSnapshot_) {
            Notify([&](RunnerCallbacks& c) { c.OnGameStartFromSnapshot(*this, initialTick_); });
        } else {
            Notify([&](RunnerCallbacks& c) { c.OnGameStart(*this); });
        }
        // The start callback may have called Shutdown, and the frames used below would be gone.
        if (!running_) return;
    }
    switch (settings_.Mode) {
        case RunnerMode::Local:
            UpdateLocal(deltaSeconds * timeScale_);
            break;
        case RunnerMode::Replay:
            UpdateReplay(deltaSeconds * timeScale_);
            break;
        case RunnerMode::Multiplayer:
            // Real time, unscaled: the pace of a shared match is not this device's to change.
            UpdateMultiplayer(deltaSeconds);
            break;
    }
    Deliver();
    if (running_) Notify([&](RunnerCallbacks& c) { c.OnUpdateView(*this); });
}

// Clearing running_ first makes a nested call from a callback return at once. The callbacks run
// while the frames still exist, and the waiting events are dropped before the frames they came
// from are destroyed.
void Runner::Shutdown() {
    if (!running_) return;
    running_ = false;
    Notify([&](RunnerCallbacks& c) { c.OnGameDestroyed(*this); });
    for (auto* f : {verified_.get(), predicted_.get(), previous_.get()}) {
        if (f) f->Reset();
    }
    toDeliver_.clear();
    verified_.reset();
    predicted_.reset();
    previous_.reset();
}

// Local matches and replays have no predicted frame and answer with the verified one. Null after
// Shutdown.
const FrameBase* Runner::Predicted() const { return predicted_ ? predicted_.get() : verified_.get(); }

// A write from outside the inputs would make a replay or a multiplayer match differ from its
// recording or from the other devices.
FrameBase& Runner::MutableFrame() {
    if (settings_.Mode != RunnerMode::Local) throw RunnerError("runner: only a local match may be written to");
    if (!verified_) throw RunnerError("runner: the match has ended");
    return *verified_;
}

// With a 20 ms tick, 5 ms of unspent time gives 0.25. More than a tick may be owed while catching
// up, hence the upper limit of 1.
double Runner::InterpolationFactor() const { return std::clamp(accumulator_ / TickLength(), 0.0, 1.0); }

// In multiplayer, time already turned into polled ticks but not yet predicted is owed as well:
// with localTick_ at 110 and the prediction at 107, three tick lengths are added.
double Runner::OwedTime() const {
    double owed = accumulator_;
    if (settings_.Mode == RunnerMode::Multiplayer) {
        owed += std::max(0, localTick_ - PredictedTick()) * TickLength();
    }
    return owed;
}

int32_t Runner::BacklogTicks() const {
    if (settings_.Mode != RunnerMode::Multiplayer) return static_cast<int32_t>(WholeTicks(accumulator_, TickLength()));
    // Only a run of confirmed ticks from the verified one on can be simulated now; one past a gap waits too.
    int32_t confirmed = 0;
    const int32_t verified = VerifiedTick();
    while (confirmed_.contains(verified + confirmed + 1)) ++confirmed;
    // With tick 100 verified, 101 to 103 and 105 confirmed, 104 predicted and 110 polled, the run
    // counts 3 and the prediction still owes 105 to 110, so the backlog is 9.
    return confirmed + std::max(0, localTick_ - std::max(PredictedTick(), verified + confirmed));
}

void Runner::SetPredictionArea(FPVector3 centre, FP radius) {
    context_->Prediction = PredictionArea{true, centre, radius};
}

void Runner::ClearPredictionArea() { context_->Prediction = PredictionArea{}; }

// Zero pauses the match: no time builds up, while updates and view callbacks go on.
void Runner::SetTimeScale(double scale) {
    if (settings_.Mode != RunnerMode::Local) throw RunnerError("runner: the time scale is for local matches");
    if (!IsFiniteNonNegative(scale)) throw RunnerError("runner: time scale " + std::to_string(scale));
    timeScale_ = scale;
}

// Shares timeScale_ with local matches. Zero pauses; above 4 is refused.
void Runner::SetReplaySpeed(double speed) {
    if (settings_.Mode != RunnerMode::Replay) throw RunnerError("runner: not a replay");
    if (!IsFiniteNonNegative(speed) || speed > 4) throw RunnerError("runner: replay speed " + std::to_string(speed));
    timeScale_ = speed;
}

bool Runner::ReplayFinished() const {
    return settings_.Mode == RunnerMode::Replay && replayNext_ >= settings_.ReplayToPlay->Inputs.size();
}

bool Runner::IsLocal(int player) const {
    const auto& l = settings_.LocalPlayers;
    return std::find(l.begin(), l.end(), player) != l.end();
}

// Queued, not sent: each newly polled tick takes one entry. The limit leaves room for the actor id
// the server appends. Empty data is refused because empty Data means that a tick carries nothing.
void Runner::SetPlayerData(int player, std::vector<uint8_t> data) {
    if (!IsLocal(player)) throw RunnerError("runner: player " + std::to_string(player) + " is not local");
    if (data.empty() || data.size() > PlayerInput::kMaxDataBytes - PlayerInput::kActorIdBytes) {
        throw RunnerError("runner: player data of " + std::to_string(data.size()) + " bytes");
    }
    pendingData_[player].push_back({std::move(data), false});
}

// Uses the same queue as SetPlayerData, so the two keep their order. A command gets no actor id
// and may fill the whole limit.
void Runner::SendCommand(int player, std::vector<uint8_t> command) {
    if (!IsLocal(player)) throw RunnerError("runner: player " + std::to_string(player) + " is not local");
    if (command.empty() || command.size() > PlayerInput::kMaxDataBytes) {
        throw RunnerError("runner: command of " + std::to_string(command.size()) + " bytes");
    }
    pendingData_[player].push_back({std::move(command), true});
}

// The list ascends by tick, and a pair with checksum 0 sorts no later than the real entry of that
// tick, so the search lands on it. In multiplayer only ticks the link asked about have one.
std::optional<uint64_t> Runner::VerifiedChecksum(int32_t tick) const {
    auto it = std::lower_bound(checksums_.begin(), checksums_.end(), std::make_pair(tick, uint64_t{0}));
    if (it == checksums_.end() || it->first != tick) return std::nullopt;
    return it->second;
}

// Taken from the verified frame, so no guessed input can be part of it.
std::vector<uint8_t> Runner::TakeSnapshot() const {
    if (!verified_) throw RunnerError("runner: the match has ended");
    return EncodeSnapshot({verified_->Number(), settings_.PlayerCount, verified_->Serialize()});
}

// During playback this is the replay being played, whole, even when only part of it has been shown
// so far.
Replay Runner::RecordedReplay() const {
    if (!settings_.RecordInputs && settings_.Mode != RunnerMode::Replay) {
        throw RunnerError("runner: inputs are not recorded");
    }
    if (settings_.Mode == RunnerMode::Replay) return *settings_.ReplayToPlay;
    Replay r;
    r.PlayerCount = settings_.PlayerCount;
    r.TickRate = context_->TickRate;
    r.RuntimeConfig = settings_.RuntimeConfig;
    r.InitialTick = initialTick_;
    r.InitialFrame = initialFrame_;
    r.Inputs = recorded_;
    for (const auto& c : checksums_) {
        if (c.first > initialTick_ && c.first <= r.LastTick()) r.Checksums.push_back(c);
    }
    return r;
}

// One local player's input for a new tick, with the next queued participant
// data or command riding along.
void Runner::PollLocal(int32_t tick) {
    // Kept under its tick number, because prediction may need this input again after a rollback
    // and VerifyConfirmed compares it with what the server took.
    auto& polled = localInputs_[tick];
    for (int32_t p : settings_.LocalPlayers) {
        PlayerInput input;
        try {
            PolledInput in = settings_.Input->PollInput(p);
            input.Record = std::move(in.Record);
            // The Command flag describes Data, which comes from the queue alone, so the provider
            // cannot set it.
            input.Flags = in.Flags & ~InputFlags::Command;
        } catch (const std::exception& e) {
            Base::ReportCaught(e, fmt::format("tick {}: polling player {}", tick, p));
            // The tick still needs an entry for this player, so a failed poll becomes an absent
            // player and the others are polled as usual.
            input.Flags = InputFlags::PlayerNotPresent;
        }
        if (input.Record.size() > PlayerInput::kMaxRecordBytes) {
            Base::Log::Error("tick {}: input of player {} is {} bytes; sending none", tick, p, input.Record.size());
            // Dropped whole: a shortened record would no longer be what the game encoded.
            input.Record.clear();
        }
        // One entry per tick: three queued commands go out on three successive ticks.
        auto& queue = pendingData_[p];
        if (!queue.empty()) {
            input.Data = std::move(queue.front().Bytes);
            if (queue.front().Command) input.Flags = input.Flags | InputFlags::Command;
            queue.pop_front();
        }
        // Sent before the move below empties it.
        if (settings_.Link) settings_.Link->SendInput(tick, p, input);
        polled.emplace_back(p, std::move(input));
    }
}

// Gathers the events one simulated tick added. The list starts with the newest, so the walk goes
// back to the head noted before the tick and is then reversed into the order of raising.
void Runner::Collect(FrameBase& frame, EventBase* before, int32_t tick, bool verified, bool dedupe) {
    std::vector<EventBase*> raised;
    for (EventBase* e = frame.EventHead(); e && e != before; e = e->Tail) raised.push_back(e);
    std::reverse(raised.begin(), raised.end());
    std::map<EventKey, int> seen;
    for (EventBase* e : raised) {
        e->SetTick(tick);
        // Synced events are delivered from the verified pass only; those raised by a prediction
        // are left out, since the tick may still turn out differently.
        if (e->Synced()) {
            if (verified) toDeliver_.push_back(e);
            continue;
        }
        if (!dedupe) {
            toDeliver_.push_back(e);
            continue;
        }
        // Equal events of one tick are told apart by count. If a prediction delivered two and the
        // verified pass raises three, the first two are skipped and only the third goes out. seen
        // starts afresh with each pass, while delivered_ lasts until the tick is verified.
        const EventKey key{tick, e->Id(), e->GetHashCode()};
        const int occurrence = seen[key]++;
        int& done = delivered_[key];
        if (occurrence < done) continue;
        ++done;
        toDeliver_.push_back(e);
    }
}

void Runner::Deliver() {
    // Taken first: a listener may shut the runner down.
    auto batch = std::move(toDeliver_);
    toDeliver_.clear();
    for (EventBase* e : batch) {
        // Shutdown has destroyed the frames these pointers came from, so the rest of the batch is
        // abandoned.
        if (!running_) break;
        try {
            e->Raise(events_);
        } catch (const std::exception& ex) {
            Base::ReportCaught(ex, fmt::format("event {} of tick {}", e->Id(), e->Tick()));
        }
    }
    // Only after the loop, because the batch holds plain pointers taken from the frames. The
    // pointers are null after a shutdown and in modes without a predicted frame.
    for (auto* f : {verified_.get(), predicted_.get(), previous_.get()}) {
        if (f) f->Reset();
    }
}

// The one place where the verified frame moves forward, shared by the three modes. The event head
// is noted first so that Collect knows where this tick's events begin.
void Runner::SimulateVerified(const TickInput& input) {
    EventBase* before = verified_->EventHead();
    verified_->Simulate(input, true);
    const bool multiplayer = settings_.Mode == RunnerMode::Multiplayer;
    Collect(*verified_, before, input.Tick, true, multiplayer);
    // Local matches and replays take a checksum every tick, and UpdateReplay relies on the last
    // entry being that of the tick just run. In multiplayer only the ticks the link wants are
    // hashed.
    if (!multiplayer || settings_.Link->WantsChecksum(input.Tick)) {
        const uint64_t checksum = verified_->CalculateChecksum();
        checksums_.emplace_back(input.Tick, checksum);
        if (multiplayer) settings_.Link->SendChecksum(input.Tick, checksum);
    }
    if (settings_.RecordInputs) recorded_.push_back(input);
}

void Runner::UpdateLocal(double dt) {
    accumulator_ += dt;
    const double tick = TickLength();
    const auto owed = WholeTicks(accumulator_, tick);
    // Time beyond the limit stays in the accumulator for later updates. With a 20 ms tick, 50 ms
    // runs two ticks and leaves 10 ms.
    const int count = static_cast<int>(std::min<int64_t>(owed, settings_.MaxTicksPerUpdate));
    for (int i = 0; i < count; ++i) {
        const int32_t number = verified_->Number() + 1;
        PollLocal(number);
        TickInput input;
        input.Tick = number;
        // Players that are not local start out as not present; the polled inputs then overwrite
        // their own slots.
        input.Players = std::vector<PlayerInput>(static_cast<size_t>(settings_.PlayerCount),
                                                 PlayerInput{{}, InputFlags::PlayerNotPresent, {}});
        for (auto& [p, in] : localInputs_[number]) input.Players[static_cast<size_t>(p)] = std::move(in);
        localInputs_.erase(number);
        // Copied before the last tick only, which leaves previous_ exactly one tick behind. An
        // update without a tick leaves it alone.
        if (i == count - 1) previous_->Assign(*verified_);
        SimulateVerified(input);
        accumulator_ = std::max(0.0, accumulator_ - tick);
    }
    localTick_ = verified_->Number();
}

void Runner::UpdateReplay(double dt) {
    accumulator_ += dt;
    const auto& replay = *settings_.ReplayToPlay;
    const double tick = TickLength();
    const size_t left = replay.Inputs.size() - replayNext_;
    const auto owed = WholeTicks(accumulator_, tick);
    const int count =
        static_cast<int>(std::min<int64_t>({owed, settings_.MaxTicksPerUpdate, static_cast<int64_t>(left)}));
    for (int i = 0; i < count; ++i) {
        const TickInput& input = replay.Inputs[replayNext_++];
        if (i == count - 1) previous_->Assign(*verified_);
        SimulateVerified(input);
        accumulator_ = std::max(0.0, accumulator_ - tick);
        auto recorded =
            std::lower_bound(replay.Checksums.begin(), replay.Checksums.end(), std::make_pair(input.Tick, uint64_t{0}));
        // Only the first mismatch is kept, since later ticks build on a state that already
        // differs. Ticks without a recorded checksum are passed over, and playback continues
        // either way.
        if (!mismatchTick_ && recorded != replay.Checksums.end() && recorded->first == input.Tick &&
            recorded->second != checksums_.back().second) {
            mismatchTick_ = input.Tick;
            Base::Log::Error("replay: tick {} does not reproduce the recorded checksum", input.Tick);
        }
    }
    // With no ticks left to spend it on, the time would otherwise grow with each update.
    if (ReplayFinished()) accumulator_ = 0;
    localTick_ = verified_->Number();
}

void Runner::ReceiveConfirmed() {
    std::vector<TickInput> arrived;
    try {
        settings_.Link->ReceiveConfirmed(arrived);
    } catch (const std::exception& e) {
        // Ticks handed over before the failure are still used below.
        Base::ReportCaught(e, "runner: receiving confirmed ticks");
    }
    for (auto& t : arrived) {
        // A repeat of a tick already verified; its input can no longer change anything.
        if (t.Tick <= verified_->Number()) continue;
        if (t.Tick - verified_->Number() > kMaxTicksAhead) {
            Base::Log::Error("runner: confirmed tick {} is implausibly far past verified tick {}; ignored", t.Tick,
                             verified_->Number());
            continue;
        }
        if (t.Players.size() != static_cast<size_t>(settings_.PlayerCount)) {
            Base::Log::Error("runner: confirmed tick {} holds {} players, the match has {}; ignored", t.Tick,
                             t.Players.size(), settings_.PlayerCount);
            continue;
        }
        // emplace keeps the first copy of a tick, so a repeat does not replace it.
        confirmed_.emplace(t.Tick, std::move(t));
    }
}

// Simulates the verified frame over every confirmed tick that follows it.
// Returns whether the predicted frame has to be rebuilt.
bool Runner::VerifyConfirmed(int& budget) {
    bool rebuild = false;
    std::map<int, std::vector<Pending>> resend;
    // Stops at the first gap: with 101, 102 and 104 confirmed after 100, two ticks are verified
    // and 104 waits for 103. Each tick costs one from the budget, which spreads a long catch-up
    // over several updates.
    while (budget > 0) {
        auto next = confirmed_.find(verified_->Number() + 1);
        if (next == confirmed_.end()) break;
        TickInput input = std::move(next->second);
        confirmed_.erase(next);
        const int32_t tick = input.Tick;

        auto guess = predictedInputs_.find(tick);
        // A tick never predicted counts as a wrong guess. When every guess was right, the
        // predicted frame stands and nothing is simulated again.
        if (guess == predictedInputs_.end() || guess->second != input) rebuild = true;

        // Participant data or a command that the server did not take goes out again.
        auto sent = localInputs_.find(tick);
        if (sent != localInputs_.end()) {
            bool late = false;
            for (const auto& [p, in] : sent->second) {
                late = late || HasFlag(input.Players[static_cast<size_t>(p)].Flags, InputFlags::ReplacedByServer);
            }
            // One local player whose input was replaced makes the whole tick late.
            AdjustInputLead(tick, late);
            for (auto& [p, in] : sent->second) {
                // Taken as sent, or as participant data with the sender's actor id appended.
                const std::vector<uint8_t>& got = input.Players[static_cast<size_t>(p)].Data;
                const bool withActor = !in.IsCommand() && got.size() == in.Data.size() + PlayerInput::kActorIdBytes &&
                                       std::equal(in.Data.begin(), in.Data.end(), got.begin());
                const bool taken = got == in.Data || withActor;
                // Only non-empty data is queued again; a late input record is not, as it belonged
                // to that tick.
                if (!in.Data.empty() && !taken) {
                    resend[p].push_back({std::move(in.Data), in.IsCommand()});
                }
            }
        }

        SimulateVerified(input);
        lastConfirmed_ = std::move(input);
        // Guesses and polled inputs up to this tick have served their purpose; what is left
        // describes ticks still open.
        predictedInputs_.erase(predictedInputs_.begin(), predictedInputs_.upper_bound(tick));
        localInputs_.erase(localInputs_.begin(), localInputs_.upper_bound(tick));
        // No tick at or before the verified one is ever simulated again.
        delivered_.erase(delivered_.begin(), delivered_.lower_bound(EventKey{tick + 1, INT32_MIN, INT32_MIN}));
        --budget;
    }
    // Ahead of anything still queued, in the order they were first sent.
    for (auto& [p, items] : resend) {
        auto& queue = pendingData_[p];
        queue.insert(queue.begin(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    // Confirmed ticks may overtake the prediction, which then has to start again from the verified
    // frame.
    if (predicted_->Number() < verified_->Number()) rebuild = true;
    return rebuild;
}

// Moves the lead by one tick at a time: up on a late input, down after two seconds of ticks on
// time in a row. Ticks polled before the last change still show the old lead and are ignored:
// after a change at local tick 200, judging resumes with 201.
void Runner::AdjustInputLead(int32_t tick, bool late) {
    constexpr int32_t kOnTimeBeforeShrinking = 2 * kTicksPerSecond;
    if (settings_.InitialInputLead == 0 || tick <= leadChangedAt_) return;
    const int32_t minLead = std::max(1, leadFloor_);
    // Half a second past what the round trip asks for is room enough for its jitter.
    const int32_t maxLead =
        std::max({1, settings_.MaxPredictionTicks - 2, leadFloor_ > 0 ? leadFloor_ + kTicksPerSecond / 2 : 0});
    if (late) {
        onTimeTicks_ = 0;
        if (inputLead_ < maxLead) {
            ++inputLead_;
            leadChangedAt_ = localTick_;
        }
    } else if (++onTimeTicks_ >= kOnTimeBeforeShrinking) {
        onTimeTicks_ = 0;
        if (inputLead_ > minLead) {
            --inputLead_;
            leadChangedAt_ = localTick_;
        }
    }
}

// A link that knows its round trip sets the least lead, and the window covers
// the lead, two round trips and a refill.
void Runner::FollowRoundTrip() {
    const double roundTrip = settings_.Link->RoundTripMs();
    // Written as a negated comparison so that NaN lands here too. Without a usable round trip the
    // configured window applies and the lead has no floor.
    if (!(roundTrip > 0) || !std::isfinite(roundTrip)) {
        leadFloor_ = 0;
        window_ = settings_.MaxPredictionTicks;
        return;
    }
    // At 60 ticks a second, 100 ms is 6 ticks: the least lead is 6 + 3 = 9, and with that lead the
    // window is 9 + 12 + 12 = 33. The round trip is limited before the cast because a huge value
    // would not fit an int32_t.
    const auto roundTripTicks =
        static_cast<int32_t>(std::ceil(std::min(roundTrip, 1000.0 * kMaxWindowTicks) * kTicksPerSecond / 1000.0));
    if (settings_.InitialInputLead > 0) {
        leadFloor_ = std::min(roundTripTicks + kLeadMargin, kMaxWindowTicks / 2);
        // Raised to the floor in one step; coming down again is left to AdjustInputLead.
        if (inputLead_ < leadFloor_) inputLead_ = leadFloor_;
    }
    window_ = std::clamp(inputLead_ + 2 * roundTripTicks + kRefillTicks, settings_.MaxPredictionTicks,
                         std::max(settings_.MaxPredictionTicks, kMaxWindowTicks));
}

// The confirmed input when it is known; otherwise this device's own input and,
// for everyone else, a repeat of the last confirmed one when it may be repeated.
TickInput Runner::PredictInput(int32_t tick) const {
    // Also serves ticks past a gap, which are confirmed but cannot be verified yet.
    if (auto c = confirmed_.find(tick); c != confirmed_.end()) return c->second;
    TickInput input;
    input.Tick = tick;
    input.Players.resize(static_cast<size_t>(settings_.PlayerCount));
    for (size_t p = 0; p < input.Players.size(); ++p) {
        const PlayerInput& last = lastConfirmed_.Players[p];
        if (HasFlag(last.Flags, InputFlags::Repeatable)) input.Players[p].Record = last.Record;
        // Data is not repeated, so the Command flag that describes it must go as well.
        input.Players[p].Flags = last.Flags & ~InputFlags::Command;
    }
    if (auto local = localInputs_.find(tick); local != localInputs_.end()) {
        for (const auto& [p, in] : local->second) {
            PlayerInput& mine = input.Players[static_cast<size_t>(p)];
            mine = in;
            // Participant data waits for the server's order. Applied here ahead of everyone else's, it would
            // give this device's hero another player's place in the pool until the confirmed ticks move it.
            if (!in.IsCommand()) mine.Data.clear();
        }
    }
    return input;
}

// The order matters: confirmed ticks are verified first, so that polling starts from what the
// server has fixed and prediction from the newest verified frame.
void Runner::UpdateMultiplayer(double dt) {
    const double tick = TickLength();
    ReceiveConfirmed();
    FollowRoundTrip();

    int budget = settings_.MaxTicksPerUpdate;
    const bool rebuild = VerifyConfirmed(budget);

    // Ticks the server has already fixed are never polled: our input for them would come too late.
    if (!confirmed_.empty()) newestConfirmed_ = std::max(newestConfirmed_, confirmed_.rbegin()->first);
    newestConfirmed_ = std::max(newestConfirmed_, verified_->Number());
    // Moves past ticks the server has fixed without polling them.
    localTick_ = std::max(localTick_, newestConfirmed_);

    const int32_t window = verified_->Number() + window_;
    const bool polling = !settings_.LocalPlayers.empty() && inputLead_ > 0;
    // With the newest confirmed tick at 100, a lead of 5 and a drift of 4, the clock slows once
    // localTick_ passes 109.
    const bool tooFarAhead = polling && localTick_ > newestConfirmed_ + inputLead_ + kDriftTicks;
    accumulator_ += tooFarAhead ? dt * kSlowRate : dt;
    // Stops at the window even when more time is owed, so the device never runs further ahead of
    // the verified frame than it may predict.
    while (WholeTicks(accumulator_, tick) > 0 && localTick_ < window) {
        PollLocal(++localTick_);
        accumulator_ = std::max(0.0, accumulator_ - tick);
    }
    // Behind the lead the server needs: poll ahead at once.
    if (polling) {
        while (localTick_ < std::min(window, newestConfirmed_ + inputLead_)) PollLocal(++localTick_);
    }
    // Once per update, after the inputs and checksums above have been given to the link.
    try {
        settings_.Link->Flush();
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "runner: sending");
    }
    // While the prediction window is full, time is owed, but never more than a
    // window's worth: after a long stall the match resumes rather than races.
    accumulator_ = std::min(accumulator_, window_ * tick);

    // Still behind what the server has fixed (a late join, a rejoin, a long
    // stall): the verified frame has the time, and the view follows it rather
    // than predicting a window ahead from every step on the way.
    if (confirmed_.contains(verified_->Number() + 1)) {
        // The view gets the verified state itself. previous_ is made equal to it, so there is
        // nothing to blend across the jump.
        predicted_->Assign(*verified_);
        predicted_->SetVerified(false);
        previous_->Assign(*predicted_);
        return;
    }
    if (rebuild) {
        ++rollbacks_;
        // With 108 predicted and 103 verified, the depth is 5. It is zero when the prediction had
        // fallen behind.
        lastRollbackDepth_ = std::max(0, predicted_->Number() - verified_->Number());
        predicted_->Assign(*verified_);
        predicted_->SetVerified(false);
        previous_->Assign(*predicted_);
    }
    const int32_t target = std::min(localTick_, window);
    // A budget of its own, so an update may verify up to MaxTicksPerUpdate ticks and predict as
    // many again.
    int predictBudget = settings_.MaxTicksPerUpdate;
    while (predicted_->Number() < target && predictBudget-- > 0) {
        const int32_t number = predicted_->Number() + 1;
        TickInput input = PredictInput(number);
        // The last pass ends either at the target or with the budget spent, and the loop condition
        // has already counted this pass. Both cases must copy, or previous_ would not be one tick
        // behind.
        if (number == target || predictBudget == 0) previous_->Assign(*predicted_);
        EventBase* before = predicted_->EventHead();
        predicted_->Simulate(input, false);
        Collect(*predicted_, before, number, false, true);
        // Kept for VerifyConfirmed, which compares it with the confirmed input of the same tick.
        predictedInputs_[number] = std::move(input);
    }
}

}  // namespace Lockstep
