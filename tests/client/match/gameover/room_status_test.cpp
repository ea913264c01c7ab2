#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "client/data/save/user_status.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/match_scene.h"
#include "platform/engine/scene/object.h"
#include "tests/client/match/match_world.h"

namespace fs = std::filesystem;

namespace Game {
namespace {

// The rejoin room of the status file across a real offline match: kept from the match's start, forgotten at
// its end, and still there when the match is left before it ends.
class RoomStatusTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-room-status-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        status.emplace(folder);
        status->Start();
        offline.emplace(folder, OfflineStart{"device", "Player", {}});
        offline->Start();
        user.LoadOfflinePlayer(*offline);
        battleEnd.emplace(user, *offline, nullptr);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<MatchScene> Start() {
        MatchChoice choice;
        choice.saveRoomStatus = [this](const std::string& room, int32_t time, bool justJoined, int32_t region) {
            status->SaveRoomStatus(room, time, justJoined, -1, region);
        };
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        GameOverManager& over = match->Root().Add<GameOverManager>();
        GameOverManager::Setup setup;
        setup.controller = &match->Controller();
        setup.manager = &match->Manager();
        setup.battleEnd = &*battleEnd;
        setup.loadScreen = [this](const std::string&) -> Engine::Object& { return scene.Create("screen"); };
        setup.clearRoomStatus = [this] { status->SaveRoomStatus({}, 0, false, -1); };
        over.Prepare(std::move(setup));
        return match;
    }
    // The room the file holds, read again as a later start of the game reads it.
    std::string StoredRoom() const {
        UserStatusDataManager again(folder);
        again.Start();
        return again.DataModel().roomStatus ? again.DataModel().roomStatus->roomName : std::string();
    }

    fs::path folder;
    std::optional<UserStatusDataManager> status;
    std::optional<UserDataFakeManager> offline;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}})};
    std::optional<LocalBattleEnd> battleEnd;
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
