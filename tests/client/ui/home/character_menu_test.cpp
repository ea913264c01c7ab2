/*
 * Exercises the hero model that menus show: where it stands, its appear effect, its touch box and
 * its return to a pool. The tests chain the setters of CharacterMenu on a private scene and read
 * the component's public fields back, either at once or, for what is worked out per frame, after
 * stepping the virtual clock and the frame loop together. The component is tried both alone on an
 * object, where placement goes to the object's own position, and beside a UiNode and a UiModel,
 * which then take over the x and y, the size and the framing.
 */
#include <gtest/gtest.h>

#include "client/ui/home/character_menu.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

class MenuModel : public ::testing::Test {
protected:
    // The clock moves before the loop runs, so the frame sees a sixtieth of a second gone by. Time
    // in these tests passes through this call alone.
    void Frame() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    // The object gets no UiNode, so the model is placed in the world by the object's local
    // position.
    CharacterMenu& Loose() {
        return scene.Create("hero", nullptr, [](Engine::Object& o) { o.Add<CharacterMenu>(); })
            .Require<CharacterMenu>();
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    // Built from the scene and the clock, so it has to stay declared after both.
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(MenuModel, StandsOverTheInterfaceAndFollowsItsPoint) {
    CharacterMenu& model = Loose();
    model.Initiate({2.0f, 3.0f, 0.0f}).SetOverlayUI(true);
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(2.0f, 3.0f, 15.0f));
    model.SetOverlayUI(false);
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(2.0f, 3.0f, 0.0f));

    Engine::Object& point = scene.Create("slot");
    // The depth of 7 must not reach the model: following copies x and y, while the overlay keeps
    // the depth at 15.
    point.SetPosition({-4.0f, 1.5f, 7.0f});
    model.SetOverlayUI(true).FollowTarget(&point);
    Frame();
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(-4.0f, 1.5f, 15.0f));
    point.SetPosition({5.0f, -2.0f, 0.0f});
    Frame();
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(5.0f, -2.0f, 15.0f)) << "every frame";
}

TEST_F(MenuModel, TheAppearEffectFiresItsAnimatorWhenThereIsOne) {
    const Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    const std::vector<Engine::AnimationClip> clips{{"hidden", 1.0f, {}}, {"burst", 1.0f, {}}};
    Engine::AnimatorController controller;
    controller.parameters = {{"appear", Engine::ParameterKind::Trigger}, {"highlight", Engine::ParameterKind::Trigger}};
    controller.states = {{"hidden", "hidden"}, {"burst", "burst"}};
    // The one way out of "hidden" is the appear trigger, so reaching "burst" proves that this
    // trigger was fired.
    controller.transitions = {{"hidden", "burst", {{"appear"}}}};
    Engine::Animator effect(skeleton, clips, controller);

    CharacterMenu& model = Loose();
    model.PlayEffectAffear();  // none: nothing to fire, nothing breaks
    EXPECT_FALSE(model.IsAppearing()) << "a model of the world has no framing to grow";
    model.animEffect = &effect;
    model.DoHighLight();
    // A step of zero seconds lets the animator act on its triggers without moving the clips on.
    effect.Update(0.0f);
    EXPECT_EQ(effect.CurrentState(), "hidden") << "the highlight is the hero's own animator's";
    model.PlayEffectAffear();
    effect.Update(0.0f);
    EXPECT_EQ(effect.CurrentState(), "burst");
}

