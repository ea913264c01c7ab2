/*
 * Checks how SpriteConfigs and SpriteConfigInGames turn a kind, a number or a name into a picture
 * or colour, and what the lookups give when nothing fits: the error picture, an empty name,
 * another entry or an exception. Configurations filled in by hand need LoadAll before lookups by
 * SpriteType, while the plain lists are read as they stand. FromFile gives one ready for both
 * kinds of lookup. The last test runs the lookups on the built ui.zip, so it fails when the
 * content and the enums drift apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/ui_kit/sprite_configs.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/ui/ui_sprites.h"

namespace Game {
namespace {

// Each band's edges, and amounts below 1 that show the largest pile.
TEST(SpriteConfigs, AmountsPickThePictureOfTheirPile) {
    struct Band {
        bool gems;
        int32_t amount;
        SpriteType kind;
    };
    // Both ends of each closed range appear, so a bound off by one fails: 199 coins are still
    // COIN_199 and 200 are already COIN_799, while 159 gems are GEM_159 and 160 are GEM_649.
    const Band bands[] = {
        {false, 0, SpriteType::COIN_55K},      {false, 1, SpriteType::COIN_1},
        {false, 2, SpriteType::COIN_199},      {false, 199, SpriteType::COIN_199},
        {false, 200, SpriteType::COIN_799},    {false, 799, SpriteType::COIN_799},
        {false, 800, SpriteType::COIN_1K7},    {false, 1799, SpriteType::COIN_1K7},
        {false, 1800, SpriteType::COIN_9K9},   {false, 9999, SpriteType::COIN_9K9},
        {false, 10000, SpriteType::COIN_54K9}, {false, 54999, SpriteType::COIN_54K9},
        {false, 55000, SpriteType::COIN_55K},  {true, 0, SpriteType::GEM_12K},
        {true, 1, SpriteType::GEM_1},          {true, 2, SpriteType::GEM_159},
        {true, 159, SpriteType::GEM_159},      {true, 160, SpriteType::GEM_649},
        {true, 649, SpriteType::GEM_649},      {true, 650, SpriteType::GEM_4K9},
        {true, 4999, SpriteType::GEM_4K9},     {true, 5000, SpriteType::GEM_11K9},
        {true, 11999, SpriteType::GEM_11K9},   {true, 12000, SpriteType::GEM_12K},
    };
    SpriteConfigs config;
    config.sprError = "error";
    // Each kind's own name serves as its picture. Kinds repeat here, since a range has two edges,
    // but the repeats carry the same name and so change nothing.
    for (const Band& band : bands) config.sprConfigs.push_back({band.kind, Base::EnumToString(band.kind)});
    config.LoadAll();
    for (const Band& band : bands) {
        const SpriteType kind =
            band.gems ? SpriteConfigs::GemPileKind(band.amount) : SpriteConfigs::CoinPileKind(band.amount);
        const std::string& sprite = band.gems ? config.GetGemImage(band.amount) : config.GetCoinImage(band.amount);
        EXPECT_EQ(kind, band.kind) << (band.gems ? "gems " : "coins ") << band.amount;
        EXPECT_EQ(sprite, Base::EnumToString(band.kind)) << (band.gems ? "gems " : "coins ") << band.amount;
    }
}

TEST(SpriteConfigs, TheFirstEntryOfAKindWins) {
    SpriteConfigs config;
    config.sprError = "error";
    config.sprConfigs = {{SpriteType::SPRITE_ICON_COIN, "coin"},
                         {SpriteType::SPRITE_ICON_COIN, "later"},
                         {SpriteType::SPRITE_ICON_GEM, "gem"}};
    config.sprTopLeaderboard = {"gold", "silver"};
    config.sprLines = {"a", "b"};
    config.LoadAll();
    EXPECT_EQ(config.GetSprCurrency(1), "coin");
    EXPECT_EQ(config.GetSprCurrency(2), "gem");
    // Currency 3 has no kind at all and gives an empty name; a known kind without an entry, such
    // as SPR_TICKET, gives sprError.
    EXPECT_EQ(config.GetSprCurrency(3), "");
    EXPECT_EQ(config.GetSprite(SpriteType::SPR_TICKET), "error");
    // Places count from 1: place 1 is the first picture, and 0 and 3 fall outside a list of two.
    EXPECT_EQ(config.GetTopLeaderboardSpr(1), "gold");
    EXPECT_EQ(config.GetTopLeaderboardSpr(0), "");
    EXPECT_EQ(config.GetTopLeaderboardSpr(3), "");
    // An index past the end takes the last line instead of an empty name.
    EXPECT_EQ(config.GetLine(9), "b");
    // 0.5 * 255 is 127.5, which has to round up to 128, or 80 in hex; cutting it off would give
    // 7F.
    EXPECT_EQ(SpriteConfigs::GetColorHex({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000FF");

    // Loading again after the entries change gives only the new entries.
    config.sprConfigs = {{SpriteType::SPRITE_ICON_GEM, "new gem"}, {SpriteType::SPRITE_ICON_GEM, "newer"}};
    // The table from the first LoadAll has to be dropped, not added to: the first entry of a kind
    // wins, so the old gem would otherwise hide the new one and the coin would linger.
    config.LoadAll();
    EXPECT_EQ(config.GetSprCurrency(2), "new gem");
    EXPECT_EQ(config.GetSprCurrency(1), "error") << "a kind no longer configured is the error picture";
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
    EXPECT_EQ(match.disableMat.grey, 1.0f);
    const SpriteConfigInGames read =
        SpriteConfigInGames::FromFile(Base::ReadJson<SpriteConfigInGamesFile>(R"({"disableMat": {"grey": 0.6}})"));
    EXPECT_EQ(read.disableMat.grey, 0.6f) << "the match's disabled look comes from its file";
    EXPECT_EQ(match.MineColor, glm::vec4(0, 1, 0, 1));
}

TEST(SpriteConfigs, NumberedPicturesFallBackAsEachListSays) {
    SpriteConfigs config;
    config.sprError = "error";
    config.sprAvatarError = "no face";
    config.arraySprItemSysbol = {{TypeItemInGame::HERO_CARD, "key"}, {TypeItemInGame::HERO_CARD, "other key"}};
    config.arraySprHeroStatsConfig = {{HeroStatsType::Damage, "sword"}};
    config.arrayPygImage = {"bronze", "silver"};
    config.arraySprHeroRare = {"grey", "purple"};
    config.arraySprAvatar = {"fox"};
    config.sprCardBoxOfRare = {"box"};
    config.colorRare = {glm::vec4(1.0f)};
    EXPECT_EQ(config.GetSpriteItemInGame(TypeItemInGame::HERO_CARD), "key");
    EXPECT_EQ(config.GetSpriteItemInGame(TypeItemInGame::SKILL_CARD), "");
    EXPECT_EQ(config.GetSprHeroStats(HeroStatsType::Damage), "sword");
    // Hero stats have no fallback picture: a missing one throws, where a missing item symbol gives
    // an empty name.
    EXPECT_THROW(config.GetSprHeroStats(HeroStatsType::Speed), std::invalid_argument);
    EXPECT_EQ(config.GetPygImage(1), "silver");
    EXPECT_EQ(config.GetPygImage(2), "");
    EXPECT_EQ(config.GetBattleBoxImage(0), "");
    // A negative index has to be caught before it reaches the vector, where it would turn into a
    // huge unsigned number.
    EXPECT_EQ(config.GetHeroRareSpr(-1), "error");
    EXPECT_EQ(config.GetAvatar(1), "no face");
    EXPECT_EQ(config.GetBackgroundCardBox(1), "");
    EXPECT_EQ(config.GetColorRare(0), glm::vec4(1.0f));
    // All four channels are zero, so a rarity without a colour is fully transparent.
    EXPECT_EQ(config.GetColorRare(1), glm::vec4(0.0f));
    config.sprBackground = {"first", "second"};
    config.sprCardRare = {"grey card", "purple card"};
    config.sprBackgroundByRare = {"grey back", "purple back"};
    EXPECT_EQ(config.GetBackground(1), "second");
    EXPECT_EQ(config.GetBackground(2), "first") << "past the end, the first background";
    EXPECT_EQ(config.GetSpriteRare(1), "purple card");
    EXPECT_EQ(config.GetCardBGByRare(1), "purple back");
    // The nearest indexes outside a list of two. The card picture falls back to sprError, the card
    // background to an empty name.
    for (int32_t rare : {-1, 2}) {
        EXPECT_EQ(config.GetSpriteRare(rare), "error") << rare;
        EXPECT_EQ(config.GetCardBGByRare(rare), "") << rare;
    }
    // Taking the last line can't work on an empty list, so this case needs its own answer.
    EXPECT_EQ(config.GetLine(0), "") << "no lines, none";
    config.colorTabButton = {glm::vec4(1.0f)};
    EXPECT_EQ(config.GetColorButtonTab(true), glm::vec4(0.0f)) << "one colour is not enough: both are replaced";
    config.colorTabButton = {glm::vec4(1.0f), glm::vec4(0.5f)};
    EXPECT_EQ(config.GetColorButtonTab(false), glm::vec4(0.5f));
}

// A configuration read from a file keeps its defaults where the file is silent: three rarities, twelve teams, two
// tab colours, red and green, and invisible text colours.
TEST(SpriteConfigs, AFileSetsWhatItNamesAndTheRestKeepsItsDefaults) {
    const SpriteConfigs defaults = SpriteConfigs::FromFile(Base::ReadJson<SpriteConfigFile>("{}"));
    EXPECT_EQ(defaults.colorRare.size(), 3u);
    EXPECT_EQ(defaults.arraySprHeroRare.size(), 3u);
    EXPECT_EQ(defaults.arrayStrRare.size(), 3u);
    EXPECT_EQ(defaults.teamColor.size(), 12u);
    EXPECT_EQ(defaults.colorTabButton.size(), 2u);
    EXPECT_EQ(defaults.RedColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(defaults.GreenColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(defaults.GreenText, glm::vec4(0.0f));
    EXPECT_EQ(defaults.disableMat.grey, 1.0f);

    // A list in the file replaces the default list whole: two colours leave two rarities, not
    // three. Six hex digits carry no alpha, and it reads as 1.
    const SpriteConfigs read = SpriteConfigs::FromFile(Base::ReadJson<SpriteConfigFile>(R"({
        "disableMat": {"grey": 0.75}, "sprAvatarError": "ui/icons/avatars/fox",
        "colorRare": ["#FFFFFF", "#FF0000"], "YellowText": "#FFFF00",
        "arraySprAvatar": ["ui/icons/avatars/owl"], "arrayPygImage": ["pig"], "arrayBattleBoxImage": ["box"],
        "clanQuestIcon": [{"name": "type3_TANK", "sprite": "tank"}, {"name": "type3_TANK", "sprite": "later"}]})"));
    EXPECT_EQ(read.disableMat.grey, 0.75f);
    EXPECT_EQ(read.GetColorRare(1), glm::vec4(1, 0, 0, 1)) << "a rarity's colour comes from the file";
    EXPECT_EQ(read.GetColorRare(2), glm::vec4(0.0f)) << "past the file's rarities";
    EXPECT_EQ(read.YellowText, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(read.GetPygImage(0), "pig");
    EXPECT_EQ(read.GetBattleBoxImage(0), "box");
    // The first entry of a name wins here too, and an unknown name gives an empty string.
    EXPECT_EQ(read.GetClanQuestIcon("type3_TANK"), "tank");
    EXPECT_EQ(read.GetClanQuestIcon("type3_ASSASSIN"), "");
}

TEST(SpriteConfigs, AnAvatarByNameIsOneOfTheShippedAvatarsOrTheErrorFace) {
    SpriteConfigs config;
    config.sprAvatarError = "no face";
    // The name is matched against the last part of each path: fox finds the second entry.
    config.arraySprAvatar = {"ui/icons/avatars/owl", "ui/icons/avatars/fox"};
    EXPECT_EQ(config.GetAvatar("fox"), "ui/icons/avatars/fox");
    EXPECT_EQ(config.GetAvatar(0), "ui/icons/avatars/owl") << "by number, the same list";
    // The name must equal one on the list. One with folder steps or a whole path is refused even
    // though it leads to a real avatar.
    for (const std::string_view name : {"", "wolf", "../avatars/fox", "ui/icons/avatars/fox"})
        EXPECT_EQ(config.GetAvatar(name), "no face") << name;
}

// The menus take their pictures and colours from the built configuration: every picture it names is one of the
// interface bundle, the kinds the menus ask for are there, and every rarity, team and named text colour shows.
TEST(SpriteConfigs, TheBuiltConfigurationNamesPicturesTheInterfaceHolds) {
    Engine::Bundles bundles;
    // The macro gives the folder of built bundles, so ui.zip has to exist there before the test
    // runs.
    bundles.Mount(std::string(FRACAS_CONTENT_BUNDLES) + "/ui.zip");
    const SpriteConfigs config =
        SpriteConfigs::FromFile(Base::ReadJson<SpriteConfigFile>(bundles.Read("ui/sprites.json")));
    const Engine::UiSprites pictures(bundles);
    EXPECT_TRUE(pictures.Has(config.sprError));
    EXPECT_TRUE(pictures.Has(config.sprAvatarError));
    for (const SpriteConfig& entry : config.sprConfigs)
        EXPECT_TRUE(pictures.Has(entry.spriteResource)) << entry.spriteResource;
    for (const auto* list :
         {&config.sprBackgroundByRare, &config.arraySprHeroRare, &config.arraySprAvatar, &config.sprBackground,
          &config.sprLines, &config.sprCardBoxOfRare, &config.sprCardRare, &config.sprTopLeaderboard,
          &config.arrowAttribute, &config.sprSysbolOfCard, &config.arrayBattleBoxImage, &config.arrayPygImage}) {
        // The loop below would pass on an empty list without checking a picture, so emptiness is a
        // failure of its own.
        EXPECT_FALSE(list->empty());
        for (const std::string& sprite : *list) EXPECT_TRUE(pictures.Has(sprite)) << sprite;
    }
    for (const SpriteItemSysbolConfig& entry : config.arraySprItemSysbol)
        EXPECT_TRUE(pictures.Has(entry.sprIcon)) << entry.sprIcon;
    for (const SprHeroStatsConfig& entry : config.arraySprHeroStatsConfig)
        EXPECT_TRUE(pictures.Has(entry.sprIcon)) << entry.sprIcon;
    for (const GiftIcon& entry : config.giftIcons) EXPECT_TRUE(pictures.Has(entry.sprite)) << entry.sprite;
    for (const DailyQuestIcon& entry : config.dailyQuestIcons) EXPECT_TRUE(pictures.Has(entry.sprite)) << entry.sprite;
    for (const NamedSprite& entry : config.clanQuestIcon) EXPECT_TRUE(pictures.Has(entry.sprite)) << entry.name;
    // Every kind has its own picture, one the interface holds.
    for (const Base::EnumEntry<SpriteType>& kind : Base::EnumEntries<SpriteType>()) {
        // Looked up in the entries directly, because GetSprite answers a missing kind with
        // sprError, which the bundle holds too and Has would accept.
        const bool configured = std::any_of(config.sprConfigs.begin(), config.sprConfigs.end(),
                                            [&](const SpriteConfig& entry) { return entry.type == kind.value; });
        EXPECT_TRUE(configured) << kind.name;
        EXPECT_TRUE(pictures.Has(config.GetSprite(kind.value))) << kind.name;
    }
    // One amount for each of the seven coin piles: 150 is COIN_199, 700 COIN_799, 1000 COIN_1K7.
    // The gem ranges differ, so 700 and 1000 both give GEM_4K9.
    for (int32_t amount : {1, 150, 700, 1000, 5000, 20000, 60000}) {
        EXPECT_NE(config.GetCoinImage(amount), config.sprError) << amount;
        EXPECT_NE(config.GetGemImage(amount), config.sprError) << amount;
    }
    EXPECT_NE(config.GetSprCurrency(1), config.GetSprCurrency(2));
    EXPECT_NE(config.GetAvatar("owl"), config.sprAvatarError);
    EXPECT_NE(config.GetClanQuestIcon("type3_TANK"), "");

    // Each rarity has its own colour, solid, so a level text in it can be read.
    ASSERT_EQ(config.colorRare.size(), 3u);
    for (int32_t rare = 0; rare < 3; ++rare) {
        EXPECT_EQ(config.GetColorRare(rare).a, 1.0f) << rare;
        // The next rarity, wrapping from 2 to 0, covers the three possible pairs.
        EXPECT_NE(config.GetColorRare(rare), config.GetColorRare((rare + 1) % 3)) << rare;
        EXPECT_FALSE(config.arrayStrRare[static_cast<std::size_t>(rare)].empty()) << rare;
    }
    ASSERT_EQ(config.teamColor.size(), 12u);
    for (std::size_t team = 0; team < config.teamColor.size(); ++team) {
        EXPECT_EQ(config.teamColor[team].a, 1.0f) << team;
        // Comparing with the earlier teams only meets each of the 66 pairs once.
        for (std::size_t other = 0; other < team; ++other)
            EXPECT_NE(config.teamColor[team], config.teamColor[other]) << team << " " << other;
    }
    for (const glm::vec4 colour :
         {config.RedColor, config.GreenColor, config.BlueText, config.RedText, config.GreenText, config.YellowText})
        EXPECT_EQ(colour.a, 1.0f) << SpriteConfigs::GetColorHex(colour);
    // A copy, because config is const and GetColorButtonTab may replace the colours.
    SpriteConfigs tabs = config;
    EXPECT_NE(tabs.GetColorButtonTab(true), tabs.GetColorButtonTab(false));
    EXPECT_GT(config.disableMat.grey, 0.0f);
}

}  // namespace
}  // namespace Game
