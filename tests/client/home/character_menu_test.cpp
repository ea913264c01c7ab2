/*
 * Exercises CharacterMenu in its two settings: a plain object of the world, placed by its local
 * position, and an object with a UiNode and a UiModel, placed through the node. Setters return the
 * model and are chained after Initiate, and Despawn undoes what they set. Turning by touch goes
 * through a CharacterTouchBox, which the model makes when it has none. Following and growing
 * advance with the frames, so the tests step Frame() before they check either.
 */
#include <gtest/gtest.h>

#include "client/home/character_menu.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Game {
namespace {

class MenuModel : public EngineTest::UiFixture {
protected:
    // The fixed step turns frame counts into times: 30 frames are half a second.
    void Frame() { UiFixture::Frame(1.0 / 60); }
    CharacterMenu& Loose() {
        // The object gets no UiNode or UiModel, so the model takes its world setting: it is placed
        // by LocalPosition and has no view height to animate.
        return scene.Create("hero", nullptr, [](Engine::Object& o) { o.Add<CharacterMenu>(); })
            .Require<CharacterMenu>();
    }
};

TEST_F(MenuModel, StandsOverTheInterfaceAndFollowsItsPoint) {
    CharacterMenu& model = Loose();
    model.Initiate({2.0f, 3.0f, 0.0f}).SetOverlayUI(true);
    // The overlay changes only the depth: x and y stay as Initiate set them, while z becomes 15
    // and returns to 0 when the overlay is switched off.
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(2.0f, 3.0f, 15.0f));
    model.SetOverlayUI(false);
    EXPECT_EQ(model.Owner().LocalPosition(), glm::vec3(2.0f, 3.0f, 0.0f));

    Engine::Object& point = scene.Create("slot");
    // The slot's own depth of 7 must not come through: the model takes x and y from it and keeps
    // the overlay's 15.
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
    // Only "appear" leads out of "hidden", so the current state tells whether that trigger was
    // fired.
    controller.transitions = {{"hidden", "burst", {{"appear"}}}};
    Engine::Animator effect(skeleton, clips, controller);

    CharacterMenu& model = Loose();
    model.PlayEffectAffear();  // none: nothing to fire, nothing breaks
    EXPECT_FALSE(model.IsAppearing()) << "a model of the world has no framing to grow";
    model.animEffect = &effect;
    model.DoHighLight();
    // A fired trigger shows in the state only after an update; a step of zero seconds lets the
    // transition happen without moving the clips on.
    effect.Update(0.0f);
    EXPECT_EQ(effect.CurrentState(), "hidden") << "the highlight is the hero's own animator's";
    model.PlayEffectAffear();
    effect.Update(0.0f);
    EXPECT_EQ(effect.CurrentState(), "burst");
}

