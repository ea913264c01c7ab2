#include "server/backend/player/player_rules.h"

#include <gtest/gtest.h>

#include "protocol/player_requests.h"

namespace Server {
namespace {

TEST(PlayerRules, ARenameNeedsAGoodNewNameAndATicket) {
    struct Case {
        const char* wanted;
        int32_t tickets;
        int32_t code;
    } cases[] = {
        {"Nova", 1, 0},
        {"Nova", 0, Protocol::RenameCodes::kNoTicket},
        {"Old", 3, Protocol::RenameCodes::kRefused},  // the name held now
        {"No", 3, Protocol::RenameCodes::kRefused},
        {"a name far too long to hold", 3, Protocol::RenameCodes::kRefused},
        {"bad\nname", 3, Protocol::RenameCodes::kRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(DecideRename(c.wanted, "Old", c.tickets), c.code) << c.wanted;
}

TEST(PlayerRules, TheRenameCardIsPricedByTheCardsBoughtBefore) {
    EXPECT_EQ(DecideRenameCard(1, 49).price, 49);
    EXPECT_TRUE(DecideRenameCard(1, 49).affordable);
    EXPECT_FALSE(DecideRenameCard(2, 98).affordable);
    EXPECT_EQ(DecideRenameCard(2, 98).price, 99);
}

TEST(PlayerRules, GemsChangeToCoinsOnlyWhenTheyAreThere) {
    struct Case {
        int32_t wanted, gems, coins;
        GemExchange out;
    } cases[] = {
        {10, 50, 0, {Protocol::GemToCoinCodes::kDone, 10, 160}},
        {100, 100, 5, {Protocol::GemToCoinCodes::kDone, 100, 1800}},
        {51, 50, 0, {Protocol::GemToCoinCodes::kNotEnoughGems, 0, 0}},
        {0, 50, 0, {Protocol::GemToCoinCodes::kRefused, 0, 0}},
        {-5, 50, 0, {Protocol::GemToCoinCodes::kRefused, 0, 0}},
        {kMostGemsAtOnce + 1, kMostGemsAtOnce + 1, 0, {Protocol::GemToCoinCodes::kRefused, 0, 0}},
        // The coins would pass what the balance holds.
        {1000, 1000, 2147480000, {Protocol::GemToCoinCodes::kRefused, 0, 0}},
    };
    for (const Case& c : cases) {
        GemExchange got = DecideGemToCoin(c.wanted, c.gems, c.coins);
        EXPECT_EQ(got.resultCode, c.out.resultCode) << c.wanted;
        EXPECT_EQ(got.gems, c.out.gems) << c.wanted;
        EXPECT_EQ(got.coins, c.out.coins) << c.wanted;
    }
}

Rules::ProfileAvatarDataDriven Catalogue() {
    using T = Rules::ProfileItemType;
    using S = Rules::ProfileSellType;
    Rules::ProfileAvatarDataDriven db;
    db.avatar = {{1, T::AVATAR, S::FREE, "fox", 0, ""},
                 {4, T::AVATAR, S::PREMIUM, "bear", 80, ""},
                 {7, T::AVATAR, S::BATTLE_PASS, "robot", 0, ""}};
    db.emote = {{17, T::EMOTE, S::PREMIUM, "e", 30, ""}};
    return db;
}

std::string Refusal(const std::variant<ItemPurchase, ItemRefusal>& decision) {
    const auto* refusal = std::get_if<ItemRefusal>(&decision);
    return refusal ? refusal->name : "";
}

TEST(PlayerRules, OnlyPremiumItemsNotYetOwnedAreSoldAtTheCataloguePrice) {
    const auto db = Catalogue();
    auto bought = DecideBuyProfileItem(db, 0, 4, false, 80);
    ASSERT_TRUE(std::holds_alternative<ItemPurchase>(bought));
    EXPECT_EQ(std::get<ItemPurchase>(bought).item.priceGem, 80);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 0, 4, false, 79)), Protocol::kErrorNotEnoughGem);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 0, 4, true, 500)), Protocol::kErrorOwned);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 0, 1, false, 500)), Protocol::kErrorNotForSale);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 0, 7, false, 500)), Protocol::kErrorNotForSale);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 0, 99, false, 500)), Protocol::Errors::kBadAttributes);
    EXPECT_EQ(Refusal(DecideBuyProfileItem(db, 9, 4, false, 500)), Protocol::Errors::kBadAttributes);
}

