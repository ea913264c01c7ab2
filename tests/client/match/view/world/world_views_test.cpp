/*
 * Checks that stones, boxes, collectable items, bombs and the safe zone show, hide and animate as
 * the simulation's state and events demand. Most tests share one shape: take a view from a pool or
 * build it in the scene, hand it a state or raise an event, let some frames pass, then read the
 * view's public fields. Because pooled views are set up many times, much of the file sets the same
 * object up twice and looks for traces of its earlier use. Checks made before any frame runs cover
 * what a call changes at once, and those after Run cover what an animation brings about. Geometry,
 * table lookup, the safe zone and item titles need no world and stand as plain tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/data/config/tables/skill_tables.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/env_object.h"
#include "client/match/view/world/items/item_views.h"
#include "client/match/view/world/items/skill_item_entity.h"
#include "client/match/view/world/survival/boom_view.h"
#include "client/match/view/world/survival/box_views.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "client/match/view/world/world_views.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "sim/core/map/editor/text_map.h"
#include "tests/client/match/view/world/zone_fixture.h"

namespace Game {
namespace {

// Gives half extents of 0.5 at (3, -2) in the simulation's plane. The view is expected to turn
// this into a box of full width 1 at (3, 0, -2), so the plane's second axis becomes the world's z.
Lockstep::StaticColliderData BoxCollider() {
    Lockstep::StaticColliderData c;
    c.Position = {Lockstep::FP::FromInt(3), Lockstep::FP::FromInt(-2)};
    c.Shape = Lockstep::Shape2D::Box({Lockstep::FP::_0_50, Lockstep::FP::_0_50});
    return c;
}

// Fills in both optional parts, the spawner record and the collider, so a test for a missing one
// resets it afterwards. The variant travels in the spawner's DifferType, which is 16 bits wide, so
// it must fit there; without a spawner there is no variant either.
EnvSetup Stone(bool destroyed, int variant = 0) {
    EnvSetup s;
    s.isDestroy = destroyed;
    s.spawner = Lockstep::Spawner{};
    s.spawner->DifferType = static_cast<int16_t>(variant);
    s.collider = BoxCollider();
    return s;
}

// Looks at direct children only and counts switched-off ones too if Children lists them, so a
// duplicate left behind by a second set-up shows up as 2.
int CountNamed(const Engine::Object& o, const std::string& name) {
    int n = 0;
    for (const Engine::Object* child : o.Children()) n += child->Name() == name ? 1 : 0;
    return n;
}

// The match's world views on an empty map, stepped frame by frame without a window.
class WorldViewsTest : public ::testing::Test {
protected:
    // The clock moves before the frame runs, so each frame sees its own new time. A span that is
    // no whole number of frames is rounded up: 0.04 seconds plays three frames, which is 0.05
    // seconds. Tests therefore leave a margin around the moment they check.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            clock.Advance(1.0 / 60.0);
            loop.RunFrame();
        }
    }
    // Switches the pooled object on but leaves the set-up to the caller, who may call
    // InitWhenSpawnFromPool several times on the same stone to imitate its reuse.
    EnvObject& TakeStone() {
        EnvObject* env = world.Pools().SpawnEnviromentInPool(static_cast<int>(Lockstep::EnvirType::Stone));
        EXPECT_NE(env, nullptr);
        env->Owner().SetActive(true);
        return *env;
    }

    // The order of these members matters, as they are built from top to bottom: the loop needs the
    // scene and the clock, the root lives in the scene, and the world views take the scene, root,
    // controller and map. They are torn down in reverse, so the world goes first.
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Object& root = scene.Create("Match");
    NewGameController& controller = root.Add<NewGameController>();
    Lockstep::BakedMap map;
    WorldViews world{scene, root, controller, map, nullptr, &root.Add<SpawnStarMid>()};
};

TEST_F(WorldViewsTest, AimRaysStopAtTheFirstFaceOfAViewColliderAndPassFromInsideIt) {
    // Each shape spans -1..1 around (4, 0) on the ground; a polygon is a diamond.
    Engine::Object& o = scene.Create("Collider");
    // The collider's shape is centred on its object, so moving the object to x = 4 puts the near
    // face at x = 3 and the far face at x = 5.
    o.SetPosition({4.0f, 0.0f, 0.0f});
    ViewCollider& collider = o.Add<ViewCollider>();
    struct Case {
        ViewCollider::Shape shape;
        glm::vec2 from, direction;
        float length;
        std::optional<float> distance;
    };
    const glm::vec2 east(1.0f, 0.0f);
    for (const auto& [shape, from, direction, length, distance] : {
             // From x = 0 eastward the face at x = 3 is 3 away, which a ray of 8 reaches and one
             // of 2.5 does not. From x = 8 westward the face at x = 5 is again 3 away, so a hit
             // counts from whichever side the ray comes.
             Case{ViewCollider::Shape::Box, {0.0f, 0.0f}, east, 8.0f, 3.0f},
             Case{ViewCollider::Shape::Box, {0.0f, 0.0f}, east, 2.5f, std::nullopt},  // short of it
             Case{ViewCollider::Shape::Box, {0.0f, 1.5f}, east, 8.0f, std::nullopt},  // passes beside
             Case{ViewCollider::Shape::Box, {4.0f, 0.0f}, east, 8.0f, std::nullopt},  // starts inside
             Case{ViewCollider::Shape::Box, {8.0f, 0.0f}, -east, 8.0f, 3.0f},
             Case{ViewCollider::Shape::Capsule, {4.0f, -4.0f}, {0.0f, 1.0f}, 8.0f, 3.0f},
             Case{ViewCollider::Shape::Capsule, {4.0f, 0.5f}, east, 8.0f, std::nullopt},
             Case{ViewCollider::Shape::Mesh, {0.0f, 0.0f}, east, 8.0f, 3.0f},
             Case{ViewCollider::Shape::Mesh, {0.0f, 1.1f}, east, 8.0f, std::nullopt},  // past the diamond's tip
         }) {
        collider.shape = shape;
        // A box's size is its full extent, while a capsule's x is its radius, so 2 for the one and
        // 1 for the other both span -1..1. The capsule's height of 3 plays no part on the ground
        // plane.
        collider.size = shape == ViewCollider::Shape::Capsule ? glm::vec3(1.0f, 3.0f, 1.0f) : glm::vec3(2.0f);
        collider.mesh = PolygonPrism({{-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}}, 2.0f);
        const std::optional<float> hit = collider.RayDistance(from, direction, length);
        // Both must agree on whether there is a hit before the distance is read, since
        // dereferencing an empty optional below would be undefined.
        ASSERT_EQ(hit.has_value(), distance.has_value())
            << static_cast<int>(shape) << " from " << from.x << "," << from.y;
        if (distance) {
            EXPECT_NEAR(*hit, *distance, 1e-4f);
        }
    }
}

TEST_F(WorldViewsTest, AStoneSetUpBrokenShowsRubbleAndStandsWholeWhenItComesBack) {
    EnvObject& stone = TakeStone();
    // Variant 3 is chosen because it has an extra object in the default table, which lets the test
    // see that object hidden while broken and shown after the revival.
    stone.InitWhenSpawnFromPool(Stone(/*destroyed=*/true, 3));
    ASSERT_NE(stone.Picture(), nullptr);
    EXPECT_TRUE(stone.wasDestroyed());
    EXPECT_FALSE(stone.Picture()->visible);
    EXPECT_TRUE(stone.Debris()->visible);
    ASSERT_NE(stone.Collider(), nullptr);
    EXPECT_FALSE(stone.Collider()->Owner().ActiveSelf()) << "a broken stone stops no aim ray";
    EXPECT_FALSE(stone.Special()->ActiveSelf());
    ASSERT_NE(stone.envSprite, nullptr) << "set up fully, broken or not";

    stone.OnReliveEnv();
    // Long enough for both the spring of the scale and the fade of the picture to end, so the
    // exact values below are final ones and not a moment of the animation.
    Run(1.2);
    EXPECT_FALSE(stone.wasDestroyed());
    EXPECT_TRUE(stone.Picture()->visible) << "the picture shows again on revival";
    // Breaking a stone fades its picture, so the visible flag alone would not tell a restored
    // picture from a transparent one.
    EXPECT_FLOAT_EQ(stone.Picture()->values.tint.a, 1.0f);
    EXPECT_FALSE(stone.Debris()->visible);
    EXPECT_TRUE(stone.Collider()->Owner().ActiveSelf());
    EXPECT_TRUE(stone.Special()->ActiveSelf()) << "variant 3 carries its extra object";
    EXPECT_FLOAT_EQ(stone.Owner().LocalScale().x, 1.0f);
}

