/*
 * Plays a match between several scripted clients and a real server process, and measures freezes,
 * rollbacks, traffic and desyncs. PlayNetplay starts the server, opens a room for all devices on
 * its own thread, then gives each Device a thread that runs Drive. While those threads run, a
 * Device belongs to its own thread, and what the threads exchange goes through Shared. Once they
 * are joined, the calling thread reads the devices freely, compares their checksums with the first
 * client's and stops the server. ToJson turns the resulting report into one line.
 */
#include "tools/sim/netplay/netplay_match.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>

#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/match_transport.h"
#include "sim/core/frame/frame.h"
#include "tools/sim/netplay/lossy_proxy.h"
#include "tools/sim/netplay/server_process.h"
#include "tools/sim/scripted_player.h"

namespace Lockstep {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Keeps the first 20 messages and ignores the rest, so an error repeated every tick can't flood
// the report.
struct CollectedLog final : SimLog {
    std::mutex lock;
    std::vector<std::string> lines;
    void Error(std::string_view message) override {
        std::lock_guard<std::mutex> hold(lock);
        if (lines.size() < 20) lines.emplace_back(message);
    }
};

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<int>(c));
            continue;
        }
        out += c;
    }
    return out;
}

// What the clients share while they play on their own threads.
struct Shared {
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int32_t>> verified;  // each client's verified tick
    std::vector<std::atomic<bool>> over;         // each client's verified frame is at game over
    std::mutex errorsLock;
    std::vector<std::string> errors;

    explicit Shared(size_t n) : verified(n), over(n) {}
    void Fail(std::string message) {
        std::lock_guard<std::mutex> hold(errorsLock);
        errors.push_back(std::move(message));
    }
    // The highest verified tick among the other clients, or 0 if there are none. Drive measures a
    // rejoined client's catching up against it.
    int32_t NewestOfOthers(size_t self) const {
        int32_t newest = 0;
        for (size_t i = 0; i < verified.size(); ++i) {
            if (i != self) newest = std::max(newest, verified[i].load());
        }
        return newest;
    }
};

// One device: its link, its own copy of the match, its hand and its runner.
struct Device {
    size_t index = 0;
    std::string user;
    CollectedLog log;
    std::unique_ptr<Server::LossyProxy> proxy;
    std::unique_ptr<Server::TestClient> conn;
    std::unique_ptr<Realtime::MatchTransport> transport;
    std::unique_ptr<HeadlessMatch> match;
    std::unique_ptr<ScriptedPlayer> hand;
    std::unique_ptr<Runner> runner;

    // Together with atSettle this lets Counted add up traffic over two links, as a new link's
    // counters don't include the old one's.
    Realtime::TrafficStats countedBefore;  // traffic of links already closed, since the settle
    Realtime::TrafficStats atSettle;
    bool settled = false;
    double longestFreezeMs = 0;
    int freezesLostTick = 0, freezesWindowFull = 0, freezesOther = 0;
    int linkDrops = 0;
    int64_t rollbacks = 0;
    std::vector<int32_t> depths;
    // Negative until a rejoined client has caught up; PlayNetplay takes a negative value as never
    // caught up.
    double catchUpMs = -1;

    // Makes the link and begins connecting; the caller must then pump the client until it is
    // ready. Call it on a fresh device or after Drop, since the transport is built on the client
    // that is replaced here. With no delay, jitter or loss there is no proxy, and port 0 tells
    // TestClient to use the server's own port. A round trip of 100 ms becomes 50 each way, and 75
    // becomes 37 by integer division.
    void Connect(const Server::ServerProcess& server, const NetplaySettings& s, uint32_t proxySeed) {
        proxy.reset();
        if (s.RttMs > 0 || s.JitterMs > 0 || s.Loss > 0) {
            proxy = std::make_unique<Server::LossyProxy>(
                server.Port(), Server::LinkShape{.DelayMs = s.RttMs / 2, .JitterMs = s.JitterMs, .Loss = s.Loss},
                proxySeed);
        }
        conn = std::make_unique<Server::TestClient>(server, user, "rs_ver1", proxy ? proxy->Port() : uint16_t{0});
        transport = std::make_unique<Realtime::MatchTransport>(*conn->client);
        conn->client->ConnectUsingSettings();
    }

