/*
 * Checks the overlap, ray and line queries of PhysicsScene against answers worked out separately
 * in doubles, and against small scenes whose results can be found by hand. The random tests fill a
 * Scene from a seeded generator, run each query into a HitBuffer, then walk through the collider
 * ids and compare presence in the buffer with the reference geometry. Results nearer than Margin
 * to a boundary are skipped, since fixed-point rounding may tip them either way. Scene owns the
 * colliders, layers and bodies that a PhysicsScene is built over, so it has to outlive the physics
 * object made from it.
 */
#include "platform/lockstep/physics/collision_geometry.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "tests/platform/lockstep/physics_reference.h"

#include <gtest/gtest.h>

#include <set>

namespace Lockstep {
namespace {

using namespace TestReference;

// With all 32 bits set, the test (mask >> layer) & 1 passes for layers 0 to 31.
constexpr int32_t AllLayers = -1;

PhysicsLayers ThreeLayers() {
    const std::vector<std::string> names{"Wall", "Grass", "QPlayer"};
    return PhysicsLayers(names);
}

// Member order matters: list is built over transforms and bodies, so both must be declared, and
// thus constructed, before it.
struct Scene {
    explicit Scene(std::vector<StaticColliderData> colliders, int bodyCount = 0)
        : statics(std::move(colliders)), transforms(bodyCount), bodies(bodyCount), list(transforms, bodies) {}

    // The slot must exist already: index has to be below the bodyCount given to the constructor,
    // as vector indexing does no range check.
    int32_t AddCircleBody(int index, FPVector2 at, FP radius, int32_t layer) {
        transforms[index].Position = at;
        bodies[index].InitDynamic(Shape2D::Circle(radius), FP::_1);
        bodies[index].Layer = layer;
        return index;
    }
    PhysicsScene Physics() { return PhysicsScene(statics, layers, list); }

    StaticColliderSet statics;
    PhysicsLayers layers = ThreeLayers();
    std::vector<Transform2D> transforms;
    std::vector<DynamicBody> bodies;
    PhysicsBodyArray list;
};

StaticColliderData Collider(FPVector2 at, Shape2D shape, int32_t layer = 0, FP rotation = {}) {
    StaticColliderData c;
    c.Position = at;
    c.Shape = shape;
    c.Layer = layer;
    c.Rotation = rotation;
    return c;
}

TEST(PhysicsQuery, CircleOverlapsMatchBruteForceOnRandomScenes) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        Scene scene(RandomColliders(rng, 1500, 40.0, 3));
        const PhysicsScene physics = scene.Physics();
        std::vector<RefShape> refs;
        for (int id = 1; id <= scene.statics.Count(); ++id) refs.push_back(Reference(scene.statics.Data(id)));
        std::uniform_real_distribution<double> pos(-42, 42), radius(0.1, 4);
        // Masks 1 to 7 are the non-empty subsets of layers 0 to 2; 5 (binary 101), for example,
        // lets layers 0 and 2 through.
        std::uniform_int_distribution<int> mask(1, 7);
        HitBuffer hits;
        for (int q = 0; q < 200; ++q) {
            const P c{pos(rng), pos(rng)};
            // Going through F and back gives the reference the radius the query really uses. The
            // centre is left unrounded, because its error of at most half of 1/65536 is tiny
            // beside Margin.
            const double r = D(F(radius(rng)));
            const int32_t layerMask = mask(rng);
            physics.OverlapCircle(V(c.x, c.y), F(r), layerMask, hits, HitStatics);
            // An overflowed buffer has dropped hits, which the comparison below would mistake for
            // misses.
            ASSERT_FALSE(hits.Overflowed());
            std::set<int32_t> got;
            // Ids start at 1, so 0 is below the first one. The strict comparison in the loop also
            // rules out a collider reported twice.
            int32_t previous = 0;
            for (const PhysicsHit& h : hits) {
                EXPECT_GT(h.StaticColliderId, previous) << "hits come by id";
                previous = h.StaticColliderId;
                got.insert(h.StaticColliderId);
            }
            for (int id = 1; id <= scene.statics.Count(); ++id) {
                // The distance is negative when the centre lies inside the collider, so d < r
                // covers that case too.
                const double d = SignedDistance(refs[static_cast<size_t>(id - 1)], c);
                const bool layerOk = ((layerMask >> scene.statics.Data(id).Layer) & 1) != 0;
                if (std::abs(d - r) < Margin) continue;
                EXPECT_EQ(got.count(id) == 1, layerOk && d < r)
                    << "seed " << seed << " query " << q << " collider " << id;
            }
        }
    }
}

