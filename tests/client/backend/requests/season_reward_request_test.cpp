/*
 * Follows a claim of the season's end reward from the request to its effects on the user and on
 * the screens. The claim is sent through a held service, and the test's reply then decides what
 * happens: a box may open, the league and battle pass start over, and the next season's end is
 * stored or the client is disconnected. The hooks record these effects in counters and fields
 * instead of showing anything. In all the outcomes tested the claim's callback runs and the reward
 * mark is cleared, except that a claim which cannot be sent is checked for its callback alone.
 */
#include "client/backend/requests/rewards/season_reward_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/data/player/account/application_user.h"
#include "platform/base/log_listener.h"
#include "tests/client/backend/requests/five_star_league.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct SeasonReward : ::testing::Test {
    SeasonReward() {
        events.allEventConfigs = {{GsEventKey::RewardSeasonEnd, {}}};
        events.ParseToDictionary();
        config.leagueSystemConfig = GameTest::FiveStarLeague();
        user.SetConfig(&config);
        user.seasonInfo.isRewardSeason = true;
        // The end time, arena and stars start away from their reset values, so a test can tell a
        // league that started over (arena 1, 0 stars) from one left alone (arena 4, 10 stars).
        user.seasonInfo.seasonTimeExpire = 1000;
        MainPlayer& p = user.GetMainPlayer();
        p.arena = 4;
        p.star = 10;
        // The closing callback is stored and not run, so the test decides when the player closes
        // the box.
        hooks.showBoxOpening = [this](int32_t type, std::vector<CollectedItem> items, std::function<void()> onClose) {
            boxType = type;
            boxItems = std::move(items);
            closeBox = std::move(onClose);
        };
        hooks.reportBoxOpened = [this](const std::string& source, const std::string& box) {
            reports.push_back(source + " " + box);
        };
        hooks.clearBattlePass = [this] { ++passCleared; };
        hooks.forceDisconnect = [this] { ++disconnects; };
    }

    void Claim() {
        RequestRewardSeason(user, events, service, owner, hooks, [this] { ++called; });
    }
    // The reward is any JSON value, so the same helper can send it as an object or as text that
    // holds JSON.
    static Backend::Reply Answer(Base::JsonValue reward, int64_t next) {
        Base::JsonValue data = Base::JsonValue::MakeObject();
        data.Set("errorCode", int64_t{1});
        data.Set("reward", std::move(reward));
        data.Set("newTimeSeasonExpire", next);
        return Backend::Reply::Success(std::move(data));
    }

    GSEventConfig events;
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    GameDataConfig config;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    SeasonRewardHooks hooks;
    // The -1 means that no box has been opened.
    int32_t boxType = -1;
    std::vector<CollectedItem> boxItems;
    std::function<void()> closeBox;
    std::vector<std::string> reports;
    int passCleared = 0, disconnects = 0, called = 0;
};

// The reward box opens with its contents; closing it resets the client, which loads what the box gave. The
// league and the battle pass start over and the next season's end is kept.
TEST_F(SeasonReward, ARewardOpensItsBoxAndTheNextSeasonStarts) {
    Claim();
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "RewardSeasonEnd");
    EXPECT_TRUE(service.sent[0].Attributes().empty());
    EXPECT_EQ(called, 0) << "nothing before the reply";

    // The coins become an item with id 0 and amount 10, while the hero card keeps its own id, 7,
    // with amount 3.
    service.AnswerNext(Answer(Base::ParseJson(R"({"coin": 10, "heroCards": [{"id": 7, "amount": 3}]})"), 90000));
    EXPECT_EQ(boxType, BOX_SEASON_END);
    EXPECT_EQ(boxItems, (std::vector<CollectedItem>{{TypeItemInGame::COIN, 0, 10}, {TypeItemInGame::HERO_CARD, 7, 3}}));
    EXPECT_EQ(reports, std::vector<std::string>{"Season_End BOX_SEASON_END"});
    EXPECT_FALSE(user.seasonInfo.isRewardSeason);
    EXPECT_EQ(user.GetMainPlayer().arena, 1);
    EXPECT_EQ(user.GetMainPlayer().star, 0);
    EXPECT_EQ(passCleared, 1);
    EXPECT_DOUBLE_EQ(user.seasonInfo.seasonTimeExpire, 90000);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(disconnects, 0) << "not before the box is closed";
    ASSERT_TRUE(closeBox);
    // The disconnect is tied to closing the box; doing it with the reply would cut the player off
    // while the box is still showing.
    closeBox();
    EXPECT_EQ(disconnects, 1);
}

