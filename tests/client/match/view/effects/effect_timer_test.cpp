/*
 * Feeds frame times by hand to an effect's lifetime timer, and fills a table that maps effect
 * types to models. The timer tests rely on the update returning true in just one frame, the one
 * that ends the effect. The table tests count log warnings as well as entries, since a refused
 * duplicate must be reported.
 */
#include "client/match/view/effects/effect_timer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log_listener.h"

namespace Game {
namespace {

TEST(EffectTimer, EndsInTheFirstFrameThatReachesItsLifetime) {
    DestroyByTime timer;
    timer.destroyTime = 1.0f;
    timer.Active(false);
    // Three quarters make 0.75, still short of 1.0; the fourth reaches it exactly, as quarters add
    // up without rounding in binary.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(timer.OnUpdate(0.25f)) << frame;
    EXPECT_TRUE(timer.OnUpdate(0.25f));
    EXPECT_FALSE(timer.isActive);
    EXPECT_FALSE(timer.OnUpdate(0.25f));  // ended once; idle until spawned again

    timer.Active(false);  // a reused instance starts its lifetime afresh
    // Had the earlier full second carried over, this first half second would already end the
    // effect.
    EXPECT_FALSE(timer.OnUpdate(0.5f));
    EXPECT_TRUE(timer.OnUpdate(0.5f));
}

TEST(EffectTimer, KeptEffectStaysUntilDeactivated) {
    DestroyByTime timer;
    timer.destroyTime = 0.1f;
    timer.Active(true);
    // This runs 10 seconds, a hundred times the lifetime, so the keep flag must be what holds the
    // effect.
    for (int frame = 0; frame < 100; ++frame) ASSERT_FALSE(timer.OnUpdate(0.1f));
    EXPECT_TRUE(timer.isActive);
    timer.Deactive();
    EXPECT_FALSE(timer.isActive);
}

TEST(EffectTable, DuplicateTypeIsReportedAndLaterTypesStillRegister) {
    enum class Fx { Hit = 1, Stone = 2, Box = 3 };
    std::vector<std::string> warnings;
    Base::LogListener listener([&](const Base::LogLine& line) { warnings.push_back(line.text); }, Base::LogLevel::Warn);
    EffectTable<Fx, std::string> table;
    EXPECT_TRUE(table.Add(Fx::Hit, "spark", "common"));
    EXPECT_TRUE(table.Add(Fx::Stone, "rubble", "common"));
    EXPECT_FALSE(table.Add(Fx::Hit, "other spark", "map"));
    EXPECT_TRUE(table.Add(Fx::Box, "splinters", "map"));

    const std::string* hit = table.Find(Fx::Hit);
    // The fallback text turns a missing entry into a failed comparison instead of a null
    // dereference.
    EXPECT_EQ(hit ? *hit : std::string("none"), "spark");
    ASSERT_NE(table.Find(Fx::Box), nullptr);
    EXPECT_EQ(table.size(), 3u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("twice"), std::string::npos);
}

TEST(EffectTable, UnknownTypeFindsNoModel) {
    EffectTable<int, std::string> table;
    EXPECT_EQ(table.Find(7), nullptr);
}

}  // namespace
}  // namespace Game
