/*
 * Feeds JSON frames to sessions over the router, with no socket between, and checks the replies,
 * pushes and close codes that come back. Each test builds its own BackendHarness, whose clients
 * keep what was sent to them until Take collects it. A frame given straight to OnFrame needs a
 * Settle before its answer can be taken, while Send can be followed by Take directly. The request
 * limit and the server time follow the harness clock, which moves when a test calls Advance.
 * Handlers a test needs for itself are registered through the callback passed to the harness.
 */
#include "server/backend/core/router.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include "protocol/event_keys.h"
#include "protocol/session_records.h"

#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/players.h"
#include "server/backend/admin/roles.h"
#include "server/backend/core/sessions/session_handlers.h"
#include "server/backend/core/sessions/session_token.h"
#include "server/backend/handlers.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

// The attributes are pasted in as they are, so they must already be JSON text: Event(2,
// "RewardBeta") gives {"id": 2, "key": "RewardBeta", "attributes": {}}. The frame names no kind,
// which makes it an event request.
std::string Event(int64_t id, const std::string& key, const std::string& attributes = "{}") {
    return R"({"id": )" + std::to_string(id) + R"(, "key": ")" + key + R"(", "attributes": )" + attributes + "}";
}

// For requests told apart by their kind instead of a key, such as login, resume and ticket. The
// attributes must again be JSON text.
std::string Kind(int64_t id, const std::string& kind, const std::string& attributes) {
    return R"({"id": )" + std::to_string(id) + R"(, "kind": ")" + kind + R"(", "attributes": )" + attributes + "}";
}

// The error object's first entry holds the name as its key and the text as its value; this returns
// the text. A reply without an error gives an empty string, and a push makes std::get throw.
std::string ErrorMessage(const std::variant<Protocol::Reply, Protocol::Push>& message) {
    const auto& error = std::get<Protocol::Reply>(message).Error;
    return error.IsObject() && !error.AsObject().empty() ? error.AsObject().front().second.AsString() : "";
}

TEST(Router, BeforeLogInOnlyLogInAndResumeAreServed) {
    BackendHarness backend;
    auto client = backend.Connect();
    // This key has no handler in the plain harness, and several tests rely on that: before a
    // log-in it answers notLoggedIn, after one unknownKey. Registering a handler for it in the
    // backend would change what they expect.
    backend.Send(*client, Event(1, "GetDailyQuest"));
    backend.Send(*client, R"({"id": 2, "kind": "property", "key": "SurvivalModeProp"})");
    backend.Send(*client, Kind(3, "ticket", R"({"room": "r1"})"));
    for (const auto& reply : backend.Take(*client)) EXPECT_EQ(ErrorName(reply), "notLoggedIn");

    Base::JsonValue login = backend.LogIn(*client, "device-1", 4);
    EXPECT_EQ(login.Find("newPlayer")->AsBool(), true);
    // Equal to the clock without any correction, because a new player has no clock offset yet.
    EXPECT_EQ(login.Find("serverTime")->AsInt(), backend.clock.NowSeconds());
    // The token is checked with the keys and the time alone, without asking the store. The player
    // it names must be the one the reply named.
    auto token = VerifySessionToken(backend.keys, login.Find("token")->AsString(), backend.clock.NowSeconds());
    ASSERT_TRUE(token);
    EXPECT_EQ(token->PlayerId, login.Find("userId")->AsString());
}

TEST(Router, KeysWithoutHandlersAreNamedAndNeverSentKeysRefused) {
    BackendHarness backend;
    auto client = backend.Connect();
    backend.LogIn(*client, "device-1");
    // Keys that have a handler are skipped below, so the test needs no change when another handler
    // is added.
    auto served = backend.router->EventKeys();
    int64_t id = 10;
    for (std::string_view key : Protocol::SentKeys()) {
        if (std::find(served.begin(), served.end(), key) != served.end()) continue;
        // At 50 requests a second, 100 ms gives back 5 while each round spends one, so the loop
        // cannot empty the bucket however long the key list grows.
        backend.clock.Advance(100);  // more requests than a burst
        backend.Send(*client, Event(++id, std::string(key)));
        auto got = backend.Take(*client);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(ErrorName(got[0]), "unknownKey") << key;
        EXPECT_NE(ErrorMessage(got[0]).find(key), std::string::npos) << ErrorMessage(got[0]);
    }
    // These keys are known and turned down on purpose, so they get an error of their own, apart
    // from keys that merely have no handler.
    for (std::string_view key : Protocol::RefusedKeys()) {
        backend.clock.Advance(100);
        backend.Send(*client, Event(++id, std::string(key)));
        auto got = backend.Take(*client);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(ErrorName(got[0]), "refusedKey") << key;
    }
    backend.Send(*client, Event(++id, "NoSuchKeyAnywhere"));
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ErrorName(got[0]), "unknownKey");
    EXPECT_NE(ErrorMessage(got[0]).find("NoSuchKeyAnywhere"), std::string::npos);
}

