/*
 * Changes the shared quality settings and checks that bad values are refused without effect, that
 * listeners hear real changes only, and that particle emitters scale their bursts, flow and caps
 * with the level.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/device/quality.h"
#include "platform/engine/render/particles.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
namespace {

// The settings are the run's one: each test leaves them as it found them.
class QualityTest : public ::testing::Test {
protected:
    // Runs after a failed test too. The highest level and a frame rate of 0 are put back, so the
    // next test does not depend on the order of the tests.
    void TearDown() override {
        Quality().SetLevel(kQualityLevels - 1);
        Quality().SetTargetFrameRate(0);
    }
};

TEST_F(QualityTest, ThreeNamedLevelsAndOnlyThoseAreTaken) {
    EXPECT_EQ(QualitySettings::Of(0).name, "Low");
    EXPECT_EQ(QualitySettings::Of(1).name, "Medium");
    EXPECT_EQ(QualitySettings::Of(2).name, "High");
    EXPECT_EQ(Quality().Level(), 2) << "a run starts at high";
    // The connection is tied to this local object. Without it the handler would still be connected
    // when TearDown sets the level, and would write to a list that no longer exists.
    Tracked owner;
    std::vector<int> heard;
    Quality().levelChanged.Connect(owner, [&](int level) { heard.push_back(level); });
    Quality().SetLevel(0);
    Quality().SetLevel(0);
    EXPECT_THROW(Quality().SetLevel(3), std::out_of_range);
    EXPECT_THROW(Quality().SetLevel(-1), std::out_of_range);
    EXPECT_EQ(Quality().Level(), 0) << "a refused level changes nothing";
    EXPECT_EQ(heard, std::vector<int>{0}) << "a level set again is no change";

    Quality().SetTargetFrameRate(60);
    EXPECT_DOUBLE_EQ(Quality().FrameSeconds(), 1.0 / 60);
    EXPECT_THROW(Quality().SetTargetFrameRate(-30), std::invalid_argument);
    EXPECT_EQ(Quality().TargetFrameRate(), 60);
}

TEST_F(QualityTest, LowerLevelsThinOutEveryEmitter) {
    struct Case {
        int level, burst, steady, cap;
    };
    // A burst of 20, a second at 20 a second with a long life, and a cap of 10 on a burst of 100.
    for (auto [level, burst, steady, cap] : {Case{2, 20, 20, 10}, {1, 14, 14, 7}, {0, 7, 7, 4}}) {
        Quality().SetLevel(level);
        // A rate of 0 keeps the emitter from adding particles of its own, so the count comes from
        // the burst alone. At level 0 a burst of 20 leaves 7, and the cap of 10 becomes 4 and not
        // 3, so fractions are not simply cut off.
        ParticleEmitter bursting({.rate = 0, .lifetime = 5});
        bursting.Burst(20);
        EXPECT_EQ(bursting.Alive(), burst) << "level " << level;
        ParticleEmitter flowing({.rate = 20, .lifetime = 5});
        // Ten steps of 0.1 s make one second, well below the lifetime of 5, so no particle dies
        // before the count. The steps are rounded floats, hence the tolerance of one particle.
        for (int i = 0; i < 10; ++i) flowing.Update(0.1f);
        EXPECT_NEAR(flowing.Alive(), steady, 1) << "level " << level;
        ParticleEmitter capped({.rate = 0, .lifetime = 5, .maxParticles = 10});
        capped.Burst(100);
        EXPECT_EQ(capped.Alive(), cap) << "level " << level;
    }
    EXPECT_EQ(AtQuality(1), 1) << "a single spark still shows at low";
    EXPECT_EQ(AtQuality(0), 0);
}

}  // namespace
}  // namespace Engine
