// What verifying a match costs the server. The re-simulation of one whole twelve-player solo-survival match (every
// place a real player with its scripted inputs, on the built content), fed to the verifier in the relay's batches,
// set against the match's own length: the share of one core it takes while the match is played. And the full
// rooms one core keeps on its tick clock with every match re-simulated on that same core: the relay's work of
// each room (twelve input packets in, the tick fixed, twelve packets out, the new ticks handed to the verifier)
// paced at sixty ticks a second (the rooms starting over five seconds), while the verifier's thread simulates every
// room's ticks beside it and keeps up within a second. Run the program pinned to one core (taskset -c N) for the second
// figure to mean one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/realtime/input_codec.h"
#include "platform/realtime/messages.h"
#include "server/realtime/match_relay.h"
#include "server/realtime/verify/match_verifier.h"
#include "tools/sim/sim_match.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kTickRate = 60;
constexpr int32_t kFeedEvery = 6;

struct QuietLog final : Lockstep::SimLog {
    void Error(std::string_view) override {}
};

std::filesystem::path Built(const char* relative) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / relative;
}

// One twelve-player match and every tick of its inputs up to its end, as the relay would have fixed them.
struct RecordedMatch {
    std::vector<uint8_t> config;
    int32_t players = 0;
    std::vector<Lockstep::TickInput> ticks;
    std::vector<std::string> accounts;

    RecordedMatch() {
        Lockstep::SimOptions o;
        o.mode = Lockstep::InGameMode::SOLO_SURVIVAL;
        o.seed = 11;
        o.randomInputs = true;
        o.contentPath = Built("content/files/sim/assets.json").string();
        o.mapFolder = Built("content/files/maps").string();
        QuietLog log;
        Lockstep::HeadlessMatch match(o, log);
        config = Lockstep::RuntimeConfig::ToByteArray(match.Config());
        players = static_cast<int32_t>(match.Config().players.size());
        for (int32_t p = 0; p < players; ++p) accounts.push_back("player" + std::to_string(p));
        std::unique_ptr<Lockstep::Frame> frame = match.NewFrame();
        for (int32_t t = 1; t <= match.TickCap(); ++t) {
            Lockstep::TickInput input = match.InputOf(t);  // the players' data carry their actors already
            frame->Reset();
            frame->Simulate(input, true);
            ticks.push_back(std::move(input));
            if (frame->Global().gameController.State == Lockstep::GameState::GameOver) break;
        }
    }
};

const RecordedMatch& Recorded() {
    static const RecordedMatch match;
    return match;
}

Server::VerifierContent Content() {
    return Server::VerifierContent::Load(Built("content/files/sim/assets.json"), Built("content/files/maps"));
}

