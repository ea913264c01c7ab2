/*
 * Plays relayed matches again from their configuration and fixed ticks. Begin makes a
 * Verification, Feed copies ticks into its pending list and queues it, and a worker in Work takes
 * it up and calls Run, which builds the simulation on the first visit and steps it until the ticks
 * run out, the match ends or it fails. A match's own mutex guards its waiting ticks and flags,
 * while the verifier's mutex guards the queue and the busy count. The queued_ flag keeps a match
 * with one worker at a time, which is why sim_ needs no lock.
 */
#include "server/realtime/verify/match_verifier.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "server/realtime/verify/match_outcome.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assembly.h"

namespace Server {

namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The players send a checksum of every tenth tick; the server keeps its own of the same ticks for a while.
constexpr int32_t kChecksumEvery = 10;
// 120 sums of every tenth tick reach back about 1,200 ticks.
constexpr size_t kChecksumsKept = 120;

// The simulation's own complaints are the clients' to show; the server keeps count of them.
struct CountingLog final : Lockstep::SimLog {
    int errors = 0;
    void Error(std::string_view) override { ++errors; }
};

}  // namespace

// One match's simulation, built by its first Run and freed when it ends or fails. Members are
// destroyed from the last to the first, so the frame goes before the context it was made from, and
// the context before the assembly whose assets it points to; keep that order.
struct Verification::Sim {
    CountingLog log;
    Lockstep::InGameMode mode{};
    std::unique_ptr<Lockstep::MatchAssembly> match;
    Lockstep::FrameContext context;
    std::unique_ptr<Lockstep::Frame> frame;
    int32_t tickCap = 0;
    std::optional<MatchRecord> record;  // the backend's, when it keeps records
    KillRuns killRuns;
};

// Defined here because destroying the unique_ptr to Sim needs the complete type, which the header
// only declares.
Verification::Verification() = default;
Verification::~Verification() = default;

// None means the sum is unknown, not that it differs: the tick is no multiple of ten, is not
// simulated yet, or its sum was already dropped.
std::optional<uint64_t> Verification::ChecksumAt(int32_t tick) const {
    std::lock_guard lock(mutex_);
    auto it = checksums_.find(tick);
    if (it == checksums_.end()) return std::nullopt;
    return it->second;
}

std::string Verification::Failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

// Maps are keyed by file name with the extension, the form in which Run looks them up.
VerifierContent VerifierContent::Load(const std::filesystem::path& assetsJson, const std::filesystem::path& mapFolder) {
    VerifierContent content;
    content.assetsJson = ReadWhole(assetsJson);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(mapFolder, error))
        if (entry.path().extension() == ".txt")
            content.maps[entry.path().filename().string()] = ReadWhole(entry.path());
    // A folder that cannot be opened only sets the error and skips the loop, so it ends here just
    // as a folder without .txt files does.
    if (error || content.maps.empty()) throw std::runtime_error("no maps in " + mapFolder.string());
    return content;
}

MatchVerifier::MatchVerifier(VerifierContent content, Report report, VerifierSettings settings)
    : content_(std::move(content)), report_(std::move(report)), settings_(settings) {
    // A setting of 0 or less still gives one worker. The threads start in the constructor's body,
    // when the members they use are already built.
    for (int i = 0; i < std::max(1, settings_.Threads); ++i) workers_.emplace_back([this] { Work(); });
}

MatchVerifier::~MatchVerifier() { Stop(); }

// Workers see the flag before they take another match, so matches still queued stay where they
// are. A second call, such as the destructor's after an explicit Stop, finds no threads left to
// join.
void MatchVerifier::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

// No lock is needed, as nobody else holds the match yet. It must be owned by a shared_ptr because
// Feed queues it through shared_from_this, and it costs no worker time until its first ticks are
// fed.
std::shared_ptr<Verification> MatchVerifier::Begin(std::string room, std::vector<uint8_t> runtimeConfig,
                                                   int32_t playerCount, std::vector<std::string> slotPlayers) {
    auto match = std::make_shared<Verification>();
    match->room_ = std::move(room);
    match->config_ = std::move(runtimeConfig);
    match->playerCount_ = playerCount;
    match->slotPlayers_ = std::move(slotPlayers);
    return match;
}