// A pooled stone set up again while it still springs up from its last revival stands at its own size, and its
// next spring ends there too.
TEST_F(WorldViewsTest, AStoneTakenBackMidSpringStandsAtItsOwnSizeWhenSetUpAgain) {
    EnvObject& stone = TakeStone();
    stone.InitWhenSpawnFromPool(Stone(/*destroyed=*/true));
    stone.OnReliveEnv();
    Run(0.05);
    // Guards the test's own premise: had the spring already ended, the second set-up would meet a
    // stone of full size and the checks below would prove nothing.
    ASSERT_LT(stone.Owner().LocalScale().x, 0.5f) << "still springing up";
    stone.InitWhenSpawnFromPool(Stone(/*destroyed=*/false));
    // If the set-up took the scale it finds as the standing size, it would store something under
    // 0.5 here, and each later spring would end at that size.
    EXPECT_EQ(stone.initScale, 1.0f);
    EXPECT_EQ(stone.Owner().LocalScale(), glm::vec3(1.0f));
    stone.OnReliveEnv();
    Run(1.0);
    EXPECT_EQ(stone.Owner().LocalScale(), glm::vec3(1.0f)) << "a spring ends at the standing size";
}

// A broken stone springing back is broken again: it stays broken, but the rubble lies at the stone's full size.
TEST_F(WorldViewsTest, AStoneBrokenAgainWhileItSpringsBackEndsAtItsOwnSize) {
    EnvObject& stone = TakeStone();
    stone.InitWhenSpawnFromPool(Stone(/*destroyed=*/true));
    stone.OnReliveEnv();
    Run(0.05);
    ASSERT_LT(stone.Owner().LocalScale().x, 0.5f) << "still springing up";
    // Breaks the stone while the revival's animations are still under way. The run that follows
    // outlasts them, so anything they do on finishing has happened by the time the stone is
    // checked.
    stone.OnDestroyEnv();
    Run(1.2);
    EXPECT_EQ(stone.Owner().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(stone.wasDestroyed()) << "the revival's fade does not finish it";
    EXPECT_FALSE(stone.Picture()->visible);
    EXPECT_TRUE(stone.Debris()->visible);
    EXPECT_FALSE(stone.Collider()->Owner().ActiveSelf());
}

// A variant that says it has an extra object but has none in the table shows none on revival, not the one
// left from the object's last use.
TEST_F(WorldViewsTest, ARevivedStoneShowsNoExtraObjectOfItsLastUse) {
    // Sets the flag on a variant that has no record among the extra objects. The flag and the
    // record then disagree, and a revival that went by the flag alone would switch the object on.
    world.MapPoints().EnvSprites[1].isHasSpecial = true;
    EnvObject& stone = TakeStone();
    stone.InitWhenSpawnFromPool(Stone(false, 3));
    ASSERT_TRUE(stone.Special()->ActiveSelf());
    // The same stone turns from variant 3 to variant 1, so a "Special" child made for the first
    // use may still hang under it when the revival comes.
    stone.InitWhenSpawnFromPool(Stone(false, 1));
    stone.OnDestroyEnv();
    stone.OnReliveEnv();
    Run(1.2);
    EXPECT_FALSE(stone.Special()->ActiveSelf());
}

TEST_F(WorldViewsTest, AReusedStoneKeepsOneColliderAndOneExtraObject) {
    EnvObject& stone = TakeStone();
    // Mixes whole and broken set-ups, ending on whole, so that neither path may add a second child
    // and a broken one in between may not leave the collider off.
    for (bool destroyed : {false, true, false, false}) stone.InitWhenSpawnFromPool(Stone(destroyed, 3));
    // Inactive objects are included because a leftover collider would probably be switched off,
    // and a search of active ones would miss it.
    EXPECT_EQ(stone.Owner().GetAllInChildren<ViewCollider>(/*includeInactive=*/true).size(), 1u);
    EXPECT_EQ(CountNamed(stone.Owner(), "Special"), 1);
    ASSERT_NE(stone.Collider(), nullptr);
    EXPECT_TRUE(stone.Collider()->Owner().ActiveSelf());
    EXPECT_EQ(stone.Collider()->Owner().Layer(), kObstaclesLayer);
    EXPECT_EQ(stone.Collider()->Owner().Position(), glm::vec3(3.0f, 0.0f, -2.0f));
    // The half extents of 0.5 are doubled to 1 on the ground, and the height is the view's own 2,
    // as the simulation's shape is flat.
    EXPECT_EQ(stone.Collider()->size, glm::vec3(1.0f, 2.0f, 1.0f));

    stone.OnDestroyEnv();
    // The collider goes off and the rubble appears within the call itself, so aim rays pass at
    // once, whereas the picture needs the frames run below to disappear.
    EXPECT_FALSE(stone.Collider()->Owner().ActiveSelf());
    EXPECT_TRUE(stone.Debris()->visible);
    Run(0.3);
    EXPECT_FALSE(stone.Picture()->visible) << "it fades out";
}

// A solo survival stone, one without a static collider and one of a shape the view cannot copy: each set up after
// a use that had an active collider makes none, and the old one stays off, revival included.
TEST_F(WorldViewsTest, SoloSurvivalStonesAndStonesWithoutAStaticColliderHaveNone) {
    EnvSetup solo = Stone(false);
    solo.soloSurvival = true;
    EnvSetup bare = Stone(false);
    bare.collider.reset();
    EnvSetup odd = Stone(false);
    // The collider record is still there and only its type is unusable, so this reaches a
    // different case from the reset one above.
    odd.collider->Shape.Type = Lockstep::ShapeType::None;
    for (const EnvSetup* setup : {&solo, &bare, &odd}) {
        EnvObject& stone = TakeStone();
        stone.InitWhenSpawnFromPool(Stone(false));
        // Without an active collider from the first use, the checks on the leftover child would
        // have nothing to show.
        ASSERT_TRUE(stone.Collider() && stone.Collider()->Owner().ActiveSelf());
        stone.InitWhenSpawnFromPool(*setup);
        EXPECT_EQ(stone.Collider(), nullptr);
        // Collider() is null by now, so the old object has to be looked up by the name it got from
        // its box shape.
        const Engine::Object* child = stone.Owner().Find("Box-collider");  // the last use's
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->ActiveSelf());
        // A revival normally switches the collider back on, which makes it the step most likely to
        // wake the one left from the earlier use.
        stone.OnDestroyEnv();
        stone.OnReliveEnv();
        Run(1.2);
        EXPECT_FALSE(child->ActiveSelf()) << "revival enables only a collider that was made";
    }
}

