/*
 * Turns the JSON of the tables folder into a ServerTables value and works out a player's
 * battle-key allowance from it. Load parses the files into the described structs below, checks
 * them and copies out what is kept; those structs last no longer than the load. The shop table is
 * read in one shape and written in another, because the client gets its packs under other field
 * names and with prices as text. BattleKeyAllowance runs later, for one player and mode, and joins
 * those tables with the player's rows in the caller's transaction.
 */
#include "server/backend/player/server_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "rules/battle_keys.h"
#include "server/backend/home/home_store.h"

namespace Server {

namespace {

// Turns a failed read, which Base::ReadFile reports in its result, into an exception, so that Load
// can nest the call inside a parse and add the path in its handlers.
std::string Read(const std::filesystem::path& file) {
    auto bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error("the server's tables: " + bytes.Error().message);
    return *bytes;
}

// A mode by its in-game mode number.
struct ModeEntry {
    int32_t modeKey = 0;
    int32_t maxBattleKeys = 0;
    int32_t bonusKeysPerPeriod = 0;
    // The amount below counts only with this flag set: Load stores no bonus for a mode that has an
    // amount but no flag.
    bool hasAdsBonusKeys = false;
    int32_t adsBonusKeys = 0;
};
// The JSON mapping works from the members described here, so a field added to the struct has to be
// listed in this line too.
BOOST_DESCRIBE_STRUCT(ModeEntry, (), (modeKey, maxBattleKeys, bonusKeysPerPeriod, hasAdsBonusKeys, adsBonusKeys))

struct ModesFile {
    std::vector<ModeEntry> gameModeConfigs;
};
BOOST_DESCRIBE_STRUCT(ModesFile, (), (gameModeConfigs))

// The shop table's packs as the content writes them, and the server's word on them as the client reads it: by
// id, the coins, tickets or pig box a pack brings and its price as text.
struct ShopBooster {
    int32_t packId = 0;
    int32_t coin = 0;
    int32_t ticket = 0;
    int32_t price = 0;
    int32_t saleOf = 0;
};
BOOST_DESCRIBE_STRUCT(ShopBooster, (), (packId, coin, ticket, price, saleOf))
struct ShopMonthly {
    int32_t packId = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t pigGId = 0;
};
BOOST_DESCRIBE_STRUCT(ShopMonthly, (), (packId, coin, gem, pigGId))
struct ShopTable {
    int32_t version = 0;
    std::vector<ShopBooster> booterConfigs;
    std::vector<ShopMonthly> monthlyPacks;
    // Not part of the client's record: ShopRecord leaves the offers out, and Load hands them on as
    // shopOffers.
    Rules::ShopOffers offers;
};
BOOST_DESCRIBE_STRUCT(ShopTable, (), (version, booterConfigs, monthlyPacks, offers))

struct BoostItemServer {
    int32_t id = 0;
    int32_t coin = 0;
    int32_t ticket = 0;
    std::string price;
    int32_t saleOf = 0;
};
BOOST_DESCRIBE_STRUCT(BoostItemServer, (), (id, coin, ticket, price, saleOf))
struct PackItemServer {
    int32_t id = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t pigGId = 0;
};
BOOST_DESCRIBE_STRUCT(PackItemServer, (), (id, coin, gem, pigGId))
struct ShopConfigServer {
    int32_t version = 0;
    std::vector<BoostItemServer> booterConfigs;
    std::vector<PackItemServer> monthlyPacks;
};
BOOST_DESCRIBE_STRUCT(ShopConfigServer, (), (version, booterConfigs, monthlyPacks))

Base::JsonValue ShopRecord(const ShopTable& table) {
    ShopConfigServer record{.version = table.version, .booterConfigs = {}, .monthlyPacks = {}};
    // The braces fill BoostItemServer by position, so its members have to stay in this order. A
    // pack with packId 3 and price 499 goes out with id 3 and price "499".
    for (const ShopBooster& b : table.booterConfigs)
        record.booterConfigs.push_back({b.packId, b.coin, b.ticket, std::to_string(b.price), b.saleOf});
    for (const ShopMonthly& m : table.monthlyPacks) record.monthlyPacks.push_back({m.packId, m.coin, m.gem, m.pigGId});
    return Base::ToJson(record);
}

// The booster and monthly offers sell packs the table lists.
void CheckOffers(const ShopTable& table) {
    // Serves both lists, since both element types have a packId. An empty list contains no id, so
    // an offer of any pack from it throws.
    const auto listed = [](const auto& packs, int32_t id) {
        return std::any_of(packs.begin(), packs.end(), [id](const auto& pack) { return pack.packId == id; });
    };
    // Each offer is held against its own list: a monthly pack's id in the booster offer is refused
    // unless a booster pack has that id as well. An offer without packs passes.
    for (int32_t id : table.offers.boosterPack.packs)
        if (!listed(table.booterConfigs, id))
            throw std::runtime_error("the booster offer sells pack " + std::to_string(id) +
                                     ", which is no booster pack");
    for (int32_t id : table.offers.monthPack.packs)
        if (!listed(table.monthlyPacks, id))
            throw std::runtime_error("the monthly offer sells pack " + std::to_string(id) +
                                     ", which is no monthly pack");
    if (table.offers.battlePassPack.percentOff < 0 || table.offers.battlePassPack.percentOff > 100)
        throw std::runtime_error("the battle pass's discount is a percentage, 0 to 100");
}

// The in-game modes of the three key caps: ranked play's (team star), survival's and king's.
constexpr int32_t kTeamStar = 0;
// These number the modes inside game_modes.json and are not party modes. Survival is 1 here but
// kSurvivalParty is 4; ranked (0) and king (5) are equal in both, so a mix-up of the two kinds
// shows only in survival.
constexpr int32_t kSoloSurvival = 1;
constexpr int32_t kKing = 5;

// Returns a reference into `modes`, which therefore has to outlive the entry's use. If two entries
// share a modeKey, the first one counts. `file` serves the error text alone.
const ModeEntry& EntryOf(const ModesFile& modes, int32_t mode, const std::filesystem::path& file) {
    for (const ModeEntry& entry : modes.gameModeConfigs)
        if (entry.modeKey == mode) return entry;
    throw std::runtime_error(file.string() + ": no entry for in-game mode " + std::to_string(mode));
}

}  // namespace

// In loaded tables a value found here is above 0, since Load leaves out modes without the flag or
// with an amount of 0.
std::optional<int32_t> ServerTables::AdBonusKeys(int32_t partyMode) const {
    const auto found = adBonusKeys.find(partyMode);
    if (found == adBonusKeys.end()) return std::nullopt;
    return found->second;
}

// Cosmetics have a try block of their own so that their error carries that file's path. `tables`
// is filled step by step but returned only at the end, so a throw on the way leaves the caller
// with nothing half read.
ServerTables ServerTables::Load(const std::filesystem::path& folder) {
    ServerTables tables;
    const auto cosmetics = folder / "cosmetics.json";
    try {
        tables.catalogue = Rules::ReadProfileCatalogue(Read(cosmetics));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(cosmetics.string() + ": " + e.what());
    }
    const auto shop = folder / "shop.json";
    const auto modesFile = folder / "game_modes.json";
    try {
        const Base::JsonValue written = Base::ParseJson(Read(shop));
        // The version is checked on the raw JSON because in a ShopTable a 0 written in the file
        // and the member's default of 0 look alike.
        if (!written.IsObject() || !written.Find("version") || !written.Find("version")->IsNumber())
            throw std::runtime_error("the shop table has no version number");
        const auto table = Base::FromJson<ShopTable>(written);
        CheckOffers(table);
        tables.shop = ShopRecord(table);
        tables.shopOffers = table.offers;
        const auto modes = Base::ReadJson<ModesFile>(Read(modesFile));
        tables.kingKeyCap = EntryOf(modes, kKing, modesFile).maxBattleKeys;
        tables.survivalKeyCap = EntryOf(modes, kSoloSurvival, modesFile).maxBattleKeys;
        tables.rankedKeyBonus = EntryOf(modes, kTeamStar, modesFile).bonusKeysPerPeriod;
        tables.kingKeyBonus = EntryOf(modes, kKing, modesFile).bonusKeysPerPeriod;
        tables.survivalKeyBonus = EntryOf(modes, kSoloSurvival, modesFile).bonusKeysPerPeriod;
        // The party modes' video bonuses, by the in-game mode each plays, as the game's mode popup offers them.
        for (const auto& [party, inGame] : {std::pair{kRankedParty, kTeamStar},
                                            std::pair{kSurvivalParty, kSoloSurvival}, std::pair{kKingParty, kKing}}) {
            const ModeEntry& entry = EntryOf(modes, inGame, modesFile);
            // Refused whether or not the mode's flag is set.
            if (entry.adsBonusKeys < 0)
                throw std::runtime_error(modesFile.string() + ": mode " + std::to_string(inGame) +
                                         " has a video bonus below 0");
            // Looked up by in-game mode but stored by party mode: with the flag and an amount of
            // 2, survival is read from entry 1 and kept as 4 -> 2.
            if (entry.hasAdsBonusKeys && entry.adsBonusKeys > 0) tables.adBonusKeys.emplace(party, entry.adsBonusKeys);
        }
    } catch (const Base::JsonError& e) {
        // The shop and the modes are both parsed in this block, so the message names the folder
        // they share.
        throw std::runtime_error(folder.string() + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(shop.string() + ": " + e.what());
    }
    return tables;
}

// Not a plain read: the first call for a player and mode stores a period start, so the caller's
// transaction has to commit for it to last.
std::optional<KeyAllowance> BattleKeyAllowance(Transaction& tx, const std::string& playerId, int32_t gameMode,
                                               const ServerTables& tables, int64_t nowSeconds) {
    int32_t bonus = 0;
    int32_t defaultCap = 0;
    switch (gameMode) {
        case kRankedParty:
            // defaultCap stays 0 here, as ranked play's cap belongs to the profile and has no
            // starting value in the tables.
            bonus = tables.rankedKeyBonus;
            break;
        case kSurvivalParty:
            bonus = tables.survivalKeyBonus;
            defaultCap = tables.survivalKeyCap;
            break;
        case kKingParty:
            bonus = tables.kingKeyBonus;
            defaultCap = tables.kingKeyCap;
            break;
        default:
            // Leaves before the store is touched, so a mode without an allowance gets no period
            // start.
            return std::nullopt;
    }
    // The game refills the cap it shows by the same rule, from the period start this sends it. A player's first
    // period begins at the first read, with no bonus.
    Rules::BattleKeyCap keys{.cap = ModeKeyCap(tx, playerId, gameMode, defaultCap),
                             .periodStart = KeyPeriodStart(tx, playerId, gameMode)};
    // 0 stands for a period not yet begun. It is replaced by the present time and the refill is
    // passed over, since a refill reckoned from 0 would count from 1970.
    if (keys.periodStart == 0) {
        keys.periodStart = nowSeconds;
        SetKeyPeriodStart(tx, playerId, gameMode, keys.periodStart);
    } else if (Rules::RefillBattleKeys(keys, bonus, nowSeconds) < 0) {
        SetModeKeyCap(tx, playerId, gameMode, keys.cap);
        SetKeyPeriodStart(tx, playerId, gameMode, keys.periodStart);
    }
    return KeyAllowance{.cap = keys.cap, .periodStart = keys.periodStart};
}

}  // namespace Server
