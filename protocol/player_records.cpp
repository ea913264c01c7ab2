/*
 * Holds the rules the player records apply to their own fields: battle history and win rate, price
 * and deal-key parsing, sold-out marks, and the lucky pack's card layout. The work is done in
 * memory on the record itself or on text passed in. Prices and deal keys arrive as text and go
 * through one strict number parser, so malformed input yields a refusal instead of a partial
 * value. Deal items need Extract before Sort, since sorting reads the type that Extract fills in.
 */
#include "protocol/player_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace Protocol {

namespace {
// The game modes whose battles rank every player, by their stored numbers.
constexpr int32_t kSurvivalMode = 4;
constexpr int32_t kKingMode = 5;
}  // namespace

int32_t BattleLogModel::MyRank(const std::string& mainPlayerId) const {
    if (gameMode != kSurvivalMode && gameMode != kKingMode) return -1;
    // Bots have an empty account id, so an empty mainPlayerId must match nobody; otherwise the
    // first bot's rank would be returned.
    for (const BattleLogPlayerModel& player : listPlayers)
        if (!mainPlayerId.empty() && player.playerId == mainPlayerId) return player.rank;
    return -1;
}

void DTPlayerBattleLogModel::AddHistoryBattle(BattleLogModel entry) {
    // The newest entry sits at the back, so trimming takes from the front: with 19 kept, a
    // twentieth battle pushes out the first.
    listNew.push_back(std::move(entry));
    while (listNew.size() > kKept) listNew.erase(listNew.begin());
}

void DTBattleProfileModel::AddHistoryBattle(BattleEndResult result) {
    ++battle;
    if (result == BattleEndResult::WIN) {
        ++win;
        ++curWinSK;
    } else {
        // A draw ends the run of wins just as a loss does.
        curWinSK = 0;
    }
}

std::string DTBattleProfileModel::GetWinRate() const {
    if (battle == 0) return "0%";
    // Rounds the percentage to two decimals: 2 wins of 3 give 66.666..., then 6667 after scaling,
    // then 66.67.
    double rate = std::round(static_cast<double>(win) / battle * 100.0 * 100.0) / 100.0;
    // The fixed two decimals guarantee a point in the text, which stops the zero stripping:
    // "100.00" becomes "100." and then "100", never "1".
    std::string text = fmt::format("{:.2f}", rate);
    // Trailing zeros of the decimals are not shown: 50%, 66.67%, 12.5%.
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "%";
}