    // Disconnections the link reported, since it was made.
    int Disconnections() const {
        if (!conn) return 0;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        return static_cast<int>(std::count_if(conn->log.begin(), conn->log.end(),
                                              [](const std::string& l) { return l.rfind("disconnected", 0) == 0; }));
    }

    // Takes the device apart from user to used: the runner holds pointers to the hand, the
    // transport and the match's assets, the transport was built on the client, and the client
    // talks through the proxy. Disconnections are added up first because their log goes with conn.
    void Drop() {
        linkDrops += Disconnections();
        runner.reset();
        hand.reset();
        match.reset();
        transport.reset();
        conn.reset();
        proxy.reset();
    }

    // Builds a new match and runner from what the server announced, so every client takes the
    // player count and config from the same source. The transport must already have Started. It
    // serves the first start and the rejoin alike, and the hand gets the same seed both times.
    void Play(const NetplaySettings& s) {
        const auto& started = *transport->Started();
        match = std::make_unique<HeadlessMatch>(s.sim, log);
        hand = std::make_unique<ScriptedPlayer>(300 + static_cast<uint32_t>(index));
        RunnerSettings r;
        r.Mode = RunnerMode::Multiplayer;
        r.PlayerCount = started.PlayerCount;
        r.LocalPlayers = {started.Slot};
        r.RuntimeConfig = started.RuntimeConfig;
        r.CreateFrame = match->Factory();
        r.Input = hand.get();
        r.Link = transport.get();
        r.Assets = &match->Assets();
        runner = std::make_unique<Runner>(std::move(r));
        runner->SetPlayerData(started.Slot, match->PlayerData(started.Slot));
        // After a rejoin the count covers the new runner alone, while depths keeps what was
        // gathered before the drop.
        rollbacks = 0;
    }

    // Traffic since the settle, over all links. If the first link stood at 4000 bytes in at the
    // settle and at 10000 when dropped, 6000 is carried in countedBefore, and the second link adds
    // what it has received since its own atSettle. While there is no link, the carried part is the
    // whole answer.
    Realtime::TrafficStats Counted() const {
        Realtime::TrafficStats t = countedBefore;
        if (conn) {
            const Realtime::TrafficStats now = conn->client->Traffic();
            const Realtime::TrafficStats& from = atSettle;
            t.BytesIn += now.BytesIn - from.BytesIn;
            t.BytesOut += now.BytesOut - from.BytesOut;
            t.PacketsIn += now.PacketsIn - from.PacketsIn;
            t.PacketsOut += now.PacketsOut - from.PacketsOut;
        }
        return t;
    }
};

// Services all the given clients until done holds, for at most 15 seconds. A timeout adds a line
// to errors, so callers need only return.
bool PumpFor(const std::vector<Server::TestClient*>& conns, const std::function<bool()>& done,
             std::vector<std::string>& errors, const char* what) {
    if (Server::PumpUntil(conns, done, 15s)) return true;
    errors.push_back(fmt::format("timed out waiting until {}", what));
    return false;
}

