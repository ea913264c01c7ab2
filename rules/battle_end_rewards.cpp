/*
 * Turns reward JSON into two place tables, each stamped with a hash of its own rows. Parsed text
 * and tables built in code pass through the same check and stamping, so equal rows get equal
 * versions either way. The lookup by place needs only a place list.
 */
#include "rules/battle_end_rewards.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/base/json_mapping.h"

namespace Rules {

namespace {

constexpr std::size_t kMostPlaces = 12;

// FNV-1a over the table's own JSON text: short, stable across runs and builds.
std::string VersionOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // Unsigned bytes keep the hash the same whether or not plain char is signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return fmt::format("{:016x}", hash);
}

void CheckPlaces(const std::vector<GameModeFinalRankConfig>& places, const char* table) {
    if (places.empty() || places.size() > kMostPlaces)
        throw std::runtime_error(
            fmt::format("mode reward table: {} needs 1 to {} places, not {}", table, kMostPlaces, places.size()));
}

}  // namespace

ModeRewardTables ModeRewardTables::FromJson(std::string_view text) {
    try {
        return FromFile(Base::ReadJson<ModeRewardTables>(text));
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("mode reward table: ") + e.what());
    }
}

ModeRewardTables ModeRewardTables::FromFile(ModeRewardTables tables) {
    CheckPlaces(tables.survivalConfig.soloModeConfigs.rankConfigs, "survivalConfig");
    CheckPlaces(tables.kingModeConfig.rankConfigs, "kingModeConfig");
    // The version is part of the text hashed below, so one left in the input has to go first, or
    // equal rows would hash differently.
    tables.survivalConfig.version.clear();
    tables.kingModeConfig.version.clear();
    tables.survivalConfig.version = VersionOf(Base::ToJson(tables.survivalConfig).ToText());
    tables.kingModeConfig.version = VersionOf(Base::ToJson(tables.kingModeConfig).ToText());
    return tables;
}

BattleEndRewards PlaceRewardOf(const std::vector<GameModeFinalRankConfig>& places, int32_t place) {
    // Place 1 reads index 0; place 0 or one past the last gets the zero reward.
    if (place < 1 || place > static_cast<int32_t>(places.size())) return {};
    return places[static_cast<std::size_t>(place - 1)].battleEndRewards;
}

}  // namespace Rules
