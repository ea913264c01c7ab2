#include <gtest/gtest.h>

#include "client/match/view/hero/local_player/idle_warning.h"

namespace Game {
namespace {

// Records what the warning asks for.
struct Room {
    std::vector<IdleDialog> dialogs;
    std::function<void()> ok;
    std::vector<std::string> steps;
    std::vector<IdleDialog> hidden;
    bool running = true, watched = true, over = false;

    IdleWarningServices Services() {
        IdleWarningServices s;
        s.watched = [this] { return watched; };
        s.showDialog = [this](IdleDialog d, std::function<void()> onOk, bool) {
            dialogs.push_back(d);
            if (onOk) ok = std::move(onOk);
        };
        s.loadingScreen = [this](bool on) { steps.push_back(on ? "loading" : "loaded"); };
        s.matchSound = [this](bool on) { steps.push_back(on ? "sound" : "mute"); };
        s.matchRunning = [this] { return running; };
        s.reloadToReconnect = [this] { steps.push_back("reload"); };
        s.sendPlayerConnect = [this] { steps.push_back("connect"); };
        s.syncStateWhenLate = [this] { steps.push_back("sync"); };
        s.banBattle = [this] { steps.push_back("ban"); };
        s.shutdownRunners = [] { return true; };
        s.leaveRoom = [this] { steps.push_back("leave"); };
        s.hideDialog = [this](IdleDialog d) { hidden.push_back(d); };
        s.matchOver = [this] { return over; };
        return s;
    }
};

TEST(IdleWarning, WarnsThenOffersTheWayBackThenBansEvenWithTheDialogOpen) {
    Room room;
    IdleWarning idle(room.Services());
    idle.OnWarning(false);
    idle.OnWarning(true);
    EXPECT_EQ(room.dialogs, (std::vector<IdleDialog>{IdleDialog::DIALOG_824, IdleDialog::DIALOG_825}));
    EXPECT_TRUE(idle.isShowingDisconnect);
    // A first warning while the reconnect dialog shows shows nothing more.
    idle.OnWarning(false);
    EXPECT_EQ(room.dialogs.size(), 2u);
    idle.OnWarning(true);
    EXPECT_EQ(room.dialogs.back(), IdleDialog::BANNED_BATTLE);
    EXPECT_EQ(room.steps, (std::vector<std::string>{"loading", "mute", "ban", "leave"}));
}

// The game's own disconnect dialog (a lost link's) stands for the warning's: neither dialog of the warning shows
// over it, and the warning counts on.
TEST(IdleWarning, ShowsNothingOverTheGamesOwnDisconnectDialog) {
    Room room;
    IdleWarningServices services = room.Services();
    services.disconnectDialogShown = [] { return true; };
    IdleWarning idle(std::move(services));
    idle.OnWarning(false);
    idle.OnWarning(true);
    EXPECT_TRUE(room.dialogs.empty());
    EXPECT_TRUE(room.steps.empty());
    EXPECT_EQ(idle.countIdleDisconnect, 1);
    idle.OnWarning(true);
    EXPECT_EQ(room.dialogs, (std::vector<IdleDialog>{IdleDialog::BANNED_BATTLE})) << "the ban goes through";
}

TEST(IdleWarning, TheReconnectDialogsOkTakesTheHeroBackOrReloadsAGoneMatch) {
    for (bool running : {true, false}) {
        Room room;
        room.running = running;
        IdleWarning idle(room.Services());
        idle.OnWarning(true);
        ASSERT_TRUE(room.ok);
        room.steps.clear();
        room.ok();
        EXPECT_FALSE(idle.isShowingDisconnect);
        const std::vector<std::string> expected = running
                                                      ? std::vector<std::string>{"loaded", "connect", "sync", "sound"}
                                                      : std::vector<std::string>{"reload"};
        EXPECT_EQ(room.steps, expected);
    }
    Room replay;
    replay.watched = false;
    IdleWarning idle(replay.Services());
    idle.OnWarning(true);
    EXPECT_TRUE(replay.dialogs.empty()) << "a replay or the tutorial's match on fake data is not watched";
    EXPECT_EQ(idle.countIdleDisconnect, 0);
}

// A warning whose frame is confirmed as the match ends would stand over the results: once the match is over,
// neither warning shows a dialog, counts, mutes or bans.
TEST(IdleWarning, ShowsNothingOnceTheMatchHasEnded) {
    for (bool second : {false, true}) {
        Room room;
        room.over = true;
        IdleWarning idle(room.Services());
        idle.OnWarning(second);
        idle.OnWarning(true);
        EXPECT_TRUE(room.dialogs.empty()) << (second ? "second" : "first") << " warning";
        EXPECT_TRUE(room.steps.empty());
        EXPECT_EQ(idle.countIdleDisconnect, 0);
    }
}

// The match ends while a warning's dialog is up: the dialog goes; the reconnect dialog takes its loading screen
// and its silence with it, and its OK no longer waits to reload.
TEST(IdleWarning, TheEndOfTheMatchTakesAWarningsDialogAway) {
    Room first;
    IdleWarning warned(first.Services());
    warned.OnWarning(false);
    first.over = true;
    warned.OnMatchOver();
    EXPECT_EQ(first.hidden, (std::vector<IdleDialog>{IdleDialog::DIALOG_824}));
    EXPECT_TRUE(first.steps.empty());

    Room second;
    IdleWarning away(second.Services());
    away.OnWarning(true);
    second.steps.clear();
    second.over = true;
    away.OnMatchOver();
    EXPECT_EQ(second.hidden, (std::vector<IdleDialog>{IdleDialog::DIALOG_824, IdleDialog::DIALOG_825}));
    EXPECT_EQ(second.steps, (std::vector<std::string>{"loaded", "sound"}));
    EXPECT_FALSE(away.isShowingDisconnect);
    away.OnWarning(true);
    EXPECT_EQ(second.dialogs, (std::vector<IdleDialog>{IdleDialog::DIALOG_825})) << "no ban after the end";
}

}  // namespace
}  // namespace Game
