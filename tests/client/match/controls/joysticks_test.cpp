#include <gtest/gtest.h>

#include <functional>

#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/joysticks/new_joy_stick_fire.h"
#include "client/match/controls/player_target_system.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/ui/ui_group.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Game {
namespace {

// A 200-unit fixed stick in the middle of the reference canvas, pressed and dragged through the router as a
// finger would.
class FixedStickTest : public EngineTest::UiFixture {
protected:
    FixedStickTest() {
        Engine::Object& o = Node(nullptr, {0.5f, 0.5f}, {200, 200}, {0, 0}, "stick");
        stick = &o.Add<JoystickStaticBase>();
        canvas.Layout({1920, 1080});
    }
    // Presses the centre and drags by (dx, dy) canvas units, y down.
    void Drag(float dx, float dy, std::int64_t pointer = 0) {
        Press(centre, pointer);
        MoveTo(centre + glm::vec2(dx, dy), pointer);
    }
    JoystickStaticBase* stick = nullptr;
    const glm::vec2 centre{960, 540};
};

TEST_F(FixedStickTest, TheTurnedBaseCancelsTheTurnOfTheOutputSoTheAimGoesWhereTheFingerDoes) {
    struct Case {
        const char* what;
        int flip;
        float reverse;
        glm::vec2 drag;  // canvas units, y down
        glm::vec2 want;  // on the ground: x east, y north
    };
    const Case cases[] = {
        {"right", 1, 1.0f, {100, 0}, {0.8f, 0.0f}},
        {"up", 1, 1.0f, {0, -100}, {0.0f, 0.8f}},
        {"down-left", 1, 1.0f, {-60, 80}, {-0.6f * 0.8f, -0.8f * 0.8f}},
        {"right on the mirrored side", -1, -1.0f, {100, 0}, {-0.8f, 0.0f}},
        {"up on the mirrored side", -1, -1.0f, {0, -100}, {0.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        stick->DoFlip(c.flip);
        stick->reverseCamera = c.reverse;
        Drag(c.drag.x, c.drag.y);
        const glm::vec2 got = stick->GetDirection();
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.what;
        // The desktop's finger finds the point that reads as a given direction.
        const glm::vec2 back = stick->PointFor(c.want);
        EXPECT_NEAR(back.x, centre.x + c.drag.x, 0.01f) << c.what;
        EXPECT_NEAR(back.y, centre.y + c.drag.y, 0.01f) << c.what;
        Release(centre + c.drag);
    }
}

TEST_F(FixedStickTest, TheDeadZoneReportsNothingAndAReturnToItArmsTheCancel) {
    Drag(10, 0);  // 0.1 of the half-size, inside the 0.2 dead zone
    EXPECT_EQ(stick->GetDirection(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->CanCancelAtack());
    EXPECT_TRUE(stick->IsStay());
    MoveTo(centre + glm::vec2(80, 0));
    EXPECT_GT(stick->GetDirection().x, 0.5f);
    MoveTo(centre);
    EXPECT_EQ(stick->GetDirection(), glm::vec2(0.0f));
    EXPECT_TRUE(stick->CanCancelAtack());
    Release(centre);
    EXPECT_FALSE(stick->IsStay());
}

TEST_F(FixedStickTest, ASecondFingerCannotTakeAHeldStick) {
    Drag(80, 0, 1);
    const glm::vec2 held = stick->GetDirection();
    Press(centre + glm::vec2(60, 0), 2);
    MoveTo(centre + glm::vec2(-80, 0), 2);
    EXPECT_EQ(stick->GetDirection(), held);
    Release(centre, 2);
    EXPECT_TRUE(stick->IsStay()) << "the other finger's release is not this one's";
    // The first finger's press point and its armed cancel outlive the other finger.
    EXPECT_TRUE(stick->CanCancelAtack());
    MoveTo(centre + glm::vec2(80, 0), 1);
    EXPECT_EQ(stick->GetDirection(), held);
    MoveTo(centre, 1);
    EXPECT_EQ(stick->GetDirection(), glm::vec2(0.0f)) << "back at its own press point";
    EXPECT_TRUE(stick->CanCancelAtack());
}

// The fire button on its stick, with a hero view and an enemy placed in the world.
class FireButtonTest : public FixedStickTest {
protected:
    FireButtonTest() {
        hero = &scene.Create("hero").Add<PlayerEntity>();
        enemy = &scene.Create("enemy").Add<PlayerEntity>();
        fire.Bind(*stick, range, target);
        fire.Initiate(hero, 5.0f, false, {});
        target.Initiate(hero);
    }
    glm::vec2 Sent(const UButtonInfo& info) {
        return {static_cast<float>(info.position.X.AsDouble()), static_cast<float>(info.position.Y.AsDouble())};
    }
    PlayerEntity* hero = nullptr;
    PlayerEntity* enemy = nullptr;
    RankSkillTank range;
    PlayerTargetSystemManager target;
    NewJoyStickFire fire;
};

TEST_F(FireButtonTest, ATapAimsAtTheFocusPulledInToTheWeaponsReachOrOneStepAhead) {
    // Nothing in sight: one unit ahead of the hero, who faces north.
    Tap(centre);
    UButtonInfo info = fire.GetButtonInfo();
    EXPECT_TRUE(info.isUp);
    EXPECT_NEAR(Sent(info).y, 1.0f, 1e-3f);

    // An enemy 8 units east is focused from a range of 9; a range-5 weapon fires 5 units towards it.
    enemy->Owner().SetPosition({8.0f, 0.0f, 0.0f});
    target.AllEnemy = {enemy};
    target.UpdateGame(1.0f / 60.0f, 9.0f);
    ASSERT_TRUE(target.HasTarget());
    EXPECT_EQ(target.PositionFocusing(), glm::vec3(8.0f, 0.0f, 0.0f)) << "the point comes with the focus";
    Tap(centre);
    info = fire.GetButtonInfo();
    EXPECT_TRUE(info.isUp);
    EXPECT_NEAR(Sent(info).x, 5.0f, 1e-3f);
    EXPECT_NEAR(Sent(info).y, 0.0f, 1e-3f);
    EXPECT_FALSE(fire.GetButtonInfo().isUp) << "a release is read once";
}

TEST_F(FireButtonTest, HeldItReportsDownEveryReadAimedItFiresAtTheMarkerDraggedBackItCancels) {
    Drag(100, 0);
    EXPECT_TRUE(fire.GetButtonInfo().isDown);
    EXPECT_TRUE(fire.GetButtonInfo().isDown) << "still held";
    Release(centre + glm::vec2(100, 0));
    const UButtonInfo aimed = fire.GetButtonInfo();
    ASSERT_TRUE(aimed.isUp);
    // 0.8 of the 5-unit range east, plus the one step along the aim.
    EXPECT_NEAR(Sent(aimed).x, 0.8f * 5.0f + 1.0f, 1e-3f);

    Drag(100, 0);
    MoveTo(centre);
    Release(centre);
    const UButtonInfo cancelled = fire.GetButtonInfo();
    EXPECT_FALSE(cancelled.isUp) << "no shot";
    EXPECT_TRUE(cancelled.isCancel);
    EXPECT_FALSE(fire.GetButtonInfo().isCancel) << "a cancel is read once";
}

TEST_F(FireButtonTest, AKnockedOutHeroNeitherAimsNorFires) {
    hero->heroViewStats.IsDie = true;
    Drag(100, 0);
    EXPECT_FALSE(range.IsShowing()) << "no aim on the ground";
    Release(centre + glm::vec2(100, 0));
    const UButtonInfo info = fire.GetButtonInfo();
    EXPECT_FALSE(info.isDown);
    EXPECT_FALSE(info.isUp);

    // Knocked out while holding the button: the release fires nothing.
    hero->heroViewStats.IsDie = false;
    Drag(100, 0);
    ASSERT_TRUE(fire.GetButtonInfo().isDown);
    hero->heroViewStats.IsDie = true;
    Release(centre + glm::vec2(100, 0));
    EXPECT_FALSE(fire.GetButtonInfo().isUp);
}

// The move stick fades in as play begins, lights up under the finger, dims to its rest look when let go and
// fades out as play ends; hidden, it takes no touch at once.
TEST_F(FixedStickTest, TheMoveStickFadesInLightsUnderTheFingerAndDimsWhenLetGo) {
    Engine::Object& area = Node(nullptr, {0.0f, 1.0f}, {800, 600}, {400, -300}, "move");
    Engine::Object& base = Node(&area, {0.5f, 0.5f}, {240, 240}, {0, 0}, "base");
    base.Add<Engine::UiGroup>();
    Node(&base, {0.5f, 0.5f}, {96, 96}, {0, 0}, "knob");
    JoystickMove& move = area.Add<JoystickMove>();
    canvas.Layout({1920, 1080});
    Frame();  // the loop's first frame has no time of its own
    EXPECT_EQ(move.Alpha(), 0.0f) << "hidden until play";
    const glm::vec2 at = move.HomeCentre();
    // Each step: what is done, how long it takes, the alpha half way and at the end.
    const struct {
        const char* what;
        std::function<void()> act;
        float seconds, halfWay, end;
    } steps[] = {
        {"play begins", [&] { move.SetActive(true); }, JoystickMove::kFadeSeconds, 0.5f, 1.0f},
        {"let go", [&] { Press(at), Release(at); }, JoystickMove::kFadeSeconds, 0.75f, JoystickMove::kRestAlpha},
        {"pressed", [&] { Press(at); }, JoystickMove::kPressFadeSeconds, 0.75f, 1.0f},
        {"play ends under the finger", [&] { move.SetActive(false); }, JoystickMove::kFadeSeconds, 0.5f, 0.0f},
    };
    for (const auto& step : steps) {
        step.act();
        Frame(step.seconds / 2);
        EXPECT_NEAR(move.Alpha(), step.halfWay, 0.02f) << step.what;
        Frame(step.seconds);
        EXPECT_FLOAT_EQ(move.Alpha(), step.end) << step.what;
    }
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsDragging()) << "the finger's press ended with the stick";
}

}  // namespace
}  // namespace Game
