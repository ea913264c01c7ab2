/*
 * Runs the social sign-in and the games-service sign-in against scripted providers, and checks
 * which requests reach the backend and what the caller is told. A fixture wires both managers to
 * one backend, account store and status, and replaces dialogs, toasts and delays with lists the
 * tests read. A login test starts the sign-in, lets the provider answer, runs a few frames so that
 * the login request goes out, then answers the held request where the outcome matters. That order
 * counts: a request has no callback to answer until it has been sent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/facebook_manager.h"
#include "client/backend/logins/google_play_game_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/user_status.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/services/outside_accounts.h"
#include "protocol/account_records.h"
#include "protocol/records.h"
#include "tests/client/backend/logins/login_fixture.h"

namespace Game {
namespace {

// A social login whose answer the test gives.
struct ScriptedSocialLogin : Services::SocialLoginProvider {
    void Init() override {}
    void LogIn(const std::vector<std::string>& permissions,
               std::function<void(const Services::SocialLoginResult&)> done) override {
        asked = permissions;
        pending = std::move(done);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void LogOut() override { loggedIn = false; }
    // The slot is emptied before the callback runs, so a new LogIn made from inside the callback
    // keeps its own entry. An Answer with no LogIn waiting would call an empty std::function,
    // which throws.
    void Answer(const Services::SocialLoginResult& result) { std::exchange(pending, nullptr)(result); }

    std::vector<std::string> asked;
    std::function<void(const Services::SocialLoginResult&)> pending;
    bool loggedIn = true;
};

// A games service that signs in as the test says, with a new code each time one is asked for afresh.
struct ScriptedGameService : Services::GameServiceProvider {
    void Configure() override {}
    // Answers within the call, unlike the social login, so a games login needs no separate step
    // from the test to get past the sign-in.
    void Authenticate(std::function<void(bool)> done) override { done(signsIn); }
    // signedOut stays set until a test clears it, as Authenticate leaves it alone; a test that
    // signs in again after a refusal resets it by hand.
    bool HasLocalUser() const override { return signsIn && !signedOut; }
    std::string Email() const override { return email; }
    std::string UserName() const override { return "Wren"; }
    void ServerAuthCode(bool fresh, std::function<void(std::string)> done) override {
        // The count starts at 1, so a login that takes the current code sends code-1, and the
        // first request for a fresh one gives code-2. The tests tell the two kinds of request
        // apart by this number.
        if (fresh) ++codes;
        done("code-" + std::to_string(codes));
    }
    void LoadAchievements(std::function<void(std::optional<std::vector<Services::ServiceAchievement>>)> done) override {
        done(achievements);
    }
    void ReportProgress(const std::string& id, double, std::function<void(bool)> done) override {
        unlocked.push_back(id);
        done(true);
    }
    void SignOut() override { signedOut = true; }

    bool signsIn = true, signedOut = false;
    // The spaces around the address let the login test see that the manager keeps it trimmed.
    std::string email = "  wren@example.com ";
    int codes = 1;
    std::optional<std::vector<Services::ServiceAchievement>> achievements = std::vector<Services::ServiceAchievement>{};
    std::vector<std::string> unlocked;
};

// A dialog the manager wanted to show. Only the yes branch is kept; the no branch is dropped in
// showDialog, so a test can accept but not decline.
struct Asked {
    EDialogType type;
    std::function<void()> yes;
};

class OutsideAccountsTest : public ::testing::Test, protected GameTest::LoginWorld {
protected:
    OutsideAccountsTest() : LoginWorld("outside_accounts_test") {
        status.Start();
        AddManagers([this](AccountManager& m) {
            m.showOldAccountDialog = [this](std::function<void()>) { ++oldAccountOffers; };
        });
        // The reset is only counted, so a test sees how often the client was sent back to its
        // login check.
        backend->resetSteps.checkToLogin = [this] { ++resets; };
        loop.RunFrame();
        GoOnline();

        facebook.provider = &social;
        facebook.backend = backend;
        facebook.accounts = accounts;
        facebook.applicationUser = &user;
        facebook.status = &status;
        facebook.countBattleDataLocal = [] { return 5; };
        facebook.toast = [this](const std::string& text) { toasts.push_back(text); };
        // The toast's words come from the texts by key, with the battle put in.
        facebook.text = [](const std::string& key) {
            // With countBattleDataLocal fixed at 5 the toast reads "Unlocked at battle 5"; other
            // keys come back as themselves.
            return key == kUnlockAtBattleKey ? std::string("Unlocked at battle {0}") : key;
        };
        facebook.showDialog = [this](EDialogType type, std::function<void()> yes, std::function<void()>) {
            dialogs.push_back({type, std::move(yes)});
        };
        // The wait is noted and its continuation runs at once, so a test checks the length of the
        // delay without moving the clock.
        facebook.after = [this](double seconds, std::function<void()> then) {
            delays.push_back(seconds);
            then();
        };
        // Closes the loop between the two: a login reply for another player makes the backend call
        // this hook, and the manager then asks the player whether to move the account.
        backend->loginHooks.socialLinkedElsewhere = [this](const std::string& holder) {
            facebook.HandleOtherPlayerLinkFB(holder);
        };

        games.provider = &gameService;
        games.backend = backend;
        games.accounts = accounts;
        games.status = &status;
        games.countBattleDataLocal = [] { return 5; };
        // Copies of the hooks set above, so both managers write to the same toasts; taken before
        // those assignments they would be empty functions.
        games.toast = facebook.toast;
        games.text = facebook.text;
        games.Start();
    }

    // Logins reach the service by way of the frame loop, so a test runs this between the
    // provider's answer and reading service.Sent(). Event calls such as ForceLinkFacebook and
    // CheckServiceByEmail are checked without it.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }
    static Backend::Reply LoggedIn(const std::string& player) {
        Protocol::AuthenticationReply reply;
        reply.userId = player;
        reply.userData.id = player;
        reply.gameVersion.listVersion = {1000};
        reply.account.authenType = static_cast<int32_t>(Protocol::AccountType::DEVICE);
        return Backend::Reply::Success(Protocol::WriteRecord(reply));
    }
    // Replaces the current account as a whole, so nothing an earlier case wrote into it, such as a
    // linked e-mail, carries over.
    void Account(AccountType type, std::string email) {
        auto account = std::make_shared<AccountUser>();
        account->userId = "p-me";
        account->type = type;
        account->email = std::move(email);
        accounts->SetCurrentAccount(std::move(account));
    }
    // Answers are appended rather than overwritten, so a callback called twice shows as an extra
    // entry.
    std::function<void(bool)> Recorder() {
        return [this](bool ok) { told.push_back(ok); };
    }

    UserStatusDataManager status{folder, [] { return 1000; }};
    ScriptedSocialLogin social;
    ScriptedGameService gameService;
    FacebookManager facebook;
    GooglePlayGameManager games;
    std::vector<std::string> toasts;
    std::vector<Asked> dialogs;
    std::vector<double> delays;
    std::vector<bool> told;
    int resets = 0, oldAccountOffers = 0;
};

// Five recorders are handed to Login, yet told ends with two entries: the cancelled sign-in gives
// false and the accepted token gives true. The offline, empty-result and empty-token attempts add
// nothing.
TEST_F(OutsideAccountsTest, ASocialLoginHandsItsTokenToTheBackendAndTellsItsCallerOnce) {
    // Offline data: the toast alone, no sign-in and no answer.
    accounts->IsPlayingDataLocal = true;
    facebook.Login(Recorder());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Unlocked at battle 5"}));
    EXPECT_FALSE(social.pending);
    accounts->IsPlayingDataLocal = false;

    // A failed or cancelled sign-in says no once; an empty result keeps the caller waiting and sends nothing.
    facebook.Login(Recorder());
    EXPECT_EQ(social.asked, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    // The service pause covers the time the sign-in is open and must be lifted by the answer, a
    // cancelled one included.
    EXPECT_TRUE(status.isServicePause);
    social.Answer({.cancelled = true});
    EXPECT_FALSE(status.isServicePause);
    facebook.Login(Recorder());
    // Neither cancelled nor carrying a rawResult, this answer decides nothing, so the callback
    // stays pending and told keeps its single false.
    social.Answer({});
    EXPECT_TRUE(facebook.HasPendingCallback());
    EXPECT_EQ(told, (std::vector<bool>{false}));
    EXPECT_TRUE(service.requests.empty());

    // A token without text asks nothing of the backend; a token logs in.
    facebook.Login(Recorder());
    social.Answer({.rawResult = R"({"permissions": "email", "access_token": ""})"});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_829);
    EXPECT_TRUE(service.requests.empty());
    facebook.Login(Recorder());
    social.Answer({.rawResult = R"({"access_token": "tok-1", "expiration_timestamp": 99})"});
    Frames();
    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"login:social"}));
    EXPECT_EQ(service.Attribute("accessToken"), "tok-1");
    service.callbacks.back()(LoggedIn("p-me"));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_FALSE(facebook.HasPendingCallback());
}

// The caller stays unanswered from the conflicting reply until the reply to ForceLinkFacebook, so
// told is empty while the dialog is open.
TEST_F(OutsideAccountsTest, ASocialAccountHeldElsewhereMovesOnlyWhenThePlayerSaysYes) {
    user.GetMainPlayer().id = "p-me";
    // With the session already authenticated as p-me, a reply for p-holder is a conflict rather
    // than a plain login.
    backend->isAuthenSuccess = true;
    backend->dataAuthenticate = Base::JsonValue::MakeObject();
    facebook.Login(Recorder());
    social.Answer({.rawResult = R"({"access_token": "tok-2"})"});
    Frames();
    service.callbacks.back()(LoggedIn("p-holder"));
    // The attempt is dropped and the client reset; then, half a second on, the question.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(facebook.OtherPlayerId(), "p-holder");
    EXPECT_EQ(delays, (std::vector<double>{0.5}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_830);
    EXPECT_TRUE(told.empty());

    // Accepting sends the holder's id with the token of the dropped attempt, so both must survive
    // the reset that came before the dialog.
    dialogs[0].yes();
    EXPECT_EQ(service.Sent().back(), "ForceLinkFacebook");
    EXPECT_EQ(service.Attribute("otherId"), "p-holder");
    EXPECT_EQ(service.Attribute("accessToken"), "tok-2");
    // A refused move tells the caller no and resets the client again, taking resets from 1 to 2.
    service.callbacks.back()(Backend::Reply::Error(Base::ParseJson(R"({"errorToken": "expired"})")));
    EXPECT_EQ(told, (std::vector<bool>{false}));
    EXPECT_EQ(resets, 2);
}

TEST_F(OutsideAccountsTest, TheGamesServiceLogsInADeviceAccountAndChecksAnotherByTheServersAnswer) {
    backend->isAuthenSuccess = true;
    // A device account logs in by the service at once.
    Account(AccountType::DEVICE, "");
    games.Login(Recorder());
    Frames();
    EXPECT_EQ(games.Email, "wren@example.com");
    EXPECT_TRUE(games.IsHaveAccountService);
    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"login:gameService"}));
    EXPECT_EQ(service.Attribute("code"), "code-1");
    EXPECT_EQ(service.Attribute("displayName"), "Wren");

    // The account already holds the service's e-mail: yes at once, and nothing to link.
    Account(AccountType::ACCOUNT_TEMP, "wren@example.com");
    told.clear();
    games.Login(Recorder());
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_EQ(service.requests.size(), 1u);
    EXPECT_TRUE(games.IsConnected());

    // Another e-mail: the server says who holds the service account, by the code.
    struct Case {
        std::string accountEmail, holder;
        bool logsIn;
    };
    // Of the three, only an account with a different e-mail and no holder is refused. With no
    // e-mail of its own the account may log in though nobody holds the service account, and holder
    // p-9 allows the login despite the differing e-mail.
    for (const Case& c :
         {Case{"other@example.com", "", false}, Case{"", "", true}, Case{"other@example.com", "p-9", true}}) {
        Account(AccountType::ACCOUNT_TEMP, c.accountEmail);
        service.requests.clear();
        service.callbacks.clear();
        told.clear();
        // The refused first case leaves the provider signed out and the status disconnected; both
        // are cleared so the next case starts afresh.
        gameService.signedOut = false;
        status.DisconnectedService(false);
        // The last case's login went unanswered.
        backend->authenType = AuthenType::NONE;
        games.Login(Recorder());
        ASSERT_EQ(service.Sent(), (std::vector<std::string>{"CheckServiceByEmail"})) << c.accountEmail;
        EXPECT_EQ(service.Attribute("code"), "code-1");
        service.Answer(R"({"playerId": ")" + c.holder + R"(", "level": 4})");
        Frames();
        if (c.logsIn) {
            EXPECT_EQ(service.Sent().back(), "login:gameService") << c.accountEmail << " " << c.holder;
            EXPECT_FALSE(gameService.signedOut);
        } else {
            EXPECT_EQ(told, (std::vector<bool>{false}));
            EXPECT_TRUE(gameService.signedOut);
            EXPECT_TRUE(status.IsDisconnectedService());
        }
    }
}

// Without the welcome achievement the service is signed out again and the old account offered;
// with it, the login goes ahead. The first attempt takes no fresh code, which is why the second
// ends at code-2.
TEST_F(OutsideAccountsTest, OnOfflineDataOnlyAServiceAccountThatPlayedOnlineIsLoaded) {
    accounts->IsPlayWithFakeData = true;
    accounts->IsHaveOldAccount = true;
    games.Login(Recorder());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Unlocked at battle 5"}));
    EXPECT_TRUE(gameService.signedOut);
    EXPECT_EQ(oldAccountOffers, 1);
    EXPECT_TRUE(service.requests.empty());

    gameService.signedOut = false;
    gameService.achievements = std::vector<Services::ServiceAchievement>{{"welcome", true}};
    games.Login(Recorder());
    Frames();
    EXPECT_TRUE(games.isFinishWelcome);
    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"login:gameService"}));
    EXPECT_EQ(service.Attribute("code"), "code-2");
}

// The link request carries the address from games.Email, set by hand here since no Login filled
// it, and a fresh code, 1 raised to 2. After the reply the account holds the address and a second
// welcome sends nothing.
TEST_F(OutsideAccountsTest, TheWelcomeLinksTheServiceWithAFreshCodeAndKeepsItsEmail) {
    backend->isAuthenSuccess = true;
    Account(AccountType::ACCOUNT_TEMP, "");
    games.Email = "wren@example.com";
    games.AchivementWelcome();
    EXPECT_EQ(gameService.unlocked, (std::vector<std::string>{"welcome"}));
    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"LinkService"}));
    EXPECT_EQ(service.Attribute("email"), "wren@example.com");
    EXPECT_EQ(service.Attribute("code"), "code-2");
    service.Answer(R"({"email": "wren@example.com"})");
    EXPECT_EQ(accounts->CurrentAccount()->email, "wren@example.com");
    // Linked: the next welcome does nothing.
    games.AchivementWelcome();
    EXPECT_EQ(service.requests.size(), 1u);
}

// Each sign-in answers no exactly once, and the two failures together lead to a single offer of
// the old account.
TEST_F(OutsideAccountsTest, WithoutAProviderOnTheDeviceBothSignInsSayNo) {
    Services::UnavailableSocialLogin noSocial;
    Services::UnavailableGameService noService;
    facebook.provider = &noSocial;
    games.provider = &noService;
    accounts->IsPlayingTutorial = true;
    accounts->IsHaveOldAccount = true;
    facebook.Login(Recorder());
    games.Login(Recorder());
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
    EXPECT_TRUE(status.IsDisconnectedService());
    EXPECT_FALSE(status.isServicePause);
    // A failed sign-in during the tutorial offers the device's old account.
    EXPECT_EQ(oldAccountOffers, 1);
    EXPECT_TRUE(service.requests.empty());
}

}  // namespace
}  // namespace Game
