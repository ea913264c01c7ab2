#include "client/match/flow/new_game_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/match_scene.h"
#include "platform/base/enum_names.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

using namespace GameControllerFlagsExtension;

struct CountingEnd final : MatchEndSteps {
    int runs = 0;
    void OnMatchOver(NewGameController&) override { ++runs; }
};

// The controller's phases in a real offline match, stepped a frame at a time.
class MatchPhasesTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    // Runs `check` on a new offline match of each of `modes`, letting the match go after each.
    void InEachMode(std::initializer_list<Lockstep::InGameMode> modes,
                    const std::function<void(MatchScene&, Lockstep::InGameMode)>& check) {
        for (const Lockstep::InGameMode mode : modes) {
            SCOPED_TRACE(Base::EnumToString(mode));
            MatchChoice choice;
            choice.mode = mode;
            auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
            check(*match, mode);
            match.reset();
            Play(0.1);
        }
    }
};

TEST_F(MatchPhasesTest, PlayStartsOnceAfterTheLocalHeroIsFoundAndTheEndRunsOnce) {
    const auto check = [&](MatchScene& match, Lockstep::InGameMode) {
        NewGameController& controller = match.Controller();
        CountingEnd end;
        controller.endSteps = &end;
        int starts = 0, loadingDone = 0, overs = 0;
        bool startedBehindTheLoading = false;
        controller.OnStartGameplay.Connect(controller, [&] {
            ++starts;
            startedBehindTheLoading = startedBehindTheLoading || loadingDone == 0;
        });
        controller.OnLoadingDone.Connect(controller, [&] { ++loadingDone; });
        controller.OnGameOver.Connect(controller, [&] { ++overs; });
        ASSERT_TRUE(controller.gameLogic);
        Play(14.0);
        const GameControllerFlags flags = controller.gameCtrllerFlags;
        EXPECT_TRUE(IsFlagSet(flags, GameControllerFlags::FoundLocalPlayer));
        EXPECT_TRUE(IsFlagSet(flags, GameControllerFlags::TurnedOffLoading));
        EXPECT_TRUE(IsFlagSet(flags, GameControllerFlags::ShownAllStuff));
        EXPECT_EQ(starts, 1) << "the wait's change and the playing hook start play only once";
        EXPECT_EQ(loadingDone, 1);
        EXPECT_FALSE(startedBehindTheLoading) << "play starts once the loading is over, never behind it";
        EXPECT_EQ(controller.gameState, Lockstep::GameState::PLAYING) << "the logic followed the match's states";
        EXPECT_TRUE(match.Manager().HandOverFailure().empty());
        // An exit button and the simulation's own end both reach the end; it runs once.
        controller.OnGameOverState();
        controller.OnGameOverState();
        EXPECT_EQ(end.runs, 1);
        EXPECT_EQ(overs, 1);
        EXPECT_FALSE(controller.gameLogic->Listening()) << "later state changes no longer reach the logic";
    };
    InEachMode({Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}, check);
}