// Everybody connected, in one room that seats exactly them, with the match started.
bool OpenMatch(const Server::ServerProcess& server, const NetplaySettings& s,
               std::vector<std::unique_ptr<Device>>& devices, std::vector<std::string>& errors) {
    std::vector<Server::TestClient*> conns;
    for (auto& d : devices) {
        d->Connect(server, s, 7919 * static_cast<uint32_t>(s.sim.seed) + static_cast<uint32_t>(d->index));
        conns.push_back(d->conn.get());
    }
    auto all = [&](auto condition) { return std::all_of(conns.begin(), conns.end(), condition); };
    // Each stage waits for all it depends on before the next begins, since requests are answered
    // only while the clients are being pumped.
    if (!PumpFor(
            conns, [&] { return all([](auto* c) { return c->client->IsConnectedAndReady(); }); }, errors,
            "every client is connected")) {
        return false;
    }
    // The room seats exactly the players of this match. 120000 ms is two minutes, against the 20
    // seconds a dropped client stays away by default.
    const Realtime::RoomOptions options{.MaxPlayers = static_cast<uint8_t>(s.Players), .PlayerTtlMs = 120000};
    devices[0]->conn->client->CreateRoom("netplay", options);
    if (!PumpFor(
            conns, [&] { return devices[0]->conn->client->InRoom(); }, errors, "the room is made"))
        return false;
    // The others join by name, so the room has to exist first.
    for (size_t i = 1; i < devices.size(); ++i) devices[i]->conn->client->JoinRoom("netplay");
    if (!PumpFor(
            conns,
            [&] {
                // Each client must itself see the full count, as one that is already in the room
                // may not have heard of later arrivals yet.
                return all([&](auto* c) {
                    return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == s.Players;
                });
            },
            errors, "everybody is in the room")) {
        return false;
    }
    std::vector<int32_t> slots;
    slots.reserve(devices.size());
    // The slots are the actor numbers the room gave out, listed in device order, rather than
    // numbers assumed here.
    for (auto& d : devices) slots.push_back(d->conn->client->LocalPlayer()->ActorNumber);
    CollectedLog quiet;
    // This match is built just to get the config as bytes and is gone after this line; what it
    // logs to quiet isn't reported.
    const std::vector<uint8_t> config = RuntimeConfig::ToByteArray(HeadlessMatch(s.sim, quiet).Config());
    if (!devices[0]->transport->StartMatch(s.Players, config, slots)) {
        errors.emplace_back("the master could not start the match");
        return false;
    }
    // Play reads Started without a check, so every transport must have it before this returns
    // true.
    return PumpFor(
        conns,
        [&] {
            return std::all_of(devices.begin(), devices.end(),
                               [](auto& d) { return d->transport->Started().has_value(); });
        },
        errors, "every client has the match");
}

// Looks at the verified frame, because a predicted game over could still be rolled back. The cast
// gives null for a missing frame or one of another type, which counts as not over.
bool GameOverIn(const Runner& runner) {
    const auto* frame = dynamic_cast<const Frame*>(runner.Verified());
    return frame && frame->Global().gameController.State == GameState::GameOver;
}

