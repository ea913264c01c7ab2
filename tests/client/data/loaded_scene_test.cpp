/*
 * Checks how the backend's reply at scene load is spread over the user, the skin config and the
 * shop config. A reply is parsed from JSON into DTDataLoadedSceneModel, then
 * ApplyToApplicationUser writes it into those three targets, which is why the tests look at the
 * config as well as the user. The first test follows a nearly full reply to its destinations. The
 * second varies just the server's shop record and checks that a bad one does not hold up the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "client/data/player/account/loaded_scene.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log_listener.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

TEST(LoadedScene, FillsShopKeysEmotesCollectionsAndSkins) {
    // Declared before user, so it is destroyed after it: the user is handed this object's address.
    // It can't be const, because applying the reply changes the skin and shop configs inside it.
    GameDataConfig config = GameDataConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
    ApplicationUser user([] { return 0.0; }, config.profileLevels);
    user.SetConfig(&config);
    // Set before the reply is applied, since the special pack is cut down to what the running
    // events ask for: three items arrive and one remains, for e1's ASSASSIN_1.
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
    // The capture has to exist before the reply is applied, or the error would be logged unseen.
    Base::LogCapture log(Base::LogLevel::Error);
    ApplyToApplicationUser(reply, user, config.skinConfig, *config.shopConfig);
    EXPECT_TRUE(log.Contains("List battle log empty")) << "a reply without a battle log is an error";

    ASSERT_EQ(user.dtShops.specialEventPack.arrayItem.size(), 1u);
    EXPECT_EQ(user.dtShops.specialEventPack.arrayItem[0].restrictionId, EventHeroAndSkillRestrictionType::ASSASSIN_1);
    EXPECT_TRUE(user.HasAppliedData);
    EXPECT_EQ(user.BKRewardDaily, 20);
    EXPECT_EQ(user.GetMainPlayer().maxBattleKey, 240);
    // The reply's whole-number time is stored as a double under another name, as is battleKey,
    // which ends up in BKRewardDaily.
    EXPECT_DOUBLE_EQ(user.GetMainPlayer().lastTimeClaimADsBox, 1700000000.0);
    ASSERT_EQ(user.Emoji.size(), 30u);
    // The reply carries no emotes, so applying it fills in a fixed set with ids 11 to 40, where
    // entry i has id 11 + i.
    EXPECT_EQ(user.Emoji[0].id, 11);
    EXPECT_EQ(user.Emoji[29].id, 40);
    EXPECT_TRUE(user.Emoji[2].isUse);
    // Entry 2 is in use with slot 2 and entry 3 is not in use, which puts the end of the equipped
    // emotes at the third entry.
    EXPECT_EQ(user.Emoji[2].useIndex, 2);
    EXPECT_FALSE(user.Emoji[3].isUse);
    EXPECT_EQ(user.GetHeroDataModel(2)->DtPlayerHero().level, 3);
    // The reply lists hero 2 alone, so hero 0 must end up locked whatever the user held before.
    EXPECT_FALSE(user.GetHeroDataModel(0)->IsUnlock()) << "the reply replaces the collection whole";
    EXPECT_EQ(user.GetSkillCardModel(1)->DtPlayerSkill().level, 2);
    // Owned and selected skins arrive inside dataShop but are written to the shared skin config,
    // not to the user's shops.
    EXPECT_TRUE(config.skinConfig.GetSkinConfig(201).isUnlocked);
    EXPECT_EQ(config.skinConfig.GetSkinSelectedOfHero(2), 201);
    EXPECT_TRUE(user.dTPlayerBattleLog.listNew.empty());
    EXPECT_EQ(user.dtShops.monthPack.month, 6);
    ASSERT_EQ(user.dtShops.monthPack.arrayItem.size(), 1u);
    EXPECT_EQ(user.dtShops.monthPack.arrayItem[0].numBuyLeft, 1);
    EXPECT_EQ(user.dtPlayerItems.changeNameTicket, 2);
    EXPECT_EQ(user.dtPlayerItems.changeNameAmount, 1) << "a member the reply leaves out keeps its default";
    // Avatar 9 is already held and is not added twice; 5 is new and goes to the end.
    user.dtPlayerItems.AddAvatar(9);
    user.dtPlayerItems.AddAvatar(5);
    EXPECT_EQ(user.dtPlayerItems.listAvatar, (std::vector<int32_t>{4, 9, 5}));
    ASSERT_EQ(user.dtPlayerItems.arrayTierUnlocked.size(), 1u);
    EXPECT_EQ(user.dtPlayerItems.arrayTierUnlocked[0].tierItemUnlocked[0].isSoldOut, 1);
    EXPECT_EQ(user.DTInviteReward.invitedFriends, 2);
    ASSERT_EQ(user.DTInviteReward.listRewards.size(), 1u);
    EXPECT_EQ(user.DTInviteReward.listRewards[0].friends, 3);
}

// The shop step: the server's record over the shipped catalogue (version 1) only when it is newer; a record
// that is missing, malformed or short of a list the packs need is logged and the rest of the reply still lands.
TEST(LoadedScene, ServerShopRecordWinsOnlyWhenNewerAndItsFaultsStopNothingElse) {
    // One shop record and its expected outcome. Tried and applied are separate because a newer
    // record can be started on and still fail partway.
    struct Case {
        const char* name;
        const char* member;  // the "shopConfigServer" member, or none
        bool tried;          // newer, so "Need to apply shop" is logged
        bool applied;
        const char* logged;  // what the log must hold
    };
    // Each member text ends with its own comma because the dtDataKey member is appended straight
    // after it; without the comma the whole reply would fail to parse. The same-version record
    // carries a coin of 5 so that a wrongly applied overlay would show up in the comparison with
    // the shipped shop.
    const Case cases[] = {
        {"same version", R"("shopConfigServer": {"version": 1, "booterConfigs": [{"id": 1, "coin": 5}],
                                                 "monthlyPacks": []},)",
         false, false, ""},
        {"newer", R"("shopConfigServer": {"version": 2, "booterConfigs": [{"id": 1, "coin": 5, "ticket": 3}],
                                          "monthlyPacks": [{"id": 2, "coin": 7000, "pigGId": 3}]},)",
         true, true, "Need to apply shop - {\"version\":2,"},
        {"missing", "", false, false, "Parse data shop error - "},
        {"not an object", R"("shopConfigServer": "v2",)", false, false, "Parse data shop error - "},
        {"bad version", R"("shopConfigServer": {"version": "two"},)", false, false, "Parse data shop error - "},
        {"no monthly list", R"("shopConfigServer": {"version": 2, "booterConfigs": []},)", true, false,
         "Parse data shop error - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, as applying a reply writes into the config's shop and one
        // case would otherwise start from the previous one's version.
        GameDataConfig config = GameDataConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
        // A copy, not a reference: the original is about to be overwritten and this is what it is
        // compared with.
        const ShopConfig shipped = *config.shopConfig;
        ApplicationUser user([] { return 0.0; }, config.profileLevels);
        user.SetConfig(&config);
        // Info rather than Error, so that the notice about applying the shop is captured along
        // with the parse errors. A new capture per case keeps earlier lines out of the checks.
        Base::LogCapture log(Base::LogLevel::Info);
        auto reply =
            Base::ReadJson<DTDataLoadedSceneModel>(std::string("{") + c.member + R"("dtDataKey": {"battleKey": 20}})");
        ApplyToApplicationUser(reply, user, config.skinConfig, *config.shopConfig);

        EXPECT_TRUE(user.HasAppliedData);
        // The battle keys show that the rest of the reply lands whatever happens to the shop
        // record.
        EXPECT_EQ(user.BKRewardDaily, 20);
        EXPECT_EQ(log.Contains("Need to apply shop - "), c.tried);
        EXPECT_TRUE(log.Contains(c.logged));
        // Checks both directions: the error must appear in the cases that expect it and be absent
        // from the others. The string_view makes this a comparison of text, where two char
        // pointers would be compared by address.
        EXPECT_EQ(log.Contains("Parse data shop error - "), std::string_view(c.logged) == "Parse data shop error - ");
        const ShopConfig& shop = *config.shopConfig;
        if (c.applied) {
            EXPECT_EQ(shop.version, 2);
            // The record's id is matched to packId, so the entry is searched for by that value and
            // not by position.
            const auto first = std::ranges::find(shop.booterConfigs, 1, &BooterItemConfig::packId);
            ASSERT_NE(first, shop.booterConfigs.end());
            EXPECT_EQ(first->ticket, 3);
            EXPECT_EQ(shop.booterConfigs[1].coin, 0) << "a booster the server does not list gives nothing";
            EXPECT_EQ(shop.monthlyPacks[1].pigGId, 3);
            // Packs the server leaves out are treated differently by list: an unlisted booster
            // drops to 0 coins, while the first monthly pack keeps its shipped amount because the
            // server named pack 2 alone.
            EXPECT_EQ(shop.monthlyPacks[0].coin, shipped.monthlyPacks[0].coin);
        } else if (std::string_view(c.name) == "no monthly list") {
            // This branch is chosen by the case's name, so the text here and in the table must
            // stay the same. The version has moved to 2 while the monthly packs still match the
            // shipped ones.
            EXPECT_EQ(shop.version, 2) << "the overlay takes the version before it fails";
            EXPECT_EQ(Base::WriteJson(shop.monthlyPacks), Base::WriteJson(shipped.monthlyPacks));
        } else {
            // Comparing the written JSON covers all the mapped fields at once, so a partial change
            // to any of them would be caught.
            EXPECT_EQ(Base::WriteJson(shop), Base::WriteJson(shipped));
        }
    }
}

}  // namespace