void MatchVerifier::Feed(Verification& match, std::span<const Lockstep::TickInput> ticks) {
    if (ticks.empty() || match.Now() != Verification::State::Running) return;
    {
        std::lock_guard lock(match.mutex_);
        if (match.abandoned_) return;
        // With the default limit of 3,600 and 3,590 ticks waiting, 10 more are taken and 11 more
        // give the match up.
        if (match.pending_.size() + ticks.size() > settings_.MostWaitingTicks) {
            // The worker takes it up and gives it up; nothing more is copied meanwhile.
            spdlog::warn("match in room {} is given up: the verifier is {} ticks behind", match.room_,
                         match.pending_.size());
            match.abandoned_ = true;
            match.failure_ = "the verifier fell behind";
            match.pending_.clear();
        } else {
            match.pending_.insert(match.pending_.end(), ticks.begin(), ticks.end());
        }
        // A match already queued or running is not queued twice: its worker looks for new ticks
        // before letting go. A match given up just above still goes on to the queue if it is not
        // there, so that a worker fails it.
        if (match.queued_) return;
        match.queued_ = true;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(match.shared_from_this());
    }
    wake_.notify_one();
}

// While the match is queued or running, its simulation belongs to a worker, so only the flag and
// the reason are left for that worker to act on. Otherwise no worker holds it, and it is failed
// and freed here on the caller's thread.
void MatchVerifier::Abandon(Verification& match, const std::string& why) {
    if (match.Now() != Verification::State::Running) return;
    std::lock_guard lock(match.mutex_);
    match.abandoned_ = true;
    match.pending_.clear();
    match.failure_ = why;
    if (match.queued_) return;  // the worker gives it up when it takes it
    match.state_ = Verification::State::Failed;
    match.sim_.reset();
    // Called with the match's mutex held, so matchFailed must not ask this match for Failure or
    // ChecksumAt, which lock it too.
    Failed(match, why);
}

// An exception from the callback is logged and stops here; let through, it would make Run's catch
// fail the same match a second time.
void MatchVerifier::Failed(const Verification& match, const std::string& why) {
    if (!content_.matchFailed) return;
    try {
        content_.matchFailed(match.room_, why);
    } catch (const std::exception& e) {
        spdlog::error("the failure of the match in room {} was not taken: {}", match.room_, e.what());
    }
}