// The one collider object is named after the shape it copies, each time it is given one.
TEST_F(WorldViewsTest, AStonesColliderIsNamedByItsShape) {
    const Lockstep::FPVector2 diamond[] = {{Lockstep::FP::_1, Lockstep::FP::_0},
                                           {Lockstep::FP::_0, Lockstep::FP::_1},
                                           {Lockstep::FP::Minus_1, Lockstep::FP::_0}};
    const struct {
        Lockstep::Shape2D shape;
        const char* name;
        ViewCollider::Shape kind;
    } rows[] = {
        {Lockstep::Shape2D::Circle(Lockstep::FP::_0_50), "Capsule-collider", ViewCollider::Shape::Capsule},
        {Lockstep::Shape2D::Polygon(diamond), "Mesh-Collider", ViewCollider::Shape::Mesh},
        {Lockstep::Shape2D::Box({Lockstep::FP::_0_50, Lockstep::FP::_0_50}), "Box-collider", ViewCollider::Shape::Box},
    };
    // One stone serves all rows, and each row's shape differs from the one before, so both the
    // name and the kind have to be replaced on an existing object. The spelling counts, since
    // lookups by name compare exactly: the mesh's name has a capital C and the others do not.
    EnvObject& stone = TakeStone();
    for (const auto& row : rows) {
        EnvSetup setup = Stone(false);
        setup.collider->Shape = row.shape;
        stone.InitWhenSpawnFromPool(setup);
        ASSERT_NE(stone.Collider(), nullptr) << row.name;
        EXPECT_EQ(stone.Collider()->Owner().Name(), row.name);
        EXPECT_EQ(stone.Collider()->shape, row.kind) << row.name;
        EXPECT_EQ(stone.Owner().GetAllInChildren<ViewCollider>(/*includeInactive=*/true).size(), 1u) << row.name;
    }
}

