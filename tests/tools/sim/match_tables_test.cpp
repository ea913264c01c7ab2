// A replaced hero table in a headless match on the built content: the shipped rows read back play the built match
// tick for tick, and weapons that hit three times as hard end more lives in the same match.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

TEST(MatchTables, AHeadlessMatchPlaysTheReplacedRows) {
    SimOptions o;
    o.mode = InGameMode::TEAM_COLLECT_STAR;
    o.seed = 5;
    o.contentPath = FRACAS_CONTENT_FILES "/sim/assets.json";
    o.mapFolder = FRACAS_SOURCE_DIR "/content/maps";
    o.tickCap = 60 * 60;
    const MatchReport built = PlayMatch(o);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();

    o.tables = {.version = 1, .heroes = ReadMatchHeroRows(ReadWhole(FRACAS_CONTENT_FILES "/tables/hero_stats.json"))};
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

}  // namespace
}  // namespace Lockstep