TEST(Router, HandlersAreRegisteredOnlyForKeysTheGameSends) {
    BackendHarness backend;
    for (const std::string& key : backend.router->EventKeys())
        EXPECT_EQ(Protocol::StandingOf(key), Protocol::KeyStanding::Listed) << key << " is in no table";
    auto none = [](Call&, Transaction&) { return Outcome::Ok({}); };
    // A bad registration throws at once, so a key outside the listed ones cannot end up with a
    // handler that no request reaches.
    EXPECT_THROW(backend.router->Event("AddGemAndCoin", Right::Player, none), std::invalid_argument);
    // The first registration must succeed for the second to count as a duplicate. Other tests here
    // also register this key for themselves, so a backend handler for it would make them all
    // throw.
    backend.router->Event("ClaimDailyGift", Right::Player, none);
    EXPECT_THROW(backend.router->Event("ClaimDailyGift", Right::Player, none), std::invalid_argument);
    // The harness has already registered the log-in, so a second handler for that kind is a
    // duplicate too.
    EXPECT_THROW(backend.router->Kind(Protocol::RequestKind::login, Right::Anyone, none), std::invalid_argument);
}

TEST(Router, LogInAttributesAreChecked) {
    BackendHarness backend;
    auto client = backend.Connect();
    // One fault each: a password log-in that carries only a device id, no device id, an id that is
    // a number, and an id with a control character. In the last, the raw string keeps the
    // backslash, so JSON decodes a real line break and it is the attribute check that refuses it,
    // not the parser.
    const char* cases[] = {
        R"({"method": "password", "deviceId": "d"})",
        R"({"method": "device"})",
        R"({"method": "device", "deviceId": 5})",
        R"({"method": "device", "deviceId": "line\nbreak"})",
    };
    int64_t id = 0;
    for (const char* attributes : cases) {
        backend.Send(*client, Kind(++id, "login", attributes));
        auto got = backend.Take(*client);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(ErrorName(got[0]), "badAttributes") << attributes;
    }
    // None of the failed log-ins may leave a player behind on the session.
    EXPECT_EQ(client->session->Player(), nullptr);
}

TEST(Router, ASecondLogInEndsTheFirstSessionAndItsToken) {
    BackendHarness backend;
    auto first = backend.Connect();
    auto second = backend.Connect();
    // Logged in as another player, to show that the ending reaches only the sessions of the player
    // who logged in again.
    auto bystander = backend.Connect();
    Base::JsonValue one = backend.LogIn(*first, "device-1");
    backend.LogIn(*bystander, "device-2");
    Base::JsonValue two = backend.LogIn(*second, "device-1");
    EXPECT_EQ(one.Find("userId")->AsString(), two.Find("userId")->AsString());
    EXPECT_FALSE(two.Find("newPlayer")->AsBool());

    auto told = backend.Take(*first);
    // The log-in's own reply was already taken by LogIn, so the push is the single message left.
    ASSERT_EQ(told.size(), 1u);
    const auto& push = std::get<Protocol::Push>(told[0]);
    EXPECT_EQ(push.Code, "SessionTerminated");
    EXPECT_EQ(push.Data.Find("reason")->AsString(), "loggedInElsewhere");
    EXPECT_EQ(first->transport.closedWith, kCloseNormal);
    EXPECT_FALSE(second->transport.closedWith);
    EXPECT_FALSE(bystander->transport.closedWith);
    EXPECT_TRUE(backend.Take(*bystander).empty());

    // The ended session's token no longer resumes; the newest one does, and ends the session it came from.
    auto third = backend.Connect();
    // All three tries go over one connection: a refused token leaves it open, and the valid one
    // after it still works.
    backend.Send(*third, Kind(1, "resume", R"({"token": ")" + one.Find("token")->AsString() + R"("})"));
    backend.Send(*third, Kind(2, "resume", R"({"token": "fs1.forged.token"})"));
    backend.Send(*third, Kind(3, "resume", R"({"token": ")" + two.Find("token")->AsString() + R"("})"));
    auto got = backend.Take(*third);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(ErrorName(got[0]), "notLoggedIn");
    EXPECT_EQ(ErrorName(got[1]), "notLoggedIn");
    Base::JsonValue resumed = ScriptData(got[2]);
    EXPECT_EQ(resumed.Find("userId")->AsString(), one.Find("userId")->AsString());
    EXPECT_NE(resumed.Find("token")->AsString(), two.Find("token")->AsString()) << "a resume hands out a new token";
    // The token came from the second connection's log-in, so using it elsewhere ends that session
    // just as a new log-in would.
    EXPECT_EQ(second->transport.closedWith, kCloseNormal);
}

