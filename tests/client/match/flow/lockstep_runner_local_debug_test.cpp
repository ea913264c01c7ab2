/*
 * Starts the tutorial battle's runner in a test scene and checks whose player list it plays, what
 * it loads and when it does not start. The fixture offers two rival lists: the first players of a
 * roster of three as the runner's own, and one player as matchmaking's. Place adds the runner and
 * calls Prepare with callbacks that count or record, and Play then runs the scene so that the
 * match can start. A test must fill setup.match before Place, as it is null until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/match/flow/lockstep_runner_local_debug.h"
#include "client/match/match_scene.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Each poll gives an empty input, so a match runs without any device.
struct NoInput final : Lockstep::InputProvider {
    Lockstep::PolledInput PollInput(int) override { return {}; }
};

// The tutorial battle's runner on the built content's team star match.
class LocalDebugRunnerTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    void SetUp() override {
        match = ReadMatchAssembly(bundles, Lockstep::InGameMode::TEAM_COLLECT_STAR);
        mapGuid = match->Config().Map.Guid;
        for (int32_t i = 0; i < 3; ++i) {
            Lockstep::RuntimePlayer p;
            p.PlayerName = "Player " + std::to_string(i);
            p.index = i;
            p.heroType = match->Roster().heroes[static_cast<size_t>(i)];
            p.skillType1 = match->Roster().skills[0];
            p.skillType2 = match->Roster().skills[1];
            // Only player 1 is red, so the first two players stand on different sides and the blue
            // flag given to loadPlayerAssets differs between them.
            p.teamId = i == 1 ? Lockstep::TeamId::RED : Lockstep::TeamId::BLUE;
            roster.push_back(p);
        }
        // Matchmaking's match: the third player alone.
        prepared.players = {roster[2]};
        // Alone in its match the player takes slot 0, so its index goes from 2 to 0. Its hero type
        // stays, and by that the test recognises it.
        prepared.players[0].index = 0;
        prepared.Map.Guid = mapGuid;
        // Copied after the renumbering, so both lists agree on the index.
        preparedPlayers = prepared.players;
    }

    // A scene's runner with the first `players` of the roster as its own list.
    LockstepRunnerLocalDebug& Place(size_t players, bool earlyTutorial) {
        LockstepRunnerLocalDebug& runner = scene.Create("Tutorial").Add<LockstepRunnerLocalDebug>();
        runner.Players.assign(roster.begin(), roster.begin() + static_cast<std::ptrdiff_t>(players));
        runner.Config.players = runner.Players;
        runner.Config.Map.Guid = mapGuid;
        // The flag is captured by value, since setup keeps the callback after this call has
        // returned.
        setup.playingEarlyTutorial = [earlyTutorial] { return earlyTutorial; };
        runner.Prepare(setup);
        return runner;
    }

    // The fixture owns the assembly and setup.match only points to it, so it has to live as long
    // as a runner uses it.
    std::unique_ptr<Lockstep::MatchAssembly> match;
    std::string mapGuid;
    std::vector<Lockstep::RuntimePlayer> roster;
    Lockstep::RuntimeConfig prepared;
    std::vector<Lockstep::RuntimePlayer> preparedPlayers;
    NoInput input;
    // Hero type and blue flag of each player whose assets were asked for, in the order of the
    // calls.
    std::vector<std::pair<Lockstep::HeroType, bool>> loaded;
    int registered = 0;
    int viewsOn = 0;
    // The callbacks and pointers refer to members of this fixture, which are declared above so
    // that they exist when setup is built.
    LockstepRunnerLocalDebug::Setup setup{.match = nullptr,
                                          .input = &input,
                                          .log = &log,
                                          .playingEarlyTutorial = nullptr,
                                          .matchmakingConfig = &prepared,
                                          .matchmakingPlayers = &preparedPlayers,
                                          .runnerExists = [] { return false; },
                                          .clockTicks = [] { return int64_t{0x7'1234'5678}; },
                                          .loadPlayerAssets =
                                              [this](const Lockstep::RuntimePlayer& p, bool blue) {
                                                  loaded.push_back({p.heroType, blue});
                                              },
                                          .registerBullets = [this] { ++registered; },
                                          .enableMatchViews = [this] { ++viewsOn; }};
};

TEST_F(LocalDebugRunnerTest, TheEarlyTutorialPlaysEveryPlayerOfItsOwnListHere) {
    setup.match = match.get();
    LockstepRunnerLocalDebug& runner = Place(2, /*earlyTutorial=*/true);
    // Checked ahead of Play: the views are switched on while the runner is prepared, not when the
    // match starts.
    EXPECT_EQ(viewsOn, 1);
    Play(1.0);
    ASSERT_NE(runner.GetRunner(), nullptr);
    EXPECT_EQ(runner.GetRunner()->Mode(), Lockstep::RunnerMode::Local);
    EXPECT_EQ(runner.GetRunner()->LocalPlayers(), (std::vector<int32_t>{0, 1}));
    // The clock gives 0x712345678, which needs more than 32 bits; cutting it to the seed drops the
    // leading 7.
    EXPECT_EQ(runner.Config.Seed, 0x12345678) << "the clock's low 32 bits";
    EXPECT_EQ(runner.Config.Map.Guid, mapGuid);
    const auto& frame = dynamic_cast<const Lockstep::Frame&>(*runner.GetRunner()->Verified());
    for (int32_t slot = 0; slot < 2; ++slot) {
        const Lockstep::RuntimePlayerData* data = frame.GetPlayerData(slot);
        ASSERT_NE(data, nullptr) << "slot " << slot;
        EXPECT_EQ(data->Player.heroType, roster[static_cast<size_t>(slot)].heroType);
    }
    EXPECT_TRUE(runner.AssetsLoaded());
    EXPECT_EQ(loaded, (std::vector<std::pair<Lockstep::HeroType, bool>>{{roster[0].heroType, true},
                                                                        {roster[1].heroType, false}}));
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(log.errors, 0);
}

