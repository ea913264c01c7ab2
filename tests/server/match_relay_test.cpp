#include <gtest/gtest.h>

#include "platform/realtime/input_codec.h"
#include "server/realtime/match_relay.h"

namespace Server {
namespace {

using Lockstep::InputFlags;
using Realtime::Bytes;

Lockstep::PlayerInput In(uint8_t mark, InputFlags flags = InputFlags::Repeatable) {
    return Lockstep::PlayerInput{{mark}, flags, {}};
}

Bytes Inputs(std::vector<Lockstep::PlayerInput> inputs) { return Realtime::EncodeInputs(inputs); }

// Two players (actors 1 and 2) and a bot slot; ticks at 60 a second, fixed 2
// ticks late, a packet whenever asked.
struct RelayBench {
    MatchRelay relay{"r",       3, {},
                     {1, 2, 0}, 0, RelaySettings{.InputDelayTicks = 2, .SendEveryTicks = 0, .RedundantTicks = 3}};
    std::set<int32_t> present{1, 2};
    void At(int64_t ms) {
        relay.Advance(ms, [&](int32_t a) { return present.count(a) != 0; });
    }
};

TEST(MatchRelay, TheClockFixesTicksWhoeverIsLate) {
    RelayBench b;
    b.relay.OnInputs(1, {1, Inputs({In(10), In(11)}), 0});
    b.relay.OnInputs(2, {1, Inputs({In(20, InputFlags::None)}), 0});
    b.At(49);  // tick 2 is fixed at clock tick 4 (66 ms)
    EXPECT_EQ(b.relay.FixedTick(), 0);
    b.At(84);  // clock tick 5: ticks 1 to 3
    ASSERT_EQ(b.relay.FixedTick(), 3);
    const auto& f = b.relay.Fixed();
    EXPECT_EQ(f[0].Players[0].Record, Bytes{10});
    EXPECT_EQ(f[0].Players[1].Record, Bytes{20});
    EXPECT_TRUE(Lockstep::HasFlag(f[0].Players[2].Flags, InputFlags::PlayerNotPresent)) << "the bot slot";
    EXPECT_EQ(f[2].Players[0].Record, Bytes{11}) << "a repeatable input is repeated";
    EXPECT_TRUE(Lockstep::HasFlag(f[2].Players[0].Flags, InputFlags::ReplacedByServer));
    EXPECT_TRUE(f[1].Players[1].Record.empty()) << "an input not marked repeatable is not";
    EXPECT_EQ(b.relay.InputsReplaced(), 3);

    // Too late is too late: tick 3 stays as it was fixed.
    b.relay.OnInputs(1, {3, Inputs({In(99)}), 0});
    EXPECT_EQ(b.relay.Fixed()[2].Players[0].Record, Bytes{11});
    // An absent player's slot is flagged, not filled.
    b.present.erase(2);
    b.At(100);
    EXPECT_TRUE(Lockstep::HasFlag(b.relay.Fixed()[3].Players[1].Flags, InputFlags::PlayerNotPresent));
}

TEST(MatchRelay, PacketsRepeatTheNewestTicksAndRefillGaps) {
    RelayBench b;
    b.At(1000);  // 58 ticks fixed
    ASSERT_EQ(b.relay.FixedTick(), 58);
    auto first = b.relay.PacketFor(1, 1000);
    ASSERT_TRUE(first);
    auto firstTicks = Realtime::DecodeTicks(first->Ticks, 60);
    ASSERT_EQ(firstTicks.size(), 58u) << "nothing acknowledged yet: the whole gap";
    EXPECT_EQ(firstTicks.front().Tick, 1);
    EXPECT_EQ(firstTicks.back().Tick, 58);
    auto soon = b.relay.PacketFor(1, 1010);
    ASSERT_TRUE(soon);
    EXPECT_EQ(Realtime::DecodeTicks(soon->Ticks, 60).front().Tick, 56)
        << "within the resend interval only the newest three";
    b.relay.OnInputs(1, {0, Bytes{}, 58});
    EXPECT_FALSE(b.relay.PacketFor(1, 1020)) << "all acknowledged";

    b.relay.Rejoined(1);
    EXPECT_FALSE(b.relay.PacketFor(1, 1030)) << "a rejoiner is served once it says where it stands";
    b.relay.OnInputs(1, {0, Bytes{}, 20});
    auto resumed = b.relay.PacketFor(1, 1200);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(Realtime::DecodeTicks(resumed->Ticks, 60).front().Tick, 21)
        << "from its snapshot, though it had acknowledged more before";
}

// A client far behind gets the gap in packets one after another, not one
// packet of it a round trip.
TEST(MatchRelay, ARefillGoesOnOverSeveralPacketsInARow) {
    RelayBench b;
    b.At(4000);
    ASSERT_GT(b.relay.FixedTick(), 200);
    std::vector<int32_t> firsts;
    for (int64_t ms = 4000; ms < 4100; ms += 16) {
        auto p = b.relay.PacketFor(1, ms);
        ASSERT_TRUE(p);
        firsts.push_back(Realtime::DecodeTicks(p->Ticks, 60).front().Tick);
        if (ms == 4016) b.relay.OnInputs(1, {0, Bytes{}, 90});  // an acknowledgement halfway changes nothing sent
    }
    const int32_t newestFirst = b.relay.FixedTick() - 2;
    EXPECT_EQ(firsts, (std::vector<int32_t>{1, 61, 121, 181, newestFirst, newestFirst, newestFirst}));
    auto again = b.relay.PacketFor(1, 4100);
    ASSERT_TRUE(again);
    EXPECT_EQ(Realtime::DecodeTicks(again->Ticks, 60).front().Tick, 91) << "the next refill starts at the ack";
}

// On a long round trip the acknowledgement trails the fixed ticks by the ticks
// in flight: those are not lost, and only the newest few travel, paced. A gap
// the client reports (it holds ticks past its acknowledgement) is refilled.
TEST(MatchRelay, TicksInFlightAreNotResentButAReportedGapIs) {
    const RelaySettings settings{.InputDelayTicks = 2, .SendEveryTicks = 2, .RedundantTicks = 8};
    MatchRelay relay{"r", 3, {}, {1, 2, 0}, 0, settings};
    const auto present = [](int32_t) { return true; };
    const auto firstOf = [](const Realtime::Msg::ConfirmedTicks& p) {
        return Realtime::DecodeTicks(p.Ticks, 60).front().Tick;
    };
    relay.Advance(100, present);
    ASSERT_TRUE(relay.PacketFor(1, 100)) << "the ticks never sent go at once";
    int sent = 0;
    int32_t acked = 0;
    for (int64_t ms = 101; ms < 1000; ++ms) {
        relay.Advance(ms, present);
        if (ms % 16 == 0) {
            // The client acknowledges what it had 200 ms ago and holds nothing past it.
            acked = std::max(0, relay.ClockTick(ms - 200) - 2);
            relay.OnInputs(1, {0, Bytes{}, acked, acked});
        }
        if (auto p = relay.PacketFor(1, ms)) {
            ++sent;
            EXPECT_EQ(firstOf(*p), std::max(1, relay.FixedTick() - settings.RedundantTicks + 1))
                << "at " << ms << " ms: the newest ticks, no refill of those in flight";
        }
    }
    EXPECT_NEAR(sent, 0.9 * 60 / settings.SendEveryTicks, 2) << "one packet every two fixed ticks";

    relay.OnInputs(1, {0, Bytes{}, acked, relay.FixedTick() - 3});
    auto refill = relay.PacketFor(1, 1000);
    ASSERT_TRUE(refill);
    EXPECT_EQ(firstOf(*refill), acked + 1) << "a reported gap goes again at once";
}

TEST(MatchRelay, ChecksumsAreComparedAndADesyncCounted) {
    RelayBench b;
    b.At(1000);
    b.relay.OnChecksum(1, {10, 0xAA});
    b.relay.OnChecksum(1, {10, 0xBB});  // one actor cannot disagree with itself
    b.relay.OnChecksum(2, {10, 0xAA});
    b.relay.OnChecksum(1, {11, 0xAA});
    b.relay.OnChecksum(2, {11, 0xAB});
    b.relay.OnChecksum(2, {500, 0xAB});  // a tick not yet fixed proves nothing
    EXPECT_EQ(b.relay.ChecksumsCompared(), 2);
    EXPECT_EQ(b.relay.Desyncs(), 1);
}

TEST(MatchRelay, InputsOnlyForTheSendersSlotAndNotTooFarAhead) {
    RelayBench b;
    b.relay.OnInputs(7, {1, Inputs({In(70)}), 0});     // not a player of this match
    b.relay.OnInputs(2, {1, Bytes{0x4f, 200, 1}, 0});  // garbage record
    b.relay.OnInputs(2, {500, Inputs({In(22)}), 0});
    b.relay.OnInputs(2, {1000, Inputs({In(21)}), 0});  // beyond the 600 ticks the relay holds ahead
    b.At(17000);
    const auto& f = b.relay.Fixed();
    EXPECT_TRUE(f[0].Players[0].Record.empty());
    EXPECT_TRUE(f[0].Players[1].Record.empty());
    EXPECT_EQ(f[499].Players[1].Record, Bytes{22});
    EXPECT_EQ(f[999].Players[1].Record, Bytes{22}) << "the far input was refused; the last one is repeated";
    EXPECT_EQ(b.relay.SlotOf(7), -1);
    EXPECT_EQ(b.relay.SlotOf(0), -1) << "nobody drives a bot slot";
}

TEST(MatchRelay, ParticipantDataCarriesTheSendersActor) {
    RelayBench b;
    const Bytes full(Lockstep::PlayerInput::kMaxDataBytes - Lockstep::PlayerInput::kActorIdBytes + 1, 7);
    b.relay.OnInputs(1, {1, Inputs({{{10}, InputFlags::None, {5, 6}}, {{11}, InputFlags::Command, {9}}}), 0});
    b.relay.OnInputs(2, {1, Inputs({{{20}, InputFlags::None, full}}), 0});
    b.At(84);
    const auto& f = b.relay.Fixed();
    EXPECT_EQ(f[0].Players[0].Data, (Bytes{5, 6, 1, 0, 0, 0})) << "actor 1, little-endian";
    EXPECT_EQ(f[1].Players[0].Data, Bytes{9}) << "a command is passed on as sent";
    EXPECT_TRUE(f[0].Players[1].Data.empty()) << "data with no room left for the actor is refused";
    EXPECT_EQ(f[0].Players[1].Record, Bytes{20});
    // Every fixed tick still goes on the wire.
    EXPECT_TRUE(b.relay.PacketFor(1, 84));
}

// A link's packets follow the fixed ticks, several a packet, whatever the relay's loop does between; once the
// clock stands (past the match's end) a link still missing ticks is sent the newest again at the same pace, and
// one that holds everything is sent nothing.
TEST(MatchRelay, APacketEverySeveralFixedTicksAndStillWhenTheClockStands) {
    const RelaySettings settings{.InputDelayTicks = 2, .SendEveryTicks = 4, .RedundantTicks = 12};
    MatchRelay relay{"r", 3, {}, {1, 2, 0}, 0, settings};
    const auto present = [](int32_t) { return true; };
    relay.Advance(100, present);
    ASSERT_TRUE(relay.PacketFor(1, 100));
    std::vector<int32_t> newest;
    for (int64_t ms = 101; ms <= 1103; ++ms) {
        relay.Advance(ms, present);
        if (ms % 3 != 0) continue;  // the loop comes round every 3 ms
        if (auto p = relay.PacketFor(1, ms)) {
            newest.push_back(Realtime::DecodeTicks(p->Ticks, 60).back().Tick);
            relay.OnInputs(1, {0, Bytes{}, newest.back(), newest.back()});  // it arrived
        }
    }
    ASSERT_EQ(newest.size(), 15u) << "sixty ticks a second in packets of four";
    for (size_t i = 1; i < newest.size(); ++i) EXPECT_EQ(newest[i] - newest[i - 1], 4) << i;

    // The clock stands: the client acknowledged all but the last two ticks.
    const int32_t last = relay.FixedTick();
    relay.OnInputs(2, {0, Bytes{}, last - 2, last - 2});
    int again = 0;
    for (int64_t ms = 1104; ms < 1400; ms += 3) {
        if (auto p = relay.PacketFor(2, ms)) {
            ++again;
            EXPECT_EQ(Realtime::DecodeTicks(p->Ticks, 60).back().Tick, last);
        }
        if (ms < 1200) continue;
        relay.OnInputs(2, {0, Bytes{}, last, last});
        EXPECT_FALSE(relay.PacketFor(2, ms + 1)) << "everything held: nothing more";
    }
    EXPECT_GE(again, 1);
    EXPECT_LE(again, 3) << "at the pace of a packet every four ticks' time, not every call";
}

}  // namespace
}  // namespace Server