TEST(Router, ALoggedInConnectionMayLogInAgainAsAnotherPlayer) {
    BackendHarness backend;
    auto client = backend.Connect();
    Base::JsonValue ann = backend.LogIn(*client, "device-ann");
    Base::JsonValue bob = backend.LogIn(*client, "device-bob", 2);
    EXPECT_NE(ann.Find("userId")->AsString(), bob.Find("userId")->AsString());
    EXPECT_EQ(client->session->Player()->PlayerId, bob.Find("userId")->AsString());
    EXPECT_FALSE(client->transport.closedWith);
    // Only the second player's subscription may remain. If the first one stayed, pushes meant for
    // that player would reach a connection that now belongs to somebody else.
    EXPECT_EQ(backend.bus.Subscribers(), 1u) << "the first player's subscription ended";
}

TEST(Router, TicketsAreBoundToThePlayerAndARoomItMayJoin) {
    BackendHarness backend;
    auto client = backend.Connect();
    auto other = backend.Connect();
    std::string player = backend.LogIn(*client, "device-1").Find("userId")->AsString();
    std::string stranger = backend.LogIn(*other, "device-2").Find("userId")->AsString();
    // With no room named, the ticket is for the player's own room, so this reply and the next one
    // must pass the same checks.
    backend.Send(*client, Kind(2, "ticket", R"({})"));
    backend.Send(*client, Kind(3, "ticket", R"({"room": ")" + OwnRoomOf(player) + R"("})"));
    backend.Send(*client, Kind(4, "ticket", R"({"room": ")" + OwnRoomOf(stranger) + R"("})"));
    backend.Send(*client, Kind(5, "ticket", R"({"room": "match-7"})"));
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 4u);
    for (int i : {0, 1}) {
        Base::JsonValue ticket = ScriptData(got[static_cast<std::size_t>(i)]);
        auto check = VerifyTicket(backend.keys, ticket.Find("ticket")->AsString(), backend.clock.NowSeconds());
        EXPECT_EQ(check.Error, TicketError::None);
        EXPECT_EQ(check.Value.UserId, player);
        EXPECT_EQ(check.Value.Room, OwnRoomOf(player)) << "never a ticket for any room";
        // The expiry in the reply must be the one inside the ticket, or a client would plan its
        // renewal by the wrong time.
        EXPECT_EQ(check.Value.ExpiresAt, ticket.Find("expiresAt")->AsInt());
    }
    EXPECT_EQ(ErrorName(got[2]), "notAllowed") << "another player's room";
    EXPECT_EQ(ErrorName(got[3]), "notAllowed") << "a room of nobody's";
}

