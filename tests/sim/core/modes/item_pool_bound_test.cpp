// The pool of dynamic items holds every pick-up the rules of each shipped mode can ask for at once, and the
// bound follows the rules it is worked out from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/core/frame/entities/entities.h"
#include "sim/core/modes/item_pool_bound.h"
#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/modes/star_game_data.h"
#include "sim/match/match_assembly.h"

namespace Lockstep {
namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(DynamicItemPool, HoldsEveryPickUpTheRulesOfEachShippedModeCanAskFor) {
    const std::string assets = Slurp(std::filesystem::path(FRACAS_CONTENT_FILES) / "sim" / "assets.json");
    int32_t largest = 0;
    for (InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                            InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL}) {
        SCOPED_TRACE(ModeName(mode));
        const ModePreset preset = MakeModePreset(mode);
        const MatchAssembly match(
            mode, assets, Slurp(std::filesystem::path(FRACAS_SOURCE_DIR) / "content" / "maps" / preset.mapFile));
        const BaseGameData* data = match.Assets().FindByGuid<BaseGameData>(preset.modeGuid);
        ASSERT_NE(data, nullptr);
        const DynamicItemRoom room{.heroes = LineUpOf(mode).places,
                                   .boxSpawners = static_cast<int32_t>(match.Map().spawners.BoxItemSpawners.size())};
        const std::optional<int32_t> most = MostDynamicItems(*data, match.Assets(), room);
        const bool team = mode == InGameMode::DUAL_SURVIVAL || mode == InGameMode::SQUAD_SURVIVAL;
        ASSERT_EQ(most.has_value(), !team) << "team survival has no bound worth the name";
        if (!most) continue;
        EXPECT_GT(*most, 0);
        EXPECT_LE(*most, BaseItemDynamic::MAX_COUNT);
        largest = std::max(largest, *most);
    }
    EXPECT_EQ(largest, BaseItemDynamic::MAX_COUNT) << "the pool is as large as the largest bound, no larger";
}

// King: crowns only move between the ground and the heroes, so the middle rounds make all there are: three,
// four, then five a round, a round every 6 s of 200 s and one round more.
TEST(DynamicItemPool, KingCountsTheCrownsOfEveryMiddleRound) {
    AssetDatabase assets;
    KingModeGameData king;
    king.PlayingTime = FP::FromInt(200);
    king.TimeSpawMiddleItem = FP::FromInt(6);
    king.StarSpawnAtTime = {3, 4, 5};
    EXPECT_EQ(*MostDynamicItems(king, assets, {.heroes = 8}), 3 + 4 + 5 * 32);
    king.StarSpawnAtTime = {9};  // never more than five in the middle
    EXPECT_EQ(*MostDynamicItems(king, assets, {.heroes = 8}), 5 * 34);
}

// Team star: every death gives its hero a new star, and a hero dies at most once a respawn delay, which
// grows a second every 30 s played: 3 s delays to 30 s (10 deaths), 4 s to 62 s (8), 5 s to 92 s (6),
// 6 s to 122 s (5) and 7 s to 150 s (5, the last at 150 s itself).
TEST(DynamicItemPool, TeamStarCountsAStarForEveryHeroAndEveryDeath) {
    AssetDatabase assets;
    TeamSuperStarGameData team;
    team.PlayingTime = FP::FromInt(150);
    team.TimeSpawMiddleItem = FP::FromInt(10);
    team.StarSpawnAtTime = {2, 3, 4, 5};
    team.TimeRespawn = FP::FromInt(3);
    team.TimeIncreaseTimeRespawn = FP::FromInt(30);
    const int32_t middle = 2 + 3 + 4 + 5 * 13;
    const int32_t deaths = 10 + 8 + 6 + 5 + 5;
    EXPECT_EQ(*MostDynamicItems(team, assets, {.heroes = 6}), middle + 6 * (1 + deaths) + 1);
}

}  // namespace
}  // namespace Lockstep
