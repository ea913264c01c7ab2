/*
 * Drives a BackendManager that lives on a scene object, with a hand-driven service in place of a
 * connection. The service records what is sent and holds the reply callbacks, so a test decides
 * when the link comes up and when an answer arrives. Time is a virtual clock moved on by frames,
 * which lets routines that wait for tens of seconds finish at once. Connect has to come before
 * script messages can be injected, since it installs the listener they go through, and handlers
 * hear nothing until the login flag is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ads/analytic_manager.h"
#include "client/backend/backend_manager.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "protocol/player_requests.h"
#include "protocol/records.h"

namespace Game {
namespace {

// A service that comes up when the test says so.
class SwitchedService : public Backend::ServiceClient {
public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool Available() const override { return available_; }
    // Counts the request and leaves availability alone, so the link stays down until the test
    // calls Set.
    void Reconnect() override { ++reconnects; }
    // Keeps the key and the callback at the same index in the two vectors and answers nothing. A
    // test replies later by calling callbacks[i] itself, or leaves the request open.
    void Send(Backend::EventRequest request, ReplyCallback done) override {
        sent.push_back(request.EventKey());
        callbacks.push_back(std::move(done));
    }
    void Poll() override {}
    // Stores the state before announcing it, so a listener that asks Available() during the emit
    // sees the new value.
    void Set(bool available) {
        available_ = available;
        availabilityChanged.Emit(available);
    }
    int reconnects = 0;
    std::vector<std::string> sent;
    std::vector<ReplyCallback> callbacks;

private:
    // Starts as enabled, which gives the first check in the Connect test its meaning: the flag
    // reads false there because setting up the manager turned it off.
    bool enabled_ = true;
    bool available_ = false;
};

class BackendManagerTest : public ::testing::Test {
protected:
    // Hands over the service, the user and the event table, then runs one frame, so tests begin
    // with a manager that has already been through the loop.
    BackendManagerTest() {
        backend = &scene.Create("BackendManager", nullptr, [](Engine::Object& o) { o.Add<BackendManager>(); })
                       .Require<BackendManager>();
        backend->SetService(service);
        backend->links.applicationUser = &user;
        backend->gsEventConfig.allEventConfigs = {{GsEventKey::GetDataLoadedScene, {"version"}}};
        Frame();
    }
    // The clock moves first, so whatever runs in this frame already sees the advanced time.
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        loop.RunFrame();
    }
    // Sets the marks of a finished login directly instead of exchanging messages. The service's
    // sent list therefore stays empty for tests that check requests afterwards.
    void LogIn() {
        backend->Connect();
        backend->isAuthenSuccess = true;
        backend->dataAuthenticate = Base::JsonValue::MakeObject();
    }
    Backend::ScriptMessage Message(std::string code) { return {std::move(code), Base::JsonValue::MakeObject()}; }

    // Members are destroyed in reverse order, so the scene goes before the user and the service
    // that its manager points to. Keep these two declared above the scene.
    SwitchedService service;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    // Not owned here: the object belongs to the scene, and the pointer must not be used once that
    // object is destroyed.
    BackendManager* backend = nullptr;
};

TEST_F(BackendManagerTest, ConnectRunsOncePerRunAndInstallsTheListeners) {
    EXPECT_FALSE(service.Enabled()) << "the service waits for Connect";
    // The entry is already in allEventConfigs, but lookups go through a table that has yet to be
    // built. The same key yields a request after Connect.
    EXPECT_FALSE(backend->gsEventConfig.GetGSRequest(GsEventKey::GetDataLoadedScene));
    backend->Connect();
    EXPECT_TRUE(service.Enabled());
    EXPECT_TRUE(backend->isNeedLoadData);
    EXPECT_TRUE(backend->gsEventConfig.GetGSRequest(GsEventKey::GetDataLoadedScene, {int32_t{1}}));
    ASSERT_TRUE(service.onScriptMessage && service.onFriendMessage && service.onSessionTerminated);

    // Cleared by hand: a second Connect that did its work again would set it back to true.
    backend->isNeedLoadData = false;
    backend->isAuthenSuccess = true;
    backend->dataAuthenticate = Base::JsonValue::MakeObject();
    backend->ForceDisconnect();
    backend->Connect();
    EXPECT_FALSE(backend->isNeedLoadData) << "a second Connect does nothing, even after a reset";
    EXPECT_TRUE(backend->IsConnect());
}

TEST_F(BackendManagerTest, AvailabilityIsRememberedAndALossAsksForAReconnect) {
    backend->Connect();
    EXPECT_FALSE(backend->IsConnectSuccess());
    // This one success is what IsConnectSuccess remembers. The loss below does not take it back,
    // and leads to a single Reconnect.
    service.Set(true);
    EXPECT_TRUE(backend->IsConnectSuccess());
    EXPECT_TRUE(backend->IsBackendConnected());
    service.Set(false);
    EXPECT_TRUE(backend->IsConnectSuccess()) << "once up, a login never waits for the network again";
    EXPECT_EQ(service.reconnects, 1);
}

TEST_F(BackendManagerTest, CheckNetworkWaitsFourTimesTenSecondsThenCallsTheDialog) {
    std::vector<std::string> dialogs;
    int analytics = 0;
    backend->allowDisconnectDialog = [&] { dialogs.emplace_back("cleared"); };
    backend->showDisconnectDialog = [&](std::string_view source) { dialogs.emplace_back(source); };
    backend->links.logAnalytics = [&](LogDebugType type, auto, auto, auto, const std::string&) {
        EXPECT_EQ(type, LogDebugType::LOG);
        ++analytics;
    };
    Engine::RoutineHandle check = backend->Start(backend->CheckNetwork(0));
    // 390 frames of 0.1 s make 39 s, just short of the 40 s that four waits of ten seconds take.
    // The 30 frames further down bring it to 42 s, which leaves room for rounding and for resuming
    // on frame boundaries.
    for (int i = 0; i < 39 * 10; ++i) Frame(0.1);
    EXPECT_TRUE(check.IsRunning());
    EXPECT_TRUE(dialogs.empty());
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_FALSE(check.IsRunning());
    EXPECT_EQ(dialogs, (std::vector<std::string>{"cleared", std::string(BackendManager::kSourceTag)}))
        << "the dialog's shown mark is cleared first, so that it shows";
    // One analytics entry per wait.
    EXPECT_EQ(analytics, 4);
}

TEST_F(BackendManagerTest, CheckNetworkEndsEarlyWhenTheServiceComesBack) {
    int dialogs = 0;
    backend->showDisconnectDialog = [&](std::string_view) { ++dialogs; };
    Engine::RoutineHandle check = backend->Start(backend->CheckNetwork(0));
    // 25 s lies past the waits that end at 10 s and 20 s and before the one that ends at 30 s. The
    // three short frames after the service returns add only 0.05 s, so the routine must have ended
    // because of the service and not because its wait ran out.
    for (int i = 0; i < 250; ++i) Frame(0.1);  // into the third wait
    service.Set(true);
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(check.IsRunning());
    EXPECT_EQ(dialogs, 0);
}

TEST_F(BackendManagerTest, ForceDisconnectRunsItsStepsInOrderAndEndsAtTheLoginCheck) {
    std::vector<std::string> steps;
    // Builds a step that records its name when run. The name is captured by value because the
    // argument is gone by then, while the list is shared by reference.
    auto note = [&](const std::string& name) { return [&steps, name] { steps.push_back(name); }; };
    BackendManager::ResetSteps& s = backend->resetSteps;
    s.stopNetworkChecks = note("stop checks");
    s.unloadAllBundles = note("bundles");
    s.resetMatchmaking = note("matchmaking");
    s.resetNetworkCounters = note("counters");
    // This id ends up as the main player's id after the reset, as checked below.
    s.deviceId = [] { return std::string("device-1"); };
    s.forceHideDialog = note("dialog");
    s.resetParty = note("party");
    s.shutDownRunners = [&] {
        steps.push_back("runners");
        return true;
    };
    // Answers no, and the expected order below still contains the leave step.
    s.inRoom = [] { return false; };
    s.leaveRoom = note("leave room");
    s.realtimeReady = [] { return true; };
    s.disconnectRealtime = note("realtime");
    // Captured by reference, so the second reset below can run as if in the tutorial without
    // installing the steps again.
    bool tutorial = false;
    s.playingTutorial = [&] { return tutorial; };
    s.startTutorial = note("tutorial");
    // Runs while the reset is still under way: the forcing mark is up here and down once
    // ForceDisconnect has returned.
    s.checkToLogin = [&] {
        EXPECT_TRUE(backend->IsForcingDisconnect());
        steps.push_back("login check");
    };
    LogIn();
    // This and the next lines move fields away from their cleared values, so the checks after the
    // reset can tell that it touched them.
    user.HasAppliedData = true;
    backend->authenType = AuthenType::ACCOUNT;
    backend->callBackLoginService = [](bool) {};
    bool handled = false;
    Base::Subscription mail = backend->RegisterCallback("Mail", {this, "mail"}, [&](auto&) { handled = true; });

    // The steps are compared straight after the call with no frame in between, so with these
    // answers the whole reset runs inside it.
    backend->ForceDisconnect();
    EXPECT_EQ(steps, (std::vector<std::string>{"stop checks", "bundles", "matchmaking", "counters", "dialog", "party",
                                               "runners", "leave room", "realtime", "login check"}));
    EXPECT_FALSE(backend->IsForcingDisconnect());
    EXPECT_FALSE(backend->isAuthenSuccess);
    EXPECT_FALSE(backend->IsHaveData());
    EXPECT_EQ(backend->authenType, AuthenType::NONE);
    EXPECT_EQ(backend->accountTypeCur, AccountType::NONE);
    EXPECT_FALSE(backend->callBackLoginService);
    EXPECT_FALSE(user.HasAppliedData);
    EXPECT_EQ(user.GetMainPlayer().id, "device-1");

    // The handler table outlives the reset: after the next login the handler still runs.
    backend->isAuthenSuccess = true;
    service.onScriptMessage(Message("Mail"));
    EXPECT_TRUE(handled);

    // Emptied so that the last step can only come from the second reset.
    steps.clear();
    tutorial = true;
    backend->ForceDisconnect();
    EXPECT_EQ(steps.back(), "tutorial") << "while logged out too, during the tutorial";
}

TEST_F(BackendManagerTest, MessagesWaitForALoginAndReachTheirCodesHandlers) {
    std::vector<std::string> calls;
    Base::Subscription a =
        backend->RegisterCallback("Mail", {this, "a"}, [&](auto& m) { calls.push_back("a " + m.code); });
    // Same code, same owner and same tag as the first one. Registering again adds a second handler
    // and does not replace the first.
    Base::Subscription b = backend->RegisterCallback("Mail", {this, "a"}, [&](auto&) { calls.push_back("a again"); });
    backend->Connect();
    service.onScriptMessage(Message("Mail"));
    EXPECT_TRUE(calls.empty()) << "a message before the login is lost";

    backend->isAuthenSuccess = true;
    service.onScriptMessage(Message("Mail"));
    // No handler is registered for this code, so the message passes without effect.
    service.onScriptMessage(Message("GuildAction"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a Mail", "a again"}));

    calls.clear();
    // Takes the earlier of the two equal registrations. The two calls after it name an unknown tag
    // and an unknown code; neither removes anything, and CountCodes below shows that no entry was
    // made for "Nobody".
    backend->UnRegisterCallback("Mail", {this, "a"});
    backend->UnRegisterCallback("Mail", {this, "never"});
    backend->UnRegisterCallback("Nobody", {this, "a"});
    service.onScriptMessage(Message("Mail"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a again"})) << "one removal leaves one registration";
    EXPECT_EQ(backend->CountCodes(), 1u);
}

TEST_F(BackendManagerTest, AHandlerEndsWithItsOwnerAndRemovingOneDuringADispatchSkipsNoOther) {
    LogIn();
    std::vector<std::string> calls;
    // Held through a pointer so that the subscription can be destroyed before the dispatch, as
    // happens when its owner goes away.
    auto owner = std::make_unique<Base::Subscription>(
        backend->RegisterCallback("ChangeStatus", {this, "gone"}, [&](auto&) { calls.push_back("gone"); }));
    // Declared ahead of the assignment because the handler refers to it in order to cancel itself.
    Base::Subscription self;
    self = backend->RegisterCallback("ChangeStatus", {this, "self"}, [&](auto&) {
        calls.push_back("self");
        self.Cancel();
        // Runs after the handler has removed itself, so the dispatch must keep a running handler
        // alive. The count is 2 because "gone" has already left, "self" has just left, and "next"
        // and "adder" remain; "late" is not registered yet.
        calls.push_back(backend->CountCallbacks("ChangeStatus") == 2 ? "removed" : "kept");
    });
    Base::Subscription next =
        backend->RegisterCallback("ChangeStatus", {this, "next"}, [&](auto&) { calls.push_back("next"); });
    Base::Subscription late;
    Base::Subscription adder = backend->RegisterCallback("ChangeStatus", {this, "adder"}, [&](auto&) {
        // Without this check the second dispatch would register "late" again, replacing the
        // subscription held here.
        if (!late.Connected()) {
            late = backend->RegisterCallback("ChangeStatus", {this, "late"}, [&](auto&) { calls.push_back("late"); });
        }
    });
    owner.reset();
    service.onScriptMessage(Message("ChangeStatus"));
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "removed", "next"}))
        << "the destroyed owner's handler is gone, the one after a self-removal still runs, a new one waits";
    calls.clear();
    service.onScriptMessage(Message("ChangeStatus"));
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "late"}));
}

TEST_F(BackendManagerTest, VersionGameJoinsTheThreeParts) {
    backend->clientVersion = 1234;
    // The result is the fixed "LIVE" followed by the client version and the app version, joined
    // with underscores.
    backend->appVersion = "0.9.2";
    EXPECT_EQ(backend->VersionGame(), "LIVE_1234_0.9.2");
    backend->accountTypeCur = AccountType::ACCOUNT_TAVENDOR;
    EXPECT_FALSE(backend->IsLoginByTavendor()) << "only with the data of a login";
    // An empty object is enough: what counts is that login data exists, not what it holds.
    backend->dataAuthenticate = Base::JsonValue::MakeObject();
    EXPECT_TRUE(backend->IsLoginByTavendor());
}

// The social data is asked for once a login is applied, and never while the game plays offline.
TEST_F(BackendManagerTest, TheSocialDataIsAskedForAfterALoginOnly) {
    // The argument says whether the game plays on local data; true holds the request back even
    // after a login.
    backend->LoadDataSocial(false);
    EXPECT_TRUE(service.sent.empty()) << "no login yet";
    LogIn();
    backend->LoadDataSocial(true);
    EXPECT_TRUE(service.sent.empty()) << "local data has no social data";
    backend->LoadDataSocial(false);
    EXPECT_EQ(service.sent, std::vector<std::string>{"GetDataSocial"});
}

// The server's social record places the player's guild; an unreadable one leaves what the player's data held.
TEST_F(BackendManagerTest, TheSocialDataPutsTheServersGuildOnThePlayer) {
    LogIn();
    MainPlayer& player = user.GetMainPlayer();
    player.clanId = "g-old";
    player.clanName = "Old Guild";
    player.clanBagde = 4;
    player.positionInClan = 2;
    backend->LoadDataSocial(false);
    // Two requests are left open together, so one can get an unreadable answer and the other a
    // good one against the same starting values.
    backend->LoadDataSocial(false);
    ASSERT_EQ(service.callbacks.size(), 2u);
    service.callbacks[0](Backend::Reply::Success(Base::ParseJson(R"({"socialData": "none"})")));
    EXPECT_EQ(player.clanId, "g-old");
    EXPECT_EQ(player.positionInClan, 2);
    // A default record stands for no guild. It is applied like any other, clearing the id and the
    // name and setting badge and position to -1.
    service.callbacks[1](Backend::Reply::Success(Protocol::WriteRecord(Protocol::GetDataSocialReply{})));
    EXPECT_EQ(player.clanId, "");
    EXPECT_EQ(player.clanName, "");
    EXPECT_EQ(player.clanBagde, -1);
    EXPECT_EQ(player.positionInClan, -1);
}

// The social data's answer ends with the manager that asked: one that comes after it went places nothing.
TEST_F(BackendManagerTest, TheSocialDataAnsweredAfterTheManagerWentChangesNothing) {
    LogIn();
    user.GetMainPlayer().clanId = "g-old";
    backend->LoadDataSocial(false);
    ASSERT_EQ(service.callbacks.size(), 1u);
    // No frame runs here, so the flush is called by hand to have the manager gone before the
    // answer comes.
    scene.Destroy(backend->Owner());
    scene.FlushDestroyed();
    backend = nullptr;
    // The service still holds the callback although its manager is gone. The user is alive, so a
    // write by the late answer would show in the next check.
    service.callbacks[0](Backend::Reply::Success(Protocol::WriteRecord(Protocol::GetDataSocialReply{})));
    EXPECT_EQ(user.GetMainPlayer().clanId, "g-old");
}

// A manager that has no service yet still answers the unlink: a failure, once, so the switch that asked settles.
TEST(BackendManagerWithoutService, TheSocialUnlinkAnswersNo) {
    Engine::Scene scene;
    // Built outside the fixture because the fixture hands over a service.
    auto& backend = scene.Create("BackendManager", nullptr, [](Engine::Object& o) { o.Add<BackendManager>(); })
                        .Require<BackendManager>();
    std::vector<bool> told;
    // The answer comes within the call itself, with no frame or poll to deliver it.
    backend.SocialDisconnectFacebook([&](bool ok) { told.push_back(ok); });
    EXPECT_EQ(told, std::vector<bool>{false});
}

}  // namespace
}  // namespace Game