TEST(Router, RequestsAreAnsweredInTheirOrderAndBadFramesDoNotEndTheSession) {
    BackendHarness backend;
    auto client = backend.Connect();
    backend.LogIn(*client, "device-1");
    // The frames go in back to back, with no Settle between them, so that later ones arrive while
    // earlier ones are still unanswered. A frame that cannot be parsed needs no store and could
    // overtake the ticket, so its place in the order is worth checking.
    client->session->OnFrame(Event(5, "GetDailyQuest"));
    client->session->OnFrame(R"({"id": 6, "kind": "ticket", "attributes": {"room": "r"}})");
    client->session->OnFrame("{not json");
    client->session->OnFrame(Event(8, "UpgradeHero", R"({"hero": true})"));
    client->session->OnFrame(Event(9, "GetDailyQuest"));
    backend.Settle();
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 5u);
    std::vector<std::optional<int64_t>> ids;
    for (const auto& message : got) ids.push_back(std::get<Protocol::Reply>(message).Id);
    // The third frame is not JSON, so there is no id to read and its answer carries none. The
    // fourth is refused as badFrame too, but its id could be read and comes back as 8.
    EXPECT_EQ(ids, (std::vector<std::optional<int64_t>>{5, 6, std::nullopt, 8, 9}));
    EXPECT_EQ(ErrorName(got[2]), "badFrame");
    EXPECT_EQ(ErrorName(got[3]), "badFrame");
    EXPECT_EQ(ErrorName(got[4]), "unknownKey");
    EXPECT_FALSE(client->transport.closedWith);
}

TEST(Router, AFloodClosesThatSessionAlone) {
    BackendHarness backend;
    auto flooder = backend.Connect();
    auto calm = backend.Connect();
    backend.LogIn(*calm, "device-calm");
    int sent = 0;
    // The limit of 1000 ends the loop when the session is never closed; the count below then fails
    // instead of the test hanging.
    while (!flooder->transport.closedWith && sent < 1000) {
        flooder->session->OnFrame(Event(++sent, "GetDailyQuest"));
    }
    // The clock stands still, so nothing is refilled. The counter goes up before its frame is
    // sent, so 101 is the number of the very frame that closed the session.
    EXPECT_EQ(sent, 101) << "a burst of 100 is allowed";
    EXPECT_EQ(flooder->transport.closedWith, kClosePolicy);
    EXPECT_EQ(flooder->transport.closeReason, "flood");
    backend.Settle();
    backend.Send(*calm, Event(2, "GetDailyQuest"));
    auto got = backend.Take(*calm);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ErrorName(got[0]), "unknownKey");

    // The bucket refills at 50 a second.
    auto steady = backend.Connect();
    for (int i = 1; i <= 100; ++i) steady->session->OnFrame(Event(i, "GetDailyQuest"));
    // Frames 1 to 100 emptied the bucket, and 1000 ms at 50 a second puts 50 back. Frames 101 to
    // 150 therefore pass, and 151 is the first with nothing left to spend.
    backend.clock.Advance(1000);
    for (int i = 101; i <= 150; ++i) steady->session->OnFrame(Event(i, "GetDailyQuest"));
    EXPECT_FALSE(steady->transport.closedWith);
    steady->session->OnFrame(Event(151, "GetDailyQuest"));
    EXPECT_EQ(steady->transport.closedWith, kClosePolicy);
}

TEST(Router, AnErrorRollsBackAndPushesWaitForTheCommit) {
    BackendHarness backend([](Router& router) {
        router.Event("ClaimDailyGift", Right::Player, [](Call& call, Transaction& tx) {
            // The write comes before the failure check, so a failed request has something to roll
            // back.
            SetClockOffset(tx, call.Player().PlayerId, 5000);
            // Only the presence of the attribute counts, not its value.
            if (call.Request().Attributes.Find("fail")) return Outcome::Error("errorTest", "refused on purpose");
            call.Push({call.Player().PlayerId, "Mail", Base::JsonValue::MakeObject(), 0});
            return Outcome::Ok({});
        });
    });
    auto client = backend.Connect();
    backend.LogIn(*client, "device-1");
    backend.Send(*client, Event(2, "ClaimDailyGift", R"({"fail": 1})"));
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 1u) << "no push for a request that failed";
    EXPECT_EQ(ErrorName(got[0]), "errorTest");
    // A new log-in is how the test sees the offset: had the write stayed, serverTime would be 5
    // seconds ahead of the clock.
    EXPECT_EQ(backend.LogIn(*client, "device-1", 3).Find("serverTime")->AsInt(), backend.clock.NowSeconds())
        << "the failed request's write was rolled back";

    backend.Send(*client, Event(4, "ClaimDailyGift"));
    got = backend.Take(*client);
    // The reply comes first and the push second, since the push is held until the transaction is
    // committed.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(ErrorName(got[0]), "");
    EXPECT_EQ(std::get<Protocol::Push>(got[1]).Code, "Mail");
    // The offset is added in milliseconds before the division: a clock at 12,300 gives (12,300 +
    // 5000) / 1000 = 17.
    EXPECT_EQ(backend.LogIn(*client, "device-1", 5).Find("serverTime")->AsInt(), (backend.clock.NowMs() + 5000) / 1000)
        << "the player's clock carries the offset";
}