TEST_F(MenuModel, TouchRotationNeedsPermissionAndMakesItsBoxOnce) {
    CharacterMenu& model = Loose();
    model.EnableRotate();
    EXPECT_FALSE(model.boxCollider.has_value()) << "not without SetRotation(true)";
    model.SetRotation(true).EnableRotate();
    ASSERT_TRUE(model.boxCollider.has_value());
    EXPECT_EQ(model.boxCollider->size, glm::vec3(3.0f, 4.0f, 3.0f));
    // With a height of 4 and its centre at 2, the box runs from 0 to 4 and so stands on the
    // model's origin.
    EXPECT_EQ(model.boxCollider->center, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(model.boxCollider->enabled);
    // Disabling keeps the box and switches it off, so the optional still holds a value here.
    model.DisableRotate();
    EXPECT_FALSE(model.boxCollider->enabled);
}

TEST_F(MenuModel, DespawnReturnsAPooledModelAndClearsWhatWasSet) {
    Engine::Object& source = scene.Create("template", nullptr, [](Engine::Object& o) { o.Add<CharacterMenu>(); });
    source.SetActive(false);
    Engine::Pools& pools = scene.GetPools();
    pools.Define("heroes", source);
    Engine::Object& taken = pools.Take("heroes");
    CharacterMenu* model = &taken.Require<CharacterMenu>();
    Engine::Object& point = scene.Create("slot");
    model->Initiate({1.0f, 1.0f, 0.0f}, &pools)
        .SetRotation(true)
        .EnableRotate()
        .SetOverlayUI(true)
        .FollowTarget(&point);
    EXPECT_TRUE(pools.IsTaken(taken));
    // Despawn gives back null so that the caller can drop its pointer in the same statement. The
    // object itself lives on in the pool, which is why it can still be read through taken.
    model = model->Despawn();
    EXPECT_EQ(model, nullptr);
    EXPECT_FALSE(pools.IsTaken(taken));
    EXPECT_EQ(pools.IdleCount("heroes"), 1u);
    const CharacterMenu& back = taken.Require<CharacterMenu>();
    EXPECT_FALSE(back.canRotation);
    EXPECT_FALSE(back.isOverlayUI);
    EXPECT_FALSE(back.transTarget);
    // The box made for the last user is kept but off; the optional must still be filled for this
    // read.
    EXPECT_FALSE(back.boxCollider->enabled);

    CharacterMenu& loose = Loose();
    // Knowing a pool is not enough: this object was not taken from it, so Despawn clears the
    // settings and leaves the object active.
    loose.poolManager = &pools;
    loose.SetOverlayUI(true);
    loose.Despawn();
    EXPECT_FALSE(loose.isOverlayUI) << "a model of no pool only resets";
    EXPECT_TRUE(loose.Owner().ActiveSelf());
}

TEST_F(MenuModel, AModelAmongTheWidgetsIsPlacedThroughItsNodeAndSpringsUpWhenItAppears) {
    Engine::Object& hero = scene.Create("hero", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiModel>();
        o.Add<CharacterMenu>();
    });
    CharacterMenu& model = hero.Require<CharacterMenu>();
    const Engine::UiNode& node = hero.Require<Engine::UiNode>();
    const Engine::UiModel& shown = hero.Require<Engine::UiModel>();
    model.Initiate({30.0f, -20.0f, 0.0f}).SetSize(1.3f).SetOverlayUI(true);
    EXPECT_EQ(node.position, glm::vec2(30.0f, -20.0f));
    EXPECT_EQ(node.scale, glm::vec2(1.3f));
    EXPECT_EQ(hero.LocalPosition(), glm::vec3(0.0f, 0.0f, 15.0f)) << "the depth stays on the object";
    EXPECT_EQ(shown.pitchDegrees, CharacterMenu::DEFAULT_ROTATION.x);

    // A larger view height shows the model smaller, so growing means this value falls back to the
    // framing it had at rest.
    const float framing = shown.viewHeight;
    model.PlayEffectAffear();
    Frame();
    ASSERT_TRUE(model.IsAppearing());
    const float early = shown.viewHeight;
    EXPECT_GT(early, framing) << "it starts small";
    // With the frame before it this makes 11 frames, about 0.18 seconds; the 30 that follow bring
    // it to about 0.68, by when the effect must be over.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(shown.viewHeight, early) << "and grows";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(model.IsAppearing());
    EXPECT_FLOAT_EQ(shown.viewHeight, framing);

    // Given back halfway, it is left at its own size for its next use.
    model.PlayEffectAffear();
    Frame();
    model.Despawn();
    EXPECT_FALSE(model.IsAppearing());
    EXPECT_FLOAT_EQ(shown.viewHeight, framing);
}

}  // namespace
}  // namespace Game