// A stone of no spawner record shows its picture at the model's own place, not at its last use's offset.
TEST_F(WorldViewsTest, AStoneWithoutASpawnerRecordDropsTheOffsetOfItsLastUse) {
    EnvObject& stone = TakeStone();
    EnvSetup placed = Stone(false);
    // The offset is three-dimensional already and is taken over as it is: (1, 0, 2) in the record
    // becomes the picture's local position (1, 0, 2).
    placed.spawner->offsetChild = {Lockstep::FP::_1, Lockstep::FP::_0, Lockstep::FP::FromInt(2)};
    stone.InitWhenSpawnFromPool(placed);
    ASSERT_EQ(stone.PictureObject().LocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EnvSetup bare = Stone(false);
    bare.spawner.reset();
    stone.InitWhenSpawnFromPool(bare);
    EXPECT_EQ(stone.PictureObject().LocalPosition(), glm::vec3(0.0f));
    // The stored place is checked besides the live one, because a stale value here would keep the
    // old offset even though the picture stands right for now.
    EXPECT_EQ(stone.initPosition, glm::vec3(0.0f));
}

TEST_F(WorldViewsTest, AStoneSetUpWithoutAPictureKeepsNoneOfItsLastOne) {
    EnvObject& stone = TakeStone();
    stone.InitWhenSpawnFromPool(Stone(false, 3));
    ASSERT_NE(stone.envSprite, nullptr);
    // What its last use drew with, as the world's models gave it (a renderer without one draws nothing).
    const Engine::Material drawn;
    // Both renderers point at a local that dies before the fixture's stone does. The second set-up
    // has to drop both pointers, which is also what the test checks.
    stone.Picture()->material = stone.Debris()->material = &drawn;
    stone.InitWhenSpawnFromPool(Stone(false, 9999));  // a variant the map has no picture of
    EXPECT_EQ(stone.envSprite, nullptr);
    EXPECT_EQ(stone.Picture()->material, nullptr);
    EXPECT_EQ(stone.Debris()->material, nullptr);
}

TEST(PolygonPrismTest, ClosesThePolygonWithTwoFansAndItsSides) {
    const std::vector<glm::vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Engine::MeshData prism = PolygonPrism(square, 2.0f);
    ASSERT_EQ(prism.vertices.size(), 8u);
    // For n corners the two fans take 2(n - 2) triangles and the sides 2n, which makes 12n - 12
    // indices. With four corners that is 12 for the fans and 24 for the sides, 36 in all.
    ASSERT_EQ(prism.indices.size(), 12u * 4 - 12);
    // The bottom corners come first and the top ones follow in the same order, so vertex 5 is
    // corner 1 raised by the height. The polygon's second coordinate becomes z, and y is up.
    EXPECT_EQ(prism.vertices[5].position, glm::vec3(1.0f, 2.0f, 0.0f));
    // The whole list is compared, so the order of the groups counts as well as the triangles. For
    // an edge from i to j the first run gives (i, i + 4, j) and the second (i + 4, i, j + 4), with
    // j wrapping to 0 after the last corner.
    const std::vector<std::uint32_t> expected = {0, 2, 1, 0, 3, 2,                     // bottom fan
                                                 0, 4, 1, 1, 5, 2, 2, 6, 3, 3, 7, 0,   // first sides
                                                 4, 6, 5, 4, 7, 6,                     // top fan
                                                 4, 0, 5, 5, 1, 6, 6, 2, 7, 7, 3, 4};  // second sides
    EXPECT_EQ(prism.indices, expected);
    EXPECT_TRUE(PolygonPrism({{0, 0}, {1, 0}}, 2.0f).indices.empty()) << "no prism of a segment";
}

TEST(MapPointManagerTest, FindsTheVariantAndTheLastExtraObjectOfIt) {
    MapPointManager m = MapPointManager::Default();
    // The default table already holds a record for variant 3, so this one is a duplicate, and the
    // lookup has to go on past the first match to find it.
    m.EnvSpecialObject.push_back({WorldModel::Crown, 3, {1, 2, 3}});
    EnvSpriteMatch found = m.GetEnvSpriteByType(Lockstep::EnvirType::Stone, 3);
    ASSERT_NE(found.sprite, nullptr);
    ASSERT_NE(found.special, nullptr);
    EXPECT_EQ(found.special->ObjectSpecial, WorldModel::Crown) << "the later record of the variant wins";
    EXPECT_EQ(m.GetEnvSpriteByType(Lockstep::EnvirType::Stone, 1).special, nullptr) << "variant 1 has none";
    // A type without pictures yields null and no substitute, so callers must test the sprite
    // before using it.
    EXPECT_EQ(m.GetEnvSpriteByType(Lockstep::EnvirType::Bush, 0).sprite, nullptr);
    EXPECT_EQ(m.GetAllEnvTypeInMap(), std::vector<Lockstep::EnvirType>{Lockstep::EnvirType::Stone});
}

TEST_F(WorldViewsTest, APooledBoxComesBackWithoutTheRubbleOfItsLastUse) {
    BoxModelIngame* box = world.Pools().SpawnBoxItemInPool(0);
    ASSERT_NE(box, nullptr);
    box->Owner().SetActive(true);
    // A default state has no delay, so the box can be aimed at straight after its set-up and is
    // entered in the listener's list of targets.
    box->InitWhenSpawnFromPool({});
    EXPECT_TRUE(box->CanFocus());
    EXPECT_EQ(world.Listener().NonPlayerFocusInMap.size(), 1u);
    box->OnDestroyEnv();
    EXPECT_TRUE(box->Debris()->visible);
    EXPECT_FALSE(box->CanFocus());
    EXPECT_TRUE(world.Listener().NonPlayerFocusInMap.empty()) << "a broken box is no target";
    world.Pools().DeSpawnSmallBoxItemInPool(0, *box);

    // The crate comes back to another box, as the pool hands it out again.
    BoxModelIngame* again = box;
    // Sets the same object up directly without asking the pool, which has several small boxes and
    // might hand out another. The target count at the end must be 1 again: 0 would mean the box
    // was not entered anew, and 2 that its old entry had stayed.
    again->Owner().SetActive(true);
    again->InitWhenSpawnFromPool({});
    EXPECT_FALSE(again->Debris()->visible);
    EXPECT_TRUE(again->Picture()->visible);
    EXPECT_EQ(world.Listener().NonPlayerFocusInMap.size(), 1u);
}

TEST_F(WorldViewsTest, ABigBoxCountsDownUnfocusableAndOpensOnce) {
    // The cast gives null both for a missing box and for one of another class, so the one
    // assertion below covers both.
    auto* box = dynamic_cast<BigBoxModelIngame*>(world.Pools().SpawnBoxItemInPool(1));
    ASSERT_NE(box, nullptr);
    box->Owner().SetActive(true);
    BoxState counting;
    // Any time left on the delay makes the set-up start a countdown, during which the warning
    // shows and the box is no target.
    counting.currentTimeDelay = 4.0f;
    box->InitWhenSpawnFromPool(counting);
    EXPECT_TRUE(box->isCountdown);
    EXPECT_FALSE(box->CanFocus());
    EXPECT_TRUE(box->Warning()->ActiveSelf());
    // Ends the delay by hand, so no four seconds have to be played. The changes are expected
    // within the call, as no frame runs before the checks.
    box->ActiveWhenDoneDelay();
    EXPECT_TRUE(box->CanFocus());
    EXPECT_FALSE(box->Warning()->ActiveSelf());
}

TEST_F(WorldViewsTest, ThePoolsArePreloadedAndGrowOnDemand) {
    using Kind = PoolEnvironmentManager::Kind;
    // The idle counts are read before anything is taken, so they show what the preload alone put
    // there.
    EXPECT_EQ(world.Pools().IdleCount(Kind::Envir, static_cast<int>(Lockstep::EnvirType::Stone)), 30u);
    EXPECT_EQ(world.Pools().IdleCount(Kind::Box, 0), 5u);
    EXPECT_EQ(world.Pools().IdleCount(Kind::Box, 1), 2u);
    EXPECT_EQ(world.Pools().IdleCount(Kind::Item, static_cast<int>(Lockstep::ItemType::BONUS_SKILL_UPGRADE)), 5u);
    EXPECT_EQ(world.Pools().IdleCount(Kind::Item, static_cast<int>(Lockstep::ItemType::EXP)), 0u) << "no culled orb";
    std::vector<BoxModelIngame*> taken;
    taken.reserve(3);
    // Two big boxes are preloaded, so the third request meets an empty pool.
    for (int i = 0; i < 3; ++i) taken.push_back(world.Pools().SpawnBoxItemInPool(1));
    EXPECT_NE(taken[2], nullptr) << "an empty pool makes a new model";
    // Growing on demand has a limit: this item type gives null even when asked, so callers must be
    // ready for that.
    EXPECT_EQ(world.Pools().SpawnBaseItemInPool(static_cast<int>(Lockstep::ItemType::EXP)), nullptr);
}

// A stand-in for a culled view: counts the switches the culling pass makes.
struct CullProbe final : IEntityCullUpdate {
    glm::vec3 at{0.0f};
    bool culled = false;
    int switches = 0;
    bool GetIsCulled() const override { return culled; }
    glm::vec3 GetPosition() const override { return at; }
    // Counts each call, even one that repeats the present state, so a pass that switches
    // needlessly is caught.
    void OnUpdateCulled(bool isCulled) override {
        culled = isCulled;
        ++switches;
    }
};

TEST_F(WorldViewsTest, CullingKeepsViewsWithinTwelveUnitsAndSwitchesOnlyOnChange) {
    EnvirEventListener& listener = world.Listener();
    glm::vec3 camera{0.0f};
    // Reads the local by reference, so assigning to camera later moves the viewpoint for the next
    // pass.
    listener.cameraPosition = [&] { return camera; };
    CullProbe edge, far, near;
    edge.at = {12.0f, 0.0f, 0.0f};
    // Starts culled at exactly twelve units, so it has to be switched back on. A strict comparison
    // would leave it culled, while the probe at 12.01 must go the other way.
    edge.culled = true;
    far.at = {12.01f, 0.0f, 0.0f};
    near.at = {1.0f, 0.0f, 1.0f};
    listener.EnvirsCullList = {&edge, &far, &near};
    listener.CullingPass();
    EXPECT_FALSE(edge.culled) << "exactly twelve units counts as near";
    EXPECT_TRUE(far.culled);
    EXPECT_FALSE(near.culled);
    EXPECT_EQ(near.switches, 0);
    listener.CullingPass();
    // One switch each from the first pass, and none from the second, as nothing has moved in
    // between.
    EXPECT_EQ(edge.switches + far.switches, 2) << "nothing switches twice";
    camera = {30.0f, 0.0f, 0.0f};
    listener.CullingPass();
    // With the camera at x = 30, edge is 18 units away and near about 29, so both are culled now.
    // The far probe, at 17.99, was culled before and must not be told again.
    EXPECT_TRUE(edge.culled && near.culled);
    EXPECT_EQ(far.switches, 1) << "a culled view stays culled";
    // The list holds pointers to this test's locals, and the listener lives on with the fixture,
    // so they are taken out before the probes go.
    listener.EnvirsCullList.clear();
}

TEST_F(WorldViewsTest, EventsForViewsThatAreNotRegisteredChangeNothing) {
    Lockstep::EntityRef nobody{};
    nobody._index = 7;
    nobody._type = Lockstep::EntityTypes::EnvirObject;
    world.Listener().OnDestroyEnv(nobody);
    world.Listener().OnReliveEnv(nobody);
    world.Listener().OnDestroyBox(nobody);
    world.Listener().OnBoomTakeDamage(nobody, {}, 10.0f);
    // Four events for an unknown entity leave a single line, so the other three pass in silence.
    ASSERT_EQ(world.Listener().loggedLines.size(), 1u);
    EXPECT_EQ(world.Listener().loggedLines[0], "OnDestroy cant found in dictionary");
    // Made after the log is checked, so whatever these two write is not counted; the test asks
    // only that they return normally.
    world.Items().OnCollectItem({}, 3, nobody);
    world.Items().OnSpawnItem(nobody);
}

TEST(SafezoneTest, WarnsInTheLastFiveSecondsThenShrinksWithoutASecondWarning) {
    using Phase = Lockstep::SurvivalUpdateSafezoneType;
    Engine::Scene scene;
    SafezoneEntity& zone = scene.Create("Zone").Add<SafezoneEntity>();
    SafezoneState s = WaitingZone(4);
    // One state object is changed step by step and handed over whole each time, as a match would
    // do it, so fields not touched keep their earlier values.
    zone.InitSafezone(s);
    EXPECT_EQ(zone.hudPhase, Phase::WAIT_TO_SHRINK);
    EXPECT_FLOAT_EQ(zone.nextRadius, 14.0f);
    s.curTimeUpdateShrink = 6.0f;
    zone.Step(s, 1.0f);
    EXPECT_FALSE(zone.isShowingWarning);
    EXPECT_EQ(zone.hudCountdown, 6);
    // Exactly five seconds already counts as the last five. The HUD then shows SHRINKING although
    // the state itself is still waiting, so its phase may run ahead of the simulation's.
    s.curTimeUpdateShrink = 5.0f;
    zone.Step(s, 0.1f);
    EXPECT_TRUE(zone.isShowingWarning);
    EXPECT_EQ(zone.hudPhase, Phase::SHRINKING) << "the red warning";
    s.phase = Phase::SHRINKING;
    s.radius = 18.0f;
    zone.Step(s, 0.1f);
    EXPECT_FALSE(zone.isShowingWarning);
    EXPECT_FLOAT_EQ(zone.curRadius, 18.0f);
    s.phase = Phase::WAIT_TO_SHRINK;
    s.shrunkTimes = 1;
    s.curTimeUpdateShrink = 20.0f;
    s.nextRandomPoint = {3.0f, 0.0f, 1.0f};
    s.nextRadius = 0.0f;
    zone.Step(s, 0.1f);
    EXPECT_FALSE(zone.showNextSafeZone) << "a next radius of 0 hides the next zone";
    EXPECT_TRUE(zone.showSafeZone);
    // Finishing is remembered by the view. The step after it goes back to SHRINKING with a radius
    // of 1, and the zone must stay at 18, the last radius it took.
    s.phase = Phase::FINISH_SHRINKING;
    zone.Step(s, 0.1f);
    EXPECT_TRUE(zone.isDoneShrink);
    s.phase = Phase::SHRINKING;
    s.radius = 1.0f;
    zone.Step(s, 0.1f);
    EXPECT_FLOAT_EQ(zone.curRadius, 18.0f) << "a finished zone freezes";
}

TEST(SafezoneTest, TheArrowPointsAtTheNextZoneUntilTheHeroIsInside) {
    SafezoneMarker marker;
    marker.nextSafeZonePos = {10.0f, 0.0f};
    marker.safeZonePos = {0.0f, 0.0f};
    marker.UpdateNextSafezoneRadius(4.0f);
    marker.Follow({0.0f, 10.0f});
    EXPECT_TRUE(marker.isSet);
    // From the hero at (0, 10) to the next centre at (10, 0) the way is (10, -10), an angle of -45
    // degrees. The distance of about 14 exceeds the radius of 4, so the arrow is set.
    EXPECT_NEAR(marker.arrowDegrees, -45.0f, 1e-3f);
    // The hero stands 10 units up from the zone's centre, and the centre on the radar moves the
    // opposite way, 75 down, as the radar is drawn around the hero.
    EXPECT_EQ(marker.curCentreOnRadar, marker.centerPosition + glm::vec2(0.0f, -75.0f));
    // About 1.4 units from the next centre, well within its radius of 4.
    marker.Follow({9.0f, 1.0f});
    EXPECT_FALSE(marker.isSet) << "inside the next zone";
    marker.Follow({0.0f, 0.0f});
    EXPECT_EQ(marker.curCentreOnRadar, marker.centerPosition) << "at the zone centre, no offset";
}

TEST(BoostItemTest, NamesWhatWasCollected) {
    const struct {
        Lockstep::ItemType type;
        int value;
        const char* title;
        const char* text;
    } rows[] = {{Lockstep::ItemType::INCREASE_MAX_HP_ITEM, 25, "Max HP", "+ 25 %"},
                {Lockstep::ItemType::INCREASE_DMG_ITEM, 10, "DMG", "+ 10 %"},
                {Lockstep::ItemType::INCREASE_ATK_SPEED_ITEM, 8, "ATK Speed", "+ 8 %"},
                {Lockstep::ItemType::BONUS_SKILL_UPGRADE, 1, "Skill UP", "+ 1"},
                {Lockstep::ItemType::NORMAL_HP, 5, "", ""}};
    // The three stat boosts read as percentages and the skill upgrade as a plain number. A type
    // that is no boost gives two empty strings, whatever its value.
    for (const auto& row : rows)
        EXPECT_EQ(BoostItemCullModel::ConvertToTitle(row.type, row.value),
                  std::make_pair(std::string(row.title), std::string(row.text)));
}

// The pick-up effects a hero view is asked for, in order.
struct PickUpEffects : HeroEffects {
    std::vector<Lockstep::MyRobotFxType> shown;
    void ActiveEffect(Lockstep::MyRobotFxType type, bool on) override {
        // Keeps a history and not the present state: switching an effect off removes nothing, and
        // a second glow would appear as a second entry.
        if (on) shown.push_back(type);
    }
    void TurnOffAll() override {}
    void SetVisible(bool) override {}
};

class PickUpTest : public WorldViewsTest {
protected:
    PlayerEntity& Hero(bool local, PickUpEffects& fx) {
        PlayerEntity& hero = scene.Create("Hero").Add<PlayerEntity>();
        hero.IsMainPlayer = local;
        // The effects are the one part the pick-ups need here, so the other two stay null.
        hero.SetParts(nullptr, nullptr, &fx);
        return hero;
    }
    template <class View>
    View& Item() {
        Engine::Object& o = scene.Create("Item", &root);
        // The child is in place before the view is added, so the view's object is complete from
        // the start.
        scene.Create("Model", &o);
        return o.Add<View>();
    }
    PickUpEffects mine, theirs;
};

// An orb glows on the local hero when it lands there, half a second on, and on nobody else.
TEST_F(PickUpTest, AnOrbGlowsOnTheLocalHeroAtTheEndOfItsJumpOnly) {
    for (bool local : {true, false}) {
        // Each pass has its own list, so a glow from the first cannot be mistaken for one in the
        // second.
        PickUpEffects& fx = local ? mine : theirs;
        Item<EXPEntity>().OnCollect(&Hero(local, fx));
        Run(0.4);
        EXPECT_TRUE(fx.shown.empty()) << "still on its way";
        Run(0.2);
        EXPECT_EQ(fx.shown,
                  local ? std::vector{Lockstep::MyRobotFxType::FX_GET_EXP} : std::vector<Lockstep::MyRobotFxType>{});
    }
}

// A star glows in the local side's colour when it is the local side's star, whoever takes it; the crown
// is a star like any other.
TEST_F(PickUpTest, AStarGlowsByItsOwnSideOnWhoeverTakesItWhenItArrives) {
    for (bool ally : {true, false}) {
        PickUpEffects& fx = ally ? mine : theirs;
        NormalStarEntity& star = Item<NormalStarEntity>();
        star.isAlly = ally;
        // The taker is not the local hero in either pass, so the colour can come from nothing but
        // the star's side.
        star.OnCollect(&Hero(/*local=*/false, fx));
        EXPECT_TRUE(fx.shown.empty());
        // Already enough for a star, whereas an orb is still on its way after the same time.
        Run(0.4);
        EXPECT_EQ(fx.shown, std::vector{ally ? Lockstep::MyRobotFxType::FX_GET_NORMAL_STAR_TEAM
                                             : Lockstep::MyRobotFxType::FX_GET_NORMAL_STAR});
    }
}

// Only the super star lights its taker up at once.
TEST_F(PickUpTest, TheSuperStarLightsItsTakerUpAtOnceAndTheCrownDoesNot) {
    PlayerEntity& hero = Hero(false, theirs);
    Lockstep::EntityRef ref{};
    ref._index = 3;
    ref._type = Lockstep::EntityTypes::Hero;
    // The event names its taker by reference, and this entry is what leads from the reference to
    // the hero's view.
    controller.characterViewDictionary[ref] = Engine::Ref<PlayerEntity>(hero);
    // The item reference is empty, so no item view is involved, and no frame runs between the
    // calls. Any glow therefore comes from the event itself and its item type.
    world.Items().OnCollectItem(ref, static_cast<int>(Lockstep::ItemType::CROW), {});
    EXPECT_TRUE(theirs.shown.empty());
    world.Items().OnCollectItem(ref, static_cast<int>(Lockstep::ItemType::SUPER_STAR), {});
    EXPECT_EQ(theirs.shown, std::vector{Lockstep::MyRobotFxType::FX_GET_SUPER_STAR});
}

// A skill on the map shows its icon; an unknown skill or a missing picture is logged and changes nothing.
TEST_F(WorldViewsTest, ASkillItemShowsTheIconOfItsSkillAndLogsWhatItCannotShow) {
    // Loads the tables of the real content, found beside the bundles' folder, so the icon path
    // expected below depends on that content.
    const SkillDataConfig skills =
        SkillDataConfig::Load(std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables");
    Engine::Object& o = scene.Create("SkillItem", &root);
    SkillItemEntity& item = o.Add<SkillItemEntity>();
    item.BindTo(world.Listener());
    item.skillTable = &skills;
    // The sprite is not bound yet, so a valid skill still ends in a log line. The text is compared
    // exactly, with its two spaces.
    item.ShowSkill(static_cast<int32_t>(Lockstep::SkillType::SHIELD));
    EXPECT_EQ(world.Listener().loggedLines, std::vector<std::string>{"Bug  skill sprite is null"});

    ItemSprite& sprite = scene.Create("Icon", &o).Add<ItemSprite>();
    item.skillSprite = Engine::Ref<ItemSprite>(sprite);
    item.ShowSkill(static_cast<int32_t>(Lockstep::SkillType::SHIELD));
    EXPECT_EQ(sprite.sprite, "ui/icons/skills/shield");
    // An id the table does not have: the line is logged and the icon of the skill before stays.
    item.ShowSkill(250);
    EXPECT_EQ(sprite.sprite, "ui/icons/skills/shield") << "kept";
    EXPECT_EQ(world.Listener().loggedLines.back(), "Bug  skill item value");
}

TEST_F(WorldViewsTest, ABombWalksThenHopsAtItsTargetUnlessItWasBroken) {
    Engine::Object& view = scene.Create("Bomb", &root, [](Engine::Object& o) {
        o.Add<BoomSurvivalEntity>();
        o.GetScene().Create("Body", &o);
    });
    BoomSurvivalEntity& bomb = view.Require<BoomSurvivalEntity>();
    BoomViewState s;
    bomb.Follow(s);
    EXPECT_EQ(bomb.currentState, 0);
    EXPECT_FALSE(bomb.CanFocus());
    s.currentState = Lockstep::BoomState::MOVING;
    bomb.Follow(s);
    // The state is handed over again unchanged, as happens frame after frame. Triggers must fire
    // on a change of state alone, or the walk would restart each time.
    bomb.Follow(s);
    EXPECT_EQ(bomb.currentState, 2);
    EXPECT_EQ(bomb.walkTriggers, 1) << "walking starts once";
    EXPECT_TRUE(bomb.CanFocus());
    s.currentState = Lockstep::BoomState::WAITING_TO_DESTROY;
    s.targetPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    bomb.Follow(s);
    bomb.Follow(s);
    EXPECT_EQ(bomb.currentState, 4);
    EXPECT_EQ(bomb.waitToDestroyTriggers, 1);
    Run(0.5);
    EXPECT_NEAR(bomb.Body()->Position().x, 3.0f, 0.05f) << "it lands on its target";

    BoomSurvivalEntity& broken = *scene
                                      .Create("Broken", &root,
                                              [](Engine::Object& o) {
                                                  o.Add<BoomSurvivalEntity>();
                                                  o.GetScene().Create("Body", &o);
                                              })
                                      .Get<BoomSurvivalEntity>();
    BoomViewState last;
    last.currentState = Lockstep::BoomState::WAITING_TO_DESTROY;
    last.WasKilledByDamaged = true;
    // The same target as the first bomb's, so a body that stays at 0 is owed to the damage flag
    // and not to a lack of somewhere to go.
    last.targetPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    broken.Follow(last);
    EXPECT_EQ(broken.walkTriggers, 0) << "first seen about to blow: no walk";
    Run(0.5);
    EXPECT_NEAR(broken.Body()->Position().x, 0.0f, 0.01f) << "a broken bomb does not hop";
    // The explosion follows the same flag: a bomb broken by damage has one effect, and one that
    // blew up by itself, like the first, has the other.
    EXPECT_EQ(broken.ExplosionEffect(), NewEffectType::EXPLOSION_BOOM_DETRUCT);
    EXPECT_EQ(bomb.ExplosionEffect(), NewEffectType::EXPLOSION_BOOM_SELF_DETRUCT);
}

}  // namespace
}  // namespace Game