void BM_VerifyWholeTwelvePlayerMatch(benchmark::State& state) {
    const RecordedMatch* recorded = nullptr;
    try {
        recorded = &Recorded();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Server::MatchVerifier verifier(Content(), nullptr);
    double share = 0, workSeconds = 0, matchSeconds = 0;
    bool ended = false;
    for (auto _ : state) {
        auto match = verifier.Begin("bench", recorded->config, recorded->players, recorded->accounts);
        const std::span<const Lockstep::TickInput> all(recorded->ticks);
        for (size_t at = 0; at < all.size(); at += kFeedEvery) {
            verifier.Feed(*match, all.subspan(at, std::min<size_t>(kFeedEvery, all.size() - at)));
            verifier.Drain();
        }
        ended = match->Now() == Server::Verification::State::Ended;
        workSeconds = static_cast<double>(match->WorkMicros()) / 1e6;
        matchSeconds = static_cast<double>(all.size()) / kTickRate;
        share = 100.0 * workSeconds / matchSeconds;
    }
    state.counters["match_s"] = matchSeconds;
    state.counters["work_s"] = workSeconds;
    state.counters["core_pct_of_match"] = share;
    state.counters["ended"] = ended ? 1 : 0;
}
BENCHMARK(BM_VerifyWholeTwelvePlayerMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// One room: its relay, its verification, and the wire bytes of its players' input packets.
struct Room {
    std::unique_ptr<Server::MatchRelay> relay;
    std::shared_ptr<Server::Verification> verification;
    int32_t fed = 0;
    Room(int index, Server::MatchVerifier* verifier, int64_t startMs) {
        const RecordedMatch& m = Recorded();
        std::vector<int32_t> actors;
        for (int32_t a = 1; a <= m.players; ++a) actors.push_back(a);
        relay =
            std::make_unique<Server::MatchRelay>("room" + std::to_string(index), m.players, m.config, actors, startMs);
        if (verifier) verification = verifier->Begin("room" + std::to_string(index), m.config, m.players, m.accounts);
    }
    // The players' packets of this moment (their work, off the relay's clock): the next ticks' inputs.
    std::vector<Realtime::Bytes> Packets(int64_t ms) const {
        const RecordedMatch& m = Recorded();
        const int32_t clock = relay->ClockTick(ms);
        std::vector<Realtime::Bytes> wires;
        for (int32_t p = 0; p < m.players; ++p) {
            std::vector<Lockstep::PlayerInput> recent;
            const int32_t first = std::max(1, clock - 1);
            for (int32_t t = first; t <= clock + 4 && t <= static_cast<int32_t>(m.ticks.size()); ++t) {
                Lockstep::PlayerInput in = m.ticks[static_cast<size_t>(t - 1)].Players[static_cast<size_t>(p)];
                if (!in.IsCommand() && !in.Data.empty())
                    in.Data.resize(in.Data.size() - 4);  // the relay adds the actor
                recent.push_back(std::move(in));
            }
            const int32_t ack = std::max(0, relay->FixedTick() - 12);
            wires.push_back(Realtime::Encode(
                Realtime::ClientMessage{Realtime::Msg::MatchInputs{first, Realtime::EncodeInputs(recent), ack, ack}}));
        }
        return wires;
    }
    // The relay's part of one server tick.
    size_t Serve(int64_t ms, const std::vector<Realtime::Bytes>& wires, Server::MatchVerifier* verifier) {
        size_t bytes = 0;
        for (size_t p = 0; p < wires.size(); ++p) {
            const auto message = Realtime::DecodeClient(wires[p]);
            relay->OnInputs(static_cast<int32_t>(p) + 1, std::get<Realtime::Msg::MatchInputs>(message));
        }
        relay->Advance(ms, [](int32_t) { return true; });
        for (size_t p = 0; p < wires.size(); ++p)
            if (auto packet = relay->PacketFor(static_cast<int32_t>(p) + 1, ms))
                bytes += Realtime::Encode(Realtime::ServerMessage{*packet}).size();
        if (verifier && relay->FixedTick() - fed >= kFeedEvery) {
            verifier->Feed(*verification, std::span(relay->Fixed()).subspan(static_cast<size_t>(fed)));
            fed = relay->FixedTick();
        }
        return bytes;
    }
};

// The share of ticks whose relay work was done inside the tick, rooms paced in real time for `ticks` ticks after
// a warm-up, each room's verification (when on) simulating on the verifier's thread meanwhile.
double OnTimeShare(int rooms, int ticks, bool verify) {
    std::unique_ptr<Server::MatchVerifier> verifier;
    if (verify) verifier = std::make_unique<Server::MatchVerifier>(Content(), nullptr);
    std::vector<Room> all;
    all.reserve(static_cast<size_t>(rooms));
    // Rooms start over the first seconds, as matches do, not all in one tick; the count is taken after.
    const int startSpan = 5 * kTickRate;
    const auto tick = std::chrono::microseconds(1000000 / kTickRate);
    const int warmUp = startSpan + 3 * kTickRate;
    int onTime = 0;
    size_t bytes = 0;
    const auto begin = Clock::now();
    for (int t = 1; t <= warmUp + ticks; ++t) {
        const int64_t ms = static_cast<int64_t>(t) * 1000 / kTickRate;
        while (static_cast<int>(all.size()) < rooms && static_cast<int>(all.size()) * startSpan <= rooms * t)
            all.emplace_back(static_cast<int>(all.size()), verifier.get(), ms);
        std::vector<std::vector<Realtime::Bytes>> wires;
        wires.reserve(all.size());
        for (const Room& r : all) wires.push_back(r.Packets(ms));
        const auto start = Clock::now();
        for (size_t i = 0; i < all.size(); ++i) bytes += all[i].Serve(ms, wires[i], verifier.get());
        const auto spent = Clock::now() - start;
        if (t > warmUp && spent <= tick) ++onTime;
        std::this_thread::sleep_until(begin + tick * t);
    }
    benchmark::DoNotOptimize(bytes);
    // The verifier must keep up too: a room whose re-simulation is more than a second behind its relay counts
    // as a tick missed for every tick it lags.
    int lagging = 0;
    for (const Room& r : all)
        if (r.verification)
            lagging = std::max(lagging, r.relay->FixedTick() - r.verification->SimulatedTick() - kTickRate);
    return static_cast<double>(std::max(0, onTime - lagging)) / ticks;
}

int MostRooms(bool verify) {
    int low = 0, high = 64;
    while (OnTimeShare(high, 300, verify) >= 0.99) {
        low = high;
        high *= 2;
        if (high > 4096) break;
    }
    while (high - low > 16) {
        const int mid = (low + high) / 2;
        (OnTimeShare(mid, 300, verify) >= 0.99 ? low : high) = mid;
    }
    return low;
}

void BM_RelayFullRoomsVerifiedOnOneCore(benchmark::State& state) {
    try {
        Recorded();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    int verified = 0, unverified = 0;
    for (auto _ : state) {
        verified = MostRooms(true);
        unverified = MostRooms(false);
    }
    state.counters["rooms_99pct_on_time_verified"] = verified;
    state.counters["rooms_99pct_on_time_unverified"] = unverified;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_RelayFullRoomsVerifiedOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
