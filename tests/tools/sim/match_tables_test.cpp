// Replaced tables in a headless match on the built content: the shipped rows read back play the built match tick
// for tick, and weapons or skills that hit three times as hard play another match.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "sim/match/match_tables.h"
#include "tools/sim/sim_match.h"

namespace Lockstep {
namespace {

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SimOptions TeamStar() {
    SimOptions o;
    o.mode = InGameMode::TEAM_COLLECT_STAR;
    o.seed = 5;
    o.contentPath = FRACAS_CONTENT_FILES "/sim/assets.json";
    o.mapFolder = FRACAS_SOURCE_DIR "/content/maps";
    o.tickCap = 60 * 60;
    return o;
}

TEST(MatchTables, AHeadlessMatchPlaysTheReplacedHeroRows) {
    SimOptions o = TeamStar();
    const MatchReport built = PlayMatch(o);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();

    o.tables = {.version = 1,
                .heroes = ReadMatchHeroRows(ReadWhole(FRACAS_CONTENT_FILES "/tables/hero_stats.json")),
                .skills = {},
                .heroUpgrades = {}};
    ASSERT_FALSE(o.tables.heroes.empty());
    const MatchReport same = PlayMatch(o);
    EXPECT_EQ(same.checksum, built.checksum) << "the shipped rows are the built content's numbers exactly";
    EXPECT_EQ(same.ticks, built.ticks);

    for (HeroTuningRow& row : o.tables.heroes) row.wpDmg = row.wpDmg * FP::FromInt(3);
    const MatchReport harder = PlayMatch(o);
    ASSERT_TRUE(harder.errors.empty()) << harder.errors.front();
    EXPECT_NE(harder.checksum, built.checksum);
    EXPECT_GT(harder.kills, built.kills) << "built " << built.kills << " kills, harder hits " << harder.kills;
}

// The skill rows take the road the content build took (the same writes into the same assets), so read back from
// the shipped tables they change no tick of the match; skills that hit harder change it.
TEST(MatchTables, AHeadlessMatchPlaysTheReplacedSkillRows) {
    SimOptions o = TeamStar();
    const MatchReport built = PlayMatch(o);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();

    o.tables = ReadMatchTables(
        2,
        [](std::string_view file) -> std::optional<std::string> {
            if (file != kSkillStatsTable) return std::nullopt;
            return ReadWhole(FRACAS_CONTENT_FILES "/tables/skill_stats.json");
        },
        [](std::string_view file) { return ReadWhole((FRACAS_CONTENT_FILES "/tables/" + std::string(file)).c_str()); });
    ASSERT_GT(o.tables.skills.size(), 20u);
    EXPECT_TRUE(o.tables.heroes.empty()) << "the hero table was not replaced";
    const MatchReport same = PlayMatch(o);
    EXPECT_EQ(same.checksum, built.checksum) << "the shipped rows are the built content's numbers exactly";
    EXPECT_EQ(same.ticks, built.ticks);

    for (SkillTuningRow& row : o.tables.skills) row.stats.dmg = row.stats.dmg * FP::FromInt(3);
    const MatchReport harder = PlayMatch(o);
    ASSERT_TRUE(harder.errors.empty()) << harder.errors.front();
    EXPECT_NE(harder.checksum, built.checksum);
    EXPECT_GE(harder.kills, built.kills) << "built " << built.kills << " kills, harder skills " << harder.kills;
}

}  // namespace
}  // namespace Lockstep