// One device's thread: service the link and update the runner in real time,
// as a game loop does; the dropped device leaves, waits and comes back.
void Drive(Device& d, const NetplaySettings& s, const Server::ServerProcess& server, Shared& shared,
           Clock::time_point start, bool dropsOut) {
    // With the default settings the settle ends 2 s after start, the drop comes at 5 s and the
    // return begins at about 25 s.
    const auto settleAt =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.SettleSeconds));
    const auto dropAt = settleAt + 3s;
    bool dropped = false;
    // True from the start, so devices that never drop are measured as soon as they settle.
    bool caughtUp = true;
    auto last = Clock::now();
    auto lastNewTick = last;
    // What held the predicted frame since it last moved.
    bool windowFull = false, lostTick = false;
    // Closes the gap since the predicted tick last moved. Each gap can raise the longest freeze,
    // but one of 100 ms or less is not counted as a freeze. A gap of 250 ms in which the window
    // was full and a tick was missing adds to freezesLostTick; a missing tick without a full
    // window falls under freezesOther.
    const auto noteFreeze = [&](Clock::time_point now) {
        const double ms = MsBetween(lastNewTick, now);
        d.longestFreezeMs = std::max(d.longestFreezeMs, ms);
        if (ms <= 100) return;
        if (windowFull && lostTick) {
            ++d.freezesLostTick;
        } else if (windowFull) {
            ++d.freezesWindowFull;
        } else {
            ++d.freezesOther;
        }
    };
    while (!shared.stop) {
        // Serviced before the update, so that the runner can use what has just arrived.
        d.conn->client->Service();
        const auto now = Clock::now();
        if (!d.settled && now >= settleAt) {
            d.settled = true;
            d.atSettle = d.conn->client->Traffic();
            d.longestFreezeMs = 0;
            // A freeze that began before the settle is measured from the settle on.
            lastNewTick = now;
        }
        if (dropsOut && !dropped && now >= dropAt) {
            dropped = true;
            // Read while the link still exists, because Drop destroys the client that holds the
            // counters. It is stored afterwards as the carried part.
            const Realtime::TrafficStats t = d.Counted();
            d.Drop();
            d.countedBefore = t;
            // The wait is cut into 20 ms sleeps so that a stop is noticed soon.
            const auto back =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.DropAwaySeconds));
            while (!shared.stop && Clock::now() < back) std::this_thread::sleep_for(20ms);
            // The device is left without link or runner here, which is why the readout in
            // PlayNetplay tests those pointers.
            if (shared.stop) return;
            d.Connect(server, s, 7919 * static_cast<uint32_t>(s.sim.seed) + 99);
            std::vector<std::string> errors;
            // Each step needs the one before, and && stops at the first that fails.
            const bool ok = PumpFor(
                                {d.conn.get()}, [&] { return d.conn->client->IsConnectedAndReady(); }, errors,
                                "the dropped client is connected again") &&
                            d.conn->client->RejoinRoom("netplay") &&
                            PumpFor(
                                {d.conn.get()}, [&] { return d.transport->Started().has_value(); }, errors,
                                "the rejoined client has the match");
            if (!ok) {
                // A timeout leaves a line in errors, so an empty list means RejoinRoom itself
                // returned false.
                shared.Fail(errors.empty() ? "the rejoin was refused" : errors.front());
                return;
            }
            // The new link's baseline: connecting and rejoining are left out of the traffic, while
            // what arrives during the catch-up is counted.
            d.atSettle = d.conn->client->Traffic();
            d.Play(s);
            // Until this is true again, freezes and rollback depths are not recorded, as replaying
            // the missed ticks would distort them.
            caughtUp = false;
            const auto rejoined = Clock::now();
            // Without this the next update would be handed the whole time away as elapsed time.
            last = lastNewTick = rejoined;
            // Rejoining 25000 ms after start stores -25000; catching up at 26200 ms then gives
            // 1200.
            d.catchUpMs = -MsBetween(start, rejoined);  // made positive once caught up
            // Starts a new turn because now was read before the drop and lies earlier than last.
            continue;
        }
        const int32_t before = d.runner->PredictedTick();
        const int64_t rollbacksBefore = d.runner->Rollbacks();
        try {
            d.runner->Update(std::chrono::duration<double>(now - last).count());
        } catch (const std::exception& e) {
            shared.Fail(fmt::format("client {}: {}", d.index, e.what()));
            return;
        }
        last = now;
        // Counts updates that rolled back: if Rollbacks() rises by three in one update, this adds
        // one, and a single depth is kept.
        if (d.runner->Rollbacks() != rollbacksBefore) {
            ++d.rollbacks;
            if (d.settled && caughtUp) d.depths.push_back(d.runner->LastRollbackDepth());
        }
        if (d.runner->PredictedTick() != before) {
            // Must run before the next two lines, which clear the very values it reads.
            if (d.settled && caughtUp) noteFreeze(now);
            lastNewTick = now;
            windowFull = lostTick = false;
        } else {
            // Both flags stay set until the predicted tick moves, so a cause seen once during a
            // freeze still classifies it at the end. With the predicted tick at 130, the verified
            // one at 100 and a window of 30, the window is full.
            windowFull =
                windowFull || d.runner->PredictedTick() - d.runner->VerifiedTick() >= d.runner->PredictionWindow();
            // A held tick beyond the acknowledged one means there is a gap: with 103 held and 100
            // acknowledged, something between them hasn't arrived.
            lostTick = lostTick || d.transport->HeldTick() > d.transport->AckTick();
        }
        // Published for the other threads: NewestOfOthers reads the tick, and PlayNetplay the game
        // over flag.
        shared.verified[d.index] = d.runner->VerifiedTick();
        shared.over[d.index] = GameOverIn(*d.runner);
        // Within 30 ticks is close enough, since the others keep moving: if the newest is at 1500,
        // reaching 1470 will do.
        if (!caughtUp && d.runner->VerifiedTick() >= shared.NewestOfOthers(d.index) - 30) {
            caughtUp = true;
            d.catchUpMs = MsBetween(start, now) + d.catchUpMs;
            // Restarts the freeze clock so that no part of the catch-up is taken for a freeze.
            lastNewTick = now;
        }
        std::this_thread::sleep_for(1ms);
    }
    // A freeze still going on at the end counts too.
    if (d.settled && caughtUp && d.runner) noteFreeze(Clock::now());
}

}  // namespace