TEST(PlayerRules, FreeOrOwnedItemsAreWornAndNothingElse) {
    const auto db = Catalogue();
    EXPECT_FALSE(CheckWearable(db, 0, 1, false));
    EXPECT_FALSE(CheckWearable(db, 0, 4, true));
    EXPECT_EQ(CheckWearable(db, 0, 4, false)->name, Protocol::kErrorNotOwned);
    EXPECT_EQ(CheckWearable(db, 0, 7, false)->name, Protocol::kErrorNotOwned);
    EXPECT_EQ(CheckWearable(db, 2, 4, true)->name, Protocol::Errors::kBadAttributes) << "not a ship";
}

TEST(PlayerRules, AnEmoteJoinsTheDeckWhileItHasRoomElseTakesTheNamedSlot) {
    EXPECT_EQ(DeckWithEmote({11, 12}, 17, std::nullopt), (std::vector<int32_t>{11, 12, 17}));
    EXPECT_EQ(DeckWithEmote({11, 12}, 12, std::nullopt), (std::vector<int32_t>{11, 12}));
    const std::vector<int32_t> full{11, 12, 13, 14, 15, 16};
    EXPECT_FALSE(DeckWithEmote(full, 17, std::nullopt));
    EXPECT_EQ(DeckWithEmote(full, 17, 2), (std::vector<int32_t>{11, 12, 17, 14, 15, 16}));
    EXPECT_FALSE(DeckWithEmote(full, 17, 6));
    EXPECT_FALSE(DeckWithEmote(full, 17, -1));
}

TEST(PlayerRules, AHeroLevelIsOwnedBelowTheCapAndPaidInCardsThenCoins) {
    Rules::UpgradeItemConfig costs;
    costs.COMMON_MAX_LEVEL = 3;
    costs.heroesUpgrade = {{0, {{1, 20, 0, 0}, {2, 10, 50, 10}, {3, 20, 200, 20}}}};
    namespace Codes = Protocol::UpgradeHeroCodes;
    struct Case {
        int32_t level, cards, coins, code;
    };
    for (const Case& c :
         {Case{0, 99, 999, Codes::kNotOwned}, Case{3, 99, 999, Codes::kMaxLevel},
          Case{1, 9, 999, Codes::kNotEnoughCards}, Case{1, 10, 49, Codes::kNotEnoughCoins},
          Case{1, 9, 0, Codes::kNotEnoughCards}, Case{1, 10, 50, Codes::kDone}, Case{2, 20, 200, Codes::kDone}}) {
        const HeroUpgradeDecision d = DecideHeroUpgrade(costs, 0, c.level, c.cards, c.coins);
        EXPECT_EQ(d.code, c.code) << c.level << " " << c.cards << " " << c.coins;
        if (d.code == Codes::kDone) {
            EXPECT_EQ(d.row.level, c.level + 1);
        }
    }
    EXPECT_EQ(DecideHeroUpgrade(costs, 3, 1, 99, 999).code, Codes::kMaxLevel) << "a rarity without a cap has no level";
}

TEST(PlayerRules, ASkinBelongsToTheHeroOfItsHundreds) {
    EXPECT_TRUE(SkinOfHero(0, 1));
    EXPECT_TRUE(SkinOfHero(6, 601));
    EXPECT_TRUE(SkinOfHero(6, 600));
    EXPECT_FALSE(SkinOfHero(6, 701));
    EXPECT_FALSE(SkinOfHero(0, -1));
    EXPECT_FALSE(SkinOfHero(-1, 0));
}

}  // namespace
}  // namespace Server
