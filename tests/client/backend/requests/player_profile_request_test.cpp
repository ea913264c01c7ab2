#include "client/backend/requests/player/player_profile_request.h"

#include <gtest/gtest.h>

// At the tests' light optimisation gcc reports a null dereference and an uninitialised string inside the
// standard library's inlined code here, on paths the test never takes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <string>
#include <vector>

#include "client/data/player/account/player_info.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/base/log_listener.h"
#include "rules/league.h"
#include "tests/client/backend/requests/five_star_league.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct ProfileRequest : ::testing::Test {
    ProfileRequest() { league = GameTest::FiveStarLeague(); }
    std::function<void(const OtherPlayer&)> Record() {
        return [this](const OtherPlayer& p) { got.push_back(p); };
    }
    // A reply of a player without a name, in the second arena with 7 stars, using hero 4 with skills 5 and 6.
    static Backend::Reply Answer() {
        return Backend::Reply::Success(Base::ParseJson(R"({"playerProfile": {
            "profile": {"id": "p42", "playerName": "", "arena": 2, "star": 7, "heroUsing": 4, "skillOne": 5,
                        "skillTwo": 6, "statusPlaying": 1},
            "playerMatch": {"win": 30, "battle": 40, "mvp": 3}}})"));
    }
    static Backend::Reply Refused() {
        Base::JsonValue errors = Base::JsonValue::MakeObject();
        errors.Set("error", std::string("no such player"));
        return Backend::Reply::Error(std::move(errors));
    }

    Rules::ArenaConfig league;
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    std::vector<OtherPlayer> got;
};

// The chat mate's short profile: "isFullProfile" 0, completed for the screens; the match statistics are not read.
TEST_F(ProfileRequest, AChatmateGetsTheShortProfileCompleted) {
    GetChatmateInfo(service, owner, league, "p42", Record());
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "GetPlayerProfile");
    ASSERT_EQ(service.sent[0].Attributes().size(), 2u);
    EXPECT_EQ(std::get<std::string>(*service.sent[0].Find("id")), "p42");
    EXPECT_EQ(std::get<int64_t>(*service.sent[0].Find("isFullProfile")), 0);
    EXPECT_TRUE(got.empty()) << "nothing before the reply";

    service.AnswerNext(Answer());
    ASSERT_EQ(got.size(), 1u);
    const OtherPlayer& p = got[0];
    EXPECT_EQ(p.id, "p42");
    EXPECT_EQ(p.playerName, "Not Set");
    EXPECT_EQ(p.ingameInfo.heroType, 4);
    EXPECT_EQ(p.ingameInfo.skill1, 5);
    EXPECT_EQ(p.ingameInfo.skill2, 6);
    EXPECT_EQ(p.currArenaType, static_cast<Rules::ArenaType>(2));
    EXPECT_EQ(p.devision, 2) << "7 stars of 5 a division: the second division of three";
    EXPECT_EQ(p.curStarDevision, 2);
    EXPECT_EQ(p.playerMatch.battle, 0) << "the short profile leaves the statistics out";
}

// The full profile asks by id alone and carries the match statistics.
TEST_F(ProfileRequest, TheFullProfileCarriesTheMatchStatistics) {
    GetOtherPlayerProfile(service, owner, league, "p42", Record());
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "GetPlayerProfile");
    ASSERT_EQ(service.sent[0].Attributes().size(), 1u);
    EXPECT_EQ(std::get<std::string>(*service.sent[0].Find("id")), "p42");

    service.AnswerNext(Answer());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].playerMatch.win, 30);
    EXPECT_EQ(got[0].playerMatch.battle, 40);
    EXPECT_EQ(got[0].playerMatch.mvp, 3);
    EXPECT_FLOAT_EQ(got[0].GetWinRate(), 0.75f);
    EXPECT_EQ(got[0].playerName, "Not Set");
    EXPECT_EQ(got[0].devision, 2);
}

// A refusal, a reply without a profile and play without a backend are logged and call nothing back: no empty
// player stands in for the one asked for.
TEST_F(ProfileRequest, NoProfileCallsNothingBack) {
    using Ask = void (*)(Backend::ServiceClient&, Backend::ReplyScope&, const Rules::ArenaConfig&, const std::string&,
                         std::function<void(const OtherPlayer&)>);
    for (Ask ask : {static_cast<Ask>(&GetChatmateInfo), static_cast<Ask>(&GetOtherPlayerProfile)}) {
        Base::LogCapture errors(Base::LogLevel::Error);
        ask(service, owner, league, "p1", Record());
        service.AnswerNext(Refused());
        EXPECT_TRUE(errors.Contains("no such player"));
        for (const char* data : {R"({})", R"({"playerProfile": 3})", R"({"playerProfile": {"playerMatch": {}}})",
                                 R"({"playerProfile": {"profile": "p1"}})"}) {
            ask(service, owner, league, "p1", Record());
            service.AnswerNext(Backend::Reply::Success(Base::ParseJson(data)));
        }
        Backend::WebSocketServiceClient offline;
        ask(offline, owner, league, "p1", Record());
        offline.Poll();
        EXPECT_TRUE(got.empty());
    }
}

}  // namespace
