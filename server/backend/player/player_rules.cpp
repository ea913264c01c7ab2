/*
 * Decides what a player may do from the values handed in, without reading or writing a store; the
 * handlers read the state, ask here and carry out the answer. Checks run in a fixed order and the
 * first that fails names the result, so their order settles what a player with two problems is
 * told. Buying and wearing share one catalogue lookup and one refusal for unknown items.
 */
#include "server/backend/player/player_rules.h"

#include <algorithm>
#include <limits>

#include "protocol/player_requests.h"

namespace Server {

int32_t DecideRename(const std::string& wanted, const std::string& current, int32_t tickets) {
    // The name is judged before the tickets, so a bad name is reported as such even to a player
    // without a card. The comparison is exact: a change of letter case makes a different name.
    if (!Rules::IsValidDisplayName(wanted) || wanted == current) return Protocol::RenameCodes::kRefused;
    if (tickets < 1) return Protocol::RenameCodes::kNoTicket;
    return 0;
}

RenameCardSale DecideRenameCard(int32_t changeNameAmount, int32_t gems) {
    RenameCardSale sale;
    sale.price = Rules::RenameCardPrice(changeNameAmount);
    // Having exactly the price is enough.
    sale.affordable = gems >= sale.price;
    return sale;
}

GemExchange DecideGemToCoin(int32_t wanted, int32_t gemBalance, int32_t coinBalance) {
    GemExchange out;
    if (wanted <= 0 || wanted > kMostGemsAtOnce) {
        out.resultCode = Protocol::GemToCoinCodes::kRefused;
        return out;
    }
    if (gemBalance < wanted) {
        out.resultCode = Protocol::GemToCoinCodes::kNotEnoughGems;
        return out;
    }
    // Worked out in 64 bits so that neither the product nor the sum can wrap before the test. At a
    // rate of 100, 10 gems give 1000 coins; a player holding 2147483000 would pass 2147483647 and
    // is refused.
    const int64_t coins = int64_t{wanted} * Rules::RateGemToCoin(wanted);
    if (int64_t{coinBalance} + coins > std::numeric_limits<int32_t>::max()) {
        out.resultCode = Protocol::GemToCoinCodes::kRefused;
        return out;
    }
    out.resultCode = Protocol::GemToCoinCodes::kDone;
    out.gems = wanted;
    out.coins = static_cast<int32_t>(coins);
    return out;
}

namespace {

std::optional<Rules::ProfileItemEntity> Catalogued(const Rules::ProfileAvatarDataDriven& catalogue, int32_t type,
                                                   int32_t id) {
    // The range is tested on the plain number, before the cast. A type added to the enum outside
    // AVATAR to FLAG would be answered as not catalogued until these bounds are changed.
    if (type < static_cast<int32_t>(Rules::ProfileItemType::AVATAR) ||
        type > static_cast<int32_t>(Rules::ProfileItemType::FLAG))
        return std::nullopt;
    return catalogue.Find(static_cast<Rules::ProfileItemType>(type), id);
}

ItemRefusal NotCatalogued(int32_t type, int32_t id) {
    return {std::string(Protocol::Errors::kBadAttributes),
            "no profile item of type " + std::to_string(type) + " and id " + std::to_string(id)};
}

}  // namespace

std::variant<ItemPurchase, ItemRefusal> DecideBuyProfileItem(const Rules::ProfileAvatarDataDriven& catalogue,
                                                             int32_t type, int32_t id, bool owned, int32_t gems) {
    auto item = Catalogued(catalogue, type, id);
    if (!item) return NotCatalogued(type, id);
    if (item->sellType != Rules::ProfileSellType::PREMIUM)
        return ItemRefusal{std::string(Protocol::kErrorNotForSale), "this item is not sold for gems"};
    // Asked before the price, so an owner short of gems is told that the item is owned.
    if (owned) return ItemRefusal{std::string(Protocol::kErrorOwned), "the player owns this item already"};
    if (gems < item->priceGem)
        return ItemRefusal{std::string(Protocol::kErrorNotEnoughGem),
                           "the item costs " + std::to_string(item->priceGem) + " gems"};
    return ItemPurchase{*item};
}

std::optional<std::vector<int32_t>> DeckWithEmote(std::vector<int32_t> deck, int32_t emote,
                                                  std::optional<int32_t> slot) {
    // Keeps an emote from standing in the deck twice. The slot is ignored here, so a present emote
    // does not move.
    if (std::find(deck.begin(), deck.end(), emote) != deck.end()) return deck;
    if (deck.size() < Rules::kEmoteDeckSize && !slot) {
        deck.push_back(emote);
        return deck;
    }
    if (!slot || *slot < 0 || static_cast<std::size_t>(*slot) >= Rules::kEmoteDeckSize) return std::nullopt;
    // A slot past the last emote adds to the end and leaves no gap: with two emotes held, slot 3
    // of a larger deck puts the new one at index 2.
    if (static_cast<std::size_t>(*slot) < deck.size())
        deck[static_cast<std::size_t>(*slot)] = emote;
    else
        deck.push_back(emote);
    return deck;
}

std::optional<ItemRefusal> CheckWearable(const Rules::ProfileAvatarDataDriven& catalogue, int32_t type, int32_t id,
                                         bool owned) {
    auto item = Catalogued(catalogue, type, id);
    if (!item) return NotCatalogued(type, id);
    if (item->type == Rules::ProfileItemType::FLAG)
        return ItemRefusal{std::string(Protocol::Errors::kBadAttributes), "flags are not worn"};
    // Free items need no ownership record, so `owned` counts just for the others.
    if (item->sellType != Rules::ProfileSellType::FREE && !owned)
        return ItemRefusal{std::string(Protocol::kErrorNotOwned), "the player does not own this item"};
    return std::nullopt;
}

HeroUpgradeDecision DecideHeroUpgrade(const Rules::UpgradeItemConfig& costs, int32_t rare, int32_t level, int32_t cards,
                                      int32_t coins) {
    HeroUpgradeDecision out;
    // Level 0 is how the caller reports a missing hero.
    if (level < 1) {
        out.code = Protocol::UpgradeHeroCodes::kNotOwned;
        return out;
    }
    if (level >= costs.GetLevelMax(rare)) {
        out.code = Protocol::UpgradeHeroCodes::kMaxLevel;
        return out;
    }
    // Costs are listed under the level reached: going from 3 to 4 reads row 4. This must follow
    // the maximum check, which guarantees a next level. The row is filled in even when cards or
    // coins fall short, and cards are tested first.
    out.row = costs.GetUpgradeConfig(rare, level + 1);
    if (cards < out.row.cardNeed)
        out.code = Protocol::UpgradeHeroCodes::kNotEnoughCards;
    else if (coins < out.row.coinNeed)
        out.code = Protocol::UpgradeHeroCodes::kNotEnoughCoins;
    else
        out.code = Protocol::UpgradeHeroCodes::kDone;
    return out;
}

// A skin's number is its hero's times 100 plus up to 99: 305 / 100 is 3. Division rounds toward
// zero, so without the sign test skin -5 would pass for hero 0.
bool SkinOfHero(int32_t heroType, int32_t skinId) { return heroType >= 0 && skinId >= 0 && skinId / 100 == heroType; }

}  // namespace Server