// The loading gives way only to a match that has started for everybody and that this device has caught up.
TEST(LoadingEndTest, TheLoadingEndsOnlyOnAConfirmedStartWithNoMoreThanATickBehind) {
    using Lockstep::GameState;
    struct Case {
        const char* what;
        LoadingEndFacts facts;
        bool ends;
    };
    const Case cases[] = {
        {"started and caught up", {GameState::START, GameState::START, 0}, true},
        {"a tick behind is still caught up", {GameState::PLAYING, GameState::PLAYING, 1}, true},
        {"the relay confirms nothing yet: only the prediction started",
         {GameState::START, GameState::LOADING, 0},
         false},
        {"confirmed ticks still to simulate", {GameState::START, GameState::START, 3}, false},
        {"still loading", {GameState::LOADING, GameState::LOADING, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NewGameController::LoadingMayEnd(c.facts), c.ends) << c.what;
}

// Play never starts behind the loading screen, whichever phase asks for it first; once the loading is over it
// starts, and the phases that asked meanwhile leave it to the next.
TEST_F(MatchPhasesTest, PlayWaitsForTheLoadingsEnd) {
    const auto check = [&](MatchScene& match, Lockstep::InGameMode) {
        NewGameController& controller = match.Controller();
        int starts = 0;
        controller.OnStartGameplay.Connect(controller, [&] { ++starts; });
        EXPECT_FALSE(controller.StartPlayGame()) << "the loading stands";
        // The hero is there and the match reaches its wait while this device still loads.
        controller.gameCtrllerFlags = SetFlag(GameControllerFlags::None, GameControllerFlags::FoundLocalPlayer);
        controller.gameLogic->OnGameStateChange(Lockstep::GameState::WAIT_TO_PLAYING);
        EXPECT_EQ(starts, 0) << "the wait's change came behind the loading";
        EXPECT_FALSE(IsFlagSet(controller.gameCtrllerFlags, GameControllerFlags::ShownAllStuff));
        controller.gameCtrllerFlags = GameControllerFlags::None;
        Play(14.0);
        EXPECT_TRUE(IsFlagSet(controller.gameCtrllerFlags, GameControllerFlags::TurnedOffLoading));
        EXPECT_EQ(starts, 1) << "the playing hook started it once the loading was over";
    };
    InEachMode({Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}, check);
}

// Down in solo survival is out of the match: told once, and only there, where no respawn follows.
TEST_F(MatchPhasesTest, ALocalPlayerDownInSoloSurvivalIsToldOutOnce) {
    const auto check = [&](MatchScene& match, Lockstep::InGameMode mode) {
        NewGameController& controller = match.Controller();
        int outs = 0;
        controller.OnLocalKnockedOut.Connect(controller, [&] { ++outs; });
        Play(14.0);
        ASSERT_TRUE(controller.localPlayer);
        EXPECT_EQ(outs, 0) << "alive";
        const Lockstep::EntityRef ref = controller.localPlayer->entityRef;
        controller.CurrentFrame()->GetHero({ref._index, ref._version})->HeroStats.IsDie = true;
        Play(0.5);
        EXPECT_EQ(outs, mode == Lockstep::InGameMode::SOLO_SURVIVAL ? 1 : 0);
    };
    InEachMode({Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::TEAM_COLLECT_STAR}, check);
}

// A link that carries nothing: the runner of a device that watches a match without a player of its own.
class SilentLink final : public Lockstep::Transport {
public:
    void SendInput(int32_t, int, const Lockstep::PlayerInput&) override {}
    void ReceiveConfirmed(std::vector<Lockstep::TickInput>&) override {}
};

TEST_F(MatchPhasesTest, AMatchWithNoPlaceForThisDeviceHandsNothingOverAndSaysSoOnce) {
    auto match = std::make_unique<MatchScene>(scene, display, bundles, MatchChoice{}, log);
    LockstepGameManager& manager = match->Manager();
    int failures = 0;
    manager.onHandOverFailed = [&] { ++failures; };
    SilentLink link;
    Lockstep::RunnerSettings settings;
    settings.Mode = Lockstep::RunnerMode::Multiplayer;
    settings.PlayerCount = 1;
    settings.RuntimeConfig = Lockstep::RuntimeConfig::ToByteArray(manager.Match()->Config());
    settings.CreateFrame = manager.Match()->Factory();
    settings.Link = &link;
    settings.Assets = &manager.Match()->Assets();
    Lockstep::Runner watcher(std::move(settings));
    ASSERT_TRUE(watcher.LocalPlayers().empty());
    manager.OnGameStart(watcher);
    manager.OnGameStartFromSnapshot(watcher, 40);
    EXPECT_EQ(failures, 1);
    EXPECT_NE(manager.HandOverFailure().find("DIALOG_819"), std::string::npos) << manager.HandOverFailure();
    match.reset();
    Play(0.1);
}

TEST(GameControllerFlags, AFlagIsSetOnlyWhenAllItsBitsAre) {
    GameControllerFlags flags = SetFlag(GameControllerFlags::None, GameControllerFlags::FoundLocalPlayer);
    EXPECT_TRUE(IsFlagSet(flags, GameControllerFlags::FoundLocalPlayer));
    EXPECT_FALSE(IsFlagSet(flags, GameControllerFlags::ShownAllStuff));
    const auto both = static_cast<GameControllerFlags>(1 | 4);
    EXPECT_FALSE(IsFlagSet(flags, both));
    EXPECT_TRUE(IsFlagSet(SetFlag(flags, GameControllerFlags::ShownAllStuff), both));
}

}  // namespace
}  // namespace Game