// A reward given as JSON text opens the same box; one that cannot be read is logged and the season still ends.
TEST_F(SeasonReward, TheRewardMayComeAsTextAndABadOneOnlyLosesTheBox) {
    Claim();
    service.AnswerNext(Answer(std::string(R"({"gem": 5})"), 90000));
    EXPECT_EQ(boxItems, (std::vector<CollectedItem>{{TypeItemInGame::GEM, 0, 5}}));

    // The first claim set the box type and cleared the mark, so both are put back; otherwise the
    // checks below would see what that claim left.
    boxType = -1;
    user.seasonInfo.isRewardSeason = true;
    Base::LogCapture errors(Base::LogLevel::Error);
    Claim();
    // The text is not valid JSON, so only the box is lost: the season end still moves on to 95000
    // and the callback runs for the second time.
    service.AnswerNext(Answer(std::string("{not json"), 95000));
    EXPECT_EQ(boxType, -1);
    EXPECT_TRUE(errors.Contains("season reward box unreadable"));
    EXPECT_FALSE(user.seasonInfo.isRewardSeason);
    EXPECT_DOUBLE_EQ(user.seasonInfo.seasonTimeExpire, 95000);
    EXPECT_EQ(called, 2);
}

// Without a next season's end the client is reset, after the league and the battle pass started over; the
// claim still hears back.
TEST_F(SeasonReward, NoNextSeasonResetsTheClient) {
    Base::LogCapture errors(Base::LogLevel::Error);
    Claim();
    Base::JsonValue data = Base::JsonValue::MakeObject();
    // A season end of 0 counts as no next season. It is not stored, so the old 1000 remains, and
    // the client is disconnected at once, as there is no box to wait for.
    data.Set("newTimeSeasonExpire", int64_t{0});
    service.AnswerNext(Backend::Reply::Success(std::move(data)));
    EXPECT_EQ(boxType, -1) << "no reward, no box";
    EXPECT_FALSE(user.seasonInfo.isRewardSeason);
    EXPECT_EQ(user.GetMainPlayer().arena, 1);
    EXPECT_EQ(passCleared, 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(errors.Contains("get new time season expire has error"));
    EXPECT_DOUBLE_EQ(user.seasonInfo.seasonTimeExpire, 1000);
    EXPECT_EQ(called, 1);
}

// A refused claim only clears the reward mark; without the event in the table nothing is sent.
TEST_F(SeasonReward, ARefusalOnlyClearsTheMark) {
    Claim();
    Base::JsonValue refusal = Base::JsonValue::MakeObject();
    refusal.Set("error", std::string("season closed"));
    service.AnswerNext(Backend::Reply::Error(std::move(refusal)));
    EXPECT_FALSE(user.seasonInfo.isRewardSeason);
    EXPECT_EQ(user.GetMainPlayer().arena, 4) << "the league stays";
    // Both counters only go up, so a sum of 0 means that neither hook ran.
    EXPECT_EQ(passCleared + disconnects, 0);
    EXPECT_EQ(called, 1);

    // With no entry for the event the request is not sent, so the count stays at 1, but the
    // callback still runs and a caller waiting on it can go on.
    GSEventConfig empty;
    empty.ParseToDictionary();
    RequestRewardSeason(user, empty, service, owner, hooks, [this] { ++called; });
    EXPECT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(called, 2);
}

}  // namespace