TEST_F(MenuModel, TouchRotationNeedsPermissionAndMakesItsBoxOnce) {
    CharacterMenu& model = Loose();
    model.EnableRotate();
    EXPECT_FALSE(model.boxCollider) << "not without SetRotation(true)";
    // Permission comes first: SetRotation(true) allows turning, and EnableRotate then makes the
    // box.
    model.SetRotation(true).EnableRotate();
    ASSERT_TRUE(model.boxCollider);
    EXPECT_EQ(model.boxCollider->size, glm::vec3(3.0f, 4.0f, 3.0f));
    // The centre lies at half the height of 4, so the box stands on the model's origin and reaches
    // from y 0 to 4.
    EXPECT_EQ(model.boxCollider->center, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(model.boxCollider->touchable);
    // Switching off and on again flips touchable on the same box; adding one at each call would
    // leave two here.
    model.DisableRotate().EnableRotate();
    EXPECT_EQ(model.Owner().GetAll<CharacterTouchBox>().size(), 1u) << "made once";
    model.DisableRotate();
    EXPECT_FALSE(model.boxCollider->touchable);

    // A model that brings its own box keeps it.
    Engine::Object& shaped = scene.Create("shaped", nullptr, [](Engine::Object& o) {
        // The box is added ahead of the menu with a size unlike the default 3 by 4 by 3, so a
        // replaced or resized box would show in the check below.
        o.Add<CharacterTouchBox>().size = {1.0f, 2.0f, 1.0f};
        o.Add<CharacterMenu>();
    });
    Frame();
    CharacterMenu& own = shaped.Require<CharacterMenu>();
    ASSERT_TRUE(own.boxCollider);
    EXPECT_EQ(own.boxCollider->size, glm::vec3(1.0f, 2.0f, 1.0f));
    own.ActiveRotation(true);
    EXPECT_EQ(shaped.GetAll<CharacterTouchBox>().size(), 1u);
}

// A hero shown on a panel, as the home screen shows one: a sideways drag over it turns it, but only while its
// rotation is on, and only over the hero, not the empty picture around it.
TEST_F(MenuModel, ADragOverAModelOnAPanelTurnsItWhileRotationIsOn) {
    // Centred on the 1920 by 1080 canvas, the picture spans 660 to 1260 across and 240 to 840
    // down. At 100 units a model unit the default box of 3 by 4 covers 300 by 400 of that, which
    // leaves empty picture above and beside the hero.
    Engine::Object& hero = Node(nullptr, {0.5f, 0.5f}, {600, 600}, {0, 0}, "hero");
    Engine::UiModel& shown = hero.Add<Engine::UiModel>();
    shown.viewHeight = 6.0f;  // 100 canvas units a model unit
    shown.footing = 0.0f;     // feet at the bottom edge, 840: the box stands from 440 to 840, 810 to 1110
    CharacterMenu& model = hero.Add<CharacterMenu>();
    Frame();
    model.Initiate({0.0f, 0.0f, 0.0f});
    canvas.Layout({1920, 1080});
    const float rest = shown.turnDegrees;

    // The same drag runs before and after permission is given, so the only difference between the
    // two results is the rotation switch.
    DragBy({120.0f, 0.0f}, 6);
    EXPECT_EQ(shown.turnDegrees, rest) << "rotation not allowed";
    model.SetRotation(true).EnableRotate();
    DragBy({120.0f, 0.0f}, 6);
    EXPECT_NEAR(shown.turnDegrees, rest + 120.0f * CharacterTouchBox::kDegreesPerUnit, 1.0f);
    const float turned = shown.turnDegrees;

    // At height 300 the press is inside the picture, which starts at 240, but above the box, which
    // starts at 440.
    Press({960.0f, 300.0f});  // above its head, inside the picture
    MoveTo({1100.0f, 300.0f});
    Release({1100.0f, 300.0f});
    EXPECT_EQ(shown.turnDegrees, turned) << "the picture around the hero is not the hero";

    model.Despawn();
    DragBy({120.0f, 0.0f}, 6);
    EXPECT_EQ(shown.turnDegrees, turned) << "handed back: no longer turnable";
}

TEST_F(MenuModel, DespawnReturnsAPooledModelAndClearsWhatWasSet) {
    Engine::Object& source = scene.Create("template", nullptr, [](Engine::Object& o) { o.Add<CharacterMenu>(); });
    source.SetActive(false);
    Engine::Pools& pools = scene.GetPools();
    pools.Define("heroes", source);
    Engine::Object& taken = pools.Take("heroes");
    CharacterMenu* model = &taken.Require<CharacterMenu>();
    Engine::Object& point = scene.Create("slot");
    // The pool given to Initiate is the one Despawn hands the object back to.
    model->Initiate({1.0f, 1.0f, 0.0f}, &pools)
        .SetRotation(true)
        .EnableRotate()
        .SetOverlayUI(true)
        .FollowTarget(&point);
    EXPECT_TRUE(pools.IsTaken(taken));
    // Despawn returns null so that the caller can clear its pointer in the same statement. The
    // object itself lives on in the pool, which is why the checks below reach it through taken.
    model = model->Despawn();
    EXPECT_EQ(model, nullptr);
    EXPECT_FALSE(pools.IsTaken(taken));
    EXPECT_EQ(pools.IdleCount("heroes"), 1u);
    const CharacterMenu& back = taken.Require<CharacterMenu>();
    EXPECT_FALSE(back.canRotation);
    EXPECT_FALSE(back.isOverlayUI);
    EXPECT_FALSE(back.transTarget);
    // The box stays on the pooled object for its next use and only stops taking touches.
    EXPECT_FALSE(back.boxCollider->touchable);

    CharacterMenu& loose = Loose();
    // This object was never taken from the pool it names, so Despawn must reset its settings but
    // leave it active and not hand it over.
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
    // With a node present, place and size go to the node, 1.3 on both axes, while the object's own
    // x and y stay 0 and only its depth carries the overlay's 15.
    model.Initiate({30.0f, -20.0f, 0.0f}).SetSize(1.3f).SetOverlayUI(true);
    EXPECT_EQ(node.position, glm::vec2(30.0f, -20.0f));
    EXPECT_EQ(node.scale, glm::vec2(1.3f));
    EXPECT_EQ(hero.LocalPosition(), glm::vec3(0.0f, 0.0f, 15.0f)) << "the depth stays on the object";
    EXPECT_EQ(shown.pitchDegrees, CharacterMenu::DEFAULT_ROTATION.x);

    // A larger view height draws the model smaller: on a picture 600 units high, a view height of
    // 6 gives 100 units a model unit and 12 gives only 50. Growing therefore shows as this value
    // falling back to the framing.
    const float framing = shown.viewHeight;
    model.PlayEffectAffear();
    Frame();
    ASSERT_TRUE(model.IsAppearing());
    const float early = shown.viewHeight;
    EXPECT_GT(early, framing) << "it starts small";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(shown.viewHeight, early) << "and grows";
    // With these, 41 frames have passed since the effect began, about 0.68 seconds, by which time
    // it must be over and the framing restored exactly.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(model.IsAppearing());
    EXPECT_FLOAT_EQ(shown.viewHeight, framing);

    // Given back halfway, it is left at its own size for its next use.
    model.PlayEffectAffear();
    Frame();
    // Without the reset, a model given back in mid-growth would keep the enlarged view height and
    // look too small when used again.
    model.Despawn();
    EXPECT_FALSE(model.IsAppearing());
    EXPECT_FLOAT_EQ(shown.viewHeight, framing);
}

}  // namespace
}  // namespace Game
