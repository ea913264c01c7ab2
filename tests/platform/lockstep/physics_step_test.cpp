/*
 * Steps small worlds of static colliders and circle or box bodies and checks where the bodies end
 * up, which contacts a listener receives, and that a run repeats bit for bit. World owns the
 * colliders, layers, body arrays and scene; a test fills slots with Hero, calls Run for a number
 * of ticks, then reads positions through X and Y. Recorder plugs into the same steps, keeps the
 * contacts it is given and can waive one static collider. The setup tests at the end cover the
 * limits on layers, shapes and collider counts, and the reading back of a serialised body.
 */
#include "platform/lockstep/physics/physics_scene.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"
#include "tests/platform/lockstep/physics_reference.h"

#include <gtest/gtest.h>

namespace Lockstep {
namespace {

using namespace TestReference;

// Integer division gives 3276 raw units, or 0.049988 s, so 20 ticks fall slightly short of a
// second: speed 4 covers 3.999. The position tolerances below leave room for this.
const FP Tick = FP::FromRaw(65536 / 20);  // 20 ticks a second

// The values must match the positions of the names in GameLayers, since bodies and colliders store
// only the number.
enum Layer : int32_t { Wall = 0, Grass = 1, Player = 2, Ghost = 3 };

PhysicsLayers GameLayers() {
    const std::vector<std::string> names{"Wall", "Grass", "QPlayer", "Ghost"};
    const std::vector<std::pair<std::string, std::string>> ignored{{"Ghost", "Wall"}};
    return PhysicsLayers(names, ignored);
}

StaticColliderData Box(double x, double y, double ex, double ey, int32_t layer = Wall, bool trigger = false) {
    StaticColliderData c;
    c.Position = V(x, y);
    c.Shape = Shape2D::Box(V(ex, ey));
    c.Layer = layer;
    c.IsTrigger = trigger;
    return c;
}

// Members are constructed in the order they are declared, so physics has to stay last: it is built
// from statics, layers and list.
struct World {
    explicit World(std::vector<StaticColliderData> colliders, int bodyCount)
        : statics(std::move(colliders)),
          transforms(bodyCount),
          bodies(bodyCount),
          list(transforms, bodies),
          physics(statics, layers, list) {}

    void Hero(int i, double x, double y, double vx, double vy, double radius = 0.5, int32_t layer = Player) {
        transforms[i].Position = V(x, y);
        bodies[i].InitDynamic(Shape2D::Circle(F(radius)), FP::_1);
        bodies[i].Layer = layer;
        bodies[i].Velocity = V(vx, vy);
    }
    void Run(int ticks, ContactListener* listener = nullptr) {
        for (int t = 0; t < ticks; ++t) physics.Step(Tick, listener);
    }
    double X(int i) const { return D(transforms[i].Position.X); }
    double Y(int i) const { return D(transforms[i].Position.Y); }