TEST_F(LocalDebugRunnerTest, PastTheEarlyTutorialMatchmakingsMatchIsPlayed) {
    setup.match = match.get();
    LockstepRunnerLocalDebug& runner = Place(2, /*earlyTutorial=*/false);
    Play(0.5);
    ASSERT_NE(runner.GetRunner(), nullptr);
    EXPECT_EQ(runner.GetRunner()->LocalPlayers(), (std::vector<int32_t>{0}));
    // The runner's own list held two players, so a size of one shows that matchmaking's list has
    // replaced it.
    ASSERT_EQ(runner.Players.size(), 1u);
    EXPECT_EQ(runner.Players[0].heroType, roster[2].heroType);
}

TEST_F(LocalDebugRunnerTest, AnEmptyListStillStartsOneSlotAndHandsNobodyOver) {
    setup.match = match.get();
    LockstepRunnerLocalDebug& runner = Place(0, /*earlyTutorial=*/true);
    Play(0.5);
    ASSERT_NE(runner.GetRunner(), nullptr);
    EXPECT_EQ(runner.GetRunner()->LocalPlayers(), (std::vector<int32_t>{0}));
    const auto& frame = dynamic_cast<const Lockstep::Frame&>(*runner.GetRunner()->Verified());
    // The slot exists in the match, but no player was handed over for it, so the frame has no data
    // there and no assets are loaded.
    EXPECT_EQ(frame.GetPlayerData(0), nullptr);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LocalDebugRunnerTest, NoStartBesideAnotherRunnerOrWithoutTheMap) {
    struct Case {
        const char* what;
        bool otherRunner;
        bool withMatch;
        const char* map;
    };
    for (auto [what, otherRunner, withMatch, map] : {Case{"a runner left from an earlier match", true, true, ""},
                                                     {"no map data in the scene", false, false, ""},
                                                     {"a map the content lacks", false, true, "nowhere"}}) {
        auto assembly = ReadMatchAssembly(bundles, Lockstep::InGameMode::TEAM_COLLECT_STAR);
        setup.match = withMatch ? assembly.get() : nullptr;
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const bool leftOver = otherRunner;
        setup.runnerExists = [leftOver] { return leftOver; };
        LockstepRunnerLocalDebug& runner = Place(1, /*earlyTutorial=*/true);
        // Set after Prepare but before the first frame, which is early enough because the map is
        // looked up only when the match starts.
        if (*map) runner.Config.Map.Guid = map;
        Play(0.2);
        EXPECT_EQ(runner.GetRunner(), nullptr) << what;
        EXPECT_FALSE(runner.AssetsLoaded()) << what;
        // The runner goes, and a few more frames run, before the assembly it points to is
        // destroyed at the end of this pass. The next case then starts without it in the scene.
        scene.Destroy(runner.Owner());
        Play(0.1);
    }
}

}  // namespace
}  // namespace Game
