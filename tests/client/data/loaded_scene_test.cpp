#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/data/player/loaded_scene.h"
#include "platform/base/json_mapping.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

TEST(LoadedScene, FillsShopKeysEmotesCollectionsAndSkins) {
    GameDataConfig config = GameDataConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
    ApplicationUser user([] { return 0.0; }, config.profileLevels);
    user.SetConfig(&config);
    user.SetCurrentSpecialEvents(
        {{.id = "e1", .heroAndSkillRestriction = EventHeroAndSkillRestrictionType::ASSASSIN_1},
         {.id = "e2", .heroAndSkillRestriction = EventHeroAndSkillRestrictionType::MASKSMAN_5}});
    // The reply as the backend writes it: read by field names, unknown members ignored.
    auto reply = Base::ReadJson<DTDataLoadedSceneModel>(R"({
        "dataShop": {"specialEventPack": {"isActive": 1, "arrayItem": [
                        {"restrictionId": 1}, {"restrictionId": 8}, {"restrictionId": 12}]},
                     "monthPack": {"isActive": 1, "month": 6, "arrayItem": [{"packId": 3, "numBuyLeft": 1}]},
                     "arraySkinUnlock": [201], "arraySkinSelected": [{"heroId": 2, "skinSelectedId": 201}]},
        "dtPlayerItem": {"changeNameTicket": 2, "listAvatar": [4, 9],
                         "arrayTierUnlocked": [{"tierId": 3, "tierItemUnlocked": [{"key": "3_1", "isSoldOut": 1}]}]},
        "dtInviteRewards": {"invitedFriends": 2, "isShowPopup": 1,
                            "listRewards": [{"type": "gem", "quantity": 50, "friends": 3}]},
        "dtPlayerHero": [{"typeID": 2, "state": 1, "level": 3, "cards": 4}],
        "dtPlayerSkill": [{"typeID": 1, "state": 1, "level": 2}],
        "dtDataKey": {"battleKey": 20, "pigKey": 2, "maxBattleKey": 240, "lastDateClaimAdBox": 1700000000},
        "somethingNew": true})");
    ApplyToApplicationUser(reply, user, config.skinConfig);

    ASSERT_EQ(user.dtShops.specialEventPack.arrayItem.size(), 1u);
    EXPECT_EQ(user.dtShops.specialEventPack.arrayItem[0].restrictionId, EventHeroAndSkillRestrictionType::ASSASSIN_1);
    EXPECT_TRUE(user.HasAppliedData);
    EXPECT_EQ(user.BKRewardDaily, 20);
    EXPECT_EQ(user.GetMainPlayer().maxBattleKey, 240);
    EXPECT_DOUBLE_EQ(user.GetMainPlayer().lastTimeClaimADsBox, 1700000000.0);
    ASSERT_EQ(user.Emoji.size(), 30u);
    EXPECT_EQ(user.Emoji[0].id, 11);
    EXPECT_EQ(user.Emoji[29].id, 40);
    EXPECT_TRUE(user.Emoji[2].isUse);
    EXPECT_EQ(user.Emoji[2].useIndex, 2);
    EXPECT_FALSE(user.Emoji[3].isUse);
    EXPECT_EQ(user.GetHeroDataModel(2)->DtPlayerHero().level, 3);
    EXPECT_FALSE(user.GetHeroDataModel(0)->IsUnlock()) << "the reply replaces the collection whole";
    EXPECT_EQ(user.GetSkillCardModel(1)->DtPlayerSkill().level, 2);
    EXPECT_TRUE(config.skinConfig.GetSkinConfig(201).isUnlocked);
    EXPECT_EQ(config.skinConfig.GetSkinSelectedOfHero(2), 201);
    EXPECT_TRUE(user.dTPlayerBattleLog.listNew.empty());
    EXPECT_EQ(user.dtShops.monthPack.month, 6);
    ASSERT_EQ(user.dtShops.monthPack.arrayItem.size(), 1u);
    EXPECT_EQ(user.dtShops.monthPack.arrayItem[0].numBuyLeft, 1);
    EXPECT_EQ(user.dtPlayerItems.changeNameTicket, 2);
    EXPECT_EQ(user.dtPlayerItems.changeNameAmount, 1) << "a member the reply leaves out keeps its default";
    user.dtPlayerItems.AddAvatar(9);
    user.dtPlayerItems.AddAvatar(5);
    EXPECT_EQ(user.dtPlayerItems.listAvatar, (std::vector<int32_t>{4, 9, 5}));
    ASSERT_EQ(user.dtPlayerItems.arrayTierUnlocked.size(), 1u);
    EXPECT_EQ(user.dtPlayerItems.arrayTierUnlocked[0].tierItemUnlocked[0].isSoldOut, 1);
    EXPECT_EQ(user.DTInviteReward.invitedFriends, 2);
    ASSERT_EQ(user.DTInviteReward.listRewards.size(), 1u);
    EXPECT_EQ(user.DTInviteReward.listRewards[0].friends, 3);
}

}  // namespace
