/*
 * Checks the client side of the service: how requests look on the wire, how addresses and pins are
 * read, and what becomes of requests when the link works, drops or is refused. Send takes a
 * request and a callback, and replies, pushes and availability changes come out of Poll, so the
 * client tests drive it with PollUntil. WireTestServer answers over a real connection with the
 * texts its handler returns for each frame. ReplyScope is tested without a network, on a held
 * service that answers when told to.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/service_client.h"
#include "platform/backend/websocket_service_client.h"
#include "tests/platform/backend/held_service.h"
#include "tests/platform/backend/wire_test_server.h"

namespace Backend {
namespace {

using GameTest::WireTestServer;

// The JSON is compared as whole text, so the order of members and what is left out both count: a
// plain request carries no kind, and a login carries no key.
TEST(EventRequest, EachKindGoesOnTheWireInItsOwnShape) {
    EventRequest request("GetDataLoadedScene");
    request.SetNumber("version", 7).SetString("region", "eu").SetNumber("version", 8);
    ASSERT_EQ(request.Attributes().size(), 2u) << "a later set replaces, keeping the first place";
    // std::get throws unless the value is stored as exactly this type, so the number's type is
    // checked along with its value.
    EXPECT_EQ(std::get<int64_t>(*request.Find("version")), 8);
    EXPECT_EQ(request.Find("missing"), nullptr);
    EXPECT_EQ(request.ToJson().ToText(), R"({"key":"GetDataLoadedScene","attributes":{"version":8,"region":"eu"}})");
    EXPECT_EQ(EventRequest::Property("SurvivalModeProp").ToJson().ToText(),
              R"({"kind":"property","key":"SurvivalModeProp"})");
    EXPECT_EQ(EventRequest::Login("device").SetString("deviceId", "d1").ToJson().ToText(),
              R"({"kind":"login","attributes":{"method":"device","deviceId":"d1"}})");
    EXPECT_EQ(EventRequest::Resume("t").ToJson().ToText(), R"({"kind":"resume","attributes":{"token":"t"}})");
    EXPECT_EQ(EventRequest::Ticket("r").ToJson().ToText(), R"({"kind":"ticket","attributes":{"room":"r"}})");
}

TEST(ServiceAddress, ReadsHostAndPortAndRefusesTheRest) {
    auto v4 = ParseServiceAddress("127.0.0.1:5056");
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->host, "127.0.0.1");
    EXPECT_EQ(v4->port, 5056);
    // The brackets mark where an IPv6 host ends and are not part of the host returned.
    auto v6 = ParseServiceAddress("[::1]:80");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    // Each entry breaks one rule: a missing part, port 0, 65536 as the first number past 16 bits,
    // a stray character after the port, an IPv6 host without brackets, or no colon after the
    // bracket.
    for (const char* bad : {"", "host", "host:", ":80", "host:0", "host:65536", "host:8x", "::1:80", "[::1]80"}) {
        EXPECT_FALSE(ParseServiceAddress(bad)) << bad;
    }
    // A pin is 64 hex digits. Two digits, a colon and 62 more come out as 64 in lower case without
    // the colon, while 63 digits, or 64 characters with a g among them, give an empty string.
    const std::string hex(64, 'a');
    EXPECT_EQ(NormalisePin("AA:" + std::string(62, 'A')), hex);
    EXPECT_EQ(NormalisePin(hex.substr(1)), "");
    EXPECT_EQ(NormalisePin(hex.substr(1) + "g"), "");
}

// Polls until `done` holds, for at most ten seconds of wall clock.
bool PollUntil(ServiceClient& client, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tried before the clock and before polling, so one that already holds
    // returns true without a poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Pauses between 0.02 and 0.1 s leave room for many attempts within the ten seconds PollUntil
// allows.
LinkTiming Quick() { return LinkTiming{.firstRetrySeconds = 0.02, .longestRetrySeconds = 0.1}; }

// Gives the name of the first member of the error object, so {"refusedKey":"Refused"} becomes
// refusedKey. A success, or an error object without members, gives an empty string, which the
// tests below take as no error.
std::string ErrorName(const Reply& reply) {
    return reply.HasErrors() && !reply.Errors().AsObject().empty() ? reply.Errors().AsObject()[0].first : "";
}

// The first half uses a client without an address, the second one that has an address but was not
// enabled. Both must answer from Poll and leave no callback waiting for ever.
TEST(WebSocketServiceClient, WithoutAnAddressOrDisabledEveryRequestIsAnsweredOnceWithAnErrorOnALaterPoll) {
    WebSocketServiceClient nowhere;
    nowhere.SetEnabled(true);
    std::vector<std::string> answered;
    nowhere.Send(EventRequest("A"), [&](const Reply& reply) {
        answered.push_back(ErrorName(reply));
        EXPECT_TRUE(reply.ScriptData().IsNull());
        // One sent from a reply waits for the next poll.
        nowhere.Send(EventRequest("B"), [&](const Reply& again) { answered.push_back("B " + ErrorName(again)); });
    });
    EXPECT_TRUE(answered.empty()) << "replies come from Poll, never from Send";
    EXPECT_EQ(nowhere.Waiting(), 1u);
    nowhere.Poll();
    // Only A is answered here, although B was sent while this very poll was running.
    EXPECT_EQ(answered, (std::vector<std::string>{"unavailable"}));
    nowhere.Poll();
    // A second poll after B's answer shows that neither callback is run again.
    nowhere.Poll();
    EXPECT_EQ(answered, (std::vector<std::string>{"unavailable", "B unavailable"}));
    EXPECT_FALSE(nowhere.Available());

    WireTestServer server;
    WebSocketServiceClient disabled({.host = "127.0.0.1", .port = server.Port(), .pin = server.Pin()}, Quick());
    int errors = 0;
    // The comparison adds 1 only for the expected error, so any other answer leaves the count at 0
    // and the wait below fails.
    disabled.Send(EventRequest("A"), [&](const Reply& reply) { errors += ErrorName(reply) == "unavailable"; });
    EXPECT_TRUE(PollUntil(disabled, [&] { return errors == 1; }));
    // Gives a connection attempt time to reach the server; a count read at once could be 0 merely
    // because it was early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Accepted(), 0) << "a disabled client does not connect";
}

TEST(WebSocketServiceClient, RequestsOfEveryKindAreAnsweredOnceOnThePollingThread) {
    WireTestServer server;
    WebSocketServiceClient client({.host = "127.0.0.1", .port = server.Port(), .pin = server.Pin()}, Quick());
    std::vector<bool> notices;
    auto watch = client.availabilityChanged.Connect([&](bool up) { notices.push_back(up); });
    client.SetEnabled(true);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    EXPECT_EQ(notices, (std::vector<bool>{true}));

    // The id is copied back as JSON text, since it is what ties a reply to its request. The whole
    // frame is returned under seen, which lets the test look at what really went over the wire.
    server.SetHandler([](const Base::JsonValue& frame) {
        const std::string id = frame.Find("id")->ToText();
        // Not all frames have a key, so its presence is tested before its value is read.
        if (frame.Find("key") && frame.Find("key")->AsString() == "Refused")
            return std::vector<std::string>{R"({"id":)" + id + R"(,"error":{"refusedKey":"Refused"}})"};
        return std::vector<std::string>{R"({"id":)" + id + R"(,"scriptData":{"seen":)" + frame.ToText() + "}}"};
    });
    const auto polling = std::this_thread::get_id();
    std::vector<Base::JsonValue> seen;
    std::vector<std::string> errors;
    // One callback serves all three requests and sorts their replies into successes and errors, so
    // the sum of both lists tells when all have been answered.
    auto keep = [&](const Reply& reply) {
        EXPECT_EQ(std::this_thread::get_id(), polling);
        if (reply.HasErrors()) {
            errors.push_back(ErrorName(reply));
        } else {
            seen.push_back(*reply.ScriptData().Find("seen"));
        }
    };
    // Written with blanks here but compared below in compact form: the record travels as a JSON
    // value nested in the attributes, not as a quoted string.
    Base::JsonValue record = Base::ParseJson(R"({"hero": 3, "skins": [1, 2]})");
    client.Send(EventRequest("UpgradeHero").SetNumber("hero", 3).SetString("name", "x").SetObject("data", record),
                keep);
    client.Send(EventRequest::Property("KingModeProp"), keep);
    client.Send(EventRequest("Refused"), keep);
    ASSERT_TRUE(PollUntil(client, [&] { return seen.size() + errors.size() == 3; }));
    ASSERT_EQ(seen.size(), 2u);
    // Relies on the replies arriving in the order of the requests, as the handler answers frame by
    // frame.
    EXPECT_EQ(seen[0].Find("key")->AsString(), "UpgradeHero");
    EXPECT_EQ(seen[0].Find("attributes")->ToText(), R"({"hero":3,"name":"x","data":{"hero":3,"skins":[1,2]}})");
    EXPECT_EQ(seen[1].Find("kind")->AsString(), "property");
    EXPECT_EQ(errors, (std::vector<std::string>{"refusedKey"}));
    EXPECT_NE(seen[0].Find("id")->AsInt(), seen[1].Find("id")->AsInt());
    EXPECT_EQ(client.Waiting(), 0u);

    // A duplicated or stray reply is dropped: each callback ran once.
    server.SetHandler([](const Base::JsonValue& frame) {
        // Each frame is answered three times over: properly, with the same id again, and with
        // 99999, an id that belongs to no request here.
        const std::string reply = R"({"id":)" + frame.Find("id")->ToText() + R"(,"scriptData":{}})";
        return std::vector<std::string>{reply, reply, R"({"id":99999,"scriptData":{}})"};
    });
    int calls = 0;
    client.Send(EventRequest("Twice"), [&](const Reply&) { ++calls; });
    client.Send(EventRequest("Then"), [&](const Reply&) { ++calls; });
    ASSERT_TRUE(PollUntil(client, [&] { return calls == 2; }));
    // The wait above ends as soon as both calls are counted, so the last extra replies may still
    // be on their way. The pause and one more poll give them the chance to run a callback wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.Poll();
    EXPECT_EQ(calls, 2);
}

TEST(WebSocketServiceClient, PushesReachTheirListenersAndSessionTerminatedDropsTheToken) {
    WireTestServer server;
    // Answers any frame with a login's data, which is enough because the login is the only request
    // this test sends.
    server.SetHandler([](const Base::JsonValue& frame) {
        return std::vector<std::string>{R"({"id":)" + frame.Find("id")->ToText() +
                                        R"(,"scriptData":{"userId":"u1","newPlayer":true,"token":"tok1"}})"};
    });
    WebSocketServiceClient client({.host = "127.0.0.1", .port = server.Port(), .pin = server.Pin()}, Quick());
    std::vector<std::string> pushed;
    int terminated = 0;
    client.onScriptMessage = [&](const ScriptMessage& m) { pushed.push_back(m.code + " " + m.data.ToText()); };
    client.onSessionTerminated = [&] { ++terminated; };
    client.SetEnabled(true);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    bool loggedIn = false;
    client.Send(EventRequest::Login("device").SetString("deviceId", "d1"),
                [&](const Reply& r) { loggedIn = !r.HasErrors(); });
    ASSERT_TRUE(PollUntil(client, [&] { return loggedIn; }));
    EXPECT_EQ(client.SessionToken(), "tok1");

    // Sent before the termination on the same link, so by the time that one is seen this message
    // must have been delivered as well.
    server.Push(R"({"code":"GuildAction","data":{"a":1}})");
    server.Push(R"({"code":"SessionTerminated","data":{"reason":"loggedInElsewhere"}})");
    ASSERT_TRUE(PollUntil(client, [&] { return terminated == 1; }));
    // The termination goes to its own listener only; it must not turn up among the script messages
    // too.
    EXPECT_EQ(pushed, (std::vector<std::string>{R"(GuildAction {"a":1})"}));
    EXPECT_EQ(client.SessionToken(), "") << "the other device keeps the session";
}

// The link drops with requests in flight: each gets one error, never a success, the loss is told, and the
// client comes back on its own and resumes its session before it says it is available.
TEST(WebSocketServiceClient, ALostLinkFailsWhatWasInFlightReconnectsAndResumes) {
    WireTestServer server;
    // The kinds are tested before the key, because login and resume frames carry no key to read.
    // The two tokens differ, so the test can tell which reply the client took its token from.
    server.SetHandler([](const Base::JsonValue& frame) {
        const std::string id = frame.Find("id")->ToText();
        const Base::JsonValue* kind = frame.Find("kind");
        if (kind && kind->AsString() == "login")
            return std::vector<std::string>{R"({"id":)" + id + R"(,"scriptData":{"token":"tok1"}})"};
        if (kind && kind->AsString() == "resume")
            return std::vector<std::string>{R"({"id":)" + id + R"(,"scriptData":{"token":"tok2"}})"};
        // An empty list means no reply at all, which keeps the request in flight until the link
        // drops.
        if (frame.Find("key")->AsString() == "Held") return std::vector<std::string>{};
        return std::vector<std::string>{R"({"id":)" + id + R"(,"scriptData":{}})"};
    });
    WebSocketServiceClient client({.host = "127.0.0.1", .port = server.Port(), .pin = server.Pin()}, Quick());
    std::vector<bool> notices;
    auto watch = client.availabilityChanged.Connect([&](bool up) { notices.push_back(up); });
    client.SetEnabled(true);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    bool loggedIn = false;
    client.Send(EventRequest::Login("device"), [&](const Reply& r) { loggedIn = !r.HasErrors(); });
    ASSERT_TRUE(PollUntil(client, [&] { return loggedIn; }));

    std::vector<std::string> held;
    for (int i = 0; i < 3; ++i) {
        client.Send(EventRequest("Held"), [&](const Reply& r) { held.push_back(ErrorName(r)); });
    }
    // Four frames are the login and the three held requests. Waiting for them makes sure that the
    // requests are lost after being sent, and not still queued in the client.
    ASSERT_TRUE(PollUntil(client, [&] { return server.Received().size() == 4; }));
    // New links are refused before the old one is cut; the other way round, the client could be
    // back before the checks of the time without a link.
    server.Refuse(true);
    server.DropAll();
    ASSERT_TRUE(PollUntil(client, [&] { return held.size() == 3; }));
    EXPECT_EQ(held, (std::vector<std::string>(3, "unavailable")));
    ASSERT_TRUE(PollUntil(client, [&] { return !client.Available(); }));

    // Down: a request is refused at once, and the retries go on with growing pauses.
    std::string whileDown;
    client.Send(EventRequest("Plain"), [&](const Reply& r) { whileDown = ErrorName(r); });
    ASSERT_TRUE(PollUntil(client, [&] { return !whileDown.empty(); }));
    EXPECT_EQ(whileDown, "unavailable");
    server.Refuse(false);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    // Available, lost, available again: the failed attempts in between must not add notices of
    // their own.
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
    // Attempts made while the server refused are not counted, only links that came up.
    EXPECT_EQ(client.LinksOpened(), 2);
    const auto received = server.Received();
    ASSERT_GE(received.size(), 5u);
    // The last frame must be the resume with the token of the login. This also shows that the
    // request refused while the link was down was not kept and sent later.
    EXPECT_EQ(received.back().ToText().find(R"("kind":"resume","attributes":{"token":"tok1"})") != std::string::npos,
              true)
        << received.back().ToText();
    // The reply to the resume brings a new token, which replaces the one used to resume.
    EXPECT_EQ(client.SessionToken(), "tok2");

    bool plain = false;
    client.Send(EventRequest("Plain"), [&](const Reply& r) { plain = !r.HasErrors(); });
    ASSERT_TRUE(PollUntil(client, [&] { return plain; }));

    // Disabled: the link ends and the notice says so; enabled again, it comes back.
    client.SetEnabled(false);
    ASSERT_TRUE(PollUntil(client, [&] { return !client.Available(); }));
    client.SetEnabled(true);
    // Once enabled again the client needs no new address or login call from its owner to become
    // available, and this makes the third link.
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    EXPECT_EQ(client.LinksOpened(), 3);
}

TEST(WebSocketServiceClient, AnyCertificateButThePinnedOneIsRefused) {
    WireTestServer server;
    for (const std::string& pin : {std::string(64, '0'), std::string()}) {
        WebSocketServiceClient client({.host = "127.0.0.1", .port = server.Port(), .pin = pin}, Quick());
        client.SetEnabled(true);
        std::string answer;
        // Long enough for several attempts with the quick timing, so a certificate taken by
        // mistake would have opened a link before the request is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        client.Send(EventRequest("A"), [&](const Reply& r) { answer = ErrorName(r); });
        ASSERT_TRUE(PollUntil(client, [&] { return !answer.empty(); }));
        EXPECT_EQ(answer, "unavailable");
        EXPECT_FALSE(client.Available());
        // Reaching the server is not enough to count as an opened link; the certificate has to be
        // accepted first.
        EXPECT_EQ(client.LinksOpened(), 0);
    }
    EXPECT_TRUE(server.Received().empty()) << "nothing was sent to the wrong certificate";
}

// A reply runs while its scope lives; once the scope is cancelled or gone, what still arrives does nothing,
// and a request sent after a cancel is answered again.
TEST(ReplyScope, AReplyReachesItsOwnerOnlyWhileTheOwnerLives) {
    // Keeps its callbacks in the order sent, so each AnswerNext belongs to the oldest request not
    // yet answered. The scope's effect can then be read from which names are heard.
    GameTest::HeldService service;
    const Reply ok = Reply::Success(Base::JsonValue());
    std::vector<std::string> heard;
    auto owner = std::make_unique<ReplyScope>();
    owner->Send(service, EventRequest("kept"), [&](const Reply&) { heard.push_back("kept"); });
    service.AnswerNext(ok);
    owner->Send(service, EventRequest("cancelled"), [&](const Reply&) { heard.push_back("cancelled"); });
    owner->Cancel();
    owner->Send(service, EventRequest("after"), [&](const Reply&) { heard.push_back("after"); });
    owner->Send(service, EventRequest("orphan"), [&](const Reply&) { heard.push_back("orphan"); });
    // Bind wraps a callback without sending anything, for replies that come by another way. It
    // must fall silent with its scope just the same.
    ServiceClient::ReplyCallback bound = owner->Bind([&](const Reply&) { heard.push_back("bound"); });
    owner.reset();
    // These three answers go to cancelled, after and orphan. Their callbacks are still held by the
    // service and do run, so it is the scope's wrapping that has to stop them.
    for (int i = 0; i < 3; ++i) service.AnswerNext(ok);
    bound(ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"})) << "the owner went before the other replies came";

    auto original = std::make_unique<ReplyScope>();
    original->Send(service, EventRequest("original"), [&](const Reply&) { heard.push_back("original"); });
    // Copied while a request of the original is still open. Destroying the original must silence
    // that request without touching what the copy sends later.
    ReplyScope again = *original;
    original.reset();
    again.Send(service, EventRequest("one"), [&](const Reply&) { heard.push_back("one"); });
    // Cancels only what was sent so far: one is dropped, while two, sent afterwards through the
    // same scope, is heard.
    again.Cancel();
    again.Send(service, EventRequest("two"), [&](const Reply&) { heard.push_back("two"); });
    // Answers original, one and two in that order, and only the last still has a live scope that
    // was not cancelled since.
    for (int i = 0; i < 3; ++i) service.AnswerNext(ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "two"})) << "a copy has a scope of its own";
}

}  // namespace
}  // namespace Backend