// Runs on a copy of the settings because the player count has to be written into the simulation's
// options. Exceptions caught here become error lines, so a caller should look at Errors before
// trusting the figures.
NetplayReport PlayNetplay(const NetplaySettings& settings) {
    NetplaySettings s = settings;
    s.sim.players = s.Players;
    NetplayReport report;
    report.Mode = ModeName(s.sim.mode);
    report.Players = s.Players;
    // By default this needs 2 + 3 + 20 + 10 = 35 seconds, more than the default 30 of play, so
    // dropping a client calls for a longer run. The last 10 leave time to catch up and be
    // compared.
    if (s.DropOne && s.Seconds < s.SettleSeconds + 3 + s.DropAwaySeconds + 10) {
        report.Errors.push_back(fmt::format("--drop-one needs at least {:.0f} seconds of play",
                                            s.SettleSeconds + 3 + s.DropAwaySeconds + 10));
        return report;
    }
    try {
        std::vector<std::string> args;
        if (s.InputDelayTicks > 0) args = {"--input-delay", std::to_string(s.InputDelayTicks)};
        // Declared before devices and so destroyed after them, also on an early return or an
        // exception: the clients go before their server.
        Server::ServerProcess server(args);
        std::vector<std::unique_ptr<Device>> devices;
        for (int32_t i = 0; i < s.Players; ++i) {
            auto d = std::make_unique<Device>();
            d->index = static_cast<size_t>(i);
            d->user = "player" + std::to_string(i);
            devices.push_back(std::move(d));
        }
        if (!OpenMatch(server, s, devices, report.Errors)) return report;
        // All matches are loaded before start is taken, so loading doesn't eat into the measured
        // play.
        for (auto& d : devices) d->Play(s);

        Shared shared(devices.size());
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (auto& d : devices) {
            // The last device is the one to drop, index 3 of four; the first made the room and is
            // the reference for checksums.
            const bool dropsOut = s.DropOne && d->index + 1 == devices.size();
            threads.emplace_back(
                [&, dropsOut, device = d.get()] { Drive(*device, s, server, shared, start, dropsOut); });
        }
        const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.Seconds));
        while (Clock::now() < end && shared.errors.empty()) {
            std::this_thread::sleep_for(20ms);
            // Game over everywhere ends it early, unless a dropped client is still to come back.
            const bool allOver = std::all_of(shared.over.begin(), shared.over.end(), [](auto& o) { return o.load(); });
            if (allOver) break;
        }
        shared.stop = true;
        // After the joins nothing else touches the devices, so they are read below without locks.
        for (auto& t : threads) t.join();
        report.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        report.Errors.insert(report.Errors.end(), shared.errors.begin(), shared.errors.end());

        // The floor keeps the rates from dividing by zero or less when play ended before the
        // settle.
        const double measured = std::max(0.001, report.Seconds - s.SettleSeconds);
        std::vector<int32_t> depths;
        for (auto& d : devices) {
            NetplayClientFigures f;
            const Realtime::TrafficStats t = d->Counted();
            // In 60 seconds of play with a 2 second settle, most clients are measured over 58, but
            // one that was away for 20 over 38.
            const double seconds =
                d->index + 1 == devices.size() && s.DropOne ? measured - s.DropAwaySeconds : measured;
            f.BytesInPerS = static_cast<double>(t.BytesIn) / seconds;
            f.BytesOutPerS = static_cast<double>(t.BytesOut) / seconds;
            f.PacketsInPerS = static_cast<double>(t.PacketsIn) / seconds;
            f.PacketsOutPerS = static_cast<double>(t.PacketsOut) / seconds;
            f.LongestFreezeMs = d->longestFreezeMs;
            f.FreezesLostTick = d->freezesLostTick;
            f.FreezesWindowFull = d->freezesWindowFull;
            f.FreezesOther = d->freezesOther;
            // Drops on the closed link plus those on the current one. It is read before the
            // devices are cleared, so the final goodbyes don't count.
            f.LinkDrops = d->linkDrops + d->Disconnections();
            // A client that was stopped while away has no runner, and its figures stay 0.
            f.InputLead = d->runner ? d->runner->InputLead() : 0;
            f.Window = d->runner ? d->runner->PredictionWindow() : 0;
            report.FreezesOver100Ms += f.FreezesLostTick + f.FreezesWindowFull + f.FreezesOther;
            report.LinkDrops += f.LinkDrops;
            f.Rollbacks = d->rollbacks;
            // Depths are kept only when settled and caught up, so this can be 0 while Rollbacks is
            // not.
            f.DeepestRollback = d->depths.empty() ? 0 : *std::max_element(d->depths.begin(), d->depths.end());
            f.VerifiedTick = d->runner ? d->runner->VerifiedTick() : 0;
            f.Connected = d->conn && d->conn->client->InRoom();
            f.ServerTick = d->transport ? d->transport->LastServerTick() : 0;
            f.AckTick = d->transport ? d->transport->AckTick() : 0;
            f.Malformed = d->transport ? d->transport->Malformed() : 0;
            report.LongestFreezeMs = std::max(report.LongestFreezeMs, f.LongestFreezeMs);
            depths.insert(depths.end(), d->depths.begin(), d->depths.end());
            report.Clients.push_back(f);
            for (const std::string& line : d->log.lines)
                report.Errors.push_back(fmt::format("client {}: {}", d->index, line));
        }
        if (!depths.empty()) {
            std::sort(depths.begin(), depths.end());
            double sum = 0;
            for (int32_t v : depths) sum += v;
            report.RollbackMean = sum / static_cast<double>(depths.size());
            // The index is rounded down: with 200 depths, 0.99 * 199 = 197.01 picks entry 197, and
            // only two lie above it. A single depth picks itself.
            report.RollbackP99 = depths[static_cast<size_t>(0.99 * static_cast<double>(depths.size() - 1))];
            report.RollbackMax = depths.back();
        }

        // Every client against the first, on every tick both compared.
        const Runner& first = *devices[0]->runner;
        report.Ticks = first.VerifiedTick();
        report.GameOver = GameOverIn(first);
        for (size_t i = 1; i < devices.size(); ++i) {
            if (!devices[i]->runner) continue;
            const Runner& other = *devices[i]->runner;
            int32_t lastCommon = 0;
            bool lastEqual = false;
            for (auto [tick, sum] : other.VerifiedChecksums()) {
                const std::optional<uint64_t> mine = first.VerifiedChecksum(tick);
                // Ticks for which the first client has no checksum are passed over, neither equal
                // nor different.
                if (!mine) continue;
                // Counted per client: two others with 50 common ticks each make 100.
                ++report.Compared;
                lastCommon = tick;
                lastEqual = *mine == sum;
                if (!lastEqual) {
                    // Only the first difference gets an error line, as the ticks after a desync
                    // would likely differ too; all of them are counted.
                    if (report.Desyncs == 0)
                        report.Errors.push_back(fmt::format("client {} differs from client 0 at tick {}", i, tick));
                    ++report.Desyncs;
                }
            }
            if (s.DropOne && i + 1 == devices.size()) {
                report.Dropped = true;
                report.RejoinComparedTick = lastCommon;
                // Having no tick in common counts as a failure, not as agreement.
                report.RejoinedSameChecksum = lastCommon > 0 && lastEqual;
                report.RejoinCatchUpMs = devices[i]->catchUpMs;
                if (devices[i]->catchUpMs < 0) report.Errors.emplace_back("the rejoined client never caught up");
            }
        }
        // The references to the first client's runner end here and must not be used below.
        devices.clear();  // every link says goodbye before the server goes

        std::string log;
        // Terminate waits for the exit before it reads the log, so lines written during shutdown
        // are included.
        const int status = server.Terminate(&log);
        if (status != 0) report.Errors.push_back(fmt::format("fracas-server exited with {}", status));
        static const std::regex kDesyncs(R"((\d+) desyncs)");
        // Adds up every match in the log: "0 desyncs" and "2 desyncs" make 2.
        for (auto it = std::sregex_iterator(log.begin(), log.end(), kDesyncs); it != std::sregex_iterator(); ++it) {
            report.ServerDesyncs += std::stoi((*it)[1]);
        }
    } catch (const std::exception& e) {
        report.Errors.emplace_back(e.what());
    }
    return report;
}

