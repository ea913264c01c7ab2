/*
 * Drives animated interface elements frame by frame on a virtual clock: damage and heal numbers
 * that rise, fade and return to a pool, and a panel that closes in and opens out. Numbers are
 * taken from the pool, set up with their text, colour and kind, and then left to the frame loop,
 * which moves them and lets them go. Results are read between frames, so each check depends on how
 * much time has been run before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "client/match/view/hero/local_player/blind_panel.h"
#include "client/match/view/hero/text_fly_effect.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

// Members are built in the order they are declared, so the clock and scene have to stand above the
// loop that is given both. The constructor only registers a template; texts are made when a test
// takes them.
class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() {
        Engine::Object& source = scene.CreateTemplate("DamageText", [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            TextEffectTakeDamage& effect = o.Add<TextEffectTakeDamage>();
            effect.text = Engine::Ref<Engine::UiText>(o.Add<Engine::UiText>());
        });
        scene.GetPools().Define("texts", source);
    }
    // Nothing here gives the text back: it returns itself through the pools handed to its setup,
    // so a text taken but never set up would stay out.
    TextEffectTakeDamage& Take() {
        Engine::Object& o = scene.GetPools().Take("texts");
        return o.Require<TextEffectTakeDamage>();
    }
    void Run(double seconds) {
        // Time passes in whole frames, rounded up: a sixtieth of a second runs exactly one. The
        // clock moves before the frame, so the frame already sees the new time.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            clock.Advance(1.0 / 60.0);
            loop.RunFrame();
        }
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(FloatingTextTest, AHitAndAHealOfOneFrameRiseToDifferentHeightsAndGoBackToThePool) {
    const float size = Engine::UiText{}.size;
    // Later rounds get the texts the earlier ones gave back, which is what lets a heal's larger or
    // smaller size leak into a hit if setup does not reset it.
    for (int round = 0; round < 20; ++round) {
        TextEffectTakeDamage& hit = Take();
        TextEffectTakeDamage& heal = Take();
        hit.Setup({.content = "-120", .value = ""}, &scene.GetPools(), {1, 0.3f, 0.3f, 1}, true);
        heal.Setup({.content = "+80", .value = ""}, &scene.GetPools(), {0.3f, 1, 0.4f, 1}, false);
        // The heal was set up after the hit, so this also shows that each copy writes to its own
        // text.
        EXPECT_EQ(hit.text->text, "-120");
        // Up is negative on the interface: a hit ends 50 to 70 over the start line, a heal 100 to 120.
        EXPECT_LE(hit.Target().y, -50.0f);
        EXPECT_GE(hit.Target().y, -70.0f);
        EXPECT_LE(heal.Target().y, -100.0f);
        EXPECT_GE(heal.Target().y, -120.0f);
        EXPECT_FLOAT_EQ(heal.text->size, size * TextEffectTakeDamage::kHealScale);
        EXPECT_FLOAT_EQ(hit.text->size, size) << "a reused text keeps its own size";
        Run(0.6);
        EXPECT_LT(hit.text->colour.a, 1.0f) << "fading from half a second";
        EXPECT_GT(hit.text->colour.a, 0.0f);
        Run(0.7);
        // Exactly two idle after each round means both came back and that later rounds reused them
        // instead of adding more.
        EXPECT_EQ(scene.GetPools().IdleCount("texts"), 2u) << "both back once their motion ends";
    }
}

// A hit jumps: halfway there it stands a full hundred over the straight way from its start to where it lands.
TEST_F(FloatingTextTest, AHitJumpsAHundredOverItsWay) {
    for (int round = 0; round < 10; ++round) {
        TextEffectTakeDamage& hit = Take();
        hit.Setup({.content = "-75", .value = ""}, &scene.GetPools(), {1, 1, 1, 1}, true);
        auto& node = hit.Owner().Require<Engine::UiNode>();
        float top = node.position.y;
        for (int frame = 0; frame < 72; ++frame) {
            Run(1.0 / 60.0);
            // Up is negative, so the highest point is the smallest y. A text already back in the
            // pool is inactive and no longer sampled.
            if (hit.Owner().ActiveSelf()) top = std::min(top, node.position.y);
        }
        const float middle = (TextEffectTakeDamage::kStart.y + hit.Target().y) / 2.0f;
        // With a start at 0 and a landing at -60 the middle is -30 and the top should be near
        // -130. Positions are seen once a frame, so the true peak can fall between two samples;
        // hence the tolerance of 1.
        EXPECT_NEAR(top, middle - 100.0f, 1.0f);
    }
}

// Hits on one bar in quick succession land apart, beside or a line over those still shown, so that every number
// can be read; the first keeps its own place.
TEST_F(FloatingTextTest, HitsOnOneBarLandClearOfTheNumbersStillShown) {
    Engine::Object& owner = scene.Create("Bar");
    owner.Add<Engine::UiNode>();
    Engine::Object& source = scene.CreateTemplate("Number", [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        TextEffectTakeDamage& effect = o.Add<TextEffectTakeDamage>();
        effect.text = Engine::Ref<Engine::UiText>(o.Add<Engine::UiText>());
    });
    FlyingTexts texts;
    texts.SetTemplate(source);
    for (int round = 0; round < 20; ++round) {
        // All eight fly without a frame between them, so each has to find room among all those
        // before it.
        for (int hit = 0; hit < 8; ++hit) texts.Fly(owner, std::to_string(100 + hit), {0.6f, 0.6f, 0.6f, 1}, true);
        const std::vector<glm::vec2> landings = texts.Landings();
        ASSERT_EQ(landings.size(), 8u);
        EXPECT_GE(landings[0].y, -70.0f) << "the first lands where a lone hit would";
        for (size_t i = 0; i < landings.size(); ++i)
            for (size_t j = i + 1; j < landings.size(); ++j) {
                // Being a footprint apart on one axis is enough: two numbers at the same height
                // are fine when they stand far enough apart sideways.
                const glm::vec2 apart = glm::abs(landings[i] - landings[j]);
                EXPECT_TRUE(apart.x >= TextEffectTakeDamage::kFootprint.x ||
                            apart.y >= TextEffectTakeDamage::kFootprint.y)
                    << "numbers " << i << " and " << j << " land on each other";
            }
        // The limit is -180: a usual height of -60 and three further lines of 40.
        for (const glm::vec2 at : landings) EXPECT_GE(at.y, -60.0f - 3 * 40.0f) << "within a few lines of the bar";
        Run(1.3);
        EXPECT_TRUE(texts.Landings().empty()) << "all landed";
    }
}

TEST_F(FloatingTextTest, TheBlindPanelClosesInOverTheHeroAndOpensOutAndClearsWhenItHides) {
    Engine::Object& o = scene.Create("Blind");
    Engine::UiNode& node = o.Add<Engine::UiNode>();
    node.size = {3000.0f, 3000.0f};
    BlindPanel& panel = o.Add<BlindPanel>();
    panel.rect = Engine::Ref<Engine::UiNode>(node);
    Engine::UiImage& circle = scene.Create("Circle", &o).Add<Engine::UiImage>();
    panel.cricle = Engine::Ref<Engine::UiImage>(circle);
    Run(0.05);
    panel.OnShow();
    // No frame has run since the panel was shown, so the circle has to turn opaque at once and not
    // fade in.
    EXPECT_FLOAT_EQ(circle.colour.a, 1.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(panel.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(node.size.x, 1000.0f);
    panel.OnHide();
    Run(0.5);
    EXPECT_FALSE(panel.IsActive());
    // Hiding also restores the wide scale, so the next showing can close in again from there.
    EXPECT_FLOAT_EQ(panel.Scale(), panel.oginalScale);
    EXPECT_FLOAT_EQ(circle.colour.a, 0.0f);
}

}  // namespace
}  // namespace Game
