// A player who comes back into a running match with nothing but tick 0 (no
// snapshot to start from) catches up on every tick the relay has fixed. What
// its runner sends on the way must stay well inside the rate past which the
// room server drops a peer, whatever the device's frame rate: the relay and
// the client's transport are the real ones, the link between them a queue
// with a fixed delay, and the time simulated a millisecond at a time.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/match_transport.h"
#include "platform/realtime/messages.h"
#include "server/realtime/match_relay.h"
#include "server/realtime/room_server.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"

namespace Server {
namespace {

using Realtime::ClientMessage;
using Realtime::Msg::ConfirmedTicks;

constexpr int64_t kOneWayMs = 20;
constexpr int32_t kRejoiner = 2;  // the actor of slot 1

// The client's side of the link: what it sends reaches the relay a one-way delay later.
class DelayedLink final : public Realtime::MatchLink {
public:
    void SetMatchListener(Realtime::MatchListener* l) override { listener = l; }
    bool IsMasterClient() const override { return false; }
    bool SendMatch(const ClientMessage& message, bool /*reliable*/) override {
        toRelay.push_back({now + kOneWayMs, message});
        return true;
    }
    int RoundTripMs() const override { return 2 * kOneWayMs; }
    int RoundTripVarianceMs() const override { return 3; }

    Realtime::MatchListener* listener = nullptr;
    int64_t now = 0;
    std::deque<std::pair<int64_t, ClientMessage>> toRelay;
    std::deque<std::pair<int64_t, ConfirmedTicks>> toClient;
};

// What the room server counts of one peer: packets and bytes in windows of a second.
struct RateWindow {
    int64_t start = -1000;
    int64_t packets = 0, bytes = 0;
    int64_t mostPackets = 0, mostBytes = 0;
    void Heard(int64_t nowMs, size_t size) {
        if (nowMs - start >= 1000) {
            start = nowMs;
            packets = bytes = 0;
        }
        ++packets;
        bytes += static_cast<int64_t>(size);
        mostPackets = std::max(mostPackets, packets);
        mostBytes = std::max(mostBytes, bytes);
    }
};

struct CatchUp {
    RateWindow rate;
    int32_t verified = 0, fixed = 0;
    int replacedAfterCatchUp = 0;  // the rejoiner's inputs of the last seconds the relay had to fill in
};

CatchUp RejoinFromTickZero(double framesPerSecond, int64_t rejoinMs, int64_t playMs) {
    MatchRelay relay("r", 2, {}, {1, kRejoiner}, 0, ServerOptions{}.Relay);
    auto everyone = [](int32_t) { return true; };
    int64_t lastRelayTick = 0;
    for (int64_t ms = 0; ms <= rejoinMs; ms += 1000 / 60) relay.Advance(ms, everyone);
    relay.Rejoined(kRejoiner);

    DelayedLink link;
    link.now = rejoinMs;
    Realtime::MatchTransport transport(link);
    link.listener->OnMatchStarted(relay.StartedFor(kRejoiner, rejoinMs));
    Lockstep::Testing::ScriptedInput input(7);
    Lockstep::RunnerSettings s;
    s.Mode = Lockstep::RunnerMode::Multiplayer;
    s.PlayerCount = 2;
    s.LocalPlayers = {1};
    s.CreateFrame = Lockstep::Dots::Factory();
    s.Input = &input;
    s.Link = &transport;
    Lockstep::Runner runner(std::move(s));

    CatchUp got;
    const double frameMs = 1000.0 / framesPerSecond;
    double nextFrame = static_cast<double>(rejoinMs);
    int64_t lastFrame = rejoinMs;
    for (int64_t now = rejoinMs; now <= rejoinMs + playMs; ++now) {
        link.now = now;
        // The room server: what arrived, then a relay tick every sixtieth of a second.
        while (!link.toRelay.empty() && link.toRelay.front().first <= now) {
            ClientMessage m = std::move(link.toRelay.front().second);
            link.toRelay.pop_front();
            got.rate.Heard(now, Realtime::Encode(m).size());
            if (auto* in = std::get_if<Realtime::Msg::MatchInputs>(&m)) relay.OnInputs(kRejoiner, *in);
            if (auto* sum = std::get_if<Realtime::Msg::MatchChecksum>(&m)) relay.OnChecksum(kRejoiner, *sum);
        }
        if (now - lastRelayTick >= 1000 / 60) {
            lastRelayTick = now;
            relay.Advance(now, everyone);
            if (auto packet = relay.PacketFor(kRejoiner, now)) link.toClient.push_back({now + kOneWayMs, *packet});
        }
        // The device: what has arrived is dispatched once a frame, then the runner steps.
        if (static_cast<double>(now) >= nextFrame) {
            nextFrame += frameMs;
            while (!link.toClient.empty() && link.toClient.front().first <= now) {
                link.listener->OnConfirmedTicks(link.toClient.front().second);
                link.toClient.pop_front();
            }
            runner.Update(static_cast<double>(now - lastFrame) / 1000.0);
            lastFrame = now;
        }
    }
    got.verified = runner.VerifiedTick();
    got.fixed = relay.FixedTick();
    // Caught up, the rejoiner's own inputs of the last two seconds reach the relay in time.
    for (int32_t t = got.fixed - 120; t < got.fixed; ++t) {
        if (Lockstep::HasFlag(relay.Fixed()[static_cast<size_t>(t - 1)].Players[1].Flags,
                              Lockstep::InputFlags::ReplacedByServer))
            ++got.replacedAfterCatchUp;
    }
    return got;
}

TEST(CatchUpRate, ARejoinFromTickZeroStaysWellWithinTheRelaysRateAtAnyFrameRate) {
    const ServerOptions limits;
    for (double fps : {20.0, 30.0, 60.0, 144.0, 500.0, 1000.0}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        const CatchUp got = RejoinFromTickZero(fps, 25000, 8000);
        ::testing::Test::RecordProperty("most_packets_per_s_at_" + std::to_string(static_cast<int>(fps)) + "_fps",
                                        static_cast<int>(got.rate.mostPackets));
        EXPECT_LE(got.rate.mostPackets, limits.MaxPacketsPerSecond / 4);
        EXPECT_LE(got.rate.mostBytes, limits.MaxBytesPerSecond / 4);
        EXPECT_GE(got.verified, got.fixed - 30) << "caught up with the relay";
        EXPECT_EQ(got.replacedAfterCatchUp, 0) << "and playing on time";
    }
}

}  // namespace
}  // namespace Server
