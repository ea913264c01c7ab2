#include "server/backend/player/server_tables.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Server {

namespace {

std::string Read(const std::filesystem::path& file) {
    auto bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error("the server's tables: " + bytes.Error().message);
    return *bytes;
}

// A mode by its in-game mode number.
struct ModeEntry {
    int32_t modeKey = 0;
    int32_t maxBattleKeys = 0;
};
BOOST_DESCRIBE_STRUCT(ModeEntry, (), (modeKey, maxBattleKeys))

struct ModesFile {
    std::vector<ModeEntry> gameModeConfigs;
};
BOOST_DESCRIBE_STRUCT(ModesFile, (), (gameModeConfigs))

// The in-game modes whose caps a new player gets beside ranked play's.
constexpr int32_t kSoloSurvival = 1;
constexpr int32_t kKing = 5;

int32_t CapOf(const ModesFile& modes, int32_t mode, const std::filesystem::path& file) {
    for (const ModeEntry& entry : modes.gameModeConfigs)
        if (entry.modeKey == mode) return entry.maxBattleKeys;
    throw std::runtime_error(file.string() + ": no entry for in-game mode " + std::to_string(mode));
}

}  // namespace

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
        tables.shop = Base::ParseJson(Read(shop));
        if (!tables.shop.IsObject() || !tables.shop.Find("version") || !tables.shop.Find("version")->IsNumber())
            throw std::runtime_error("the shop table has no version number");
        const auto modes = Base::ReadJson<ModesFile>(Read(modesFile));
        tables.kingKeyCap = CapOf(modes, kKing, modesFile);
        tables.survivalKeyCap = CapOf(modes, kSoloSurvival, modesFile);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(folder.string() + ": " + e.what());
    }
    return tables;
}

}  // namespace Server