// Separating-axis gap of two convex polygons: positive when apart, negative
// when they overlap on every axis.
double PolygonGap(const RefShape& a, const RefShape& b) {
    // Starts below any real gap, so the first edge replaces it. The result is the largest gap over
    // the edge normals of both polygons.
    double gap = -1e300;
    for (const auto* pair : {&a, &b}) {
        const RefShape& edges = *pair;
        const RefShape& other = pair == &a ? b : a;
        for (size_t i = 0; i < edges.v.size(); ++i) {
            const P p = edges.v[i], q = edges.v[(i + 1) % edges.v.size()];
            const double len = std::hypot(q.x - p.x, q.y - p.y);
            // For counter-clockwise corners this normal points outward: the edge (0,0) to (1,0)
            // gives (0,-1). Reference keeps that order; with clockwise corners the sign of the gap
            // would lose its meaning.
            const double nx = (q.y - p.y) / len, ny = -(q.x - p.x) / len;
            double least = 1e300;
            for (const P& o : other.v) least = std::min(least, nx * (o.x - p.x) + ny * (o.y - p.y));
            gap = std::max(gap, least);
        }
    }
    // The sign is exact, but the size can fall short of the true distance when corners face each
    // other: unit squares starting at (0,0) and (2,2) give 1, not 1.41.
    return gap;
}

TEST(PhysicsQuery, RotatedBoxOverlapsMatchBruteForce) {
    std::mt19937 rng(4);
    Scene scene(RandomColliders(rng, 600, 25.0, 1));
    const PhysicsScene physics = scene.Physics();
    std::uniform_real_distribution<double> pos(-26, 26), size(0.1, 3), angle(-3.1, 3.1);
    HitBuffer hits;
    int hitsSeen = 0;
    for (int q = 0; q < 300; ++q) {
        StaticColliderData query;
        query.Position = Draw2(rng, pos, pos);
        query.Rotation = F(angle(rng));
        query.Shape = Shape2D::Box(Draw2(rng, size, size));
        physics.OverlapShape(query.Shape, query.Position, query.Rotation, AllLayers, hits, HitStatics);
        ASSERT_FALSE(hits.Overflowed());
        const RefShape box = Reference(query);
        std::set<int32_t> got;
        for (const PhysicsHit& h : hits) got.insert(h.StaticColliderId);
        for (int id = 1; id <= scene.statics.Count(); ++id) {
            const RefShape s = Reference(scene.statics.Data(id));
            // A circle overlaps the box when its centre is nearer than its radius, so the radius
            // comes off the centre's signed distance; other shapes go through the separating-axis
            // test.
            const double gap = s.circle ? SignedDistance(box, s.c) - s.r : PolygonGap(box, s);
            if (std::abs(gap) < Margin) continue;
            EXPECT_EQ(got.count(id) == 1, gap < 0) << "query " << q << " collider " << id;
        }
        hitsSeen += hits.Count();
    }
    // Needs more than one hit per query on average, so the test cannot pass on queries that mostly
    // find nothing.
    EXPECT_GT(hitsSeen, 300);
}