// Builds the inner lists first and then puts them into one object. Doubled braces are literal ones
// in fmt, and bools print as true and false, which JSON accepts as they are.
std::string NetplayReport::ToJson() const {
    std::string clients;
    std::string bytes;
    for (const NetplayClientFigures& c : Clients) {
        clients += fmt::format(
            "{}{{\"verified_tick\":{},\"in_room\":{},\"server_tick\":{},\"ack_tick\":{},\"malformed\":{},"
            "\"longest_freeze_ms\":{:.1f},\"freezes_over_100ms\":{{\"window_full_lost_tick\":{},"
            "\"window_full\":{},\"other\":{}}},\"link_drops\":{},\"input_lead\":{},\"window\":{},"
            "\"rollbacks\":{},\"deepest_rollback\":{}}}",
            clients.empty() ? "" : ",", c.VerifiedTick, c.Connected, c.ServerTick, c.AckTick, c.Malformed,
            c.LongestFreezeMs, c.FreezesLostTick, c.FreezesWindowFull, c.FreezesOther, c.LinkDrops, c.InputLead,
            c.Window, c.Rollbacks, c.DeepestRollback);
        bytes +=
            fmt::format("{}{{\"in\":{:.0f},\"out\":{:.0f},\"packets_in\":{:.0f},\"packets_out\":{:.0f}}}",
                        bytes.empty() ? "" : ",", c.BytesInPerS, c.BytesOutPerS, c.PacketsInPerS, c.PacketsOutPerS);
    }
    // The busiest client in each direction; the two may be different clients.
    double mostIn = 0, mostOut = 0;
    for (const NetplayClientFigures& c : Clients) {
        mostIn = std::max(mostIn, c.BytesInPerS);
        mostOut = std::max(mostOut, c.BytesOutPerS);
    }
    std::string errors;
    for (const std::string& e : Errors) errors += (errors.empty() ? "\"" : ",\"") + Escape(e) + "\"";
    // Carries its own leading comma because it follows the clients list directly; left empty, it
    // keeps the JSON valid when nobody dropped.
    std::string drop;
    if (Dropped) {
        drop = fmt::format(",\"rejoin\":{{\"same_checksum\":{},\"compared_tick\":{},\"catch_up_ms\":{:.0f}}}",
                           RejoinedSameChecksum, RejoinComparedTick, RejoinCatchUpMs);
    }
    return fmt::format(
        "{{\"mode\":\"{}\",\"players\":{},\"seconds\":{:.1f},\"ticks\":{},\"game_over\":{},\"desyncs\":{},"
        "\"server_desyncs\":{},\"checksums_compared\":{},\"errors\":{},\"error_lines\":[{}],\"longest_freeze_ms\":{:."
        "1f},\"freezes_over_100ms\":{},\"link_drops\":{},"
        "\"rollback_depth\":{{\"mean\":{:.2f},\"p99\":{},\"max\":{}}},\"bytes_per_s\":[{}],\"most_bytes_in_per_s\":{:."
        "0f},"
        "\"most_bytes_out_per_s\":{:.0f},\"clients\":[{}]{}}}",
        Mode, Players, Seconds, Ticks, GameOver, Desyncs, ServerDesyncs, Compared, Errors.size(), errors,
        LongestFreezeMs, FreezesOver100Ms, LinkDrops, RollbackMean, RollbackP99, RollbackMax, bytes, mostIn, mostOut,
        clients, drop);
}

}  // namespace Lockstep
