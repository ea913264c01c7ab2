// The rules of the player's own changes, as plain functions of what the store holds and the tables say: a
// rename and its ticket, the rename card's price, the gem exchange, the profile items bought and worn, and the
// skins a hero may wear. The handlers read the rows, ask these, and write what they answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rules/profile_items.h"
#include "rules/upgrade_costs.h"

namespace Server {

// ChangeDisplayName: 0 when the name may be taken, -1 for a name the rules refuse (or the one held now), -10
// when the player has no rename ticket.
int32_t DecideRename(const std::string& wanted, const std::string& current, int32_t tickets);

// BuyCardChangeName: the price, and whether the gems cover it.
struct RenameCardSale {
    int32_t price = 0;
    bool affordable = false;
};
RenameCardSale DecideRenameCard(int32_t changeNameAmount, int32_t gems);

// GemToCoin: the gems to take and the coins to give, or the reply's code (-1 refused, -2 not enough gems).
inline constexpr int32_t kMostGemsAtOnce = 1000000;
struct GemExchange {
    int32_t resultCode = 1;
    int32_t gems = 0;
    int32_t coins = 0;
};
GemExchange DecideGemToCoin(int32_t wanted, int32_t gemBalance, int32_t coinBalance);

// A profile item request refused, with the error name and words for the log.
struct ItemRefusal {
    std::string name;
    std::string message;
};

// BuyProfileItem: a PREMIUM item of the catalogue, not owned yet, paid with its own price.
struct ItemPurchase {
    Rules::ProfileItemEntity item;
};
std::variant<ItemPurchase, ItemRefusal> DecideBuyProfileItem(const Rules::ProfileAvatarDataDriven& catalogue,
                                                             int32_t type, int32_t id, bool owned, int32_t gems);

// The deck after putting an emote to use: kept when it is there, appended while the deck has room, else put
// in `slot` (0 to 5); none when the deck is full and no slot is given.
std::optional<std::vector<int32_t>> DeckWithEmote(std::vector<int32_t> deck, int32_t emote,
                                                  std::optional<int32_t> slot);

// ChangeProfileItem: an item of the catalogue that is free or owned.
std::optional<ItemRefusal> CheckWearable(const Rules::ProfileAvatarDataDriven& catalogue, int32_t type, int32_t id,
                                         bool owned);

// UpgradeHero: the row of the level the hero would reach and whether the player may pay it, in this order of
// tests: owned (level 1 or more), below the rarity's cap, enough cards, enough coins (Protocol::UpgradeHeroCodes).
struct HeroUpgradeDecision {
    int32_t code = 0;
    Rules::UpgradeByLevel row;
};
HeroUpgradeDecision DecideHeroUpgrade(const Rules::UpgradeItemConfig& costs, int32_t rare, int32_t level, int32_t cards,
                                      int32_t coins);

// ChangeSkin: a skin of that hero (id hero x 100 + n); the default (n 0) belongs to everybody.
bool SkinOfHero(int32_t heroType, int32_t skinId);

}  // namespace Server