TEST(PhysicsQuery, RaysMatchBruteForceNearestFirst) {
    std::mt19937 rng(7);
    Scene scene(RandomColliders(rng, 800, 30.0, 1));
    const PhysicsScene physics = scene.Physics();
    std::vector<RefShape> refs;
    for (int id = 1; id <= scene.statics.Count(); ++id) refs.push_back(Reference(scene.statics.Data(id)));
    std::uniform_real_distribution<double> pos(-32, 32), angle(-3.14, 3.14), length(0.5, 12);
    HitBuffer hits;
    int checkedHits = 0;
    for (int q = 0; q < 400; ++q) {
        const FPVector2 origin = Draw2(rng, pos, pos);
        const double a = angle(rng);
        const FPVector2 dir = Direction(V(std::cos(a), std::sin(a)));
        const FP len = F(length(rng));
        physics.Raycast(origin, dir, len, AllLayers, hits, HitStatics);
        ASSERT_FALSE(hits.Overflowed());
        // Read back from the fixed-point values, so that the reference follows the very ray that
        // was cast and not the angle it was drawn from.
        const P o{D(origin.X), D(origin.Y)}, u{D(dir.X), D(dir.Y)};
        for (int i = 1; i < hits.Count(); ++i) EXPECT_LE(hits[i - 1].Distance, hits[i].Distance);
        for (int id = 1; id <= scene.statics.Count(); ++id) {
            const RefShape& s = refs[static_cast<size_t>(id - 1)];
            // Stays null when the collider is not among the hits, which the branches below tell
            // apart from a hit.
            const PhysicsHit* hit = nullptr;
            for (const PhysicsHit& h : hits) {
                if (h.StaticColliderId == id) hit = &h;
            }
            const double sdo = SignedDistance(s, o);
            if (sdo < -Margin) {
                EXPECT_EQ(hit, nullptr) << "a collider holding the origin is not hit, collider " << id;
                continue;
            }
            if (sdo <= Margin) continue;
            // Brackets the answer: a shorter ray against a shrunken shape hits only if the real
            // one surely does, and a longer ray against a grown shape misses only if the real one
            // surely misses. For a circle of radius 1 whose centre is 5 ahead, the entries are
            // 4.01 and 3.99 around the true 4. When maybe hits but sure does not, nothing is
            // checked.
            const auto sure = RayEntry(s, o, u, D(len) - Margin, -Margin);
            const auto maybe = RayEntry(s, o, u, D(len) + Margin, Margin);
            if (sure) {
                ASSERT_NE(hit, nullptr) << "query " << q << " collider " << id;
                // Reading maybe is fine here, because a ray that enters the shrunken shape has
                // already entered the grown one.
                EXPECT_GE(D(hit->Distance), *maybe - Margin);
                EXPECT_LE(D(hit->Distance), *sure + Margin);
                EXPECT_NEAR(D(hit->Point.X), o.x + u.x * D(hit->Distance), 0.001);
                ++checkedHits;
            } else if (!maybe) {
                EXPECT_EQ(hit, nullptr) << "query " << q << " collider " << id;
            }
        }
    }
    EXPECT_GT(checkedHits, 200) << "the scene should be busy enough to test hits";
}

