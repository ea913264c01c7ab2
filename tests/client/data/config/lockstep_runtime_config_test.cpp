/*
 * Checks how LockstepRuntimeConfig turns its file into the runtime configuration a match starts
 * from: game data and map by mode with their fallbacks, hero and skill links, and a seed taken
 * from the clock. Single rules are tested on SmallFile, whose link names are made up and need no
 * assets. The last test takes the shipped content through MatchAssembly for the listed modes and
 * compares the getters with the star mode's asset. GetTotalExp is tested both as a free function
 * on a plain table and through the configuration.
 */
#include "client/data/config/lockstep_runtime_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/data/config/tables/game_data_config.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assembly.h"
#include "tests/client/data/config/shipped_game_data.h"

namespace fs = std::filesystem;
using namespace Game;
using Mode = Lockstep::InGameMode;
using Rules::ArenaType;

namespace {

fs::path Content() { return fs::path(FRACAS_CONTENT_FILES); }

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// King plays its first map whatever the arena; solo has no entry and plays the fallback.
RuntimeConfigFile SmallFile() {
    RuntimeConfigFile file;
    file.gameDataConfigs = std::vector<GameDataByGameMode>{{Mode::KING, "data-king"}};
    file.defaultGameData = "data-default";
    // The star mode has a map but no game data entry, so game data and map must fall back
    // independently of each other.
    file.listMapByInGameMode = {
        {Mode::KING, {{ArenaType::GOLD, "map-king-gold"}, {ArenaType::RECRUIT, "map-king-recruit"}}},
        {Mode::TEAM_COLLECT_STAR, {{ArenaType::RECRUIT, "map-star"}}}};
    file.simulationConfig = "sim-settings";
    file.fallBackMap = {ArenaType::SILVER, "map-fallback"};
    return file;
}

TEST(LockstepRuntimeConfig, ModesFindTheirGameDataAndFirstMapOrFallBack) {
    const LockstepRuntimeConfig config = LockstepRuntimeConfig::FromFile(SmallFile());
    struct Case {
        Mode mode;
        const char* gameData;
        const char* map;
        ArenaType arena;
    };
    // One case for each situation: king has both entries, the star mode only a map, solo neither.
    const Case cases[] = {
        {Mode::KING, "data-king", "map-king-gold", ArenaType::GOLD},
        {Mode::TEAM_COLLECT_STAR, "data-default", "map-star", ArenaType::RECRUIT},
        {Mode::SOLO_SURVIVAL, "data-default", "map-fallback", ArenaType::SILVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Base::EnumToString(c.mode));
        EXPECT_EQ(config.GetGameDataByGameMode(c.mode), c.gameData);
        EXPECT_EQ(config.GetMapByArena(c.mode), c.map);
        // The arena returned is that of the map actually chosen, so a mode on the fallback map
        // reports the fallback's SILVER.
        const MapByArenaConfigInfo info = config.GetMapConfigByArena(c.mode);
        EXPECT_EQ(info.mapLink, c.map);
        EXPECT_EQ(info.arenaType, c.arena);
    }
    // Without a mode table every mode plays the default game data.
    RuntimeConfigFile noTable = SmallFile();
    // Removes the table altogether, which is a different state from a table that merely lacks the
    // mode.
    noTable.gameDataConfigs.reset();
    EXPECT_EQ(LockstepRuntimeConfig(noTable).GetGameDataByGameMode(Mode::KING), "data-default");
}

TEST(LockstepRuntimeConfig, AModeListedWithoutMapsIsRefused) {
    RuntimeConfigFile file = SmallFile();
    // An empty list is refused when the file is read, whereas a mode that is not listed at all
    // plays the fallback map.
    file.listMapByInGameMode.push_back({Mode::DUAL_SURVIVAL, {}});
    try {
        LockstepRuntimeConfig::FromFile(file);
        ADD_FAILURE() << "a mode without maps was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("DUAL_SURVIVAL"), std::string::npos) << e.what();
    }
}

TEST(LockstepRuntimeConfig, ConvertGivesEverythingButThePlayersAndASeedOfTheClock) {
    LockstepRuntimeConfig config = LockstepRuntimeConfig::FromFile(SmallFile());
    // Hero and skill links are handed over separately from the file's contents, and the conversion
    // has to keep their order.
    config.ListHeroConfigLinks({{"hero-a"}, {"hero-b"}});
    config.ListSkillDataLinks({{"skill-a"}});
    int64_t ticks = 0x7'1234'5678;
    // The clock reads ticks by reference, so assigning to ticks later moves it without setting a
    // new clock.
    config.SetClock([&] { return ticks; });
    const Lockstep::RuntimeConfig made = config.ConvertRuntimeConfig(Mode::KING);
    EXPECT_EQ(made.gameConfig.Guid, "data-king");
    EXPECT_EQ(made.Map.Guid, "map-king-gold");
    EXPECT_EQ(made.SimulationConfig.Guid, "sim-settings");
    ASSERT_EQ(made.heroConfigs.size(), 2u);
    EXPECT_EQ(made.heroConfigs[1].Guid, "hero-b");
    ASSERT_EQ(made.skillConfigs.size(), 1u);
    // The clock stands at 0x712345678; dropping everything above the low 32 bits leaves
    // 0x12345678.
    EXPECT_EQ(made.Seed, 0x1234'5678) << "the clock's low 32 bits";
    EXPECT_TRUE(made.players.empty());
    EXPECT_TRUE(made.bots.empty());
    EXPECT_EQ(made.countPlayer, 0);
    EXPECT_EQ(made.RecordingFlags, Lockstep::RecordingFlags::None);
    // The low 32 bits are all set here, which read as a signed 32-bit number is -1.
    ticks = 0x1'FFFF'FFFF;
    EXPECT_EQ(config.ConvertRuntimeConfig(Mode::KING).Seed, -1) << "the low bits wrap into a signed seed";

    // The real clock: two matches made a few milliseconds apart differ.
    config.SetClock({});
    const int32_t first = config.ConvertRuntimeConfig(Mode::KING).Seed;
    // The pause lets the clock move on, since two seeds taken at the same reading would be equal.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_NE(config.ConvertRuntimeConfig(Mode::KING).Seed, first);
}

// Entry k of the table is what a hero of level k + 1 needs, as the simulation reads it: the shipped table's start.
TEST(LockstepRuntimeConfig, TotalExperienceAddsTheLevelsPassedAndTheProgress) {
    using Lockstep::FP;
    const std::vector<FP> table{FP::FromInt(100), FP::FromInt(220), FP::FromInt(360)};
    struct Case {
        int32_t level;
        float percent;
        int32_t total;
    };
    // Level 3 at a quarter has passed 100 + 220 and gathered 0.25 * 360 = 90, which makes 410.
    // From level 4 on there is no entry left, so the total stays at 680 and the percentage no
    // longer counts. Level 0 gives 0 and must not read before the start of the table.
    const Case cases[] = {
        {1, 0.5f, 50},
        {2, 0.5f, 100 + 110},
        {3, 0.25f, 100 + 220 + 90},
        {4, 0.5f, 100 + 220 + 360},  // the top level: nothing left to gather
        {9, 0.5f, 100 + 220 + 360},
        {0, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetTotalExp(table, c.level, c.percent), c.total) << "level " << c.level;
    // With an empty table no level has a cost, so the total is 0 at level 3 too.
    EXPECT_EQ(GetTotalExp({}, 3, 0.5f), 0);
}

// The shipped configuration: every mode assembles a match on its own data and map with every hero and skill of
// the content, and the default game data answers the match screens.
TEST(LockstepRuntimeConfig, ShippedConfigurationPlaysEveryMode) {
    const GameDataConfig config = GameTest::ShippedGameData();
    const LockstepRuntimeConfig& runtime = config.runtimeConfig;
    const std::string assets = ReadAll(Content() / "sim" / "assets.json");
    for (Mode mode :
         {Mode::TEAM_COLLECT_STAR, Mode::KING, Mode::SOLO_SURVIVAL, Mode::DUAL_SURVIVAL, Mode::SQUAD_SURVIVAL}) {
        SCOPED_TRACE(Base::EnumToString(mode));
        Lockstep::RuntimeConfig made = runtime.ConvertRuntimeConfig(mode);
        const std::string file = Lockstep::MapFileOfGuid(made.Map.Guid);
        // Has to stop here when the link leads to no map file, because the path below would then
        // name the maps folder itself.
        ASSERT_FALSE(file.empty()) << made.Map.Guid;
        Lockstep::MatchAssembly match(mode, made, assets, ReadAll(Content() / "maps" / file));
        // Compares the assembled match with the content's own hero list, so a hero lost on the way
        // to the match would show.
        EXPECT_EQ(match.Config().heroConfigs.size(), config.simContent->heroes.size());
        EXPECT_FALSE(match.Config().skillConfigs.empty());
    }
    // Fetches the star mode's asset directly from the content, as the reference for the runtime
    // getters below, which take no mode.
    const auto* star = Lockstep::BaseGameDataLink{"mode-team-star"}.Instance(config.simContent->assets);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(runtime.GetTimePlay(), star->PlayingTime.AsFloat());
    EXPECT_FLOAT_EQ(runtime.GetAngleTitled(), star->AngleTiltedHero.AsFloat());
    EXPECT_FLOAT_EQ(runtime.GetPercentDamageLevelUp(), star->percentBonusDmg.AsFloat());
    EXPECT_FLOAT_EQ(runtime.PercentBonusSuperStar(), star->GetBonusScore().AsFloat());
    EXPECT_GT(runtime.PercentBonusSuperStar(), 1.0f) << "the star mode's own bonus, not the base's";
    // The member must give the same total as the free function fed with the star mode's own level
    // table.
    EXPECT_EQ(runtime.GetTotalExp(2, 0.5f), GetTotalExp(star->ExpLevel, 2, 0.5f));

    const Lockstep::HeroType first = config.simContent->heroes.front();
    ASSERT_NE(runtime.GetHeroConfig(first), nullptr);
    EXPECT_EQ(runtime.GetHeroConfig(first)->heroType, first);
    // Both sides are booleans: the hero must be found exactly when the content lists it, so the
    // check holds whether or not the hero ships.
    EXPECT_EQ(runtime.GetHeroConfig(Lockstep::HeroType::SABLE_5b) != nullptr,
              std::count(config.simContent->heroes.begin(), config.simContent->heroes.end(),
                         Lockstep::HeroType::SABLE_5b) > 0);
    // Without the simulation's content nothing resolves.
    const LockstepRuntimeConfig bare = LockstepRuntimeConfig::FromFile(SmallFile());
    EXPECT_EQ(bare.GetHeroConfig(first), nullptr);
    // Numbers read as 0 without content, so a caller gets a plain value and no exception.
    EXPECT_EQ(bare.GetTimePlay(), 0.0f);
    EXPECT_EQ(bare.GetTotalExp(2, 0.5f), 0);
}

}  // namespace
