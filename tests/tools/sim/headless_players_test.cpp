// A headless match with real players in its first places: their heroes are
// spawned when their data arrives and bound to their runner slots, their
// scripted inputs (runs, weapon and skill presses) stay deterministic under
// rollback and snapshots, and a configuration with too many players is refused.
#include <gtest/gtest.h>

#include <map>

#include "sim/core/frame/frame.h"
#include "tests/tools/sim/small_roster.h"
#include "tools/sim/scripted_player.h"
#include "tools/sim/sim_match.h"

namespace Lockstep {
namespace {

struct QuietLog final : SimLog {
    std::vector<std::string> errors;
    void Error(std::string_view message) override { errors.emplace_back(message); }
};

SimOptions Solo(int32_t players) { return test::SmallRosterMatch(InGameMode::SOLO_SURVIVAL, 11, players); }

// Every player's scripted input of every tick, drawn once so that a tick asked
// again gets the same input; the players' data rides on the first tick, with
// the actor id the server would append.
class PlayerInputs {
public:
    PlayerInputs(const HeadlessMatch& match, int32_t ticks) {
        const int32_t players = match.PlayerCount();
        std::vector<ScriptedPlayer> hands;
        hands.reserve(static_cast<std::size_t>(players));
        for (int32_t p = 0; p < players; ++p) hands.emplace_back(500 + static_cast<uint32_t>(p));
        for (int32_t t = 1; t <= ticks; ++t) {
            TickInput& tick = ticks_[t];
            tick.Tick = t;
            for (int32_t p = 0; p < players; ++p) {
                const PolledInput polled = hands[static_cast<size_t>(p)].PollInput(p);
                PlayerInput in{polled.Record, polled.Flags, {}};
                if (t == 1) {
                    in.Data = match.PlayerData(p);
                    for (int shift = 0; shift < 32; shift += 8)
                        in.Data.push_back(static_cast<uint8_t>((p + 1) >> shift));
                }
                tick.Players.push_back(std::move(in));
            }
        }
        for (const ScriptedPlayer& hand : hands) presses += hand.presses;
    }
    TickInput operator()(int32_t tick) const { return ticks_.at(tick); }
    int presses = 0;

private:
    std::map<int32_t, TickInput> ticks_;
};

TEST(HeadlessPlayers, TwelvePlayersTakeTheirHeroesAndStayDeterministicUnderRollback) {
    QuietLog log;
    HeadlessMatch match(Solo(12), log);
    ASSERT_EQ(match.Config().players.size(), 12u);
    EXPECT_TRUE(match.Config().bots.empty());
    constexpr int32_t kTicks = 900;
    const PlayerInputs inputs(match, kTicks);
    EXPECT_GT(inputs.presses, 12 * 10) << "the players press their buttons";

    const SyncTestResult r =
        RunSyncTest([&] { return match.NewFrame(); }, std::cref(inputs), [](const Frame&) { return false; },
                    {.ticks = kTicks, .rollbackTicks = 4, .snapshotEvery = 97});
    ASSERT_FALSE(r.failure) << "tick " << r.failure->tick << ": " << r.failure->what;
    EXPECT_EQ(r.ticks, kTicks);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // Straight through, each slot holds the hero of its own place, and the
    // heroes went where their players ran.
    std::unique_ptr<Frame> f = match.NewFrame();
    std::map<int32_t, FPVector2> start;
    for (int32_t t = 1; t <= kTicks; ++t) {
        f->Reset();
        f->Simulate(inputs(t), true);
        if (t == 2) {
            for (auto h = f->GetAllHeroes(false); h.Next();)
                start[h.Current->Fields.index] = h.Current->Transform2D.Position;
        }
    }
    EXPECT_EQ(f->CalculateChecksum(), r.checksum);
    int bound = 0, moved = 0;
    for (auto h = f->GetAllHeroes(false); h.Next();) {
        const HeroFields& fields = h.Current->Fields;
        EXPECT_FALSE(fields.IsBot) << "place " << fields.index;
        if (fields.Player.IsNone()) continue;
        EXPECT_EQ(fields.Player.Slot(), fields.index);
        ++bound;
        if (h.Current->Transform2D.Position != start[fields.index]) ++moved;
    }
    EXPECT_EQ(bound, 12);
    EXPECT_GT(moved, 6);
}

TEST(HeadlessPlayers, PlayersAndBotsShareTheLineUpAndTooManyAreRefused) {
    QuietLog log;
    HeadlessMatch mixed(Solo(5), log);
    EXPECT_EQ(mixed.Config().countPlayer, 5);
    EXPECT_EQ(mixed.Config().countBot, 7);
    EXPECT_EQ(mixed.Player(4).index, 4);
    EXPECT_FALSE(mixed.Player(4).isBot);
    EXPECT_THROW(mixed.Player(5), std::out_of_range);
    EXPECT_EQ(RuntimePlayer::FromByteArray(mixed.PlayerData(2)).index, 2);

    EXPECT_THROW(HeadlessMatch(Solo(13), log), std::invalid_argument);
    SimOptions teamStar = Solo(7);
    teamStar.mode = InGameMode::TEAM_COLLECT_STAR;
    EXPECT_THROW(HeadlessMatch(teamStar, log), std::invalid_argument);
}

}  // namespace
}  // namespace Lockstep
