/*
 * Checks the requests sent when a battle ends and how their replies come back: the report with its
 * reward, the titles with their counted values, and the likes, which take no callback. Each test
 * sends through a service that holds the requests, then reads what went out or answers it with
 * AnswerNext. Replies are given in the order of sending, and a ReplyScope ties the callbacks to an
 * owner.
 */
#include "client/backend/requests/rewards/battle_end_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct BattleEndRequest : ::testing::Test {
    static Backend::Reply Data(const char* json) { return Backend::Reply::Success(Base::ParseJson(json)); }
    static Backend::Reply Failure() { return Backend::Reply::Error(Base::ParseJson(R"({"error": "timeout"})")); }
    // Gives -1 for a missing attribute, so a check fails with a number instead of dereferencing
    // null; an attribute of another type makes std::get throw.
    static int64_t Number(const Backend::EventRequest& request, const std::string& name) {
        const Backend::AttributeValue* value = request.Find(name);
        return value ? std::get<int64_t>(*value) : -1;
    }
    // Needs the attribute to be there, and the result refers into the request, so it must not
    // outlive it.
    static const Base::JsonValue& Object(const Backend::EventRequest& request, const std::string& name) {
        return std::get<Base::JsonValue>(*request.Find(name));
    }

    GameTest::HeldService service;
    Backend::ReplyScope owner;
};

TEST_F(BattleEndRequest, TheReportGoesOutWithTheLogAndTheHeroesSkills) {
    // The hero's id and skills go out as attributes of their own beside the nested data; three
    // different numbers make a swap between them show.
    Protocol::BattleEndAttributes report{.data = {}, .heroId = 4, .s1 = 7, .s2 = 9};
    report.data.matchId = "m-1";
    SendBattleEnd(service, owner, report, [](std::optional<Protocol::RewardBattleEnd>) {});
    ASSERT_EQ(service.sent.size(), 1u);
    const Backend::EventRequest& sent = service.sent[0];
    EXPECT_EQ(sent.EventKey(), "BattleEndNew2");
    EXPECT_EQ(Number(sent, "heroId"), 4);
    EXPECT_EQ(Number(sent, "s1"), 7);
    EXPECT_EQ(Number(sent, "s2"), 9);
    const Base::JsonValue* matchId = Object(sent, "data").Find("matchId");
    ASSERT_NE(matchId, nullptr);
    EXPECT_EQ(matchId->AsString(), "m-1");
}

// The reward is the server's only when its reply reads; an error or a reply of another shape pays nothing, and
// either way the answer comes once.
TEST_F(BattleEndRequest, OnlyAReadableReplyIsAReward) {
    struct Case {
        const char* what;
        Backend::Reply reply;
        std::optional<int32_t> trophies;
    };
    const std::vector<Case> cases = {
        {"paid", Data(R"({"result": 1, "trophieChange": 12})"), 12},
        {"error", Failure(), std::nullopt},
        {"wrong shape", Data(R"({"result": "won"})"), std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<Protocol::RewardBattleEnd>> answers;
        SendBattleEnd(service, owner, {},
                      [&](std::optional<Protocol::RewardBattleEnd> reward) { answers.push_back(reward); });
        service.AnswerNext(c.reply);
        ASSERT_EQ(answers.size(), 1u) << c.what;
        ASSERT_EQ(answers[0].has_value(), c.trophies.has_value()) << c.what;
        // Where no reward is expected both sides fall back to 0, so the line compares 12 with 12
        // for the paid case and 0 with 0 for the other two.
        EXPECT_EQ(answers[0].value_or(Protocol::RewardBattleEnd{}).trophieChange, c.trophies.value_or(0)) << c.what;
    }
}

TEST_F(BattleEndRequest, TheTitlesAndLikesGoOutAndTheCountedTitlesComeBack) {
    std::vector<std::optional<Protocol::LeaderboardTrackingModel>> counted;
    SendBattleEndTitles(service, owner, {.mvp = 1, .triple = 2},
                        [&](std::optional<Protocol::LeaderboardTrackingModel> titles) { counted.push_back(titles); });
    SendBattleEndTitles(service, owner, {.mega = 1},
                        [&](std::optional<Protocol::LeaderboardTrackingModel> titles) { counted.push_back(titles); });
    SendBattleEndLikes(service, owner, 3);
    ASSERT_EQ(service.sent.size(), 3u);
    EXPECT_EQ(service.sent[0].EventKey(), "LBTrackBattleEndEvent");
    EXPECT_EQ(Object(service.sent[0], "data").Find("triple")->AsInt(), 2);
    EXPECT_EQ(service.sent[2].EventKey(), "LBTrackBattleEndLike");
    EXPECT_EQ(Number(service.sent[2], "like"), 3);

    service.AnswerNext(Data(R"({"like": 0, "mvp": 1, "triple": 0, "mega": 0})"));
    service.AnswerNext(Failure());
    // The likes have no callback, so answering them leaves counted at two entries.
    service.AnswerNext(Data("{}"));
    ASSERT_EQ(counted.size(), 2u);
    ASSERT_TRUE(counted[0].has_value());
    EXPECT_EQ(counted[0]->mvp, 1);
    EXPECT_EQ(counted[0]->triple, 0) << "what the server counted, not what was claimed";
    EXPECT_FALSE(counted[1].has_value());
}

// The owner of the report (the match feature) gone, its answer does nothing.
TEST_F(BattleEndRequest, AnAnswerAfterTheOwnerWentDoesNothing) {
    int answers = 0;
    {
        // The scope must end before AnswerNext: the service still holds the request and gives it a
        // reply, but the callback is not run, so answers stays 0.
        Backend::ReplyScope gone;
        SendBattleEnd(service, gone, {}, [&](std::optional<Protocol::RewardBattleEnd>) { ++answers; });
    }
    service.AnswerNext(Data(R"({"result": 1})"));
    EXPECT_EQ(answers, 0);
}

}  // namespace
