#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "client/match/view/entity_view_updater.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

constexpr uint32_t kBullet = 11;  // made from the predicted frame
constexpr uint32_t kStar = 12;    // made once verified
constexpr uint32_t kOther = 13;

Lockstep::EntityRef Ref(int32_t index) {
    Lockstep::EntityRef r{};
    r._index = index;
    r._version = 2;
    r._type = Lockstep::EntityTypes::Bullet;
    return r;
}

ViewEntity At(int32_t index, uint32_t templateId, float x, float z = 0.0f, float yaw = 0.0f) {
    return ViewEntity{Ref(index), templateId, ViewPose{{x, 0.0f, z}, yaw}};
}

class EntityViewUpdaterTest : public ::testing::Test {
protected:
    EntityViewUpdaterTest() {
        updater.RegisterTemplate(kBullet, scene.CreateTemplate("bullet"), {.assetGuid = "bullet"});
        updater.RegisterTemplate(kStar, scene.CreateTemplate("star"),
                                 {.assetGuid = "star", .createBehaviour = EntityPrefabCreateBehaviour::Verified});
        updater.RegisterTemplate(kOther, scene.CreateTemplate("other"), {.assetGuid = "other"});
        updater.actingWithEntity = [this](Engine::Object&, Lockstep::EntityRef) { ++made; };
        updater.doDestroy = [this](Engine::Object&, Lockstep::EntityRef) { ++returned; };
    }
    void Update(float dt = 1.0f / 60.0f, float factor = 1.0f) {
        updater.OnUpdateView({.verified = &verified,
                              .current = &current,
                              .previous = &previous,
                              .interpolationFactor = factor,
                              .deltaTime = dt});
    }

    Engine::Scene scene;
    EntityPrefabViewUpdater updater{scene};
    ViewFrame verified, current, previous;
    int made = 0, returned = 0;
};

