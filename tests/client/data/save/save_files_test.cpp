/*
 * Tests the client's save files against a real folder: first start, restart, damage, recovery and
 * the rules each stored record adds on top. A restart is played by building a second manager on
 * the same folder and calling Start, which loads the file the first one left. Tests damage or
 * replace files between the two and then look at the record, at the files set aside and at the
 * notice for the player. Time comes from a clock the fixture owns, so rejoin windows and day
 * changes are reached by changing a number. The replay manager differs: it is used straight after
 * construction, with no Start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

#include "client/data/player/account/main_player.h"
#include "client/data/save/hero_choices.h"
#include "client/data/save/local_shop.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/replay_history.h"
#include "client/data/save/save_recovery.h"
#include "client/data/save/user_status.h"
#include "platform/base/file_io.h"
#include "platform/base/log_listener.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Gives each test an empty folder of its own and a clock it can move. The folder name holds the
// process id and the test name, and it is cleared at the start as well, in case an earlier run
// ended before TearDown.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-save-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(folder / name) << bytes; }
    std::vector<fs::path> SetAside(const std::string& name) {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(folder)) {
            // The name must be followed directly by ".bad-", so a search for userStatus.dat does
            // not count userStatus.dat.good.bad- files. Tests rely on that to count damaged files
            // and damaged good copies apart.
            if (entry.path().filename().string().starts_with(name + ".bad-")) found.push_back(entry.path());
        }
        return found;
    }
    fs::path folder;
    int32_t now = 1'800'000'000;
    // Reads the member on each call, so changing now also moves the time for managers built
    // earlier. It captures this, so it must not outlive the fixture.
    std::function<int32_t()> clock = [this] { return now; };
};

TEST_F(SaveFolder, FirstStartWritesDefaultsAndARestartReadsThemBack) {
    UserStatusDataManager status(folder, clock);
    status.Start();
    EXPECT_TRUE(status.isHaveData);
    EXPECT_TRUE(status.IsGetDataDone());
    ASSERT_TRUE(fs::exists(folder / "userStatus.dat"));
    status.TurnMusic(false);
    status.SaveLastChoseGameMode(GameMode::KING, InGameMode::KING);
    // -1 stands for a scale that was not chosen, which callers have to tell apart from a real one
    // such as 0.75.
    EXPECT_EQ(status.GetScreenScale(), -1.0f) << "no scale chosen yet";
    status.SetScreenSize(0.75f);

    // Made after the first manager is done, so the success line it finds can only come from the
    // second load.
    Base::LogCapture lines;
    UserStatusDataManager again(folder, clock);
    again.Start();
    EXPECT_TRUE(lines.Contains("Load data success"));
    EXPECT_FALSE(again.DataModel().isMusic);
    EXPECT_EQ(again.DataModel().lastChoseGameMode->gameMode, GameMode::KING);
    EXPECT_EQ(again.GetScreenScale(), 0.75f);
    EXPECT_TRUE(SetAside("userStatus.dat").empty());
}

TEST_F(SaveFolder, AWriteKilledHalfwayLeavesTheLastSave) {
    UserStatusDataManager status(folder, clock);
    status.Start();
    // A save writes a new file and renames it over the old one, never into the old one: a second name of the old
    // file still reads the whole old record after the save.
    const std::string before = *Base::ReadFile(folder / "userStatus.dat");
    // Both names point to the same file data. Writing in place would change what before.dat reads,
    // while a rename only moves the name userStatus.dat to new data.
    fs::create_hard_link(folder / "userStatus.dat", folder / "before.dat");
    status.TurnSound(false);
    EXPECT_EQ(*Base::ReadFile(folder / "before.dat"), before);
    EXPECT_NE(*Base::ReadFile(folder / "userStatus.dat"), before);
    // Removed so that the listing at the end holds nothing but what the load left there.
    fs::remove(folder / "before.dat");
    // What a kill during the next write leaves behind: a partial temporary file beside the real one.
    const std::string partial = R"({"record":"DTUserStatusModel","data":{"isSou)";
    // The number after .tmp is the writer's process id. 999999999 stands for a process that is
    // gone; the next line uses this test's own id, and that leftover is cleared at the load too.
    Write("userStatus.dat.tmp999999999-0", partial);
    Write("userStatus.dat.tmp" + std::to_string(::getpid()) + "-7", partial);
    // A write of a process still running, and another file's, are left alone.
    const std::string running = "userStatus.dat.tmp" + std::to_string(::getppid()) + "-0";
    Write(running, partial);
    Write("heroChoices.dat.tmp999999999-0", partial);
    UserStatusDataManager again(folder, clock);
    again.Start();
    EXPECT_FALSE(again.DataModel().isSound);
    EXPECT_TRUE(SetAside("userStatus.dat").empty());
    std::set<std::string> left;
    for (auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
    // What stays is the save, its good copy, the running process's temporary file and the one that
    // belongs to heroChoices.dat. The manager clears leftovers of its own file only.
    EXPECT_EQ(left, (std::set<std::string>{"userStatus.dat", "userStatus.dat.good", running,
                                           "heroChoices.dat.tmp999999999-0"}))
        << "the unfinished writes of gone processes are cleared at the load";
}

// A file a newer game wrote reads for what this game knows of it, and is kept whole beside it, so that the values
// this game cannot carry are still there for the newer one.
TEST_F(SaveFolder, AFileOfANewerGameIsReadAndKeptWhole) {
    // Three things matter here: a format number above this game's, a value this game knows, and a
    // key it doesn't know.
    const std::string newer =
        R"({"record": "DTUserStatusModel", "format": 7, "data": {"isMusic": false, "comingFeature": {"x": 1}}})";
    Write("userStatus.dat", newer);
    UserStatusDataManager status(folder, clock);
    status.Start();
    EXPECT_FALSE(status.DataModel().isMusic) << "what this game knows of the file is read";
    ASSERT_FALSE(status.KeptNewerPath().empty());
    EXPECT_EQ(*Base::ReadFile(status.KeptNewerPath()), newer);
    // Causes a save in this game's format. If the kept copy were the live file, this would drop
    // comingFeature from it.
    status.TurnMusic(true);
    EXPECT_EQ(*Base::ReadFile(status.KeptNewerPath()), newer) << "this game's saves leave the kept file alone";
    EXPECT_TRUE(SetAside("userStatus.dat").empty()) << "nothing was damaged";

    // The second start finds a file of the current format, so no path is reported, although the
    // copy kept earlier may still lie in the folder.
    UserStatusDataManager again(folder, clock);
    again.Start();
    EXPECT_TRUE(again.KeptNewerPath().empty()) << "its own saves are of this game's format";
    EXPECT_TRUE(again.DataModel().isMusic);
}

TEST_F(SaveFolder, DamagedOrForeignFileIsSetAsideNotOverwritten) {
    UserInGameHeroInfoManager choices(folder);
    choices.Start();
    choices.SetSelectingSkinByHero(3, 302);
    choices.Save();
    // A well-formed save of another manager. Copied under the name userStatus.dat it parses, but
    // its record name is the wrong one, so it has to be refused as damaged text is.
    std::string foreign = *Base::ReadFile(folder / "heroInGameInfo.dat");

    for (const std::string& bytes :
         {std::string("{\"record\":\"DTUserStatus"), std::string("\x01\x02garbage"), foreign}) {
        // Wipes the folder for each sample. A good copy or a set-aside file from the round before
        // would change the result, as the load would restore and the count would not be 1.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("userStatus.dat", bytes);
        Base::LogCapture errors(Base::LogLevel::Error);
        UserStatusDataManager status(folder, clock);
        status.Start();
        EXPECT_TRUE(errors.Contains("Load date error - ")) << bytes;
        EXPECT_TRUE(status.isHaveData);
        // ONLINE is the default, which shows that nothing was taken from the refused bytes.
        EXPECT_EQ(status.DataModel().playingStatus, PlayerStatus::ONLINE) << bytes;
        auto aside = SetAside("userStatus.dat");
        ASSERT_EQ(aside.size(), 1u) << bytes;
        EXPECT_EQ(*Base::ReadFile(aside[0]), bytes);
        EXPECT_EQ(status.SetAsidePath(), aside[0]);
    }
}

TEST_F(SaveFolder, ADamagedFileStartsFromItsLastGoodCopyAndWithoutOneFromTheDefaults) {
    {
        // The scope ends the first manager before its file is damaged. Its two changes, music off
        // and the KING mode, are what the good copy must bring back.
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.TurnMusic(false);
        status.SaveLastChoseGameMode(GameMode::KING, InGameMode::KING);
    }
    ASSERT_TRUE(fs::exists(folder / "userStatus.dat.good"));
    // The first 25 characters only, so the JSON breaks off and can't be parsed.
    const std::string truncated = Base::ReadFile(folder / "userStatus.dat")->substr(0, 25);
    Write("userStatus.dat", truncated);

    UserStatusDataManager restored(folder, clock);
    restored.Start();
    EXPECT_TRUE(restored.RestoredFromGoodCopy());
    EXPECT_FALSE(restored.DataModel().isMusic) << "the progress of the good copy is there";
    EXPECT_EQ(restored.DataModel().lastChoseGameMode->gameMode, GameMode::KING);
    auto aside = SetAside("userStatus.dat");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Base::ReadFile(aside[0]), truncated) << "the damaged file is kept as it was";
    const SaveFileBase* restoredFiles[] = {&restored};
    // NoticeOf returns an optional, and it is empty when there is nothing to tell; the ASSERT
    // guards the access on the next line.
    ASSERT_TRUE(NoticeOf(restoredFiles));
    EXPECT_EQ(NoticeOf(restoredFiles)->dialog, EDialogType::DIALOG_834) << "told it goes on from the good copy";

    // Both damaged: the defaults, and both files kept, the good copy too, which the defaults' save replaces.
    Write("userStatus.dat", truncated);
    // Starts like a record but is cut off, so the fallback fails as well and only the defaults are
    // left.
    Write("userStatus.dat.good", "{\"record\": 12");
    UserStatusDataManager fresh(folder, clock);
    fresh.Start();
    EXPECT_FALSE(fresh.RestoredFromGoodCopy());
    EXPECT_TRUE(fresh.DataModel().isMusic);
    // One file from the first recovery and one from this load. Both hold the same bytes, so each
    // must have got a name of its own.
    EXPECT_EQ(SetAside("userStatus.dat").size(), 2u);
    const auto goodAside = SetAside("userStatus.dat.good");
    ASSERT_EQ(goodAside.size(), 1u);
    EXPECT_EQ(*Base::ReadFile(goodAside[0]), "{\"record\": 12") << "the damaged good copy is kept as it was";
    const SaveFileBase* freshFiles[] = {&fresh};
    ASSERT_TRUE(NoticeOf(freshFiles));
    EXPECT_EQ(NoticeOf(freshFiles)->dialog, EDialogType::DIALOG_836) << "told it starts afresh";

    // The start before this one saved the defaults, so the file is whole again and the notice is
    // not repeated.
    UserStatusDataManager quiet(folder, clock);
    quiet.Start();
    const SaveFileBase* quietFiles[] = {&quiet};
    EXPECT_FALSE(NoticeOf(quietFiles)) << "a load that went well tells nothing";
}

// The player is told once, of the worst case, with every damaged file named.
TEST_F(SaveFolder, TheRecoveryNoticeNamesTheDamagedFilesWithTheWorstCase) {
    {
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.TurnMusic(false);
        UserInGameHeroInfoManager heroes(folder);
        heroes.Start();
    }
    UserStatusDataManager quietStatus(folder, clock);
    quietStatus.Start();
    // A null entry is allowed in the list and is passed over.
    const SaveFileBase* quiet[] = {&quietStatus, nullptr};
    EXPECT_FALSE(NoticeOf(quiet)) << "nothing damaged, nothing told";

    Write("userStatus.dat", "{\"record\": ");
    UserStatusDataManager restored(folder, clock);
    restored.Start();
    const SaveFileBase* one[] = {&restored};
    ASSERT_TRUE(NoticeOf(one));
    EXPECT_EQ(NoticeOf(one)->dialog, EDialogType::DIALOG_834);
    EXPECT_EQ(NoticeOf(one)->files, "userStatus.dat");

    Write("heroInGameInfo.dat", "garbage");
    // Without a damaged good copy beside it the heroes file would be restored, and the worst case,
    // a fresh start, would not come up.
    Write("heroInGameInfo.dat.good", "garbage too");
    UserInGameHeroInfoManager fresh(folder);
    fresh.Start();
    const SaveFileBase* both[] = {&restored, &fresh};
    ASSERT_TRUE(NoticeOf(both));
    EXPECT_EQ(NoticeOf(both)->dialog, EDialogType::DIALOG_836) << "a file started afresh is the worst";
    // File names follow the order of the list, joined by a comma and a space, while the dialog
    // follows the worst file, here the second one.
    EXPECT_EQ(NoticeOf(both)->files, "userStatus.dat, heroInGameInfo.dat");
}

TEST_F(SaveFolder, AValueOfTheWrongTypeCostsOnlyThatValue) {
    {
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.TurnMusic(false);
        status.SaveLastChoseGameMode(GameMode::KING, InGameMode::KING);
    }
    std::string bytes = *Base::ReadFile(folder / "userStatus.dat");
    // Turns the flag into text. The JSON stays valid, so this is a wrong type in one field and not
    // a damaged file.
    bytes = std::regex_replace(bytes, std::regex(R"re("isSound": *(true|false))re"), R"("isSound": "loud")");
    // The [^}]* part keeps the match inside the lastChoseGameMode object, and $1 puts back all
    // that stood before the number. The number itself becomes the list [5], a wrong type one level
    // down.
    bytes =
        std::regex_replace(bytes, std::regex(R"re(("lastChoseGameMode": *\{[^}]*"inGameMode": *)[0-9]+)re"), "$1[5]");
    // A pattern that no longer fits the written text would change nothing, and the test would then
    // pass or fail for the wrong reason. These two lines stop it first.
    ASSERT_NE(bytes.find("loud"), std::string::npos);
    ASSERT_NE(bytes.find("[5]"), std::string::npos);
    Write("userStatus.dat", bytes);

    UserStatusDataManager status(folder, clock);
    status.Start();
    EXPECT_FALSE(status.RestoredFromGoodCopy());
    EXPECT_FALSE(status.DataModel().isMusic) << "the other values stay";
    ASSERT_TRUE(status.DataModel().lastChoseGameMode);
    EXPECT_EQ(status.DataModel().lastChoseGameMode->gameMode, GameMode::KING) << "and those beside a bad one";
    EXPECT_TRUE(status.DataModel().isSound) << "the bad value keeps the default";
    ASSERT_EQ(status.DroppedFields().size(), 2u);
    std::set<std::string> paths;
    // Each entry starts with the field's path, up to the first colon. Nested fields are joined by
    // a dot, as in lastChoseGameMode.inGameMode.
    for (const std::string& dropped : status.DroppedFields()) paths.insert(dropped.substr(0, dropped.find(':')));
    EXPECT_EQ(paths, (std::set<std::string>{"isSound", "lastChoseGameMode.inGameMode"}));
    // The record was loaded, yet the original is set aside all the same, since the save that
    // follows no longer holds the bad values.
    auto aside = SetAside("userStatus.dat");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Base::ReadFile(aside[0]), bytes) << "the file as it was is kept";

    UserStatusDataManager again(folder, clock);
    again.Start();
    EXPECT_TRUE(again.DroppedFields().empty()) << "the repaired record was saved";
    EXPECT_FALSE(again.DataModel().isMusic);
}

TEST_F(SaveFolder, ShorterRecordReplacesALongerOneExactly) {
    UserInGameHeroInfoManager choices(folder);
    choices.Start();
    for (int hero = 0; hero < 5; ++hero) choices.SetSelectingSkinByHero(hero, hero * 100 + 1);
    choices.Save();
    // Drops the five heroes from memory, so the next save writes one entry over a file that held
    // five. Bytes left from the longer text would break the next load.
    choices.ResetData();
    choices.SetSelectingSkinByHero(7, 701);
    choices.Save();

    UserInGameHeroInfoManager again(folder);
    again.Start();
    ASSERT_EQ(again.DataModel().listAllHeroesInGameInfo.size(), 1u);
    EXPECT_EQ(again.GetSelectingSkinByHero(7), 701);
    // Hero 2 had 201 stored before the reset. Getting 200, its number times 100, shows the default
    // for an unknown hero and not a leftover.
    EXPECT_EQ(again.GetSelectingSkinByHero(2), 200);
}

TEST_F(SaveFolder, UnwritableFolderLeavesTheRecordUsable) {
    // A plain file takes the place of a parent folder, so creating the folder below it must fail,
    // whatever rights the test runs with.
    fs::path file = folder / "sub";
    std::ofstream(file) << "a file where the folder should be";
    GameModeDataManager modes(file / "deeper");
    modes.Start();
    // Loading counts as done even though no data was had, so code that waits for it does not wait
    // forever; lookups then answer 0.
    EXPECT_TRUE(modes.IsGetDataDone());
    EXPECT_FALSE(modes.isHaveData);
    EXPECT_EQ(modes.KingTrophies(1), 0);
}

// Walks the edges of the time after a match start in which a player may rejoin. CheckCanReconnect
// gives 1 to rejoin, -1 when it is too late to rejoin but the match still counts, -2 for a banned
// player, and 0 for no match.
TEST_F(SaveFolder, RejoinWindow) {
    struct Case {
        int32_t startedAgo;
        bool banned;
        std::string room;
        int32_t expected;
    };
    // At 229 seconds a rejoin is open, at 235 and 242 it is not, and at 243 the match is
    // forgotten. A ban gives -2 only up to that same limit: 242 is still -2 and 243 is 0. An empty
    // room name gives 0 even after 100 seconds.
    for (const auto& c :
         {Case{229, false, "r1", 1}, Case{235, false, "r1", -1}, Case{242, false, "r1", -1}, Case{243, false, "r1", 0},
          Case{242, true, "r1", -2}, Case{243, true, "r1", 0}, Case{100, false, "", 0}}) {
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.SaveRoomStatus("room", now - c.startedAgo, false, -1, 2);
        // Set on the record directly, after SaveRoomStatus, so the empty-name case keeps its
        // recent start time and differs in the name alone.
        status.DataModel().roomStatus->roomName = c.room;
        // Any value but 0 would do: a granted rejoin must clear it, and the check at the end of
        // the loop looks for that.
        status.DataModel().timeExit = 55;
        if (c.banned) status.BannedBattle();
        EXPECT_EQ(status.CheckCanReconnect(), c.expected) << c.startedAgo << " " << c.banned << " " << c.room;
        EXPECT_EQ(status.isWaitingReconnect, c.expected == 1);
        if (c.expected == 1) {
            EXPECT_EQ(status.DataModel().timeExit, 0);
        }
    }
}

TEST_F(SaveFolder, AFailedRejoinForgetsTheStoredMatchOnlyWhileARejoinIsWaitedFor) {
    UserStatusDataManager status(folder, clock);
    status.Start();
    status.SaveRoomStatus("room", now - 10, false, -1, 2);
    EXPECT_FALSE(status.ReconnectError()) << "no rejoin waited for: nothing changes";
    EXPECT_EQ(status.DataModel().roomStatus->roomName, "room");
    // The order matters: this call turns on isWaitingReconnect, and ReconnectError did nothing
    // above because it was still off.
    ASSERT_EQ(status.CheckCanReconnect(), 1);
    status.UpdateRegionReconnect();
    // The 2 is the region given as the last argument of SaveRoomStatus; after the failed rejoin it
    // goes back to -1, for none.
    EXPECT_EQ(status.regionReconnect, 2);
    EXPECT_TRUE(status.ReconnectError());
    EXPECT_FALSE(status.isWaitingReconnect);
    EXPECT_EQ(status.regionReconnect, -1);
    EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::NONE);
    // Reading the file again shows that the room was cleared on disk too; otherwise a restart
    // would offer the lost match once more.
    UserStatusDataManager reread(folder, clock);
    reread.Start();
    EXPECT_EQ(reread.CheckCanReconnect(), 0) << "the file forgot the room too";
}

TEST_F(SaveFolder, SoloSurvivalDeathEndsTheRejoin) {
    UserStatusDataManager status(folder, clock);
    status.Start();
    // The stored party says which mode is played, so it is saved first; without it
    // SetWasKilledInSoloMode would have no solo mode to refer to.
    status.SavePartyStatus(GameMode::SURVIVAL, InGameMode::SOLO_SURVIVAL, "p", "none", SpecialEventType::none);
    // Started 10 seconds ago, well inside the window, so only the death can be the reason for the
    // 0 below.
    status.SaveRoomStatus("room", now - 10, false, -1, 2);
    status.SetWasKilledInSoloMode();
    EXPECT_EQ(status.CheckCanReconnect(), 0);
    // An empty room name ends the match: the status returns to NONE and the death mark is cleared,
    // so it can't block a rejoin to the next match.
    status.SaveRoomStatus("", 0, false, -1);
    EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::NONE);
    EXPECT_FALSE(status.DataModel().roomStatus->wasKilledInSoloMode);
}

TEST_F(SaveFolder, APauseKeepsTheTimeAndALongAbsenceOutsideAMatchEndsTheSession) {
    struct Case {
        PlayerStatus status;
        int32_t away;
        bool servicePause, backend;
        PauseAction expected;
    };
    // With the backend connected, 20 seconds away ends a party session but only renews the link
    // for a player who is merely online. At 90 seconds that player is disconnected too, unless a
    // service caused the pause. Without the backend even 5 seconds bring up the dialog.
    for (const Case c : {Case{PlayerStatus::IN_PARTY, 20, false, true, PauseAction::FORCE_DISCONNECT},
                         Case{PlayerStatus::ONLINE, 20, false, true, PauseAction::RENEW_REALTIME},
                         Case{PlayerStatus::ONLINE, 90, false, true, PauseAction::FORCE_DISCONNECT},
                         Case{PlayerStatus::ONLINE, 90, true, true, PauseAction::RENEW_REALTIME},
                         Case{PlayerStatus::IN_PARTY, 5, false, false, PauseAction::SHOW_DISCONNECT_DIALOG}}) {
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.SaveStatus(c.status);
        PauseFacts facts{.loggedIn = true, .battleCount = 7, .isInGuild = true, .guildRole = 2};
        // Going to pause stores the time and the facts; an action can only follow on the return.
        EXPECT_EQ(status.OnApplicationPause(true, facts), PauseAction::NONE);
        // Set after the pause has begun and before the return, which is when it is looked at.
        status.isServicePause = c.servicePause;
        now += c.away;
        facts.backendConnected = c.backend;
        EXPECT_EQ(status.OnApplicationPause(false, facts), c.expected) << c.away;
        // The first return uses up the pause. A second one without a new pause must not act again.
        EXPECT_EQ(status.OnApplicationPause(false, facts), PauseAction::NONE) << "one return per pause";
        UserStatusDataManager reread(folder, clock);
        reread.Start();
        // The clock has moved on by c.away since the pause, so the stored time must be that of
        // leaving, not of coming back.
        EXPECT_EQ(reread.DataModel().timeExit, now - c.away);
        EXPECT_EQ(reread.DataModel().BattleCount, 7);
        EXPECT_TRUE(reread.DataModel().IsInGuild);
    }
    UserStatusDataManager status(folder, clock);
    status.Start();
    // loggedIn is left out and so is false; the 99 must not reach the record.
    EXPECT_EQ(status.OnApplicationPause(true, PauseFacts{.battleCount = 99}), PauseAction::NONE);
    EXPECT_NE(status.DataModel().BattleCount, 99) << "without a login the pause is not handled";
    status.OnApplicationQuit();
    UserStatusDataManager reread(folder, clock);
    reread.Start();
    EXPECT_EQ(reread.DataModel().timeExit, now) << "quitting keeps the time";
}

TEST_F(SaveFolder, ComingBackToAMatchRejoinsOrRestartsByTheRejoinWindow) {
    struct Case {
        int32_t startedAgo;
        bool justJoined, banned, linkReady;
        PauseAction expected;
    };
    // Inside the window a working link needs no action, and a missing one asks for a rejoin check.
    // At 235 seconds the rejoin is over and the game restarts. A ban wins over a working link. A
    // player who has just joined reconnects when the link is gone and otherwise plays on.
    for (const Case c :
         {Case{30, false, false, true, PauseAction::NONE}, Case{30, false, false, false, PauseAction::CHECK_REJOIN},
          Case{235, false, false, true, PauseAction::RESTART}, Case{30, false, true, true, PauseAction::BANNED},
          Case{30, true, false, false, PauseAction::RECONNECT}, Case{30, true, false, true, PauseAction::NONE}}) {
        UserStatusDataManager status(folder, clock);
        status.Start();
        status.SaveRoomStatus("room", now - c.startedAgo, c.justJoined, -1, 2);
        if (c.banned) status.BannedBattle();
        const PauseFacts facts{.loggedIn = true, .realtimeReady = c.linkReady};
        status.OnApplicationPause(true, facts);
        EXPECT_EQ(status.OnApplicationPause(false, facts), c.expected) << c.startedAgo << " " << c.justJoined;
        // The flag is on exactly when there is something to do, so a return with NONE must leave
        // it off.
        EXPECT_EQ(status.isCheckingDisconnect, c.expected != PauseAction::NONE);
    }
}

TEST_F(SaveFolder, DayReturnCountsOncePerDay) {
    UserStatusDataManager status(folder, clock);
    status.Start();
    // The first check counts as a new day but leaves dayReturn at 0, since nobody has returned
    // yet.
    EXPECT_TRUE(status.CheckDayReturn(0));
    EXPECT_EQ(status.DataModel().dayReturn, 0);
    EXPECT_FALSE(status.CheckDayReturn(0));
    // Three days pass, yet dayReturn grows by one: it counts days on which the player came back,
    // not days gone by.
    now += 86400 * 3;
    EXPECT_TRUE(status.CheckDayReturn(0));
    EXPECT_EQ(status.DataModel().dayReturn, 1);
    status.SaveDynamicLink("", "x");
    // The first argument was empty, so the value "x" given with it is not kept.
    EXPECT_EQ(status.DataModel().valueDynamicLink, "");
    // The local battle count is kept only while the game plays without an account.
    status.SetCountDataLocal(7, false);
    EXPECT_EQ(status.DataModel().countBattleDataLocal, 0);
    status.SetCountDataLocal(7, true);
    UserStatusDataManager again(folder, clock);
    again.Start();
    EXPECT_EQ(again.DataModel().countBattleDataLocal, 7);
}

TEST_F(SaveFolder, OlderStatusFileIsRepaired) {
    // The fields are present but null, which is not the same as missing: the defaults have to be
    // filled in after reading, or later code would go through empty pointers.
    Write("userStatus.dat", R"({"record":"DTUserStatusModel","data":{"isSound":false,"newHeros":null,
        "lastChoseGameMode":null,"newGameModes":null}})");
    UserStatusDataManager status(folder, clock);
    status.Start();
    EXPECT_FALSE(status.DataModel().isSound);
    ASSERT_TRUE(status.DataModel().newHeros && status.DataModel().lastChoseGameMode);
    // A null list of new modes becomes the default pair, in this order, while isSound keeps the
    // value from the file.
    EXPECT_EQ(*status.DataModel().newGameModes, (std::vector<GameMode>{GameMode::KING, GameMode::SURVIVAL}));
}

// The party's event kind is stored by number as it always was; the backend's name for it reads as well.
TEST_F(SaveFolder, ThePartysEventKindReadsByNumberOrNameAndIsWrittenAsANumber) {
    for (const char* stored : {"1", "\"hero_challenge\""}) {
        Write("userStatus.dat", std::string(R"({"record":"DTUserStatusModel","data":{"partyStatus":{"partyId":"p",)") +
                                    R"("eventId":"ev3","eventType":)" + stored + "}}}");
        UserStatusDataManager status(folder, clock);
        status.Start();
        ASSERT_TRUE(status.DataModel().partyStatus) << stored;
        EXPECT_EQ(status.DataModel().partyStatus->eventType, SpecialEventType::hero_challenge) << stored;
        // Accepting the name must not count as a dropped field, or the file would have been set
        // aside.
        EXPECT_TRUE(SetAside("userStatus.dat").empty()) << stored;
    }
    UserStatusDataManager status(folder, clock);
    status.Start();
    status.SavePartyStatus(GameMode::SPECIAL_EVENT, InGameMode::TEAM_COLLECT_STAR, "p", "ev3",
                           SpecialEventType::esport);
    // esport is written as 0. The \b after it makes sure the number ends there, and a quoted name
    // would not match at all.
    EXPECT_TRUE(
        std::regex_search(Base::ReadFile(folder / "userStatus.dat").Value(), std::regex(R"("eventType"\s*:\s*0\b)")));
}

TEST_F(SaveFolder, AnOlderOfflinePlayersMatchRecordKeepsItsLossesAndRunUnderTheNewNames) {
    // The sample uses the old keys lose and curWinStreak beside others that kept their names. The
    // values differ, so a mix-up shows: 3 must arrive in defeat and 2 in curWinSK, while winStreak
    // stays 4.
    Write("playerDataFake.dat", R"({"record":"UserDataFakeModel","data":{"isPassTutorial":true,"mainDataFake":
        {"id":"Player7","playerMatch":{"battle":9,"win":5,"lose":3,"draw":1,"winStreak":4,"curWinStreak":2,
        "mvp":1,"curWSMRank":2}}}})");
    {
        UserDataFakeManager offline(folder, OfflineStart{});
        offline.Start();
        const PlayerMatchInfo& match = *offline.DataModel().mainDataFake->playerMatch;
        EXPECT_EQ(match.battle, 9);
        EXPECT_EQ(match.win, 5);
        EXPECT_EQ(match.defeat, 3);
        EXPECT_EQ(match.curWinSK, 2);
        EXPECT_EQ(match.winStreak, 4);
        EXPECT_EQ(match.curWSMRank, 2);
        offline.Save();
    }
    // Saved again, the file holds only the new names.
    const std::string text = Base::ReadFile(folder / "playerDataFake.dat").Value();
    // The quotes are part of the search, so only the whole key is found. Without the opening one,
    // a longer key that ends the same way would match too.
    EXPECT_EQ(text.find("\"lose\""), std::string::npos);
    EXPECT_EQ(text.find("\"curWinStreak\""), std::string::npos);
    UserDataFakeManager again(folder, OfflineStart{});
    again.Start();
    EXPECT_EQ(again.DataModel().mainDataFake->playerMatch->defeat, 3);
    EXPECT_EQ(again.DataModel().mainDataFake->playerMatch->curWinSK, 2);
}

// Price table for the upgrade test: going from level 1 to 2 takes 10 cards and 20 coins. It lists
// only rare 0.
Rules::UpgradeItemConfig Costs() {
    return Rules::UpgradeItemConfig::FromJson(R"({"heroesUpgrade":[{"rare":0,"upgradeByLevel":[
        {"level":1,"cardNeed":0,"coinNeed":0,"xpGain":0},{"level":2,"cardNeed":10,"coinNeed":20,"xpGain":5}]}]})");
}

// A device with an identifier names its player by it; one without gets "Player" and a number of six to eight
// digits from the start's own draws, which outlive the scope that made the start.
TEST_F(SaveFolder, ANewOfflinePlayersIdentifierComesFromTheDeviceOrADrawnNumber) {
    EXPECT_EQ(OfflineStart::ForDevice("d41c", "Player").deviceId, "d41c");
    OfflineStart start = [] { return OfflineStart::ForDevice("", "Player"); }();
    // Many draws, because one would seldom show a number outside the range of 100000 up to, but
    // not including, 100000000.
    for (int i = 0; i < 200; ++i) {
        const int32_t n = start.randomNumber();
        ASSERT_GE(n, 100000);
        ASSERT_LT(n, 100000000);
    }
    UserDataFakeManager offline(folder, std::move(start));
    offline.Start();
    const std::string& id = offline.DataModel().mainDataFake->id;
    EXPECT_EQ(id.rfind("Player", 0), 0u) << id;
    // Six letters of "Player" and at least six digits make 12.
    EXPECT_GE(id.size(), 12u) << id;
    EXPECT_EQ(offline.DataModel().mainDataFake->playerName, "Player");
}

TEST_F(SaveFolder, NewOfflinePlayerAndTutorialSteps) {
    // No device identifier is given, so the number is used for the id; the fixed draw makes it
    // predictable.
    UserDataFakeManager offline(folder, OfflineStart{"", "Player", [] { return 123456; }});
    offline.Start();
    const auto& m = offline.DataModel();
    EXPECT_EQ(m.stepTutorial, 1);
    EXPECT_EQ(m.mainDataFake->id, "Player123456");
    EXPECT_EQ(m.mainDataFake->maxBattleKey, 240);
    ASSERT_EQ(m.newPlayerHeroes->size(), 1u);
    EXPECT_EQ((*m.newPlayerHeroes)[0].level, 1);
    ASSERT_EQ(m.newPlayerSkills->size(), 2u);
    EXPECT_EQ((*m.newPlayerSkills)[1].typeID, 2);
    EXPECT_TRUE(fs::exists(folder / "playerDataFake.dat"));

    // The tutorial battle's step reloads the game and the last step moves play onto the local data; every
    // step is reported, after it is stored.
    std::vector<std::string> events;
    // The hook reads the current step itself. If it ran before the step was stored, the text would
    // not say 5, the step after 4.
    offline.tutorialHooks = {
        .finishTutorialGame = [&] { events.push_back("reload at " + std::to_string(offline.TutorialCurrentStep())); },
        .finishTutorial = [&] { events.push_back("local data"); },
        .logDoneTutorial = [&](int32_t step) { events.push_back("step " + std::to_string(step)); }};
    offline.DoneTutorialStep(4);
    EXPECT_FALSE(offline.IsPassTutorial());
    offline.DoneTutorialStep(7);
    EXPECT_TRUE(offline.IsPassTutorial());
    offline.DoneTutorialStep(8);
    // Step 4 reloads before it is reported, step 7 passes the tutorial but calls no other hook,
    // and step 8 moves to local data before its report. The stored step is one past the last one
    // done, hence 9 after the restart.
    EXPECT_EQ(events, (std::vector<std::string>{"reload at 5", "step 4", "step 7", "local data", "step 8"}));
    UserDataFakeManager again(folder, OfflineStart{});
    again.Start();
    EXPECT_EQ(again.TutorialCurrentStep(), 9);
}

TEST_F(SaveFolder, OfflineUpgradeChecksCardsThenCoins) {
    // The draw function is left empty: with a device identifier at hand no number is drawn.
    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    auto& m = offline.DataModel();
    m.mainDataFake->coin = 25;
    (*m.newPlayerHeroes)[0].cards = 9;
    // 9 cards against 10 needed. The 25 coins would do, so only the cards can be the reason.
    EXPECT_EQ(offline.UpgradeHero(0, Rare::COMMON, Costs()), UpgradeResult::NOT_ENOUGH_CARDS);
    (*m.newPlayerHeroes)[0].cards = 12;
    m.mainDataFake->coin = 19;
    EXPECT_EQ(offline.UpgradeHero(0, Rare::COMMON, Costs()), UpgradeResult::NOT_ENOUGH_COIN);
    // A refusal for lack of coins must not have taken the cards already.
    EXPECT_EQ((*m.newPlayerHeroes)[0].cards, 12);
    m.mainDataFake->coin = 25;
    EXPECT_EQ(offline.UpgradeHero(0, Rare::COMMON, Costs()), UpgradeResult::DONE);
    // 25 coins less 20 leave 5, and 12 cards less 10 leave 2; both are taken in the one successful
    // upgrade.
    EXPECT_EQ(m.mainDataFake->coin, 5);
    EXPECT_EQ((*m.newPlayerHeroes)[0].cards, 2);
    // The player does not own a skill 99, which is answered with UNKNOWN and not taken for missing
    // cards.
    EXPECT_EQ(offline.UpgradeSkill(99, Rare::COMMON, Costs()), UpgradeResult::UNKNOWN);
}

TEST_F(SaveFolder, AHeroOrSkillAddedOfflineIsOwnedUnlockedAndKeptOverARestart) {
    {
        UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
        offline.Start();
        // Hero 7 with 3 cards at level 1; the skill below gets level 0. There is no Save call
        // before the scope ends, so both methods have to store the change themselves.
        offline.UpdateWhenAddAndUnlockHero(7, 3, 1);
        offline.UpdateWhenAddAndUnlockSkill(9, 0, 0);
    }
    UserDataFakeManager again(folder, OfflineStart{});
    again.Start();
    const auto& heroes = *again.DataModel().newPlayerHeroes;
    // The hero every new player starts with, plus the added one at the end; the skills likewise go
    // from two to three.
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[1].typeID, 7);
    EXPECT_EQ(heroes[1].cards, 3);
    EXPECT_EQ(heroes[1].state, 1) << "a level above 0 unlocks it";
    const auto& skills = *again.DataModel().newPlayerSkills;
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills[2].typeID, 9);
    EXPECT_NE(skills[2].state, 1) << "level 0 leaves it locked";
}

// The main player's values reach the file at once; what the player chose to play with stays the file's own.
TEST_F(SaveFolder, UpdateFromMainStoresTheMainPlayersValues) {
    {
        UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
        offline.Start();
        // Sets the hero in use to 3 and the skin to 301. The MainPlayer below leaves its own
        // choices at their defaults, so copying them over would be noticed.
        offline.DataModel().ChangeInfoPlayer(3, 4, 5, 301);
        offline.Save();
        MainPlayer p;
        p.coin = 75;
        p.level = 3;
        p.star = 6;
        p.totalTrophie = 340;
        // The two records spell this field differently: pigGKey here is stored as pigKey.
        p.pigGKey = 2;
        p.playerMatch.battle = 9;
        // Called last and without Save, so the values found after the restart prove that it writes
        // the file itself.
        offline.UpdateFromMain(p);
    }
    UserDataFakeManager again(folder, OfflineStart{});
    again.Start();
    const MainDataFake& m = *again.DataModel().mainDataFake;
    EXPECT_EQ(m.coin, 75);
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.star, 6);
    EXPECT_EQ(m.totalTrophie, 340);
    EXPECT_EQ(m.pigKey, 2);
    EXPECT_EQ(m.playerMatch->battle, 9);
    EXPECT_EQ(m.playerName, "Player");
    EXPECT_EQ(m.heroUsing, 3);
    EXPECT_EQ(m.skinUsing, 301);
}

TEST_F(SaveFolder, HeroChoicesByModeGroup) {
    UserInGameHeroInfoManager choices(folder);
    choices.Start();
    // A hero without stored choices gets the pair 1 and 2, and the next line shows that asking
    // does not add an entry for it.
    EXPECT_EQ(choices.GetSkillsByHero(4, GameMode::RANKED), (SkillPair{1, 2}));
    EXPECT_TRUE(choices.DataModel().listAllHeroesInGameInfo.empty());
    choices.SetSkillsByHero(4, GameMode::CUSTOM_MODE, {5, 6});
    choices.SetSkillsByHero(4, GameMode::KING, {7, 8});
    EXPECT_EQ(choices.GetSkillsByHero(4, GameMode::CUSTOM_MODE), (SkillPair{5, 6}));
    // Written for KING and read for SURVIVAL: the two modes share one choice. CUSTOM_MODE keeps
    // its own pair, and SPECIAL_EVENT, never set, still gives the default.
    EXPECT_EQ(choices.GetSkillsByHero(4, GameMode::SURVIVAL), (SkillPair{7, 8}));
    EXPECT_EQ(choices.GetSkillsByHero(4, GameMode::SPECIAL_EVENT), (SkillPair{1, 2}));
}

TEST_F(SaveFolder, GameModeTablesNeedBoth) {
    Write("gameModeConfig.dat", R"({"record":"GameModeData","data":{"gameModeRewardConfigs":{"kingModeConfig":
        {"version":"3","rankConfigs":[{"battleEndRewards":{"trophie":8}}]}}}})");
    GameModeDataManager modes(folder);
    modes.Start();
    // The king table is there but the survival one is missing, so the data does not count as
    // complete. The king table can be used all the same.
    EXPECT_FALSE(modes.isHaveData);
    // Ranks count from 1, so rank 1 reads the first row with its 8 trophies; rank 2 is past the
    // end and gives 0.
    EXPECT_EQ(modes.KingTrophies(1), 8);
    EXPECT_EQ(modes.KingTrophies(2), 0);
    EXPECT_EQ(modes.SurvivalTrophies(1), 0);
}

TEST_F(SaveFolder, DailyDealPerDayAndPrices) {
    DTDailyDealModel deal;
    // Three kinds of price: "#10" costs 10 of the first balance passed to BuyDailyDeal, an empty
    // price is free, and "&x" has no readable amount.
    for (auto [key, price] : {std::pair{"3_105", "#10"}, {"0_0", ""}, {"1_0", "&x"}}) {
        DTDealItemModel item;
        item.key = key;
        item.price = price;
        deal.arrayItem.push_back(item);
    }
    int draws = 0;
    DataLocalConfig tables;
    tables.listDailyDeals = {deal};
    // Stands in for the random draw: it takes the lowest value, which picks the only deal, and
    // counts how often it is asked.
    LocalRewards rewards(tables, [&](int32_t lo, int32_t) {
        ++draws;
        return lo;
    });
    DataLocalManager shop(folder, rewards, clock);
    shop.Start();
    // 9 is one short of 10, and a refused purchase must leave the item unsold.
    EXPECT_EQ(shop.BuyDailyDeal(deal.arrayItem[0], 9, 0), -1);
    EXPECT_EQ(shop.GetDTShopModel().dailyDeal.arrayItem[0].isSoldOut, 0);
    EXPECT_EQ(shop.BuyDailyDeal(deal.arrayItem[0], 10, 0), 1);
    EXPECT_EQ(shop.BuyDailyDeal(deal.arrayItem[1], 0, 0), 1);
    // Large balances in both places rule out lack of funds, so the -1 comes from the price itself.
    EXPECT_EQ(shop.BuyDailyDeal(deal.arrayItem[2], 99, 99), -1);
    EXPECT_EQ(shop.GetDTShopModel().dailyDeal.arrayItem[0].isSoldOut, 1);
    // All purchases and reads of the day used one drawn deal. Drawing again on each read would
    // lose the sold-out marks.
    EXPECT_EQ(draws, 1);
    // A full day later the next read draws a new deal, and its items start unsold.
    now += 86400;
    EXPECT_EQ(shop.GetDTShopModel().dailyDeal.arrayItem[0].isSoldOut, 0);
    EXPECT_EQ(draws, 2);
}

TEST_F(SaveFolder, ReplayFilesOutsideTheFolderAreNeverDeleted) {
    fs::path outside = folder.parent_path() / ("fracas-outside-" + std::to_string(::getpid()) + ".bytes");
    std::ofstream(outside) << "keep";
    Write("replay_m1.bytes", "old");
    // The stored version 0.9 differs from the 1.0 given below, which makes the manager clear the
    // old replays. One id is plain, the other holds a path that leads to the parent folder.
    Write("userReplayHistory.dat", R"({"record":"DTUserReplayModel","data":{"VersionDatabase":"0.9",
        "historyReplayMatch":{"HistoryMatchs":[{"MatchID":"m1"},{"MatchID":"../fracas-outside-)" +
                                       std::to_string(::getpid()) + R"("}]}}})");
    // Has to exist before the manager, because the clearing and its log line happen in the
    // constructor.
    Base::LogCapture lines;
    UserReplaysDataManager replays(folder, "1.0");
    EXPECT_TRUE(lines.Contains("Old  Replay  files dosomething"));
    EXPECT_FALSE(fs::exists(folder / "replay_m1.bytes"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(replays.GetListMatchReplayInfo()->empty());
    // The new version is recorded, so the list is not cleared again at the next start.
    EXPECT_EQ(replays.DataModel().VersionDatabase, "1.0");
    fs::remove(outside);
}

TEST_F(SaveFolder, EveryMatchIdNamesItsOwnReplayFileInTheFolder) {
    UserReplaysDataManager replays(folder, "1.0");
    EXPECT_EQ(replays.ReplayPath("Room-17_2"), folder / "replay_Room-17_2.bytes") << "plain ids keep their names";
    std::set<fs::path> names;
    // Ids with separators, dots, spaces and bytes beyond ASCII. "a/b" and "a%2Fb" are both in the
    // list because an encoding that left the percent sign alone could give them one name.
    for (std::string id : {"../../x", "..", "a/b", "a\\b", "a%2Fb", "Room 1-1700000000", "\xc3\xa9t\xc3\xa9"}) {
        std::optional<fs::path> path = replays.ReplayPath(id);
        ASSERT_TRUE(path) << id;
        // The parent must be the folder itself, so no part of an id may act as a path separator.
        EXPECT_EQ(path->parent_path(), folder) << id;
        // insert reports false for a path already seen, which would mean that two matches
        // overwrite each other's replay.
        EXPECT_TRUE(names.insert(*path).second) << id << " shares a file";
    }
    EXPECT_FALSE(replays.ReplayPath(""));
    EXPECT_FALSE(replays.ReplayPath(std::string(100, '/'))) << "too long for a file name";

    // The oldest of 21 goes with its file, whatever its id held; nothing outside the folder is touched.
    fs::path outside = folder.parent_path() / "x.bytes";
    // The temporary folder is shared with other programs, so the file may exist already; the test
    // compares before and after instead of expecting it to be absent.
    const bool outsideExisted = fs::exists(outside);
    std::ofstream(*replays.ReplayPath("../../x")) << "r";
    replays.AddHistoryReplayMatch("../../x", 1, 1, {}, 0);
    // With the first id these 20 make 21 entries, one more than the list keeps.
    for (int i = 1; i < 21; ++i) replays.AddHistoryReplayMatch("m" + std::to_string(i), 1, 1, {}, 0);
    EXPECT_FALSE(fs::exists(*replays.ReplayPath("../../x")));
    EXPECT_EQ(replays.GetListMatchReplayInfo()->front().MatchID, "m1");
    EXPECT_EQ(fs::exists(outside), outsideExisted);
}

TEST_F(SaveFolder, TwentyFirstReplayDropsTheOldest) {
    UserReplaysDataManager replays(folder, "1.0");
    for (int i = 0; i < 21; ++i) {
        // The replay file is written before its entry is added, since adding m20 is what removes
        // m0 and its file.
        Write("replay_m" + std::to_string(i) + ".bytes", "r");
        replays.AddHistoryReplayMatch("m" + std::to_string(i), 1, 1, {}, 0);
    }
    ASSERT_EQ(replays.GetListMatchReplayInfo()->size(), 20u);
    EXPECT_EQ(replays.GetListMatchReplayInfo()->front().MatchID, "m1");
    EXPECT_FALSE(fs::exists(folder / "replay_m0.bytes"));
    EXPECT_TRUE(fs::exists(folder / "replay_m1.bytes"));
}

}  // namespace