    StaticColliderSet statics;
    PhysicsLayers layers = GameLayers();
    std::vector<Transform2D> transforms;
    std::vector<DynamicBody> bodies;
    PhysicsBodyArray list;
    PhysicsScene physics;
};

struct Recorder : ContactListener {
    void OnStaticContact(StaticContact& c) override {
        // Stored before the flag is set, so the recorded copy shows the contact as the step
        // delivered it.
        statics.push_back(c);
        if (c.ColliderId == ignoreId) c.IgnoreCollision = true;
    }
    void OnDynamicContact(DynamicContact& c) override { dynamics.push_back(c); }
    std::vector<StaticContact> statics;
    std::vector<DynamicContact> dynamics;
    // Collider ids start at 1, so 0 waives nothing.
    int32_t ignoreId = 0;
};

TEST(PhysicsStep, MovesByVelocityWithoutContacts) {
    World w({}, 1);
    w.Hero(0, 0, 0, 4, -2);
    w.Run(20);
    EXPECT_NEAR(w.X(0), 4.0, 0.01);
    EXPECT_NEAR(w.Y(0), -2.0, 0.01);
    EXPECT_EQ(w.bodies[0].Velocity, V(4, -2)) << "the step leaves the velocity to the game";
}

TEST(PhysicsStep, SlidesAlongAWallAndAcrossSeamsWithoutCatching) {
    // A floor made of ten touching boxes, and one long box, side by side.
    std::vector<StaticColliderData> walls;
    walls.reserve(11);
    // The boxes are 2 wide with centres 2 apart, giving a flat top at y = 0 from x = -10 to 10
    // with a seam at each even x.
    for (int i = 0; i < 10; ++i) walls.push_back(Box(-9 + 2 * i, -1, 1, 1));
    walls.push_back(Box(0, 9, 10, 1));
    World w(walls, 2);
    w.Hero(0, -9, 0.5, 5, -3);  // pressed into the seamed floor
    w.Hero(1, -9, 7.5, 5, 3);   // pressed into the long ceiling
    // In 60 ticks the bodies go from x = -9 to about 6, crossing the seams from -8 to 4. Checking
    // each tick shows a snag that an end position could hide within its tolerance.
    for (int t = 0; t < 60; ++t) {
        const double x0 = w.X(0), x1 = w.X(1);
        w.Run(1);
        EXPECT_NEAR(w.X(0) - x0, 0.25, 0.005) << "tick " << t << ": caught on a seam";
        EXPECT_NEAR(w.X(1) - x1, 0.25, 0.005) << "tick " << t;
        EXPECT_NEAR(w.Y(0), 0.5, 0.005) << "tick " << t;
        EXPECT_NEAR(w.Y(1), 7.5, 0.005) << "tick " << t;
    }
}

TEST(PhysicsStep, FastBodiesDoNotTunnelThroughThinWalls) {
    // At speed 600 a body covers 30 units in one tick, far more than the wall is thick. At speed
    // 10 it covers almost 5 in ten ticks, enough to reach the wall, which stops its centre at
    // 4.675 or 4.6.
    for (double speed : {10.0, 60.0, 200.0, 600.0}) {
        for (double thickness : {0.05, 0.2}) {
            // The wall reaches 500 up and down, so the sideways drift of speed / 7 cannot carry a
            // body past its end.
            World w({Box(5, 0, thickness / 2, 500)}, 1);
            w.Hero(0, 0, 0, speed, speed / 7, 0.3);
            w.Run(10);
            EXPECT_NEAR(w.X(0), 5 - thickness / 2 - 0.3, 0.01) << "speed " << speed << " wall " << thickness;
        }
    }
}

TEST(PhysicsStep, PushesOutOfCornersAndPolygons) {
    std::vector<FPVector2> wedge{V(0, 0), V(4, 0), V(0, 4)};
    StaticColliderData poly;
    poly.Shape = Shape2D::Polygon(wedge);
    poly.Position = V(0, 0);
    World w({Box(-1, 0, 1, 5), Box(0, -1, 5, 1), poly}, 1);
    w.Hero(0, 3, 3, -5, -5);  // runs into the slanted face
    w.Run(40);
    // Signed distance of the centre from the line x + y = 4, the slanted face: 1.41 at the start,
    // and equal to the radius once the body rests there.
    const double along = (w.X(0) + w.Y(0) - 4) / std::sqrt(2.0);
    EXPECT_NEAR(along, 0.5, 0.01) << "rests on the slanted face";
}

TEST(PhysicsStep, StaticContactIsReportedOncePerTickBeforeResolutionAndMayBeWaived) {
    Recorder rec;
    World w({Box(2, 0, 0.5, 3), Box(6, 0, 0.5, 3)}, 1);
    // The right edge starts at 1.3 and the wall's face is at 1.5. The first tick moves the body
    // 0.5 and leaves it about 0.3 deep; the second finds it still inside, hence two reports.
    w.Hero(0, 0.8, 0, 10, 0);
    rec.ignoreId = 1;
    w.Run(1, &rec);
    w.Run(1, &rec);
    ASSERT_EQ(rec.statics.size(), 2u) << "one report per tick while touching";
    EXPECT_EQ(rec.statics[0].ColliderId, 1);
    EXPECT_EQ(rec.statics[0].Body, 0);
    EXPECT_EQ(rec.statics[0].Layer, Wall);
    EXPECT_NEAR(D(rec.statics[0].Normal.X), -1.0, 0.001);
    EXPECT_GT(rec.statics[0].Penetration, FP::_0);
    w.Run(8, &rec);
    // The second wall's face is at 5.5, so a body of radius 0.5 stops at 5.0; unhindered it would
    // be near 5.8 after ten ticks.
    EXPECT_NEAR(w.X(0), 5.0, 0.01) << "passed the waived wall, stopped by the next one";
    EXPECT_EQ(rec.statics.back().ColliderId, 2);

    // The same first wall with no listener to waive it: the body stops at 1.5 - 0.5 = 1.0 and does
    // not go on to 3.
    World solid({Box(2, 0, 0.5, 3)}, 1);
    solid.Hero(0, 0, 0, 10, 0);
    solid.Run(6);
    EXPECT_NEAR(solid.X(0), 1.0, 0.01);
}

TEST(PhysicsStep, TriggersAndNonCollidingLayersDoNotBlock) {
    Recorder rec;
    World w({Box(2, 0, 0.5, 3, Grass, true), Box(2, 10, 0.5, 3)}, 2);
    w.Hero(0, 0, 0, 10, 0);
    w.Hero(1, 0, 10, 10, 0, 0.5, Ghost);
    w.Run(8, &rec);
    EXPECT_NEAR(w.X(0), 4.0, 0.01) << "walks through the bush";
    EXPECT_NEAR(w.X(1), 4.0, 0.01) << "its layer ignores walls";
    ASSERT_FALSE(rec.statics.empty());
    // The bush is collider 1 and the wall in the ghost's path is collider 2, so an id of 2 would
    // mean that the ignored layer pair still made a contact.
    for (const StaticContact& c : rec.statics) {
        EXPECT_EQ(c.ColliderId, 1) << "no contact across layers that do not collide";
        EXPECT_TRUE(c.IsTrigger);
    }
}

TEST(PhysicsStep, BodiesPushEachOtherAndKinematicOnesStandFirm) {
    Recorder rec;
    World w({}, 3);
    w.Hero(0, 0, 0, 0, 0);
    w.Hero(1, 0.8, 0, 0, 0);
    w.Hero(2, 10, 0, 0, 0);
    // Hero first fills the slot as a dynamic circle; these lines then move it and make it a
    // kinematic box.
    w.transforms[2].Position = V(10.6, 0);
    w.bodies[2].InitKinematic(Shape2D::Box(V(0.5, 0.5)));
    w.bodies[2].Layer = Player;
    w.bodies[2].Velocity = V(-4, 0);
    w.Run(1, &rec);
    ASSERT_FALSE(rec.dynamics.empty());
    EXPECT_EQ(rec.dynamics[0].BodyA, 0);
    EXPECT_EQ(rec.dynamics[0].BodyB, 1);
    // Centres 0.8 apart with radii adding up to 1 overlap by 0.2, so each body gives way by 0.1.
    EXPECT_NEAR(w.X(0), -0.1, 0.005) << "equal masses share the push";
    EXPECT_NEAR(w.X(1), 0.9, 0.005);
    w.Run(20, &rec);
    // 21 ticks have run by now: the single one above and these 20.
    EXPECT_NEAR(w.X(2), 10.6 - 4 * 21 / 20.0, 0.01) << "the kinematic body keeps its course";
    EXPECT_LE(w.X(1), w.X(2) - 0.5 - 0.5 + 0.01) << "and shoves the hero ahead of it";
}

TEST(PhysicsStep, FreeDisabledAndZeroedBodiesNeitherMoveNorTouch) {
    // Wraps the real list and hands out an empty entity for slot 0, as a list does for a free
    // slot, while the body stored there remains live. Only the answer from Get can therefore keep
    // it out of the step.
    struct NoLive final : PhysicsBodies {
        explicit NoLive(PhysicsBodies& inner) : inner_(inner) {}
        int32_t Count() const override { return inner_.Count(); }
        PhysicsEntity Get(int32_t i) const override { return i == 0 ? PhysicsEntity{} : inner_.Get(i); }
        PhysicsBodies& inner_;
    };
    Recorder rec;
    World w({Box(0, 0, 1, 1)}, 3);
    // All three sit at the centre of the box and on top of one another, so one body wrongly taken
    // as live would move or report a contact.
    for (int i = 0; i < 3; ++i) w.Hero(i, 0, 0, 3, 3);
    w.bodies[1].SetFlag(DynamicBody::Enabled, false);
    w.bodies[2] = DynamicBody{};
    // Gives the zeroed body a velocity, so that it stays put because it is not live and not merely
    // because it has no speed.
    w.bodies[2].Velocity = V(3, 3);
    NoLive list(w.list);
    PhysicsScene physics(w.statics, w.layers, list);
    physics.Step(Tick, &rec);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.transforms[i].Position, V(0, 0)) << i;
    EXPECT_TRUE(rec.statics.empty());
    EXPECT_TRUE(rec.dynamics.empty());
}

// A busy random scene, stepped twice from the same start, gives the same bits,
// and the same bits as when this checksum was taken (with GCC and Clang alike).
TEST(PhysicsStep, RandomSceneIsDeterministic) {
    // Builds the generator and the world anew on each call, so nothing carries over from one run
    // to the next.
    auto run = [] {
        std::mt19937 rng(11);
        World w(RandomColliders(rng, 300, 20.0, 1), 40);
        std::uniform_real_distribution<double> pos(-20, 20), vel(-8, 8);
        for (int i = 0; i < 40; ++i) {
            // Colliders, positions and velocities come from one generator in this order. Adding,
            // dropping or swapping a draw changes the scene and with it the checksum below.
            const FPVector2 at = Draw2(rng, pos, pos);
            const FPVector2 v = Draw2(rng, vel, vel);
            // Going through doubles loses nothing: a raw value divided by 65536 fits a double at
            // this size, and F restores it exactly.
            w.Hero(i, D(at.X), D(at.Y), D(v.X), D(v.Y), 0.4);
        }
        w.Run(200);
        BitStream out;
        for (int i = 0; i < 40; ++i) {
            w.transforms[i].Serialize(out);
            w.bodies[i].Serialize(out);
        }
        return Crc64(out.Bytes());
    };
    const uint64_t first = run();
    EXPECT_EQ(first, run());
    // Covers the serialised bytes, so a change to what Serialize writes alters it just as a change
    // in the motion does.
    EXPECT_EQ(first, 0xaa5fa2ee88a60522u) << std::hex << first;
}

TEST(PhysicsSetup, RefusesBadLayersShapesAndColliderCounts) {
    const std::vector<std::string> twice{"Wall", "Wall"};
    EXPECT_THROW(PhysicsLayers{twice}, std::invalid_argument);
    std::vector<std::string> many;
    many.reserve(33);
    // 33 names is one more than an int32_t layer mask has bits.
    for (int i = 0; i < 33; ++i) many.push_back("L" + std::to_string(i));
    EXPECT_THROW(PhysicsLayers{many}, std::invalid_argument);
    const std::vector<std::string> names{"Wall"};
    const std::vector<std::pair<std::string, std::string>> unknown{{"Wall", "Water"}};
    EXPECT_THROW(PhysicsLayers(names, unknown), std::invalid_argument);
    // Looking up an unknown name gives -1 and does not throw, unlike naming it in an ignored pair.
    EXPECT_EQ(PhysicsLayers(names).IndexOf("Water"), -1);

    EXPECT_THROW(Shape2D::Circle(FP::_0), std::invalid_argument);
    EXPECT_THROW(Shape2D::Box(V(1, 0)), std::invalid_argument);
    // Three points on one line enclose no area; the dart's last corner, (1,1), lies inside the
    // triangle of the other three, which makes it concave.
    const std::vector<FPVector2> line{V(0, 0), V(1, 0), V(2, 0)};
    const std::vector<FPVector2> dart{V(0, 0), V(2, 1), V(0, 2), V(1, 1)};
    EXPECT_THROW(Shape2D::Polygon(line), std::invalid_argument);
    EXPECT_THROW(Shape2D::Polygon(dart), std::invalid_argument);

    EXPECT_THROW(StaticColliderSet(std::vector<StaticColliderData>(1)), std::invalid_argument) << "no shape";
    // The limit is tested from both sides with identical boxes, so only the count can make the
    // difference.
    EXPECT_THROW(StaticColliderSet(std::vector<StaticColliderData>(1501, Box(0, 0, 1, 1))), std::invalid_argument);
    EXPECT_EQ(StaticColliderSet(std::vector<StaticColliderData>(1500, Box(0, 0, 1, 1))).Count(), 1500);
}

TEST(PhysicsSetup, BodiesSerialiseAndRefuseBrokenShapes) {
    DynamicBody body;
    const std::vector<FPVector2> tri{V(0, 0), V(1, 0), V(0, 1)};
    body.InitDynamic(Shape2D::Polygon(tri), F(2));
    body.Layer = 5;
    body.Velocity = V(1.5, -2);
    BitStream out;
    body.Serialize(out);
    // Serialize works both ways: a stream made from bytes is read into the body, an empty one is
    // written to.
    BitStream in(out.Bytes());
    DynamicBody back;
    back.Serialize(in);
    EXPECT_EQ(back, body);

    std::vector<uint8_t> bytes = out.Bytes();
    // The index depends on the layout Serialize writes, so it has to follow when an earlier field
    // changes size or place.
    bytes[16] = 9;  // the vertex count, after velocity and shape type
    BitStream broken(bytes);
    EXPECT_THROW(back.Serialize(broken), StreamError);
}

}  // namespace
}  // namespace Lockstep