namespace {
bool ParseWhole(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Trailing characters and overflow both fail. On "12a" out has already become 12, so callers
    // must ignore it after a false.
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Price> ReadPrice(std::string_view text) {
    if (text.empty() || (text.front() != '#' && text.front() != '&')) return std::nullopt;
    const bool isGem = text.front() == '#';
    text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int32_t amount = 0;
    // ParseWhole accepts a minus sign, so negative amounts are refused here. "# 250 " reads as 250
    // gems, while "#" alone fails on the empty rest.
    if (!ParseWhole(text, amount) || amount < 0) return std::nullopt;
    return Price{isGem, amount};
}

bool DTDealItemModel::Extract() {
    if (key.empty()) return false;
    auto split = key.find('_');
    // Exactly one underscore is allowed: "3_12" gives type 3 and item 12, "3_1_2" is refused.
    if (split == std::string::npos || key.find('_', split + 1) != std::string::npos) return false;
    // Parsed into locals first, so a key such as "3_x" leaves the record's old type and id
    // untouched.
    int32_t parsedType = 0, parsedId = 0;
    if (!ParseWhole(std::string_view(key).substr(0, split), parsedType) ||
        !ParseWhole(std::string_view(key).substr(split + 1), parsedId)) {
        return false;
    }
    type = parsedType;
    itemId = parsedId;
    return true;
}

void DTDailyDealModel::Sort() {
    // The stable sort keeps items of equal type in their present order.
    std::stable_sort(arrayItem.begin(), arrayItem.end(),
                     [](const DTDealItemModel& a, const DTDealItemModel& b) { return a.type < b.type; });
}

void DTDailyDealModel::DoSoldOut(const std::string& key) {
    for (auto& item : arrayItem) {
        if (item.key == key) item.isSoldOut = 1;
    }
    if (freeItem.key == key) freeItem.isSoldOut = 1;
}

bool DTShopPackModel::IsActive() const {
    // An empty list counts as nothing left to buy. The expiry time is not looked at here.
    return isActive == 1 && std::any_of(arrayItem.begin(), arrayItem.end(),
                                        [](const PackItemParam& item) { return item.isSoldOut == 0; });
}

bool DTSpecialEventPackModel::IsActive() const {
    if (isActive != 1) return false;
    return std::any_of(arrayItem.begin(), arrayItem.end(), [](const DTSpecialEventPackItem& pack) {
        return std::any_of(pack.arrayItem.begin(), pack.arrayItem.end(),
                           [](const DTDealItemModel& item) { return item.isSoldOut == 0; });
    });
}

void DTSpecialEventPackModel::DoSoldOut(const std::string& key) {
    for (auto& pack : arrayItem) {
        for (auto& item : pack.arrayItem) {
            if (item.key == key) item.isSoldOut = 1;
        }
    }
}

DTSpecialEventPackItem* DTSpecialEventPackModel::GetPackByRestrictionId(
    EventHeroAndSkillRestrictionType restrictionId) {
    auto it = std::find_if(arrayItem.begin(), arrayItem.end(), [restrictionId](const DTSpecialEventPackItem& pack) {
        return pack.restrictionId == restrictionId;
    });
    // The pointer leads into arrayItem, so adding or removing packs can invalidate it.
    return it == arrayItem.end() ? nullptr : &*it;
}

void DTPlayerItemModel::RemoveAvatarFrameWhenLeaveClan(int32_t& avatarFrame) {
    listFrame.clear();
    avatarFrame = -1;
}

void DTPlayerItemModel::AddOnce(std::vector<int32_t>& list, int32_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

Rare CardItem::CardRare() const {
    if (rare == "epic") return Rare::EPIC;
    if (rare == "legendary") return Rare::LEGENDARY;
    // Any other text, an empty one included, counts as common; the match is case-sensitive.
    return Rare::COMMON;
}

void DTLuckyPackModel::AppendCards(const std::vector<CardItem>& cards, bool isHeroCard, std::size_t& commonIdx,
                                   std::size_t& nonCommonIdx, CardSlots& layout) {
    for (CardItem card : cards) {
        card.SetCardType(isHeroCard);
        // A reference, so the step by two below advances the caller's index and the skill cards
        // continue where the hero cards stopped.
        std::size_t& idx = card.CardRare() == Rare::COMMON ? commonIdx : nonCommonIdx;
        if (idx < layout.slots.size()) {
            layout.slots[idx] = std::move(card);
            idx += 2;
        } else {
            layout.overflow.push_back(std::move(card));
        }
    }
}

const std::vector<CardItem>& DTLuckyPackModel::AllCards() {
    // Both card lists must be filled before the first call, as later changes to them do not reach
    // the cached layout.
    if (allCards_) return *allCards_;
    CardSlots layout;
    layout.slots.resize(currHeroCards.size() + currSkillCards.size());
    // With heroes A (common), B (epic) and skills C, D (both common), A, B and C take slots 0, 1
    // and 2; D's index 4 is past the end, so it overflows and later fills slot 3.
    std::size_t commonIdx = 0, nonCommonIdx = 1;
    AppendCards(currHeroCards, true, commonIdx, nonCommonIdx, layout);
    AppendCards(currSkillCards, false, commonIdx, nonCommonIdx, layout);
    // More cards of one kind than its half of the layout take the free slots, in arrival order.
    auto next = layout.overflow.begin();
    for (auto& slot : layout.slots) {
        if (!slot && next != layout.overflow.end()) slot = std::move(*next++);
    }
    std::vector<CardItem> all;
    all.reserve(layout.slots.size());
    // Each slot holds a card by now: there are as many slots as cards, so the overflow exactly
    // fills the gaps.
    for (auto& slot : layout.slots) all.push_back(std::move(*slot));
    allCards_ = std::move(all);
    return *allCards_;
}

}  // namespace Protocol
