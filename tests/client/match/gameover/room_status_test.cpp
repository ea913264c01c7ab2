#include <gtest/gtest.h>

#include "client/data/save/user_status.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "tests/client/match/gameover/game_over_world.h"

namespace Game {
namespace {

// The rejoin room of the status file across a real offline match: kept from the match's start, forgotten at
// its end, and still there when the match is left before it ends.
class RoomStatusTest : public GameTest::GameOverWorld {
protected:
    RoomStatusTest() : GameOverWorld("room-status") {}

    void SetUp() override {
        GameOverWorld::SetUp();
        status.emplace(folder);
        status->Start();
    }

    std::unique_ptr<MatchScene> Start() {
        MatchChoice choice;
        choice.records.saveRoomStatus = [this](const std::string& room, int32_t time, bool justJoined, int32_t region) {
            status->SaveRoomStatus(room, time, justJoined, -1, region);
        };
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        GameOverManager::Setup setup;
        setup.record.clearRoomStatus = [this] { status->SaveRoomStatus({}, 0, false, -1); };
        PrepareOver(*match, std::move(setup));
        return match;
    }
    // The room the file holds, read again as a later start of the game reads it.
    std::string StoredRoom() const {
        UserStatusDataManager again(folder);
        again.Start();
        return again.DataModel().roomStatus ? again.DataModel().roomStatus->roomName : std::string();
    }

    std::optional<UserStatusDataManager> status;
};

TEST_F(RoomStatusTest, AFinishedMatchLeavesNoRoomToRejoinAndAnInterruptedOneDoes) {
    {
        auto match = Start();
        Play(14.0);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
        EXPECT_FALSE(StoredRoom().empty()) << "the running match's room is kept";
        match->Controller().OnGameOverState();
        EXPECT_EQ(StoredRoom(), "") << "the match is over";
        UserStatusDataManager again(folder);
        again.Start();
        EXPECT_EQ(again.CheckCanReconnect(), 0) << "a later start finds nothing to go back into";
    }
    Play(0.1);
    {
        auto match = Start();
        Play(14.0);
        ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    }  // the player leaves in the middle of it
    Play(0.1);
    ASSERT_FALSE(StoredRoom().empty());
    UserStatusDataManager again(folder);
    again.Start();
    EXPECT_EQ(again.CheckCanReconnect(), 1) << "the left match is one to go back into";
}

}  // namespace
}  // namespace Game
