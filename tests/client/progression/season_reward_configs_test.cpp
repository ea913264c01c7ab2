#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/progression/season_reward_configs.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/base/json_value.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

class SeasonRewardConfigsTest : public ::testing::Test {
protected:
    SeasonRewardConfigsTest() {
        events.LoadFile(R"({"Params": [{"eventId": 14, "eventName": "GetTierConfigs", "attributes": ["version"]}]})");
        // What the game ships: two tiers.
        configs.currentVersion = 3;
        configs.arrayTierConfig = {{1, 90}, {2, 95}};
    }
    GsEventMgr events;
    SeasonRewardConfigs configs;
};

// The answer's gifts rebuild the thirty tiers: each needs 1.16 times the one before from 100 on, and each gift
// goes to the tier its key names, free or premium by the key's kind; a gift of no tier, or of a key of another
// form, is dropped.
TEST_F(SeasonRewardConfigsTest, AnAnswerRebuildsTheThirtyTiersWithTheirGifts) {
    GameTest::HeldService service;
    configs.SetBackend(service, events);
    configs.GetConfigFromServer();
    ASSERT_EQ(service.sent.size(), 1U);
    EXPECT_EQ(service.sent[0].ToJson().ToText(), R"({"key":"GetTierConfigs","attributes":{"version":3}})");
    service.Answer(0, Backend::Reply::Success(Base::ParseJson(R"({"newConfigs": {"currentVersion": 9,
        "tierConfigs": [{"key": "3_0_a", "quantity": 50}, {"key": "3_1_b"}, {"key": "3_2_c"}, {"key": "3_0_d"},
                        {"key": "40_0_x"}, {"key": "7_bad", "tierId": 7}, {"key": "", "tierId": 5}]}})")));
    EXPECT_EQ(configs.currentVersion, 9);
    ASSERT_EQ(configs.arrayTierConfig.size(), 30U);
    int32_t total = 0;
    std::vector<int32_t> needed;
    for (const TierDataConfig& tier : configs.arrayTierConfig) {
        total += tier.tierPointRequire;
        needed.push_back(tier.tierPointRequire);
    }
    EXPECT_EQ(std::vector<int32_t>(needed.begin(), needed.begin() + 5),
              (std::vector<int32_t>{100, 116, 135, 157, 182}));
    EXPECT_EQ(needed.back(), 7425);
    EXPECT_EQ(total, 53213);
    const TierDataConfig* third = configs.GetTierConfig(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->freeItem.key, "3_0_d") << "a later free gift replaces an earlier one";
    EXPECT_TRUE(third->freeItem.isFreeItem);
    ASSERT_EQ(third->battlePassItems.size(), 2U);
    EXPECT_FALSE(third->battlePassItems[0].isFreeItem);
    EXPECT_TRUE(configs.GetTierConfig(7)->freeItem.key.empty()) << "a key of two parts is no gift";
    EXPECT_TRUE(configs.GetTierConfig(5)->freeItem.key.empty()) << "a gift without a key is dropped";
    EXPECT_EQ(configs.GetTierConfig(40), nullptr);

    service.Answer(0, Backend::Reply::Success(Base::ParseJson(R"({"newConfigs": {"currentVersion": 10}})")));
    EXPECT_EQ(configs.currentVersion, 10);
    EXPECT_EQ(configs.GetTierConfig(3)->battlePassItems.size(), 2U) << "no gifts leave the table as it was";
}

// Without an answer (no backend, as in local-data play, or an error) the tiers the game ships stand.
TEST_F(SeasonRewardConfigsTest, WithoutAnAnswerTheShippedTiersStand) {
    Backend::WebSocketServiceClient service;
    configs.SetBackend(service, events);
    configs.GetConfigFromServer();
    EXPECT_FALSE(configs.DoneGetTierCfg());
    service.Poll();
    EXPECT_TRUE(configs.DoneGetTierCfg());
    ASSERT_NE(configs.GetTierConfig(2), nullptr);
    EXPECT_EQ(configs.GetTierConfig(2)->tierPointRequire, 95);
    EXPECT_EQ(configs.currentVersion, 3);

    SeasonRewardConfigs unlinked;
    unlinked.arrayTierConfig = {{1, 90}};
    unlinked.GetConfigFromServer();
    EXPECT_TRUE(unlinked.DoneGetTierCfg()) << "no request can be made: the shipped tiers stand at once";
}

// The shipped table is thirty tiers in order, each needing some points; anything else is refused, naming what is
// wrong, and the game does not start on it.
TEST(SeasonTierFile, OnlyThirtyTiersInOrderWithTheirPointsAreShipped) {
    SeasonTierFile good{.currentVersion = 4, .arrayTierConfig = {}};
    for (int32_t id = 1; id <= SeasonRewardConfigs::MAX_TIER; ++id) good.arrayTierConfig.push_back({id, 100 + id});
    EXPECT_TRUE(SeasonRewardConfigs::Check(good).empty());
    const SeasonRewardConfigs shipped(good);
    EXPECT_EQ(shipped.currentVersion, 4);
    ASSERT_EQ(shipped.arrayTierConfig.size(), 30U);
    EXPECT_EQ(shipped.arrayTierConfig[29].tierId, 30);
    EXPECT_EQ(shipped.arrayTierConfig[29].tierPointRequire, 130);

    struct Case {
        const char* what;
        std::function<void(SeasonTierFile&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"a tier short", [](SeasonTierFile& f) { f.arrayTierConfig.pop_back(); },
         "29 tiers where the battle pass has 30"},
        {"two swapped", [](SeasonTierFile& f) { std::swap(f.arrayTierConfig[3], f.arrayTierConfig[4]); },
         "tier 5 stands where tier 4 belongs"},
        {"a free tier", [](SeasonTierFile& f) { f.arrayTierConfig[6].tierPointRequire = 0; },
         "tier 7 needs 0 points; a tier needs at least one"},
    };
    for (const Case& c : cases) {
        SeasonTierFile file = good;
        c.spoil(file);
        const std::vector<std::string> problems = SeasonRewardConfigs::Check(file);
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems.front(), c.problem) << c.what;
        EXPECT_THROW(SeasonRewardConfigs{file}, std::invalid_argument) << c.what;
    }
}

}  // namespace
}  // namespace Game
