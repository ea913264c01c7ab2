/*
 * Builds and plays a whole match once per graphics level and checks on the registered hero views
 * that outline width, shadow use and the skin's shadow radius are on at HIGH and off otherwise.
 * One log serves all three rounds, so the error count at the end covers building, playing and
 * teardown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/data/config/graphics/graphics_type.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// A match is drawn at its graphics level: heroes have their outline and shadow only at high.
class MatchGraphicsTest : public ::testing::Test, protected GameTest::MatchWorld {};

TEST_F(MatchGraphicsTest, OnlyTheHighLevelDrawsHeroOutlinesAndShadows) {
    for (GraphicsType level : {GraphicsType::HIGH, GraphicsType::MEDIUM, GraphicsType::LOW}) {
        SCOPED_TRACE(static_cast<int>(level));
        MatchChoice choice;
        choice.graphics = level;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        // Views appear as the match plays, so this waits in steps of 1/60 s until two are
        // registered and gives up after 600 steps, 10 s of play.
        for (int i = 0; i < 600 && match->Controller().characterViewDictionary.size() < 2; ++i) Play(1.0 / 60.0);
        Play(0.1);
        ASSERT_FALSE(match->Controller().characterViewDictionary.empty());
        const bool high = level == GraphicsType::HIGH;
        for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
            ASSERT_TRUE(view);
            const Engine::Material* material = view->newPlayerComponent.CurrentMaterial();
            ASSERT_TRUE(material);
            EXPECT_EQ(material->outlineWidth > 0, high);
            EXPECT_EQ(view->newPlayerComponent.IsUseShadow(), high);
            const Engine::Object* skin = view->Owner().Find("Skin");
            ASSERT_TRUE(skin);
            EXPECT_EQ(skin->Get<Engine::MeshRenderer>()->shadowRadius > 0, high);
        }
        // The match is destroyed before the next is built in the same scene, and one more frame
        // runs without it, so an error logged in that frame still counts.
        match.reset();
        Play(1.0 / 60.0);
    }
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
