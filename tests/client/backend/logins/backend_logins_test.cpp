/*
 * Follows a login from its request, through the applied reply, to the menu data, and along the
 * ways it can fail. The fixture builds on LoginWorld, replaces dialogs, quitting, version panel
 * and reset with recorders, and goes online before each test. Requests stay unanswered until a
 * test calls Answer() with their index in sending order, so indexes in a test depend on what the
 * earlier steps sent. A reset is only counted and starts no new login by itself. Retries and
 * waiting logins go out on later frames, so tests run Frame() before looking for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/backend/requests/player/player_data_requests.h"
#include "client/data/config/skin_config.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "client/data/save/offline_player.h"
#include "client/data/shop/shop_config.h"
#include "platform/backend/service_client.h"
#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "protocol/account_records.h"
#include "protocol/records.h"
#include "rules/league.h"
#include "tests/client/backend/logins/login_fixture.h"

namespace Game {
namespace {

// A dialog as it was asked for. The handlers are kept uncalled, so a test can first check that
// nothing has happened yet and then press yes or no, even both in turn.
struct Shown {
    EDialogType type;
    std::vector<std::string> params;
    std::function<void()> yes, no;
};

// LoginWorld supplies the managers, service, clock and loop used here; this class adds the
// recorders and the ready-made replies.
class BackendLoginsTest : public ::testing::Test, protected GameTest::LoginWorld {
protected:
    BackendLoginsTest() : LoginWorld("backend_logins_test") {
        AddManagers();
        // The hooks are set before the first frame and before GoOnline(), so nothing those set off
        // can miss them.
        BackendManager::LoginHooks& hooks = backend->loginHooks;
        hooks.showDialog = [this](EDialogType type, std::vector<std::string> params, std::function<void()> yes,
                                  std::function<void()> no) {
            dialogs.push_back({type, std::move(params), std::move(yes), std::move(no)});
        };
        hooks.quit = [this] { ++quits; };
        // A fixed number that comes back as the shopVersion attribute of the loaded-scene request.
        hooks.shopVersion = [] { return 7; };
        hooks.showNewVersion = [this] { ++versionPanels; };
        // Leaves the seconds readable in the dialog's text, so a test can compare the exact time
        // without time zones or date formats.
        hooks.formatDate = [](int64_t seconds) { return "at " + std::to_string(seconds); };
        hooks.applyBoosts = [this](const Base::JsonValue& given) { boosts.push_back(given.ToText()); };
        hooks.sendPlayerProfile = [this] { ++profilesSent; };
        // The id that a device login sends, and so what the first request's deviceId is checked
        // against.
        backend->resetSteps.deviceId = [] { return std::string("device-1"); };
        // Counting in place of the real login check keeps a reset from sending requests, which
        // would shift the indexes given to Answer().
        backend->resetSteps.checkToLogin = [this] { ++resets; };
        // Only the reporting function's name is kept; tests here count the reports and do not look
        // at their text.
        backend->links.logAnalytics = [this](LogDebugType, std::string_view function, std::string_view,
                                             std::string_view, const std::string&) { reported.emplace_back(function); };
        Frame();
        GoOnline();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    // A successful login reply as the server writes it.
    static Backend::Reply LoggedIn(const std::string& player, Protocol::AccountType type,
                                   std::vector<int32_t> versions = {kClientVersion}, bool maintenance = false) {
        Protocol::AuthenticationReply reply;
        reply.userId = player;
        reply.serverTime = 1'800'000'000;
        reply.gameVersion.listVersion = std::move(versions);
        reply.gameVersion.isMaintenance = maintenance;
        // One hour after serverTime: 1800000000 + 3600. It is 0 when there is no maintenance to
        // end.
        reply.gameVersion.timeExpire = maintenance ? 1'800'003'600 : 0;
        reply.userData.id = player;
        reply.userData.playerName = "Wren";
        reply.userData.level = 7;
        reply.userData.coin = 420;
        // A single link of this kind is enough for the apply to mark the player's game service as
        // linked.
        reply.userData.linkedAccounts = {"GC"};
        reply.account.authenType = static_cast<int32_t>(type);
        // A device account comes without credentials. For the others they are derived from the
        // player, so "p2" gets "u-p2" and a test can tell whose account was saved.
        if (type != Protocol::AccountType::DEVICE) {
            reply.account.userName = "u-" + player;
            reply.account.password = "secret-" + player;
        }
        reply.seasonInfo.id = "3";
        return Backend::Reply::Success(Protocol::WriteRecord(reply));
    }
    static Backend::Reply Failed(const std::string& json) { return Backend::Reply::Error(Base::ParseJson(json)); }
    // The index counts requests since the lists were last cleared. A request that was never sent
    // makes at() throw, so a wrong index fails the test instead of reading past the end.
    void Answer(std::size_t i, const Backend::Reply& reply) { service.callbacks.at(i)(reply); }

    std::vector<Shown> dialogs;
    std::vector<std::string> boosts, reported;
    int quits = 0, versionPanels = 0, resets = 0, profilesSent = 0;
};

TEST_F(BackendLoginsTest, LoginsGoOneAtATimeAndAnAccountWithoutCredentialsLogsInByDevice) {
    backend->Start(backend->LoginByDevice());
    // The first login is still unanswered, so this one has to wait; the frame that follows must
    // not let it out either.
    backend->Start(backend->LoginByAccount("wren", "pw", AuthenType::ACCOUNT));
    Frame();
    ASSERT_EQ(service.Sent(), std::vector<std::string>{"login:device"});
    EXPECT_EQ(service.Attribute(0, "deviceId"), "device-1");
    EXPECT_EQ(backend->authenType, AuthenType::DEVICE);
    Answer(0, LoggedIn("p1", Protocol::AccountType::DEVICE));
    // Back to NONE means that no login is under way, which is what lets the waiting one go on the
    // next frame.
    EXPECT_EQ(backend->authenType, AuthenType::NONE);
    Frame();
    ASSERT_EQ(service.Sent(),
              (std::vector<std::string>{"login:device", "JoinCountryChat", "GetDataLoadedScene", "login:account"}))
        << "the menu's data, then the waiting login";
    EXPECT_EQ(service.Attribute(3, "userName"), "wren");

    // An empty user name or password is a device login.
    for (auto [name, pass] : {std::pair{"", "pw"}, std::pair{"wren", ""}}) {
        // The account login above was never answered and still holds the turn. Clearing authenType
        // by hand frees it, so the new login is sent at once without a frame.
        backend->authenType = AuthenType::NONE;
        const std::size_t before = service.requests.size();
        backend->Start(backend->LoginByAccount(name, pass, AuthenType::ACCOUNT));
        ASSERT_EQ(service.requests.size(), before + 1);
        EXPECT_EQ(service.Sent().back(), "login:device");
    }
    // A maker-account player is never logged in by the device.
    backend->authenType = AuthenType::NONE;
    // The account type alone stops the device login: authenType is already NONE, so it is not
    // waiting for its turn.
    backend->accountTypeCur = AccountType::ACCOUNT_TAVENDOR;
    const std::size_t before = service.requests.size();
    backend->Start(backend->LoginByDevice());
    EXPECT_EQ(service.requests.size(), before);
}

TEST_F(BackendLoginsTest, AFirstLoginIsAppliedSavedAndLoadsTheMenuData) {
    // An account login is asked for, but there are no credentials to send, so it goes out as a
    // device login.
    accounts->Authen(AuthenType::ACCOUNT, false);
    ASSERT_EQ(service.Sent(), std::vector<std::string>{"login:device"});
    // The reply brings an account with a user name and password, so what began as a device login
    // ends with something to save.
    Answer(0, LoggedIn("p1", Protocol::AccountType::ACCOUNT_TEMP));
    EXPECT_TRUE(backend->isAuthenSuccess);
    EXPECT_EQ(backend->authenType, AuthenType::NONE);
    EXPECT_EQ(backend->accountTypeCur, AccountType::ACCOUNT_TEMP);
    const MainPlayer& player = user.GetMainPlayer();
    EXPECT_EQ(player.id, "p1");
    EXPECT_EQ(player.playerName, "Wren");
    EXPECT_EQ(player.coin, 420);
    EXPECT_TRUE(player.isGameServiceLinked);
    EXPECT_EQ(player.linkedAccountType, ExternalId::GY) << "GC alone marks the games service as GY";
    EXPECT_EQ(user.seasonInfo.id, "3");
    EXPECT_EQ(user.GetPlayMode(), PlayMode::ONLINE);

    // The account is saved, its password sealed at rest, and is the next login's.
    ASSERT_TRUE(accounts->CurrentAccount());
    EXPECT_EQ(accounts->CurrentAccount()->userName, "u-p1");
    const std::string file = *Base::ReadFile(folder / UserAccountSaveManager::kFileName);
    EXPECT_NE(file.find("\"u-p1\""), std::string::npos);
    EXPECT_EQ(file.find("secret-p1"), std::string::npos) << "no password in clear";
    // A second manager on the same folder has only the file to go by, so getting the password back
    // shows that the sealed form can be opened again.
    UserAccountSaveManager again(folder);
    again.Start();
    ASSERT_TRUE(again.CurrentAcc());
    EXPECT_EQ(again.CurrentAcc()->pwd, "secret-p1");

    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"login:device", "JoinCountryChat", "GetDataLoadedScene"}));
    EXPECT_EQ(service.Attribute(2, "shopVersion"), "7");
    EXPECT_EQ(service.Attribute(2, "clientVersion"), std::to_string(kClientVersion));
    EXPECT_FALSE(backend->DoneLoadedDataScene);
    // The loaded scene is answered before the chat, although it was asked for second: each reply
    // is handled by itself, in any order.
    Answer(2, Backend::Reply::Success(Base::ParseJson(R"({"boostData": {"boostExp": 2}})")));
    EXPECT_TRUE(backend->DoneLoadedDataScene) << "an empty dataLoadedScene still ends the load";
    EXPECT_EQ(boosts, std::vector<std::string>{R"({"boostExp":2})"});
    EXPECT_EQ(profilesSent, 1) << "the loaded player goes to the player-value reports";
    Answer(1, Backend::Reply::Success(Base::ParseJson(R"({"chat_room_id": "room-vn"})")));
    EXPECT_EQ(player.currentChatRoomId, "room-vn");

    // A second apply in the same cycle joins the chat again but sends the loaded-scene request only when asked.
    backend->ApplyDataAuthenSuccess();
    // Four is the three requests from before plus one more chat join. The scene is not asked for
    // again, since its flag has not been raised.
    EXPECT_EQ(service.Sent().size(), 4U);
    EXPECT_EQ(service.Sent().back(), "JoinCountryChat");
    backend->isNeedLoadData = true;
    backend->ApplyDataAuthenSuccess();
    EXPECT_EQ(service.Sent().back(), "GetDataLoadedScene");

    // A loaded scene that does not read is a failed load: the client resets instead of showing the menu.
    SkinConfig skins;
    ShopConfig shop;
    // Here the real reader takes the place of the hook, so its verdict on the data decides whether
    // the load counts as done.
    backend->loginHooks.applyLoadedScene = [&](const Base::JsonValue& data) {
        return ApplyDataLoadedScene(data, user, skins, shop);
    };
    // The earlier load left this true. It is lowered so that its staying false can be put down to
    // the failed load.
    backend->DoneLoadedDataScene = false;
    const int before = resets;
    // The newest request is the loaded scene that the raised flag has just caused. Its data is a
    // number where an object is needed, so reading it fails although the reply itself is a
    // success.
    Answer(service.requests.size() - 1,
           Backend::Reply::Success(Base::ParseJson(R"({"dataLoadedScene": 5, "boostData": {}})")));
    EXPECT_FALSE(backend->DoneLoadedDataScene);
    EXPECT_EQ(resets, before + 1);
    EXPECT_EQ(profilesSent, 1) << "a failed load reports no player";
}

TEST_F(BackendLoginsTest, TheVersionCheckStopsTheLoginBeforeTheMenuData) {
    struct Case {
        std::vector<int32_t> versions;
        bool maintenance;
        int panels;
        std::vector<EDialogType> dialogs;
    };
    // A version list without this client's version shows the panel. Maintenance takes precedence
    // over that, and having the right version does not get a client past it.
    for (const Case& c : {Case{{999}, false, 1, {}}, Case{{999}, true, 0, {EDialogType::DIALOG_005}},
                          Case{{kClientVersion}, true, 0, {EDialogType::DIALOG_005}}}) {
        // Cleared in each pass so that the login is request 0 again and the dialogs and panels
        // counted belong to this case.
        service.requests.clear();
        service.callbacks.clear();
        dialogs.clear();
        versionPanels = 0;
        backend->dataAuthenticate.reset();
        // Asks for the menu data outright. That it is still not requested is then due to the
        // version check and not to a load already made.
        backend->isNeedLoadData = true;
        backend->Start(backend->LoginByDevice());
        Answer(0, LoggedIn("p1", Protocol::AccountType::DEVICE, c.versions, c.maintenance));
        EXPECT_EQ(versionPanels, c.panels);
        ASSERT_EQ(dialogs.size(), c.dialogs.size());
        if (!dialogs.empty()) {
            EXPECT_EQ(dialogs[0].type, c.dialogs[0]);
            // The end of maintenance from the reply, 1800003600, after passing through the
            // formatDate hook.
            EXPECT_EQ(dialogs[0].params, std::vector<std::string>{"at 1800003600"});
            const int before = resets;
            dialogs[0].yes();
            EXPECT_EQ(resets, before + 1) << "OK of maintenance resets the client";
        }
        // Only the menu data is ruled out here; the check says nothing about other requests.
        for (const std::string& sent : service.Sent()) EXPECT_NE(sent, "GetDataLoadedScene");
        EXPECT_EQ(backend->authenType, AuthenType::NONE);
        EXPECT_TRUE(saves.IsHaveAccount()) << "the account is saved before the check";
    }
}

TEST_F(BackendLoginsTest, FailedLoginsRetryThreeTimesThenAskAndABanOnlyQuits) {
    // Saved credentials are needed here: without them each try would go out as a device login.
    accounts->SetCurrentAccount(
        std::make_shared<AccountUser>(UserInfoAuthen{"wren", "pw", "", 1}, AccountType::ACCOUNT_TEMP));
    accounts->Authen(AuthenType::ACCOUNT, false);
    // After failure n there are n + 1 requests: the first login and n retries, so 2, 3 and 4. The
    // fourth failure, request 3, asks the player instead.
    for (int failure = 1; failure <= 3; ++failure) {
        Answer(service.requests.size() - 1, Failed(R"({"badCredentials": "no"})"));
        Frame();
        ASSERT_EQ(service.requests.size(), static_cast<std::size_t>(failure + 1)) << "retry " << failure;
        EXPECT_EQ(service.Sent().back(), "login:account");
    }
    EXPECT_EQ(reported.size(), 3U);
    EXPECT_TRUE(dialogs.empty());
    Answer(3, Failed(R"({"badCredentials": "no"})"));
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_411);
    EXPECT_EQ(service.requests.size(), 4U) << "no fifth try";
    // Both answers of the one dialog are tried: no quits the game, and yes is pressed further
    // down.
    dialogs[0].no();
    EXPECT_EQ(quits, 1);
    // Play: the game goes on without the account on the device's own data, as the start-up does with none,
    // and does not log in again to fail and ask again.
    int plays = 0;
    accounts->loadingStart = [&] { ++plays; };
    // Links the reset step to the real choice of play, so that yes can be followed until local
    // data is in use.
    backend->resetSteps.startTutorial = [this] { accounts->StartTutorialChoice(); };
    dialogs[0].yes();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(accounts->CurrentAccount(), nullptr) << "yes starts without the account";
    EXPECT_TRUE(accounts->IsPlayingDataLocal);
    EXPECT_EQ(plays, 1) << "the start sequence, on local data";
    EXPECT_EQ(resets, 0) << "no login check";
    EXPECT_EQ(service.requests.size(), 4U) << "no login";
    EXPECT_EQ(dialogs.size(), 1U);
    // The count starts over with the player's choice, so a later login would have its full three
    // retries again.
    EXPECT_EQ(backend->countRetryLogin, 0);

    backend->countRetryLogin = 0;
    backend->Start(backend->LoginByDevice());
    Answer(service.requests.size() - 1, Failed(R"({"errorBanned": "until 1900000000"})"));
    ASSERT_EQ(dialogs.size(), 2U);
    EXPECT_EQ(dialogs[1].type, EDialogType::DIALOG_410);
    EXPECT_EQ(backend->countRetryLogin, 0) << "a ban is no failure to retry";
    // On a ban even yes quits, unlike the dialog after failed retries, where yes goes on without
    // the account.
    dialogs[1].yes();
    EXPECT_EQ(quits, 2);
}

TEST_F(BackendLoginsTest, AFailedSocialLoginTellsItsCallerNoOnce) {
    std::vector<bool> told;
    // The caller's callback must be used up by the failure. The retry is another login, and its
    // success would otherwise be reported as the social one's.
    backend->Start(backend->LoginByFacebook("token", [&](bool ok) { told.push_back(ok); }));
    Answer(0, Failed(R"({"errorToken": "expired"})"));
    EXPECT_EQ(told, std::vector<bool>{false});
    Frame();
    ASSERT_EQ(service.requests.size(), 2U) << "the saved account logs in again";
    Answer(1, LoggedIn("p1", Protocol::AccountType::DEVICE));
    EXPECT_TRUE(backend->isAuthenSuccess);
    EXPECT_EQ(told, std::vector<bool>{false}) << "the retry's success is not the social login's";
}

TEST_F(BackendLoginsTest, AReplyForAnotherPlayerAsksBeforeItSwitches) {
    // In the tutorial, a reply for another player than the device's is a question, not an apply.
    accounts->IsPlayingTutorial = true;
    // No callback is given, which the login has to accept.
    backend->Start(backend->LoginByGoogle("code", "Wren", nullptr));
    Answer(0, LoggedIn("p2", Protocol::AccountType::ACCOUNT_TEMP));
    EXPECT_FALSE(backend->isAuthenSuccess);
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_003);
    // The level comes from the reply, where LoggedIn() sets it to 7, so the player is told about
    // the other account and not the current one.
    EXPECT_EQ(dialogs[0].params, std::vector<std::string>{"Hero Level 7"});
    dialogs[0].yes();
    ASSERT_TRUE(accounts->CurrentAccount());
    EXPECT_EQ(accounts->CurrentAccount()->userName, "u-p2");
    EXPECT_EQ(accounts->CurrentAccount()->type, AccountType::ACCOUNT_TEMP);
    EXPECT_FALSE(accounts->IsPlayingTutorial);
    EXPECT_EQ(resets, 1) << "the switch logs in again through the reset";

    // A maker-account login that answers for another maker account switches at once.
    accounts->IsPlayingTutorial = true;
    backend->Start(backend->LoginByAccount("maker", "pw", AuthenType::ACCOUNT_TAVENDOR));
    // Request 1 is this login, as the reset before it was only counted and sent nothing.
    Answer(1, LoggedIn("p3", Protocol::AccountType::ACCOUNT_TAVENDOR));
    // Still the one dialog from before: the maker account switched without a question.
    EXPECT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(accounts->CurrentAccount()->userName, "u-p3");
    EXPECT_EQ(resets, 2);
}

TEST_F(BackendLoginsTest, AFailedMenuLoadOrAnUnreadableReplyResetsTheClient) {
    backend->Start(backend->LoginByDevice());
    Answer(0, LoggedIn("p1", Protocol::AccountType::DEVICE));
    // Request 1 is the chat join, so the menu data is request 2. Its failure takes back a login
    // that had already succeeded.
    Answer(2, Failed(R"({"error": "down"})"));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(backend->isAuthenSuccess);

    backend->Start(backend->LoginByDevice());
    // The service reports success, but the level is text where a number is needed. Such a reply
    // must be dropped whole, leaving no data behind.
    Answer(3, Backend::Reply::Success(Base::ParseJson(R"({"userId": "p1", "userData": {"level": "seven"}})")));
    EXPECT_EQ(resets, 2);
    EXPECT_FALSE(backend->IsHaveData());
}

// The reply's player takes the arena, division and total that the trophies in the arena make, an unnamed one is
// "Not Set"; the mode tables are asked for when the cache lacks one or holds another version than the reply's.
TEST_F(BackendLoginsTest, TheReplyPlacesThePlayerAndFetchesOnlyTheModeTablesThatChanged) {
    // Each arena has 2 divisions of 5 stars, so 10 stars in all, and arena i + 1 starts after 10 *
    // i stars. Arena 2 in the reply is therefore entry 1, with 10 stars before it.
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (std::size_t i = 0; i < arenas.size(); ++i) {
        arenas[i].medalType = static_cast<Rules::ArenaType>(i + 1);
        arenas[i].countDevision = 2;
        arenas[i].starPerDevision = 5;
        arenas[i].totalStarPrevArena = static_cast<int32_t>(10 * i);
    }
    const Rules::ArenaConfig league = Rules::ArenaConfig::FromArenas(arenas);
    GameModeDataManager modes(folder / "modes");
    modes.Start();
    backend->links.league = &league;
    backend->links.gameModes = &modes;
    auto reply = [](const std::string& survival, const std::string& king) {
        Base::JsonValue data = LoggedIn("p1", Protocol::AccountType::DEVICE).ScriptData();
        // The player is taken out, edited and set back into the reply. Without the last step the
        // changes would not reach it.
        Base::JsonValue player = *data.Find("userData");
        player.Set("playerName", "");
        player.Set("arena", 2);
        player.Set("trophieInCurrentArena", 190);
        // Wrong on purpose, so that the right total can only come from the arena and its trophies.
        player.Set("totalTrophie", 1);
        data.Set("userData", player);
        data.Set("survivalModeConfigVer", survival);
        data.Set("kingModeConfigVer", king);
        return Backend::Reply::Success(data);
    };
    // Logs in and gives the property requests the reply made, by index.
    auto logIn = [&](const std::string& survival, const std::string& king) {
        backend->Start(backend->LoginByDevice());
        // Taken after the login was sent, so from - 1 is the login itself and everything from this
        // index on was caused by its reply.
        const std::size_t from = service.requests.size();
        Answer(from - 1, reply(survival, king));
        std::vector<std::pair<std::string, std::size_t>> asked;
        // Keeps the property requests only. The chat join and menu data may go out as well and
        // would blur what is asked of the mode tables.
        for (std::size_t i = from; i < service.requests.size(); ++i)
            if (service.requests[i].Kind() == Backend::RequestKind::Property)
                asked.emplace_back(service.requests[i].EventKey(), i);
        return asked;
    };
    const std::string survivalTable =
        R"({"version": "s1", "soloModeConfigs": {"rankConfigs": [{"battleEndRewards": {"trophie": 10}}]}})";
    const std::string kingTable =
        R"({"version": "k1", "rankConfigs": [{"battleEndRewards": {"trophie": 8}}], "kingBonusRewards": {"trophie": 3}})";

    auto asked = logIn("s1", "k1");
    const MainPlayer& player = user.GetMainPlayer();
    EXPECT_EQ(player.playerName, "Not Set");
    // A star is worth 30 trophies here, so the 10 stars before arena 2 make 300, and 300 + 190
    // gives 490.
    EXPECT_EQ(player.totalTrophie, 190 + 10 * 30) << "the total follows the arena and its trophies";
    // A division is 5 stars or 150 trophies. 190 passes the first, which makes the division 1
    // counted from 0, and 190 - 150 leaves 40 in it.
    EXPECT_EQ(player.devision, 1) << "190 of the arena's 300 is in its upper division";
    EXPECT_EQ(player.curTrophieDivision, 40);
    ASSERT_EQ(asked.size(), 2U) << "an empty cache asks for both";
    EXPECT_EQ(asked[0].first, "SurvivalModeProp");
    EXPECT_EQ(asked[1].first, "KingModeProp");
    Answer(asked[0].second, Backend::Reply::Success(Base::ParseJson(survivalTable)));
    Answer(asked[1].second, Failed(R"({"error": "down"})"));
    // The survival table has arrived, but the cache counts as filled only when it holds both.
    EXPECT_FALSE(modes.isHaveData) << "a failed table is only logged";
    {
        // A fresh manager on the same folder sees only what was written to disk, so this cannot be
        // answered from memory.
        GameModeDataManager saved(folder / "modes");
        saved.Start();
        EXPECT_EQ(saved.SurvivalTrophies(1), 10) << "the table that came is saved";
    }

    // The survival version already matches, yet it is asked for again: while one table is missing,
    // versions are not compared one by one.
    asked = logIn("s1", "k1");
    ASSERT_EQ(asked.size(), 2U) << "a cache without both tables asks for both";
    // A success whose content does not read as a table. It must not overwrite the good table from
    // the first login.
    Answer(asked[0].second, Backend::Reply::Success(Base::ParseJson(R"({"version": "s1", "soloModeConfigs": 3})")));
    Answer(asked[1].second, Backend::Reply::Success(Base::ParseJson(kingTable)));
    EXPECT_TRUE(modes.isHaveData);
    EXPECT_EQ(modes.SurvivalTrophies(1), 10) << "an unreadable table leaves the cached one";
    EXPECT_EQ(modes.KingTrophies(1), 8);

    EXPECT_TRUE(logIn("s1", "k1").empty()) << "the versions held";
    // Both tables are cached now, so versions decide for each one: s1 still holds, k2 differs from
    // the cached k1, and only the king table is fetched.
    asked = logIn("s1", "k2");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].first, "KingModeProp");
}

}  // namespace
}  // namespace Game
