// The tables the server prices and pays by, read from the built tables folder the client's bundles are made
// from (cosmetics.json, shop.json, game_modes.json; heroes.json as the remote configuration may replace it), so that a
// price shown is the price charged. The shop table goes to the client as the server's record of its packs, with its
// version: a server whose table is newer than the client's makes the client take its packs' contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/json_value.h"
#include "rules/profile_items.h"
#include "rules/shop_offers.h"
#include "server/backend/config/content_table.h"
#include "server/backend/config/hero_rarity.h"
#include "server/backend/store/store.h"

namespace Server {

struct ServerTables {
    Rules::ProfileAvatarDataDriven catalogue;
    Base::JsonValue shop;          // the server's record of the shop's packs, with the table's "version"
    Rules::ShopOffers shopOffers;  // the pack offers every player is told of at log-in
    // The battle-key caps of a new player in king and survival modes.
    int32_t kingKeyCap = 0;
    int32_t survivalKeyCap = 0;
    // What each refill period adds to the caps of ranked, king and survival play (bonusKeysPerPeriod).
    int32_t rankedKeyBonus = 0;
    int32_t kingKeyBonus = 0;
    int32_t survivalKeyBonus = 0;
    // The keys a watched video adds to a party mode's cap (the mode's adsBonusKeys); none for a mode whose
    // popup offers no video.
    std::map<int32_t, int32_t> adBonusKeys;
    std::optional<int32_t> AdBonusKeys(int32_t partyMode) const;

    // Reads the folder; throws std::runtime_error naming the file and the fault.
    static ServerTables Load(const std::filesystem::path& folder);
};

// The tables of the folder the services name, read on first use.
class ServerTableSource {
public:
    explicit ServerTableSource(std::filesystem::path folder)
        : folder_(folder), heroes_(std::move(folder), kHeroesFile) {}

    const ServerTables& Get() {
        std::lock_guard lock(mutex_);
        if (!tables_) {
            if (folder_.empty()) throw std::runtime_error("the server was given no tables folder");
            tables_ = std::make_unique<ServerTables>(ServerTables::Load(folder_));
        }
        return *tables_;
    }
    // Each configured hero's rarity (0 common, 1 epic, 2 legendary), which prices its upgrades: the hero list the
    // remote configuration holds now, as the game reads it, else the folder's.
    std::map<int32_t, int32_t> HeroRare(Transaction& tx) { return heroes_.Get(tx).byHero; }

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::unique_ptr<ServerTables> tables_;
    ReplaceableTable<HeroRarity> heroes_;
};

// Party modes with a battle-key allowance of their own.
inline constexpr int32_t kRankedParty = 0, kSurvivalParty = 4, kKingParty = 5;

// The battle keys a player may still earn in the battles of a party mode, which each battle's keys lower, the
// video bonus raises and each refill period raises by the mode's bonus (Rules::RefillBattleKeys, applied here at
// `nowSeconds` and kept; a player's first period begins at the first read): ranked play's is the profile's,
// survival's and king's their own rows (a new player's from the tables). None for a mode without one (special
// events).
struct KeyAllowance {
    int32_t cap = 0;
    int64_t periodStart = 0;  // UTC seconds
};
std::optional<KeyAllowance> BattleKeyAllowance(Transaction& tx, const std::string& playerId, int32_t gameMode,
                                               const ServerTables& tables, int64_t nowSeconds);

}  // namespace Server