TEST(PhysicsQuery, RayIgnoresItsOwnColliderAndNeedsLength) {
    Scene scene({Collider(V(0, 0), Shape2D::Box(V(1, 1))), Collider(V(5, 0), Shape2D::Circle(F(1)))});
    const PhysicsScene physics = scene.Physics();
    HitBuffer hits;
    physics.Raycast(V(0, 0), V(1, 0), F(10), AllLayers, hits);
    ASSERT_EQ(hits.Count(), 1) << "the box holding the origin is passed over";
    EXPECT_EQ(hits[0].StaticColliderId, 2);
    EXPECT_NEAR(D(hits[0].Distance), 4.0, 0.001);
    EXPECT_NEAR(D(hits[0].Normal.X), -1.0, 0.001);
    // A zero or negative length gives no hits, even though the box lies straight ahead of this
    // origin.
    for (FP len : {FP::_0, -FP::_1}) EXPECT_EQ(physics.Raycast(V(-5, 0), V(1, 0), len, AllLayers, hits), 0);
    EXPECT_EQ(physics.Raycast(V(-5, 0), V(0, 0), F(10), AllLayers, hits), 0) << "no direction, no hit";
    // The left face of the box is at x = -1: the first line ends 0.5 before it, the second 0.5
    // beyond it.
    EXPECT_EQ(physics.LineCast(V(-5, 0), V(-1.5, 0), AllLayers, hits), 0) << "the line stops short of the box";
    EXPECT_EQ(physics.LineCast(V(-5, 0), V(-0.5, 0), AllLayers, hits), 1);
}

// Slot 3 is never set up, so an untouched slot is covered along with a disabled and a freed one.
TEST(PhysicsQuery, BodiesAreHitOnlyWhileLiveAndEnabled) {
    Scene scene({Collider(V(0, 0), Shape2D::Circle(F(1)), 0)}, 4);
    scene.AddCircleBody(0, V(3, 0), F(0.5), 2);
    scene.AddCircleBody(1, V(6, 0), F(0.5), 2);
    scene.AddCircleBody(2, V(9, 0), F(0.5), 2);
    scene.bodies[1].SetFlag(DynamicBody::Enabled, false);
    scene.bodies[2] = DynamicBody{};  // freed: zeroed
    const PhysicsScene physics = scene.Physics();
    HitBuffer hits;

    physics.Raycast(V(-5, 0), V(1, 0), F(20), AllLayers, hits);
    ASSERT_EQ(hits.Count(), 2);
    EXPECT_EQ(hits[0].StaticColliderId, 1);
    // A hit on a static collider carries Body -1, since 0 is a valid body index.
    EXPECT_EQ(hits[0].Body, -1);
    EXPECT_EQ(hits[1].Body, 0);
    EXPECT_EQ(hits[1].Layer, 2);
    // The circle at x = 3 begins at 2.5, which is 7.5 from the origin of the ray at -5.
    EXPECT_NEAR(D(hits[1].Distance), 7.5, 0.001);

    struct Case {
        uint32_t options;
        int32_t mask;
        int count;
    };
    // The query circle spans x from 0.8 to 2.8 and so overlaps both the collider, which ends at 1,
    // and body 0, which begins at 2.5. The options and the mask alone decide the count; no object
    // is on layer 1.
    for (auto [options, mask, count] :
         {Case{HitStatics, AllLayers, 1}, {HitDynamics, AllLayers, 1}, {HitAll, 1 << 2, 1}, {HitAll, 1 << 1, 0}}) {
        EXPECT_EQ(physics.OverlapCircle(V(1.8, 0), F(1), mask, hits, options), count) << options << " " << mask;
    }
}

TEST(PhysicsQuery, QueriesSeeBodiesMovedEarlierInTheTick) {
    Scene scene({}, 1);
    scene.AddCircleBody(0, V(0, 0), F(0.5), 2);
    const PhysicsScene physics = scene.Physics();
    HitBuffer hits;
    EXPECT_EQ(physics.OverlapCircle(V(10, 0), F(1), AllLayers, hits), 0);
    // Moved after the scene was built and with no step in between, so the second query must read
    // the transform afresh.
    scene.transforms[0].Position = V(10, 0);
    ASSERT_EQ(physics.OverlapCircle(V(10, 0), F(1), AllLayers, hits), 1);
    EXPECT_EQ(hits[0].Body, 0);
}

