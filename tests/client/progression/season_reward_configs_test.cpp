#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/progression/season_reward_configs.h"
#include "platform/backend/service_client.h"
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
    EXPECT_EQ(service.sent[0].ToJson().ToText(), R"({"eventKey":"GetTierConfigs","attributes":{"version":3}})");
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
    Backend::UnavailableServiceClient service;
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

}  // namespace
}  // namespace Game
