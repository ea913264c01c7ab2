/*
 * Checks that a replay survives the trip to JSON and back unchanged, and that cut, altered or
 * inconsistent replays are refused with ReplayError. The tests start from Sample, a small valid
 * replay, and either damage its text before ReplayFromJson or its fields before Validate.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/lockstep/runner/replay.h"

namespace Lockstep {
namespace {

Replay Sample() {
    Replay r;
    r.PlayerCount = 2;
    r.RuntimeConfig = {1, 2, 3, 4, 5};
    r.InitialTick = 10;
    r.InitialFrame = {9, 8, 7};
    // Inputs run without a gap from the tick after InitialTick, with one entry per player.
    for (int32_t t = 11; t <= 14; ++t) {
        r.Inputs.push_back({t,
                            {{{static_cast<uint8_t>(t), 1}, InputFlags::Repeatable, {}},
                             {{}, InputFlags::PlayerNotPresent | InputFlags::ReplacedByServer, {4, 4}}}});
    }
    r.Checksums = {{11, 0xDEADBEEFCAFEF00Dull}, {14, 1}};
    return r;
}

TEST(Replay, RoundTripsThroughJson) {
    const Replay r = Sample();
    EXPECT_EQ(ReplayFromJson(ReplayToJson(r)), r);
    EXPECT_EQ(ReplayFromJson(ReplayToJson(Replay{})), Replay{});
}

TEST(Replay, RefusesTruncatedText) {
    const std::string json = ReplayToJson(Sample());
    // Cut 0 is the empty text, and the full length is never reached, so each piece must be
    // refused.
    for (size_t cut = 0; cut < json.size(); cut += 7) {
        EXPECT_THROW(ReplayFromJson(std::string_view(json).substr(0, cut)), ReplayError) << "cut at " << cut;
    }
}

TEST(Replay, RefusesDamagedContent) {
    const std::string json = ReplayToJson(Sample());
    // The search text has to match the writer's output exactly, spacing included.
    auto damaged = [&](const std::string& from, const std::string& to) {
        std::string s = json;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        EXPECT_THROW(ReplayFromJson(s), ReplayError) << from << " -> " << to;
    };
    damaged("\"playerCount\":2", "\"playerCount\":3");
    damaged("\"initialTick\":10", "\"initialTick\":11");
    damaged("\"playerCount\":2", "\"playerCount\":\"2\"");
    damaged("\"format\":\"lockstep-replay\"", "\"format\":\"other\"");
    // The altered text is still well formed, so checks on syntax and ranges alone would let it
    // through.
    damaged("[14,\"0000000000000001\"]", "[14,\"0000000000000002\"]");
    damaged("\"seal\":", "\"lead\":");
    // One character of the encoded inputs.
    const auto inputs = json.find("\"inputs\":\"") + 12;
    for (char c : {'A', '/', '!'}) {
        std::string s = json;
        // Falls back to 'B' when the character is already c, so the text really changes.
        s[inputs] = s[inputs] == c ? 'B' : c;
        EXPECT_THROW(ReplayFromJson(s), ReplayError) << c;
    }
    EXPECT_THROW(ReplayFromJson("[]"), ReplayError);
}

TEST(Replay, RefusesGapsAndWrongPlayerCounts) {
    Replay gap = Sample();
    // Removes tick 12, leaving 11, 13 and 14; writing such a replay is refused as well as
    // validating it.
    gap.Inputs.erase(gap.Inputs.begin() + 1);
    EXPECT_THROW(gap.Validate(), ReplayError);
    EXPECT_THROW(ReplayToJson(gap), ReplayError);
    Replay players = Sample();
    players.Inputs[2].Players.pop_back();
    EXPECT_THROW(players.Validate(), ReplayError);
}

}  // namespace
}  // namespace Lockstep