// A store that runs each work twice in its transaction, as the PostgreSQL store does when a collided batch
// is run again.
class RerunningStore final : public Store {
public:
    // Keeps only a reference, so the inner store has to outlive this one.
    explicit RerunningStore(Store& inner) : inner_(inner) {}
    // Both runs happen inside one transaction of the inner store, and done is handed on once. The
    // lambda holds its own copy of the work, because the inner store may run it after Submit has
    // returned.
    void Submit(Work work, Done done) override {
        inner_.Submit(
            [work](Transaction& tx) {
                // Whatever a work gathers outside the transaction, such as pushes, is gathered
                // twice here unless each run starts afresh.
                work(tx);
                work(tx);
            },
            std::move(done));
    }
    void Stop() override { inner_.Stop(); }
    std::string Describe() const override { return "rerunning " + inner_.Describe(); }
    uint64_t Commits() const override { return inner_.Commits(); }

private:
    Store& inner_;
};

// A session with nobody logged in. The handler below is open to anyone, so the request gets
// through without a player.
class NoSession final : public SessionControl {
public:
    const Identity* Player() const override { return nullptr; }
    void BecomePlayer(const Identity&) override {}
};

TEST(Router, ARerunWorkPushesAndChangesTheSessionOnce) {
    BackendHarness backend;
    RerunningStore rerunning(*backend.store);
    // A second router on the rerunning store. It shares the harness's bus, clock and keys, so its
    // pushes reach the subscription below.
    Router router(Services{rerunning, backend.bus, backend.clock, backend.keys, backend.folder});
    int changes = 0;
    router.Event("ClaimDailyGift", Right::Anyone, [&changes](Call& call, Transaction&) {
        call.Push({"player-1", "Mail", Base::JsonValue::MakeObject(), 0});
        // Counted in the callback and not in the handler's body, which runs twice by design.
        call.AfterCommit([&changes](SessionControl&) { ++changes; });
        return Outcome::Ok({});
    });
    int pushes = 0;
    backend.bus.Subscribe("player-1", [&](const PlayerPush&) { ++pushes; });
    NoSession session;
    std::vector<std::function<void()>> posted;
    int answers = 0;
    Protocol::Request request;
    request.Id = 1;
    request.Kind = Protocol::RequestKind::event;
    request.Key = "ClaimDailyGift";
    request.Attributes = Base::JsonValue::MakeObject();
    // The work runs later on the store, and its completion comes back through the post callback.
    // Collecting that in posted lets the test run it on its own thread, at a moment it chooses.
    router.Dispatch(
        request, session, [&]() -> SessionControl* { return &session; },
        [&](std::function<void()> fn) { posted.push_back(std::move(fn)); }, [&](const Outcome&) { ++answers; });
    // An empty transaction used as a barrier: once it returns, the work queued before it is done
    // and its completion has been posted.
    backend.store->Run([](Transaction&) {});
    // An assertion and not an expectation, since the next line indexes the vector.
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(pushes, 1) << "each push is published once";
    EXPECT_EQ(changes, 1) << "each session change is applied once";
}