void MatchVerifier::Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since a match being run has left the queue and shows only in
    // busy_.
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void MatchVerifier::Work() {
    for (;;) {
        std::shared_ptr<Verification> match;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            match = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so Drain cannot find the queue empty and
            // nobody busy in between.
            ++busy_;
        }
        const auto start = std::chrono::steady_clock::now();
        Run(*match);
        // This is elapsed time of the whole Run, callbacks and ReportDelay included.
        match->workMicros_ +=
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        bool again = false;
        bool givenUp = false;
        std::string why;
        {
            std::lock_guard lock(match->mutex_);
            // Ticks fed after Run's last look were not queued by Feed, because queued_ was still
            // set. Looking for them and clearing the flag must share one lock, or such ticks would
            // lie unseen until the next Feed.
            again = !match->pending_.empty() && match->Now() == Verification::State::Running;
            if (!again) {
                match->queued_ = false;
                // Only an ended or failed match can have ticks left here, and they are of no more
                // use.
                match->pending_.clear();
                // Given up while it ran: nobody takes it up again, so it fails here.
                givenUp = match->abandoned_ && match->Now() == Verification::State::Running;
                if (givenUp) {
                    match->state_ = Verification::State::Failed;
                    match->sim_.reset();
                    why = match->failure_;
                }
            }
        }
        if (givenUp) Failed(*match, why);
        std::lock_guard lock(mutex_);
        // It goes to the back, behind the other waiting matches, and before busy_ drops, so Drain
        // does not take the verifier for idle.
        if (again) queue_.push_back(std::move(match));
        --busy_;
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

void MatchVerifier::Run(Verification& match) {
    // The reason is written before the state, so whoever reads Failed also finds why. Callers
    // return straight after, as the reset leaves references into the simulation dangling.
    auto fail = [&](const std::string& why) {
        {
            std::lock_guard lock(match.mutex_);
            match.failure_ = why;
        }
        match.state_ = Verification::State::Failed;
        match.sim_.reset();
        spdlog::warn("match in room {} cannot be verified: {}", match.room_, why);
        Failed(match, why);
    };
    try {
        std::string givenUp;
        {
            std::lock_guard lock(match.mutex_);
            if (match.abandoned_) givenUp = match.failure_.empty() ? "its room went before it ended" : match.failure_;
        }
        if (!givenUp.empty()) return fail(givenUp);
        // Built in a local and handed to the match only when complete, so a refusal or exception
        // on the way leaves no half-made simulation behind.
        if (!match.sim_) {
            auto sim = std::make_unique<Verification::Sim>();
            Lockstep::RuntimeConfig config = Lockstep::RuntimeConfig::FromByteArray(match.config_);
            const std::optional<Lockstep::InGameMode> mode = Lockstep::ModeOfGuid(config.gameConfig.Guid);
            if (!mode)
                return fail("its configuration names the game data \"" + config.gameConfig.Guid + "\" of no mode");
            if (content_.matchRecord) {
                sim->record = content_.matchRecord(match.room_);
                if (!sim->record) return fail("the backend matched no match in its room");
                if (auto refused = ModeRefusal(*mode, *sim->record)) return fail(*refused);
                // The sides are known from the start: a play again before the end regroups by them.
                if (content_.matchStarted) {
                    std::map<std::string, int32_t> teamOf;
                    // Bots' empty slots and accounts missing from the record are left out. Slots
                    // a, empty and b on teams 0, 0 and 1 give a on 0 and b on 1, if the record
                    // holds both.
                    for (size_t slot = 0; slot < config.players.size() && slot < match.slotPlayers_.size(); ++slot)
                        if (const std::string& account = match.slotPlayers_[slot];
                            !account.empty() && sim->record->partyOf.count(account))
                            teamOf[account] = static_cast<int32_t>(config.players[slot].teamId);
                    content_.matchStarted(match.room_, teamOf);
                }
            }
            const std::string file = Lockstep::MapFileOfGuid(config.Map.Guid);
            auto map = content_.maps.find(file);
            if (map == content_.maps.end()) return fail("no map \"" + config.Map.Guid + "\" is known");
            // A match plays the rows of its tables version, as its players' devices hold them.
            Lockstep::MatchTables tables{
                .version = config.tablesVersion, .heroes = {}, .skills = {}, .heroUpgrades = {}};
            // Version 0 plays with the empty tables above. An unknown version fails the match,
            // because playing it with other rows could give another result than the players saw.
            if (tables.version != 0) {
                std::optional<Lockstep::MatchTables> kept =
                    content_.matchTables ? content_.matchTables(tables.version) : std::nullopt;
                if (!kept)
                    return fail("it plays tables of version " + std::to_string(tables.version) +
                                ", which this server never gave out");
                tables = std::move(*kept);
            }
            sim->mode = *mode;
            // The configuration is moved away here; read it through the assembly's Config() from
            // now on.
            sim->match =
                std::make_unique<Lockstep::MatchAssembly>(*mode, std::move(config), content_.assetsJson, map->second);
            sim->match->PlayTables(tables);
            sim->match->Start(sim->log);
            sim->context.PlayerCount = match.playerCount_;
            sim->context.RuntimeConfig = match.config_;
            sim->context.Assets = &sim->match->Assets();
            sim->frame = sim->match->NewFrame(sim->context);
            const Lockstep::BaseGameData* data = sim->match->Config().gameConfig.Instance(sim->match->Assets());
            const int32_t playSeconds = data ? data->PlayingTime.AsInt32() : 600;
            const Lockstep::FP before =
                data ? data->beforeLoadingDelay + data->beforeStartDelay + data->beforePlayingDelay
                     : Lockstep::FP::FromInt(60);
            // At 60 ticks a second, the fallbacks of 600 and 60 seconds give 39,600 ticks, and the
            // default grace raises the cap to 43,200.
            sim->tickCap = (playSeconds + before.AsInt32()) * sim->context.TickRate + settings_.GraceTicks;
            match.sim_ = std::move(sim);
        }
        Verification::Sim& sim = *match.sim_;
        for (;;) {
            std::deque<Lockstep::TickInput> ticks;
            {
                std::lock_guard lock(match.mutex_);
                // Swapping takes the whole batch at once, so the relay's thread is not held up
                // while it is simulated.
                ticks.swap(match.pending_);
            }
            // The simulation stays in the match, ready to go on from this tick when more are fed.
            if (ticks.empty()) return;
            for (const Lockstep::TickInput& input : ticks) {
                // After tick 41 only 42 will do; a gap or a repeat fails the match.
                if (input.Tick != sim.frame->Number() + 1)
                    return fail("tick " + std::to_string(input.Tick) + " came after tick " +
                                std::to_string(sim.frame->Number()));
                if (static_cast<int32_t>(input.Players.size()) != match.playerCount_)
                    return fail("tick " + std::to_string(input.Tick) + " holds the wrong number of players");
                sim.frame->Reset();
                sim.frame->Simulate(input, true);
                sim.killRuns.Count(*sim.frame, sim.context.TickRate);
                match.simulated_ = input.Tick;
                if (input.Tick % kChecksumEvery == 0) {
                    const uint64_t sum = sim.frame->CalculateChecksum();
                    std::lock_guard lock(match.mutex_);
                    // The map is ordered by tick, so its first entry is the oldest: with tick 1210
                    // newest, nothing before tick 20 is kept.
                    match.checksums_[input.Tick] = sum;
                    while (match.checksums_.size() > kChecksumsKept) match.checksums_.erase(match.checksums_.begin());
                }
                // Tested before the cap, so a match that ends exactly on its last allowed tick
                // still counts.
                if (sim.frame->Global().gameController.State == Lockstep::GameState::GameOver) {
                    VerifiedMatch outcome = OutcomeOf(*sim.frame, sim.mode, match.slotPlayers_);
                    if (sim.record)
                        if (auto refused = LineUpRefusal(*sim.frame, outcome, *sim.record)) return fail(*refused);
                    // Read before the reset below, which frees the kill runs with the rest of the
                    // simulation.
                    for (VerifiedPlayer& p : outcome.players) p.maxConsecutiveKill = sim.killRuns.Longest(p.slot);
                    outcome.room = match.room_;
                    outcome.tickRate = sim.context.TickRate;
                    // Set before the state, so a reader who sees Ended gets the right tick.
                    match.endTick_ = outcome.endTick;
                    match.state_ = Verification::State::Ended;
                    match.sim_.reset();
                    if (settings_.ReportDelay.count() > 0) std::this_thread::sleep_for(settings_.ReportDelay);
                    try {
                        if (report_) report_(outcome);
                        // Set even when there is no report_ to call; one that throws leaves it
                        // false and is not tried again.
                        match.reported_ = true;
                    } catch (const std::exception& e) {
                        spdlog::error("the outcome of the match in room {} was not taken: {}", match.room_, e.what());
                    }
                    return;
                }
                if (sim.frame->Number() >= sim.tickCap)
                    return fail("no end after " + std::to_string(sim.frame->Number()) + " ticks");
            }
        }
    } catch (const std::exception& e) {
        // Covers the setup too, such as a configuration that cannot be read; an exception leaving
        // the worker's thread would end the process.
        fail(e.what());
    }
}

}  // namespace Server
