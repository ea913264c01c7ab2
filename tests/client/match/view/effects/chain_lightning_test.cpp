/*
 * Steps lightning bolts by hand with seeded random numbers and checks which step they are in, how
 * wide they are and which lines they show. One helper measures how long a step lasts by feeding
 * frames until the step changes, so the first test can walk a strike through flash, pause and
 * strike in order. The second test starts a strike through the scene component and looks at its
 * two ends.
 */
#include "client/match/view/effects/skills/chain_lightning.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Step = LightningBolt::Step;

// Steps the bolt in frames of `dt` until it changes step; the time that took.
float Until(LightningBolt& bolt, Step from, std::minstd_rand& random, float dt = 0.01f) {
    float t = 0.0f;
    // The 5 second cap ends the loop for a bolt that never leaves the step, so the caller's time
    // check fails instead of hanging.
    while (bolt.CurrentStep() == from && t < 5.0f) {
        bolt.DoUpdate({0, 1, 0}, {2, 1, 0}, dt, random);
        t += dt;
    }
    return t;
}

TEST(ChainLightning, AStrikeFlashesThinsPausesStrikesWithEveryBoltAndGoesIdle) {
    std::minstd_rand random(3);
    LightningBolt bolt(0.2f, 3);
    EXPECT_FALSE(bolt.IsActive());
    bolt.StartLightning({0, 1, 0}, {2, 1, 0}, random);
    ASSERT_EQ(bolt.CurrentStep(), Step::Flash);
    EXPECT_FLOAT_EQ(bolt.Width(), LightningBolt::kFlashWidth);
    EXPECT_EQ(bolt.ShownLines().size(), 1u) << "the flash is the first bolt alone";

    // A change is noticed only after a whole 0.01 frame, so the measured time can run one frame
    // over; 0.011 allows for that and for rounding.
    EXPECT_NEAR(Until(bolt, Step::Flash, random), LightningBolt::kFadeTime, 0.011f);
    EXPECT_TRUE(bolt.ShownLines().empty()) << "nothing shows in the pause";
    EXPECT_NEAR(Until(bolt, Step::Pause, random), LightningBolt::kDelayTime, 0.011f);
    ASSERT_EQ(bolt.CurrentStep(), Step::Strike);
    EXPECT_FLOAT_EQ(bolt.Width(), LightningBolt::kStrikeWidth);
    const auto lines = bolt.ShownLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto* line : lines) EXPECT_EQ(line->size(), 12u) << "2 units in 0.2 jags: 10 + 2 points";
    EXPECT_NEAR(Until(bolt, Step::Strike, random), LightningBolt::kFadeTime, 0.011f);
    EXPECT_FALSE(bolt.IsActive());
}

TEST(ChainLightning, TheStruckEndIsRaisedToItsHitHeight) {
    Engine::Scene scene;
    ChainLightning& lightning = scene.Create("Lightning").Add<ChainLightning>();
    lightning.hitHight = 0.6f;
    lightning.Pikachuuu({0, 1.2f, 0}, {3, 0, 4});
    const auto lines = lightning.Bolt().ShownLines();
    ASSERT_EQ(lines.size(), 1u);
    // The target lies at height 0, so the 0.6 comes from the hit height alone; the source keeps
    // its own 1.2.
    EXPECT_EQ(lines[0]->back(), glm::vec3(3, 0.6f, 4));
    EXPECT_EQ(lines[0]->front(), glm::vec3(0, 1.2f, 0));
}

}  // namespace
}  // namespace Game