TEST(PhysicsQuery, ShapeOverlapUsesRotationAndReportsPoints) {
    // A thin box 4 long along its own y axis, turned a quarter to face -x.
    Scene scene({Collider(V(-2.8, 0), Shape2D::Circle(F(0.5))), Collider(V(0, 3), Shape2D::Circle(F(0.5)))});
    const PhysicsScene physics = scene.Physics();
    HitBuffer hits;
    // Extents are half sizes. Turned a quarter about (-0.5, 0), the beam covers x from -2.5 to 1.5
    // and overlaps the first circle, which ends at -2.3; unturned it would reach only -0.7.
    const Shape2D beam = Shape2D::Box(V(0.2, 2));
    ASSERT_EQ(physics.OverlapShape(beam, V(-0.5, 0), FP::PiHalf, AllLayers, hits), 1);
    EXPECT_EQ(hits[0].StaticColliderId, 1);
    EXPECT_NEAR(D(hits[0].Point.X), -2.3, 0.01) << "the point lies on the hit collider";
    EXPECT_NEAR(D(hits[0].Normal.X), 1.0, 0.01) << "the normal faces the query";
    ASSERT_EQ(physics.OverlapShape(beam, V(0, 1.5), FP::_0, AllLayers, hits), 1);
    EXPECT_EQ(hits[0].StaticColliderId, 2);
}

TEST(PhysicsQuery, FullBufferKeepsTheNearestHits) {
    std::vector<StaticColliderData> row;
    row.reserve(100);
    // Ids rise with distance along the ray, so the hits that are kept must be numbered 1 to
    // Capacity.
    for (int i = 0; i < 100; ++i) row.push_back(Collider(V(2 + i, 0), Shape2D::Circle(F(0.25))));
    Scene scene(row);
    HitBuffer hits;
    scene.Physics().Raycast(V(0, 0), V(1, 0), F(200), AllLayers, hits);
    EXPECT_TRUE(hits.Overflowed());
    ASSERT_EQ(hits.Count(), HitBuffer::Capacity);
    for (int i = 0; i < hits.Count(); ++i) EXPECT_EQ(hits[i].StaticColliderId, i + 1);
}

// A query passes over a body whose reach misses it, so the reach must hold the placed shape in every turn.
TEST(PhysicsQuery, ReachHoldsThePlacedShapeInEveryTurn) {
    const FPVector2 triangle[] = {V(-0.4, -0.3), V(1.7, 0.2), V(0.1, 0.9)};
    const Shape2D shapes[] = {Shape2D::Circle(FP::FromText("0.55")), Shape2D::Box(V(1.25, 0.35)),
                              Shape2D::Box(V(0.01, 3.0)), Shape2D::Polygon(triangle)};
    const FPVector2 at = V(-7.3, 12.6);
    for (const Shape2D& shape : shapes) {
        const Aabb reach = ReachBounds(shape, at);
        for (int step = 0; step < 720; ++step) {
            // Half-degree steps from -pi to just under pi: step 180 gives -PiHalf and step 360
            // gives 0. Multiplying before dividing keeps the integer rounding to a single raw
            // unit.
            const FP turn = FP::FromRaw(FP::PiHalf.RawValue * 4 * step / 720 - FP::PiHalf.RawValue * 2);
            const Aabb placed = WorldShape::Place(shape, at, turn).Bounds;
            // Compared without a tolerance, since a reach short by one raw unit could already make
            // a query skip a body it touches.
            ASSERT_TRUE(reach.Min.X <= placed.Min.X && reach.Min.Y <= placed.Min.Y && placed.Max.X <= reach.Max.X &&
                        placed.Max.Y <= reach.Max.Y)
                << "shape type " << static_cast<int>(shape.Type) << " turned " << turn.AsFloat();
        }
        if (shape.Type == ShapeType::Circle) {
            const Aabb placed = WorldShape::Place(shape, at, FP::_0).Bounds;
            EXPECT_TRUE(placed.Min == reach.Min && placed.Max == reach.Max) << "a circle's reach is its bounds";
        }
    }
}

}  // namespace
}  // namespace Lockstep