TEST_F(EntityViewUpdaterTest, ViewsComeAndGoWithTheirEntitiesAndAreReused) {
    current.entities = {At(1, kBullet, 1.0f), At(2, kStar, 2.0f)};
    Update();
    // The bullet shows at once; the star waits for the verified frame.
    ASSERT_NE(updater.GetPrefab(Ref(1)), nullptr);
    EXPECT_EQ(updater.GetPrefab(Ref(2)), nullptr);
    verified.entities = {At(2, kStar, 2.0f)};
    Update();
    ASSERT_NE(updater.GetPrefab(Ref(2)), nullptr);
    EXPECT_EQ(updater.ActiveCount(), 2u);

    Engine::Object* bulletView = updater.GetPrefab(Ref(1));
    current.entities = {At(2, kStar, 2.0f)};
    Update();
    EXPECT_EQ(updater.GetPrefab(Ref(1)), nullptr);
    EXPECT_EQ(updater.IdleCount(kBullet), 1u);
    EXPECT_FALSE(bulletView->ActiveSelf());

    // A new bullet takes the returned view rather than a new copy.
    current.entities = {At(3, kBullet, 5.0f), At(2, kStar, 2.0f)};
    Update();
    EXPECT_EQ(updater.GetPrefab(Ref(3)), bulletView);
    EXPECT_TRUE(bulletView->ActiveSelf());
    EXPECT_EQ(bulletView->Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(updater.IdleCount(kBullet), 0u);

    // A verified view stays while its entity is verified, even when the prediction lost it.
    current.entities = {At(3, kBullet, 5.0f)};
    Update();
    EXPECT_NE(updater.GetPrefab(Ref(2)), nullptr);
    verified.entities.clear();
    Update();
    EXPECT_EQ(updater.GetPrefab(Ref(2)), nullptr);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(returned, 2);

    updater.OnGameDestroyed();
    EXPECT_EQ(updater.ActiveCount(), 0u);
    EXPECT_EQ(updater.IdleCount(kBullet), 1u);
    EXPECT_EQ(returned, 3);
}

TEST_F(EntityViewUpdaterTest, ARollbackNeverLeavesTwoViewsOrAStaleOne) {
    // A predicted shot that the verified inputs undo, then the same slot reused by another shot.
    current.entities = {At(4, kBullet, 1.0f)};
    Update();
    current.entities.clear();
    Update();
    EXPECT_EQ(updater.ActiveCount(), 0u);
    current.entities = {At(4, kBullet, 3.0f), At(4, kBullet, 3.0f)};  // listed twice by both passes' rules
    Update();
    EXPECT_EQ(updater.ActiveCount(), 1u);
    EXPECT_EQ(updater.IdleCount(kBullet), 0u);
}

TEST_F(EntityViewUpdaterTest, AChangedTemplateSwapsTheViewOverTwoUpdates) {
    current.entities = {At(5, kBullet, 0.0f)};
    Update();
    current.entities = {At(5, kOther, 0.0f)};
    Update();
    EXPECT_EQ(updater.GetPrefab(Ref(5)), nullptr);
    Update();
    ASSERT_NE(updater.GetPrefab(Ref(5)), nullptr);
    EXPECT_EQ(updater.GetPrefab(Ref(5))->Name(), "other");
}

TEST_F(EntityViewUpdaterTest, TemplatesAndPreloadsAreChecked) {
    EXPECT_THROW(updater.RegisterTemplate(kBullet, scene.CreateTemplate("again"), {}), std::invalid_argument);
    EXPECT_THROW(updater.RegisterTemplate(0, scene.CreateTemplate("none"), {}), std::invalid_argument);
    updater.Preload(kBullet, 3);
    EXPECT_EQ(updater.IdleCount(kBullet), 3u);
    updater.Preload(kBullet, 2);
    EXPECT_EQ(updater.IdleCount(kBullet), 5u);
    updater.Preload(999, 2);  // an unknown template makes nothing
    // An entity whose template has no view gets none, and is tried again without harm.
    current.entities = {At(6, 999, 0.0f)};
    Update();
    EXPECT_EQ(updater.ActiveCount(), 0u);
}

TEST_F(EntityViewUpdaterTest, TeleportOncePlacesExactlyThenSmoothsAgain) {
    current.entities = {At(7, kBullet, 0.0f)};
    Update();
    current.entities = {At(7, kBullet, 10.0f, 0.0f, 90.0f)};
    previous.entities = {At(7, kBullet, 6.0f)};
    updater.SetTeleportOnce();
    Update(1.0f / 60.0f, 0.5f);
    Engine::Object& view = *updater.GetPrefab(Ref(7));
    EXPECT_NEAR(view.Position().x, 8.0f, 1e-5f);  // halfway between the previous and current tick
    EXPECT_EQ(updater.interpolation, InterpolationBehaviour::Interpolate);
    previous.entities = {At(7, kBullet, 10.0f)};
    Update(1.0f / 60.0f, 1.0f);
    EXPECT_NEAR(view.Position().x, 8.0f + 2.0f / 6.0f, 1e-4f);  // a sixth of the way in a sixtieth of a second
}

TEST_F(EntityViewUpdaterTest, AViewThatMovesItselfIsLeftAlone) {
    EntityPrefabViewUpdater own{scene};
    own.RegisterTemplate(21, scene.CreateTemplate("lob"), {.assetGuid = "lob", .isNeedUpdateTranform = false});
    current.entities = {At(8, 21, 1.0f)};
    own.OnUpdateView({.current = &current, .deltaTime = 0.1f});
    Engine::Object& view = *own.GetPrefab(Ref(8));
    EXPECT_EQ(view.Position().x, 1.0f);  // placed where it was made
    view.SetPosition({4.0f, 2.0f, 0.0f});
    current.entities = {At(8, 21, 9.0f)};
    own.OnUpdateView({.current = &current, .deltaTime = 0.1f});
    EXPECT_EQ(view.Position(), glm::vec3(4.0f, 2.0f, 0.0f));
}

// Plays a hero running at 6 units a second on 60 ticks a second, drawn at `fps`, with a rollback at
// half a second that pulls the prediction back by half a unit. Answers the largest step of the view in
// one drawn frame, and checks it never runs backwards beyond the correction or sits still.
struct RunResult {
    float largestStep = 0.0f;
    float smallestStep = 1e9f;
    float lagAtEnd = 0.0f;
};

RunResult RunAt(float fps) {
    Engine::Scene scene;
    EntityPrefabViewUpdater updater{scene};
    updater.RegisterTemplate(kBullet, scene.CreateTemplate("hero"), {.assetGuid = "hero"});
    ViewFrame current, previous;
    constexpr float speed = 6.0f;
    RunResult result;
    const float dt = 1.0f / fps;
    float lastX = 0.0f;
    for (int frame = 0; frame <= static_cast<int>(fps * 1.5f); ++frame) {
        const double time = frame * static_cast<double>(dt);
        const int tick = static_cast<int>(std::floor(time * 60.0));
        const float factor = static_cast<float>(time * 60.0 - tick);
        // After the rollback the corrected ticks are half a unit behind the earlier guess.
        auto x = [&](int t) { return speed * static_cast<float>(t) / 60.0f - (t >= 30 ? 0.5f : 0.0f); };
        current.entities = {At(1, kBullet, x(tick))};
        previous.entities = {At(1, kBullet, x(tick - 1))};
        updater.OnUpdateView(
            {.current = &current, .previous = &previous, .interpolationFactor = factor, .deltaTime = dt});
        const float viewX = updater.GetPrefab(Ref(1))->Position().x;
        if (frame > static_cast<int>(fps * 0.25f)) {  // once the view has caught up with the run
            result.largestStep = std::max(result.largestStep, std::fabs(viewX - lastX));
            result.smallestStep = std::min(result.smallestStep, viewX - lastX);
        }
        lastX = viewX;
        result.lagAtEnd = (x(tick - 1) + (x(tick) - x(tick - 1)) * factor) - viewX;
    }
    return result;
}

TEST(EntityViewSmoothing, RunsSmoothlyAt30_60And144FramesASecondThroughARollback) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        RunResult r = RunAt(fps);
        const float stride = 6.0f / fps;
        // No frame moves much more than the run itself: the half-unit correction is eased in.
        EXPECT_LT(r.largestStep, stride * 1.6f);
        // And the view never stops or steps back, even in the frame of the rollback.
        EXPECT_GT(r.smallestStep, 0.0f);
        // It trails the simulation by about speed x smoothing time, no more.
        EXPECT_LT(r.lagAtEnd, 6.0f * 0.1f + 0.05f);
        EXPECT_GT(r.lagAtEnd, 0.0f);
    }
}

}  // namespace
}  // namespace Game