TEST(Router, AdminRequestsNeedTheRole) {
    BackendHarness backend([](Router& router) {
        router.Event("RewardBeta", Right::Admin, [](Call&, Transaction&) { return Outcome::Ok({}); });
    });
    auto client = backend.Connect();
    std::string player = backend.LogIn(*client, "device-1").Find("userId")->AsString();
    backend.Send(*client, Event(2, "RewardBeta"));
    // Granted while the session is open and with no new log-in after it. The second request
    // succeeds only because the role is looked up for each request and not remembered from the
    // log-in.
    backend.store->Run([&](Transaction& tx) { GrantRole(tx, player, kAdminRole, 0); });
    backend.Send(*client, Event(3, "RewardBeta"));
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(ErrorName(got[0]), "notAllowed");
    EXPECT_EQ(ErrorName(got[1]), "");
}

TEST(Router, AStoppedStoreAnswersUnavailable) {
    BackendHarness backend;
    auto client = backend.Connect();
    // Stopped after the client has connected, so the session is there but its log-in cannot be
    // stored. The client must still get an answer, not silence.
    backend.store->Stop();
    client->session->OnFrame(Kind(1, "login", R"({"method": "device", "deviceId": "d"})"));
    backend.Settle();
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ErrorName(got[0]), "unavailable");
}

// A newer log-in whose push never reached this session (a lost notification between nodes), a resume elsewhere
// or a ban: the session's next request is refused, told why, and the session closes.
TEST(Router, ARequestOnAnEndedSessionIsRefusedAndEndsIt) {
    auto served = [](Router& router) {
        router.Event("ClaimDailyGift", Right::Player, [](Call&, Transaction&) { return Outcome::Ok({}); });
    };
    struct Case {
        const char* name;
        // The last argument is the harness clock in seconds, which the ban needs for its start and
        // its end.
        std::function<void(Transaction&, const std::string&, int64_t)> end;
    };
    const Case cases[] = {
        {"a log-in on another node",
         [](Transaction& tx, const std::string& player, int64_t) { LogInPlayer(tx, player); }},
        {"a ban", [](Transaction& tx, const std::string& player,
                     int64_t now) { BanPlayer(tx, player, now + 3600, "cheating", now); }},
    };
    for (const Case& c : cases) {
        // A new backend for each case, so the ban or log-in of one cannot reach the next, although
        // both use the same device names.
        BackendHarness backend(served);
        auto client = backend.Connect();
        auto bystander = backend.Connect();
        std::string player = backend.LogIn(*client, "device-1").Find("userId")->AsString();
        backend.LogIn(*bystander, "device-2");
        backend.Send(*client, Event(2, "ClaimDailyGift"));
        // Shows that the session was good before it was ended, so the refusal below can be put
        // down to c.end alone.
        ASSERT_EQ(ErrorName(backend.Take(*client).at(0)), "") << c.name;

        // Written straight to the store, with no push on the bus. The session can learn of it only
        // when its next request is checked.
        backend.store->Run([&](Transaction& tx) { c.end(tx, player, backend.clock.NowSeconds()); });
        backend.clock.Advance(100);
        backend.Send(*client, Event(3, "ClaimDailyGift"));
        backend.Send(*bystander, Event(4, "ClaimDailyGift"));
        auto got = backend.Take(*client);
        // First the refusal of the request itself, then the push with the reason; the close
        // follows both.
        ASSERT_EQ(got.size(), 2u) << c.name;
        EXPECT_EQ(ErrorName(got[0]), "sessionEnded") << c.name;
        EXPECT_EQ(std::get<Protocol::Push>(got[1]).Code, "SessionTerminated") << c.name;
        EXPECT_EQ(client->transport.closedWith, kCloseNormal) << c.name;
        EXPECT_EQ(ErrorName(backend.Take(*bystander).at(0)), "") << c.name << ": other players go on";
        EXPECT_FALSE(bystander->transport.closedWith) << c.name;
    }
}

