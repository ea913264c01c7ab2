// Re-simulates every relayed match on the server's own threads, from the configuration its master started it
// with and the ticks the relay fixed, as they are fixed: so the server knows when a match is over and how it
// ended without asking any client. The relay's thread only hands over copies of new ticks; the simulation runs on
// a fixed number of worker threads, each match on one of them at a time. A match that does not reach its end
// within its mode's playing time and a margin, whose configuration the content cannot play, or whose mode or
// line-up is not the one the backend matched, fails: no outcome is reported, and `matchFailed` hears why.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/lockstep/runner/tick_input.h"
#include "server/realtime/verify/match_record.h"
#include "server/realtime/verify/verified_match.h"
#include "sim/match/match_tables.h"

namespace Server {

// What the simulation of a match is made of: the simulation's asset bundle and the maps, by file name, and the
// tables a match of a tables version other than 0 plays (none when the version is unknown).
struct VerifierContent {
    std::string assetsJson;
    std::map<std::string, std::string> maps;
    // Called on the workers, one match's start at a time each; none knows no version but 0.
    std::function<std::optional<Lockstep::MatchTables>(uint32_t tablesVersion)> matchTables = nullptr;
    // The backend's record of a room's match, called on the workers at each match's start (none when the backend
    // matched nothing in that room, and such a match is not verified); none at all verifies every match by its
    // own configuration alone.
    std::function<std::optional<MatchRecord>(const std::string& room)> matchRecord = nullptr;
    // Told, on the workers, the team each account starts on as a backend-matched match begins (its room and the
    // teams by player id); none tells nobody.
    std::function<void(const std::string& room, const std::map<std::string, int32_t>& teamOf)> matchStarted = nullptr;
    // Told once of a match whose outcome will never come, and why: on a worker, or on the relay's thread when the
    // match is given up between its ticks, so it must not wait for a store. None tells nobody.
    std::function<void(const std::string& room, const std::string& why)> matchFailed = nullptr;

    // Reads the asset bundle and every text map of a folder; throws std::runtime_error naming what it cannot read.
    static VerifierContent Load(const std::filesystem::path& assetsJson, const std::filesystem::path& mapFolder);
};

struct VerifierSettings {
    int Threads = 1;
    // Ticks past the mode's playing time (and its start) after which a match that has not ended fails.
    int32_t GraceTicks = 60 * 60;
    // A match whose ticks wait unsimulated past this many is given up: the workers are overloaded, and the queue
    // must not grow without end.
    size_t MostWaitingTicks = 60 * 60;
    // Each outcome is reported this much later than it is known, on its worker: how a verifier running late
    // under load looks to the backend (the fault tests' setting; 0 in play).
    std::chrono::milliseconds ReportDelay{0};
};

class MatchVerifier;

// One match being verified. The relay's thread reads its state; a worker writes it.
class Verification : public std::enable_shared_from_this<Verification> {
public:
    enum class State { Running, Ended, Failed };

    State Now() const { return state_.load(); }
    // The tick the match ended on, once Ended.
    int32_t EndTick() const { return endTick_.load(); }
    // The outcome went to whoever takes it (the backend), once Ended.
    bool Reported() const { return reported_.load(); }
    const std::string& Room() const { return room_; }
    // Why it failed, once Failed.
    std::string Failure() const;
    // The server's checksum of a tick it simulated lately (every tenth tick, as the players send theirs).
    std::optional<uint64_t> ChecksumAt(int32_t tick) const;
    // How far the re-simulation has come.
    int32_t SimulatedTick() const { return simulated_.load(); }
    // Worker time spent on this match so far, in microseconds.
    int64_t WorkMicros() const { return workMicros_.load(); }

private:
    friend class MatchVerifier;
    struct Sim;

    std::string room_;
    std::vector<uint8_t> config_;
    int32_t playerCount_ = 0;
    std::vector<std::string> slotPlayers_;

    mutable std::mutex mutex_;  // guards the fields below it
    std::deque<Lockstep::TickInput> pending_;
    std::map<int32_t, uint64_t> checksums_;  // the newest ones only
    bool queued_ = false;                    // waits in the verifier's queue or runs
    bool abandoned_ = false;
    std::string failure_;

    std::unique_ptr<Sim> sim_;  // the worker's alone
    std::atomic<State> state_{State::Running};
    std::atomic<int32_t> endTick_{0};
    std::atomic<int32_t> simulated_{0};
    std::atomic<bool> reported_{false};
    std::atomic<int64_t> workMicros_{0};

public:
    Verification();
    ~Verification();
};

class MatchVerifier {
public:
    // Called on a worker thread with each match's outcome, once.
    using Report = std::function<void(const VerifiedMatch&)>;

    MatchVerifier(VerifierContent content, Report report, VerifierSettings settings = {});
    ~MatchVerifier();
    MatchVerifier(const MatchVerifier&) = delete;
    MatchVerifier& operator=(const MatchVerifier&) = delete;

    // A match the relay started: its configuration bytes, its slot count and the account of each slot (empty
    // for a bot's).
    std::shared_ptr<Verification> Begin(std::string room, std::vector<uint8_t> runtimeConfig, int32_t playerCount,
                                        std::vector<std::string> slotPlayers);
    // New fixed ticks, in order, from the tick after the last one fed.
    void Feed(Verification& match, std::span<const Lockstep::TickInput> ticks);

    // The match is given up and its simulation freed: its room went before it ended, or its re-simulation
    // differs from what its players simulated.
    void Abandon(Verification& match, const std::string& why = "its room went before it ended");

    // Ends the workers (a match being simulated is finished first); nothing is verified after.
    void Stop();

    // Waits until every match fed so far has been simulated as far as it was fed (tests and benches).
    void Drain();

private:
    void Work();
    void Run(Verification& match);
    // The match failed (its state set already): whoever waits for its outcome hears that none will come.
    void Failed(const Verification& match, const std::string& why);

    VerifierContent content_;
    Report report_;
    VerifierSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<Verification>> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Server
