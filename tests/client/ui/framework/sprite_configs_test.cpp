/*
 * Checks how amounts, kinds and numbers are turned into picture names and colours, first on small
 * configurations filled by hand and last on the built one. A lookup that finds nothing answers in
 * its own way: with the error picture, an empty name, a zero colour or an exception. Callers
 * depend on those differences, so the tests pin them list by list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "client/ui/framework/sprite_configs.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/ui/ui_sprites.h"

namespace Game {
namespace {

// An amount belongs to the first pile whose limit is not below it: 199 coins are still in the 199
// pile and 200 fall into the 799 one. Zero gems are the exception.
TEST(SpriteConfigs, AmountsPickTheirPileAndTheFirstEntryOfAKindWins) {
    EXPECT_EQ(SpriteConfigs::GetGemImage(649), SpriteType::GEM_649);
    EXPECT_EQ(SpriteConfigs::GetGemImage(650), SpriteType::GEM_4K9);
    EXPECT_EQ(SpriteConfigs::GetGemImage(659), SpriteType::GEM_4K9);
    EXPECT_EQ(SpriteConfigs::GetGemImage(0), SpriteType::GEM_12K) << "no gems show the largest pile";
    EXPECT_EQ(SpriteConfigs::GetCoinImage(199), SpriteType::COIN_199);
    EXPECT_EQ(SpriteConfigs::GetCoinImage(200), SpriteType::COIN_799);
    EXPECT_EQ(SpriteConfigs::GetCoinImage(55000), SpriteType::COIN_55K);

    SpriteConfigs config;
    config.sprError = "error";
    // The coin is listed twice to show that the later entry does not overwrite the earlier one.
    config.sprConfigs = {{SpriteType::SPRITE_ICON_COIN, "coin"},
                         {SpriteType::SPRITE_ICON_COIN, "later"},
                         {SpriteType::SPRITE_ICON_GEM, "gem"}};
    config.sprTopLeaderboard = {"gold", "silver"};
    config.sprLines = {"a", "b"};
    // Called after the lists are filled and before pictures are looked up by kind, so the entries
    // above are there for it to read.
    config.LoadAll();
    EXPECT_EQ(config.GetSprCurrency(1), "coin");
    EXPECT_EQ(config.GetSprCurrency(2), "gem");
    // An unknown currency gives an empty name, while an unknown kind gives the error picture.
    EXPECT_EQ(config.GetSprCurrency(3), "");
    EXPECT_EQ(config.GetSprite(SpriteType::SPR_TICKET), "error");
    // Leaderboard places count from 1, so place 1 is the first element, and 0 and 3 lie outside
    // the two names.
    EXPECT_EQ(config.GetTopLeaderboardSpr(1), "gold");
    EXPECT_EQ(config.GetTopLeaderboardSpr(0), "");
    EXPECT_EQ(config.GetTopLeaderboardSpr(3), "");
    // A line number past the end is held to the last line, so 9 gives "b".
    EXPECT_EQ(config.GetLine(9), "b");
    // Each channel is scaled to 255 and rounded: 0.5 becomes 127.5, then 128, which is 80 in
    // hexadecimal. Alpha comes last.
    EXPECT_EQ(SpriteConfigs::GetColorHex({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000FF");
}

TEST(SpriteConfigs, TheMatchConfigurationLooksUpItsOwnSprites) {
    SpriteConfigInGames match;
    match.sprError = "error";
    match.sprConfigs = {{SpriteType::HEALTH_ENEMY, "red bar"}, {SpriteType::HEALTH_ENEMY, "later"}};
    match.sprLines = {"thin", "thick"};
    match.LoadAll();
    EXPECT_EQ(match.GetSprite(SpriteType::HEALTH_ENEMY), "red bar");
    EXPECT_EQ(match.GetSprite(SpriteType::HEALTH_PLAYER), "error");
    EXPECT_EQ(match.GetLine(5), "thick");
    EXPECT_EQ(match.TeamBlueColor, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(match.MineColor, glm::vec4(0, 1, 0, 1));
}

TEST(SpriteConfigs, NumberedPicturesFallBackAsEachListSays) {
    SpriteConfigs config;
    config.sprError = "error";
    config.sprAvatarError = "no face";
    // These entries are found by their key and not by their place, so 3 works in a list of two,
    // and the first of two equal keys wins.
    config.arraySprItemSysbol = {{3, "key"}, {3, "other key"}};
    config.arraySprHeroStatsConfig = {{0, "sword"}};
    config.arraySprPygImage = {"bronze", "silver"};
    config.arraySprHeroRare = {"grey", "purple"};
    config.arraySprAvatar = {"fox"};
    config.sprCardBoxOfRare = {"box"};
    config.colorRare = {glm::vec4(1.0f)};
    EXPECT_EQ(config.GetSpriteItemInGame(3), "key");
    EXPECT_EQ(config.GetSpriteItemInGame(4), "");
    EXPECT_EQ(config.GetSprHeroStats(0), "sword");
    // Hero stats have no substitute picture; an unknown one throws.
    EXPECT_THROW(config.GetSprHeroStats(1), std::invalid_argument);
    EXPECT_EQ(config.GetPygImage(1), "silver");
    EXPECT_EQ(config.GetPygImage(2), "");
    EXPECT_EQ(config.GetBattleBoxImage(0), "");
    // A negative number is out of range like one past the end, and this list falls back to the
    // error picture.
    EXPECT_EQ(config.GetHeroRareSpr(-1), "error");
    // Avatars have an error picture of their own.
    EXPECT_EQ(config.GetAvatar(1), "no face");
    EXPECT_EQ(config.GetBackgroundCardBox(1), "");
    EXPECT_EQ(config.GetColorRare(0), glm::vec4(1.0f));
    EXPECT_EQ(config.GetColorRare(1), glm::vec4(0.0f));
    config.colorTabButton = {glm::vec4(1.0f)};
    EXPECT_EQ(config.GetColorButtonTab(true), glm::vec4(0.0f)) << "one colour is not enough: both are replaced";
    config.colorTabButton = {glm::vec4(1.0f), glm::vec4(0.5f)};
    // With two colours in the list they are used as given, and false picks the second.
    EXPECT_EQ(config.GetColorButtonTab(false), glm::vec4(0.5f));
}

// The game's prices and progress bars take their pictures from the built configuration: every kind it names is
// a picture of the interface bundle, and the currencies and bar fills are among them.
TEST(SpriteConfigs, TheBuiltConfigurationNamesPicturesTheInterfaceHolds) {
    Engine::Bundles bundles;
    bundles.Mount(std::string(FRACAS_CONTENT_BUNDLES) + "/ui.zip");
    const SpriteConfigs config =
        SpriteConfigs::FromFile(Base::ReadJson<SpriteConfigFile>(bundles.Read("ui/sprites.json")));
    const Engine::UiSprites pictures(bundles);
    // The fallback pictures must exist too, since a failed lookup hands out their names.
    EXPECT_TRUE(pictures.Has(config.sprError));
    EXPECT_TRUE(pictures.Has(config.sprAvatarError));
    for (const SpriteConfig& entry : config.sprConfigs)
        EXPECT_TRUE(pictures.Has(entry.spriteResource)) << entry.spriteResource;
    // A kind the configuration lacks would come back as the error picture, so differing from it
    // proves that the kind has an entry.
    for (const SpriteType kind : {SpriteType::SPRITE_ICON_COIN, SpriteType::SPRITE_ICON_GEM,
                                  SpriteType::SPRITE_PROCESS_NORMAL, SpriteType::SPRITE_PROCESS_DONE})
        EXPECT_NE(config.GetSprite(kind), config.sprError) << Base::EnumToString(kind);
    EXPECT_NE(config.GetSprCurrency(1), config.GetSprCurrency(2));
}

}  // namespace
}  // namespace Game
