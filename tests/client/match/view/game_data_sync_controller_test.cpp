/*
 * Checks the order and gating of a GameDataSyncController's per-frame passes through callbacks
 * that write their names into a list. A Recorder holds that list and the fake frame state, Make
 * wires both into a controller, and the tests call Update or LateUpdate and compare the list.
 * Update stays silent until StarGame and again after TurnOff, and the hero passes cover the count
 * given to OnLocalPlayerInstance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/match/view/game_data_sync_controller.h"

namespace Game {
namespace {

// The callbacks capture this, so a Recorder must outlive its controller and must not be moved; a
// field changed between updates takes effect in the next one.
struct Recorder {
    std::vector<std::string> log;
    MatchState state = MatchState::Playing;
    bool hasFrame = true;
    // Hero index whose sync throws; -1 matches no index, which is why heroSync compares in int.
    int throwAt = -1;
    std::size_t frameHeroes = 2;  // heroes in the simulated frame, which may differ from the views

    GameDataSyncController Make() {
        return GameDataSyncController({
            .controls = [this] { log.push_back("controls"); },
            .map = [this] { log.push_back("map"); },
            .starSpawner = [this] { log.push_back("stars"); },
            .matchState =
                [this](MatchState& s) {
                    s = state;
                    return hasFrame;
                },
            .heroStep = [this](std::size_t i) { log.push_back("step" + std::to_string(i)); },
            .heroSync =
                [this](std::size_t i) {
                    if (i >= frameHeroes) return false;
                    if (static_cast<int>(i) == throwAt) throw std::runtime_error("no such view");
                    log.push_back("sync" + std::to_string(i));
                    return true;
                },
            .heroLateStep = [this](std::size_t i) { log.push_back("late" + std::to_string(i)); },
            .log = [this](const std::string& m) { log.push_back("error: " + m); },
        });
    }
};

TEST(GameDataSync, StepsRunInOrderOnlyWhileTheMatchRuns) {
    Recorder r;
    GameDataSyncController sync = r.Make();
    sync.OnLocalPlayerInstance(2);
    sync.Update(0.016f);
    sync.LateUpdate();
    EXPECT_EQ(r.log, (std::vector<std::string>{"late0", "late1"}));  // before the start only the late step

    r.log.clear();
    sync.StarGame();
    sync.Update(0.016f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"controls", "map", "stars", "step0", "step1", "sync0", "sync1"}));

    struct Case {
        MatchState state;
        bool hasFrame;
        bool heroes;
    };
    // A full pass logs 3 shared steps, 2 hero steps and 2 syncs, so 7; a state that keeps the
    // heroes out, or a missing frame even while Playing, leaves the 3.
    for (Case c : {Case{MatchState::Start, true, false}, Case{MatchState::WaitToPlaying, true, true},
                   Case{MatchState::GameOver, true, false}, Case{MatchState::Playing, false, false}}) {
        r.log.clear();
        r.state = c.state;
        r.hasFrame = c.hasFrame;
        sync.Update(0.016f);
        EXPECT_EQ(r.log.size(), c.heroes ? 7u : 3u) << static_cast<int>(c.state);
    }

    r.log.clear();
    sync.TurnOff();
    sync.Update(0.016f);
    EXPECT_TRUE(r.log.empty());
}

TEST(GameDataSync, AFailingHeroEndsOnlyThatFramesPass) {
    Recorder r;
    GameDataSyncController sync = r.Make();
    sync.OnLocalPlayerInstance(3);
    sync.StarGame();
    // With the default of 2, heroSync would refuse index 2 and the final check for sync2 could not
    // pass.
    r.frameHeroes = 3;
    r.throwAt = 1;
    sync.Update(0.016f);
    EXPECT_EQ(r.log.back(), "error: no such view");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "sync2"), 0);
    r.throwAt = -1;
    r.log.clear();
    sync.Update(0.016f);
    EXPECT_EQ(r.log.back(), "sync2");
}

}  // namespace
}  // namespace Game
