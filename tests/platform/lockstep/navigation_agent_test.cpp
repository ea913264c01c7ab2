/*
 * Drives a single navigation agent over freshly baked meshes and checks how it steers, arrives,
 * plans again and serialises. Walk owns the mesh, the agent and its transform, and calls
 * NavigationStep once a tick; the step reports back to a listener, usually the Mover, which moves
 * the transform itself. The next update starts from that new position, so a test can also displace
 * the agent by writing to the transform between ticks. Targets may be set again at any point, and
 * the tests count steering and arrival calls to see what the agent made of them.
 */
#include "platform/lockstep/navigation/nav_mesh_baker.h"
#include "platform/lockstep/navigation/navigation_step.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "tests/platform/lockstep/physics_reference.h"

#include <gtest/gtest.h>

namespace Lockstep {
namespace {

using namespace TestReference;

// The integer division gives a raw 3276, a hair under a twentieth, so distances summed over ticks
// come out slightly short and need a tolerance.
const FP Tick = FP::FromRaw(65536 / 20);

StaticColliderData Box(double x, double y, double ex, double ey) {
    StaticColliderData c;
    c.Position = V(x, y);
    c.Shape = Shape2D::Box(V(ex, ey));
    return c;
}

NavMesh Bake(std::vector<StaticColliderData> colliders, double half) {
    NavMeshBakeSettings s;
    s.BoundsMin = V(-half, -half);
    s.BoundsMax = V(half, half);
    return BakeNavMesh(StaticColliderSet(std::move(colliders)), s);
}

// Moves the entity the way a hero is moved: a fixed distance a tick along the
// steering direction.
struct Mover : NavigationListener {
    explicit Mover(std::vector<Transform2D>& t) : transforms(t) {}
    // Takes over the movement: the flag set here tells the step not to move the agent as well. The
    // waypoint is 3D with its height at zero, so its X and Z become the 2D X and Y.
    void OnSteering(int32_t index, NavMeshAgent&, SteeringData& data) override {
        ++steerings;
        EXPECT_NEAR(D(Length(data.Direction)), 1.0, 0.001);
        EXPECT_EQ(data.Waypoint.Y, FP::_0);
        data.IgnoreInternalSteering = true;
        const FPVector2 corner{data.Waypoint.X, data.Waypoint.Z};
        const FPVector2 at = transforms[static_cast<size_t>(index)].Position;
        const FP step = F(0.25);
        // Lands exactly on the corner when it is within one step; going on by the full 0.25 would
        // overshoot and could swing back and forth around it.
        transforms[static_cast<size_t>(index)].Position =
            Length(corner - at) <= step ? corner : at + data.Direction * step;
    }
    void OnTargetReached(int32_t, NavMeshAgent&) override { ++reached; }
    std::vector<Transform2D>& transforms;
    int steerings = 0;
    int reached = 0;
};

// The member order matters: members are initialised as declared, and list and mover are built from
// agents and transforms, which therefore have to come first.
struct Walk {
    Walk(std::vector<StaticColliderData> colliders, double half, FPVector2 start)
        : mesh(Bake(std::move(colliders), half)),
          agents(1),
          transforms(1),
          list(agents, transforms),
          mover(transforms) {
        transforms[0].Position = start;
    }
    // Ticks until the agent reports arrival, at most limit.
    int RunUntilReached(int limit, NavigationListener* listener) {
        for (int t = 1; t <= limit; ++t) {
            const int before = mover.reached;
            step.Update(&mesh, list, Tick, listener);
            if (mover.reached > before) return t;
        }
        return -1;
    }
    NavMesh mesh;
    std::vector<NavMeshAgent> agents;
    std::vector<Transform2D> transforms;
    NavAgentArray list;
    NavigationStep step;
    Mover mover;
};

TEST(NavigationAgent, SettingATargetActivatesAndNearTargetsAreIgnored) {
    NavMeshAgent agent;
    agent.SetTarget(V(3, 4));
    EXPECT_TRUE(agent.IsActive());
    EXPECT_EQ(agent.Flags & NavMeshAgent::NeedsPath, NavMeshAgent::NeedsPath);
    struct Case {
        double dx;
        bool taken;
    };
    // The limit lies at 0.1: a move of 0.099 leaves both target and flags alone, one of 0.1 counts
    // as new.
    for (auto [dx, taken] : {Case{0.05, false}, {0.099, false}, {0.1, true}, {0.5, true}}) {
        NavMeshAgent a;
        a.SetTarget(V(3, 4));
        // Cleared by hand, as the first SetTarget has already raised it and the second one's
        // effect would not show.
        a.Flags &= static_cast<uint8_t>(~NavMeshAgent::NeedsPath);
        a.SetTarget(V(3 + dx, 4));
        EXPECT_EQ(a.Target == V(3 + dx, 4), taken) << dx;
        EXPECT_EQ((a.Flags & NavMeshAgent::NeedsPath) != 0, taken) << dx;
    }
}

TEST(NavigationAgent, SteersEveryTickRoundAWallAndArrivesOnce) {
    Walk w({Box(0, 0, 1, 4)}, 10, V(-5, 0));
    w.agents[0].SetTarget(V(5, 0.5));
    const int ticks = w.RunUntilReached(200, &w.mover);
    ASSERT_GT(ticks, 0);
    // The arrival tick reports the target instead of steering, hence one call fewer than ticks.
    EXPECT_EQ(w.mover.steerings, ticks - 1) << "one steering call a tick until arrival";
    EXPECT_LE(D(Length(w.transforms[0].Position - V(5, 0.5))), 0.1);
    // About 14 units at 0.25 make 56 ticks; 70 leaves some slack but rules out a real detour.
    EXPECT_LT(ticks, 70) << "a taut path round the wall, about 14 units at 0.25 a tick";
    EXPECT_TRUE(w.agents[0].HasArrived());
    w.agents[0].SetTarget(V(5.05, 0.5));  // the same target, as bots set it again and again
    for (int t = 0; t < 5; ++t) w.step.Update(&w.mesh, w.list, Tick, &w.mover);
    EXPECT_EQ(w.mover.reached, 1) << "arrives once";
    EXPECT_EQ(w.mover.steerings, ticks - 1) << "no steering once arrived";
    // This target is 1.5 away, or about six ticks, well inside the limit of 20.
    w.agents[0].SetTarget(V(5, 2));
    EXPECT_GT(w.RunUntilReached(20, &w.mover), 0) << "a new target sets it going again";
}

TEST(NavigationAgent, MovesItselfWhenTheGameLeavesTheSteeringToIt) {
    Walk w({}, 10, V(0, 0));
    w.agents[0].Speed = F(4);
    w.agents[0].SetTarget(V(3, 4));
    // Leaves the steering data untouched, so the step moves the agent by its Speed: ten ticks of a
    // twentieth at speed 4 give 2 units along (3, 4) / 5, which is (1.2, 1.6).
    NavigationListener silent;
    for (int t = 0; t < 10; ++t) w.step.Update(&w.mesh, w.list, Tick, &silent);
    EXPECT_NEAR(D(w.transforms[0].Position.X), 3 * 0.4, 0.01);
    EXPECT_NEAR(D(w.transforms[0].Position.Y), 4 * 0.4, 0.01);
}

TEST(NavigationAgent, LongPathsArePlannedAgainOnTheWay) {
    std::vector<StaticColliderData> zigzag;
    zigzag.reserve(12);
    // Even walls reach from -13 to 11 and odd ones from -11 to 13, so the openings alternate
    // between top and bottom and each crossing runs about 22 units up or down.
    for (int i = 0; i < 12; ++i) zigzag.push_back(Box(-11 + 2 * i, (i % 2 == 0) ? -1 : 1, 0.3, 12));
    Walk w(zigzag, 13, V(-12.5, 0));
    w.agents[0].SetTarget(V(12.5, 0));
    w.step.Update(&w.mesh, w.list, Tick, &w.mover);
    EXPECT_NE(w.agents[0].Flags & NavMeshAgent::Partial, 0) << "more corners than an agent holds";
    // The whole way is roughly 270 units, a little over 1000 ticks, so the limit of 3000 is hit
    // only if the agent gets stuck or wanders.
    ASSERT_GT(w.RunUntilReached(3000, &w.mover), 0);
    EXPECT_LE(D(Length(w.transforms[0].Position - V(12.5, 0))), 0.1);
}

TEST(NavigationAgent, AnAgentPushedOffItsWayPlansAgain) {
    Walk w({Box(0, 0, 0.5, 6)}, 10, V(-4, 0));
    w.agents[0].SetTarget(V(-4, 5));
    // At most one unit of walking, so the agent is under way with a planned path when it is
    // displaced.
    for (int t = 0; t < 4; ++t) w.step.Update(&w.mesh, w.list, Tick, &w.mover);
    w.transforms[0].Position = V(4, 0);  // knocked to the far side of the wall
    for (int t = 0; t < 300 && w.mover.reached == 0; ++t) {
        w.step.Update(&w.mesh, w.list, Tick, &w.mover);
        const FPVector2 at = w.transforms[0].Position;
        // Tests the bare wall, without the agent's radius. Following the old corners straight from
        // the far side would cross it.
        ASSERT_FALSE(std::abs(D(at.X)) < 0.5 && std::abs(D(at.Y)) < 6) << "walked into the wall at tick " << t;
    }
    EXPECT_EQ(w.mover.reached, 1);
    EXPECT_LE(D(Length(w.transforms[0].Position - V(-4, 5))), 0.1);
}

TEST(NavigationAgent, ChasesAMovingTargetWithoutCuttingThroughWalls) {
    Walk w({Box(0, 0, 0.5, 4)}, 10, V(-6, -6));
    // The target walks up the far side of the wall, then round its top.
    std::vector<FPVector2> way;
    // 41 points up the far side, then 12 more that end at (-1, 5). Neighbouring points are 0.25
    // apart, more than the 0.1 under which a target is ignored, so each one is taken.
    for (int i = 0; i <= 40; ++i) way.push_back(V(2, -5 + 0.25 * i));
    for (int i = 1; i <= 12; ++i) way.push_back(V(2 - 0.25 * i, 5));
    size_t next = 0;
    for (int t = 0; t < 400 && w.mover.reached == 0; ++t) {
        if (next < way.size()) w.agents[0].SetTarget(way[next++]);
        w.step.Update(&w.mesh, w.list, Tick, &w.mover);
        const FPVector2 at = w.transforms[0].Position;
        ASSERT_FALSE(std::abs(D(at.X)) < 0.5 && std::abs(D(at.Y)) < 4) << "walked into the wall at tick " << t;
    }
    EXPECT_EQ(w.mover.reached, 1);
    EXPECT_LE(D(Length(w.transforms[0].Position - way.back())), 0.1);
}

TEST(NavigationAgent, InactiveAgentsAndMissingMeshesDoNothing) {
    Walk w({}, 10, V(0, 0));
    w.agents[0].SetTarget(V(3, 0));
    // Has to follow SetTarget, which activates the agent.
    w.agents[0].SetActive(false);
    w.step.Update(&w.mesh, w.list, Tick, &w.mover);
    w.agents[0].SetActive(true);
    w.step.Update(nullptr, w.list, Tick, &w.mover);
    EXPECT_EQ(w.mover.steerings, 0);
    EXPECT_EQ(w.transforms[0].Position, V(0, 0));
}

TEST(NavigationAgent, SerialisesAndRefusesBrokenCornerCounts) {
    Walk w({Box(0, 0, 1, 4)}, 10, V(-5, 0));
    w.agents[0].SetTarget(V(5, 0));
    w.step.Update(&w.mesh, w.list, Tick, &w.mover);
    BitStream out;
    w.agents[0].Serialize(out);
    // The same Serialize writes to an empty stream and reads from one built on bytes.
    BitStream in(out.Bytes());
    NavMeshAgent back;
    back.Serialize(in);
    EXPECT_EQ(back, w.agents[0]);

    std::vector<uint8_t> bytes = out.Bytes();
    // The offset adds up to byte 29; a change to the fields before the count has to be followed
    // here.
    bytes[16 + 1 + 4 + 8] = 40;  // the corner count, after target, flags, config and speed
    BitStream broken(bytes);
    EXPECT_THROW(back.Serialize(broken), StreamError);
}

}  // namespace
}  // namespace Lockstep