TEST(Router, OnlyThePropertiesTheGameAsksForAreTaken) {
    BackendHarness backend;
    auto client = backend.Connect();
    backend.LogIn(*client, "device-1");
    backend.Send(*client, R"({"id": 2, "kind": "property", "key": "SurvivalModeProp"})");
    backend.clock.Advance(100);
    // The name is on no list of properties the game asks for, so the answer is refusedKey, and its
    // text repeats the name.
    backend.Send(*client, R"({"id": 3, "kind": "property", "key": "AdminPasswordProp"})");
    auto got = backend.Take(*client);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(ErrorName(got[0]), "");
    EXPECT_NE(ScriptData(got[0]).Find("version"), nullptr) << "the survival table is served";
    EXPECT_EQ(ErrorName(got[1]), "refusedKey");
    EXPECT_NE(ErrorMessage(got[1]).find("AdminPasswordProp"), std::string::npos) << ErrorMessage(got[1]);
    auto ok = [](Call&, Transaction&) { return Outcome::Ok({}); };
    // Registration keeps to the same list as requests do: a property that is not on it throws.
    EXPECT_THROW(backend.router->Property("AdminPasswordProp", Right::Player, ok), std::invalid_argument);
    EXPECT_THROW(backend.router->Property("KingModeProp", Right::Player, ok), std::invalid_argument)
        << "one handler a property";
}

// Slow work runs on the worker pool: the store's thread serves other requests meanwhile, the handler runs again
// with the result, and only that run's writes stand.
TEST(Router, SlowWorkRunsOffTheStoreThreadWhileOthersAreServed) {
    // Atomic because the test's thread sets it while the worker reads it. These locals are
    // captured by reference and declared before the harness, so they outlive its threads.
    std::atomic<bool> othersServed{false};
    std::atomic<int> runs{0};
    // Plain values, written on the store's and the worker's threads. The test reads them only
    // after the last Settle, when the slow request has been answered.
    std::thread::id storeThread, slowThread;
    BackendHarness backend([&](Router& router) {
        router.Event("ClaimDailyGift", Right::Player, [&](Call& call, Transaction& tx) {
            ++runs;
            storeThread = std::this_thread::get_id();
            // The value depends on the run, 1000 in the first and 2000 in the second, so the
            // stored offset tells whose write survived.
            SetClockOffset(tx, call.Player().PlayerId, 1000 * runs);
            // The first run stops here: the function goes to the worker pool and the run's writes
            // are undone. In the second run the same call returns the finished string, and the
            // handler goes on to its reply.
            std::string hashed = call.Slow("hash", [&] {
                slowThread = std::this_thread::get_id();
                // Bounded: the test fails below rather than hangs when the store never serves the other.
                for (int i = 0; i < 5000 && !othersServed; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return std::string(othersServed ? "served" : "blocked");
            });
            Base::JsonValue reply = Base::JsonValue::MakeObject();
            reply.Set("hashed", Base::JsonValue(hashed));
            return Outcome::Ok(reply);
        });
        router.Event("GetDailyQuest", Right::Player, [](Call&, Transaction&) { return Outcome::Ok({}); });
    });
    auto slow = backend.Connect();
    auto quick = backend.Connect();
    std::string player = backend.LogIn(*slow, "device-1").Find("userId")->AsString();
    backend.LogIn(*quick, "device-2");
    backend.clock.Advance(100);
    slow->session->OnFrame(Event(2, "ClaimDailyGift"));
    quick->session->OnFrame(Event(3, "GetDailyQuest"));
    // Returns while the slow work is still in flight. A full Settle would wait for the worker,
    // which is itself waiting for the flag set further down.
    backend.Settle(false);
    auto quickGot = backend.Take(*quick);
    ASSERT_EQ(quickGot.size(), 1u) << "the other request was answered while the slow work ran";
    EXPECT_EQ(ErrorName(quickGot[0]), "");
    // Set only after the quick answer was taken, so the result "served" proves that the store
    // answered the other player during the slow work.
    othersServed = true;
    backend.Settle();
    auto got = backend.Take(*slow);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(ScriptData(got[0]).Find("hashed")->AsString(), "served");
    // Once to start the slow work and once to use its result; the slow function itself is not
    // repeated.
    EXPECT_EQ(runs, 2);
    EXPECT_NE(slowThread, storeThread);
    int64_t offset = 0;
    backend.store->Run([&](Transaction& tx) {
        // Read from the table directly, because the handler's reply carries only the hash result
        // and not the offset.
        offset = tx.Query("SELECT clock_offset_ms FROM players WHERE player_id = ?", {player}).at(0).Int(0);
    });
    EXPECT_EQ(offset, 2000) << "the first run's write was undone";
}

}  // namespace
}  // namespace Server
