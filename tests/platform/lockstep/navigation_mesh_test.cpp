/*
 * Checks the baked navigation mesh against slow but simple references written in the test. Random
 * colliders are baked, then walkable cells are compared with exact distances to the shapes, and
 * segment queries with a plain sampling loop. Further tests look at the portals between rectangles
 * and at the byte format, whose loader must refuse damaged data as well as bad layouts that carry
 * a correct checksum. The random scenes use fixed seeds, so a failing cell or segment can be found
 * again.
 */
#include "platform/lockstep/navigation/nav_mesh_baker.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"
#include "tests/platform/lockstep/physics_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace Lockstep {
namespace {

using namespace TestReference;

StaticColliderData Box(double x, double y, double ex, double ey, int32_t layer = 0, bool trigger = false) {
    StaticColliderData c;
    c.Position = V(x, y);
    c.Shape = Shape2D::Box(V(ex, ey));
    c.Layer = layer;
    c.IsTrigger = trigger;
    return c;
}

NavMeshBakeSettings Bounds(double half, double radius = 0.5) {
    NavMeshBakeSettings s;
    s.BoundsMin = V(-half, -half);
    s.BoundsMax = V(half, half);
    s.AgentRadius = F(radius);
    // A bit mask, so the value 1 selects bit 0. Colliders on other layers and triggers leave the
    // ground walkable.
    s.BlockingLayers = 1;  // layer 0 only
    return s;
}

TEST(NavigationMesh, CellsAreWalkableExactlyWhereAnAgentFits) {
    std::mt19937 rng(5);
    std::vector<StaticColliderData> colliders = RandomColliders(rng, 120, 10.0, 2);
    colliders.push_back(Box(0, 0, 1, 1, 0, true));  // a trigger blocks nothing
    const StaticColliderSet set(colliders);
    const NavMesh mesh = BakeNavMesh(set, Bounds(11));
    std::vector<RefShape> refs;
    // Collider ids start at 1 while refs starts at 0, hence the id - 1 further down.
    for (int id = 1; id <= set.Count(); ++id) refs.push_back(Reference(set.Data(id)));
    int walkable = 0;
    for (int y = 0; y < mesh.Height(); ++y) {
        for (int x = 0; x < mesh.Width(); ++x) {
            // The centre of the cell, half of the 0.25 cell size in from its lower corner: cell 0
            // gives -11 + 0.125 = -10.875. An agent fits when this point is more than its radius
            // from all blocking shapes.
            const P c{-11 + 0.25 * x + 0.125, -11 + 0.25 * y + 0.125};
            double clearance = 1e9;
            for (int id = 1; id <= set.Count(); ++id) {
                const StaticColliderData& d = set.Data(id);
                if (d.Layer == 0 && !d.IsTrigger) clearance = std::min(clearance, SignedDistance(refs[id - 1], c));
            }
            // At almost exactly the radius, the fixed-point bake and this double arithmetic may
            // round to different sides, so such cells are left out.
            if (std::abs(clearance - 0.5) < Margin) continue;
            EXPECT_EQ(mesh.IsCellWalkable(x, y), clearance > 0.5) << x << ", " << y;
            walkable += mesh.IsCellWalkable(x, y);
        }
    }
    // Guards against an empty comparison: a mesh with nothing walkable would make the next check
    // meaningless.
    EXPECT_GT(walkable, 1000);
    EXPECT_LT(mesh.Rects().size(), static_cast<size_t>(walkable) / 3) << "cells merge into rectangles";
}

// A segment is walkable when every one of its samples, a quarter of a cell apart, lies on a walkable cell or on the
// edge of one: the plain rule, sample by sample, that the mesh answers without visiting every sample.
bool WalkableSampleBySample(const NavMesh& mesh, FPVector2 from, FPVector2 to) {
    const int64_t size = mesh.CellSize().RawValue;
    // Gives the first and last cell that an offset touches on one axis. Division truncates towards
    // zero, so negative offsets inside a cell need one less: with size 100, -50 gives cell -1. An
    // offset on a border touches both sides: 200 gives cells 1 and 2, while 250 gives just 2.
    auto cells = [&](int64_t offset) {
        int64_t cell = offset / size;
        if (offset % size != 0 && offset < 0) --cell;
        return std::pair{offset % size == 0 ? cell - 1 : cell, cell};
    };
    const FPVector2 d = to - from;
    const int64_t span = std::max(std::abs(d.X.RawValue), std::abs(d.Y.RawValue));
    // Steps no longer than a quarter cell on the longer axis: with size 100 and a span of 260, 260
    // / 25 + 1 = 11 steps of under 24. A zero-length segment still gets one step, and the inner
    // max avoids a division by zero for tiny cells.
    const int64_t samples = std::clamp<int64_t>(span / std::max<int64_t>(size / 4, 1) + 1, 1, 1 << 16);
    for (int64_t k = 0; k <= samples; ++k) {
        // Multiplying before dividing makes the last sample, k equal to samples, land exactly on
        // the end point.
        const auto [x0, x1] = cells(from.X.RawValue + d.X.RawValue * k / samples - mesh.Origin().X.RawValue);
        const auto [y0, y1] = cells(from.Y.RawValue + d.Y.RawValue * k / samples - mesh.Origin().Y.RawValue);
        bool walkable = false;
        // One walkable cell is enough, so a sample on a grid corner may look at four cells.
        // Indices can lie outside the grid, since segments may start beyond the bounds.
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                walkable = walkable || mesh.IsCellWalkable(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (!walkable) return false;
    }
    return true;
}

TEST(NavigationMesh, SegmentsAreWalkableExactlyWhereEverySampleIs) {
    // Cells of a power-of-two size and of another; segments from anywhere, many along the rectangles' edges.
    for (const double cell : {0.25, 0.3}) {
        std::mt19937 rng(11);
        const NavMeshBakeSettings settings = [&] {
            NavMeshBakeSettings s = Bounds(11);
            s.CellSize = F(cell);
            return s;
        }();
        const NavMesh mesh = BakeNavMesh(StaticColliderSet(RandomColliders(rng, 60, 10.0, 1)), settings);
        std::uniform_real_distribution<double> anywhere(-12, 12);
        std::uniform_int_distribution<int> corner(0, static_cast<int>(mesh.Rects().size()) - 1);
        int walkable = 0, blocked = 0;
        for (int i = 0; i < 3000; ++i) {
            FPVector2 from = V(anywhere(rng), anywhere(rng));
            FPVector2 to = V(anywhere(rng), anywhere(rng));
            // A third of the segments start on a rectangle's corner. Those with an even i keep the
            // same X at both ends and run straight along a cell border, where one wrong rounding
            // would change the answer.
            if (i % 3 == 0) {
                const NavRect& a = mesh.Rects()[static_cast<size_t>(corner(rng))];
                const NavRect& b = mesh.Rects()[static_cast<size_t>(corner(rng))];
                from = mesh.CellCorner(a.X1, a.Y0);
                to = i % 2 ? mesh.CellCorner(b.X0, b.Y1) : mesh.CellCorner(a.X1, b.Y1);
            } else if (i % 3 == 1) {
                // Short segments, at most 1.5 on each axis, which have a fair chance of staying on
                // walkable ground.
                to = from + V(anywhere(rng) / 8, anywhere(rng) / 8);
            }
            const bool expected = WalkableSampleBySample(mesh, from, to);
            ASSERT_EQ(mesh.SegmentWalkable(from, to), expected) << "cell " << cell << ", segment " << i;
            (expected ? walkable : blocked) += 1;
        }
        // Both outcomes must be common enough, or a query with a constant answer could pass.
        EXPECT_GT(walkable, 250) << "cell " << cell;
        EXPECT_GT(blocked, 600) << "cell " << cell;
    }
}

TEST(NavigationMesh, PortalsJoinTouchingRectanglesBothWays) {
    std::mt19937 rng(6);
    const StaticColliderSet set(RandomColliders(rng, 60, 10.0, 1));
    const NavMesh mesh = BakeNavMesh(set, Bounds(11, 0.4));
    for (int32_t a = 0; a < static_cast<int32_t>(mesh.Rects().size()); ++a) {
        for (const NavPortal& p : mesh.Portals(a)) {
            bool back = false;
            // The neighbour sees the same opening from the other side, so its left end is this
            // portal's right end.
            for (const NavPortal& q : mesh.Portals(p.To)) back |= q.To == a && q.Left == p.Right && q.Right == p.Left;
            EXPECT_TRUE(back) << a << " -> " << p.To;
            // Walking from a into the neighbour, the left end is on the left hand.
            const NavRect& r = mesh.Rects()[static_cast<size_t>(a)];
            const FPVector2 centre = (mesh.CellCorner(r.X0, r.Y0) + mesh.CellCorner(r.X1, r.Y1)) / FP::_2;
            // The cross product is positive when left lies counter-clockwise of right. For a
            // centre at (0, 0) and an opening at X = 1, right is (1, -1) and left is (1, 1),
            // giving 1 + 1 = 2; swapped ends would give -2.
            EXPECT_GT(FPVector2::Cross(p.Right - centre, p.Left - centre), FP::_0);
        }
    }
}

TEST(NavigationMesh, BytesRoundTripAndBrokenDataIsRefused) {
    const StaticColliderSet set({Box(0, 0, 2, 1), Box(4, 3, 1, 2)});
    NavMeshBakeSettings settings = Bounds(8);
    settings.Name = "Navmesh";
    const NavMesh mesh = BakeNavMesh(set, settings);
    const std::vector<uint8_t> bytes = mesh.ToBytes();
    const NavMesh back = NavMesh::FromBytes(bytes);
    EXPECT_EQ(back.Name(), "Navmesh");
    EXPECT_EQ(back.Rects(), mesh.Rects());
    EXPECT_EQ(back.AgentRadius(), mesh.AgentRadius());
    // Writing the loaded mesh again must give identical bytes, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(back.ToBytes(), bytes);

    // The cuts start with no data at all and fall in the middle of fields as well as between them.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        EXPECT_THROW(NavMesh::FromBytes(std::span(bytes).first(n)), NavMeshFormatError) << "truncated to " << n;
    }
    // Changes one bit at a time, also within the checksum at the end.
    for (size_t i = 0; i < bytes.size(); i += 5) {
        std::vector<uint8_t> flipped = bytes;
        flipped[i] ^= 0x10;
        EXPECT_THROW(NavMesh::FromBytes(flipped), NavMeshFormatError) << "byte " << i;
    }
}

// Data with a valid checksum but a bad layout must still be refused.
TEST(NavigationMesh, LoaderChecksTheLayoutBehindTheChecksum) {
    // Writes the format field by field, so an order changed in NavMesh has to be changed here too.
    // The rectangles and the settings are local copies because Serialize takes its argument by
    // reference and needs something it can write to.
    auto encode = [](uint16_t version, int32_t width, std::vector<NavRect> rects, bool trailing) {
        BitStream s;
        uint32_t magic = 0x4D56414E;
        std::vector<uint8_t> name{'N'};
        FPVector2 origin;
        FP cell = FP::_1, radius = FP::_0_50;
        int32_t height = 4;
        auto count = static_cast<uint32_t>(rects.size());
        s.Serialize(magic);
        s.Serialize(version);
        s.SerializeBytes(name);
        s.Serialize(origin);
        s.Serialize(cell);
        s.Serialize(radius);
        s.Serialize(width);
        s.Serialize(height);
        s.Serialize(count);
        for (NavRect& r : rects) {
            s.Serialize(r.X0);
            s.Serialize(r.Y0);
            s.Serialize(r.X1);
            s.Serialize(r.Y1);
        }
        if (trailing) {
            uint8_t extra = 0;
            s.Serialize(extra);
        }
        std::vector<uint8_t> bytes = s.TakeBytes();
        // Taken over everything written so far, including a trailing byte, and appended with the
        // lowest byte first. The loader therefore gets past the checksum and has to find the bad
        // layout itself.
        const uint64_t crc = Crc64(bytes);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
        return bytes;
    };
    // The control case: two rectangles that share the edge at X = 2 and fill the 4 by 4 grid. If
    // the encoder itself were wrong, the refusals below would prove nothing.
    EXPECT_NO_THROW(NavMesh::FromBytes(encode(1, 4, {{0, 0, 2, 4}, {2, 0, 4, 4}}, false)));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case breaks one rule: the second overlap rectangle starts at column 2 while the first
    // ends at 3, the outside one ends at 5 in a grid 4 wide, and the empty one has X0 equal to X1.
    const Case cases[] = {
        {"version", encode(2, 4, {{0, 0, 2, 4}}, false)},
        {"overlap", encode(1, 4, {{0, 0, 3, 4}, {2, 0, 4, 4}}, false)},
        {"outside", encode(1, 4, {{0, 0, 5, 4}}, false)},
        {"empty rect", encode(1, 4, {{1, 1, 1, 2}}, false)},
        {"grid", encode(1, 0, {}, false)},
        {"trailing", encode(1, 4, {{0, 0, 2, 4}}, true)},
    };
    for (const Case& c : cases) EXPECT_THROW(NavMesh::FromBytes(c.bytes), NavMeshFormatError) << c.what;
}

TEST(NavigationMesh, BakingRefusesBadSettings) {
    const StaticColliderSet set;
    NavMeshBakeSettings empty = Bounds(4);
    empty.BoundsMax = empty.BoundsMin;
    // 800 units at the default cell of 0.25 would be 3200 cells a side, over ten million in all.
    NavMeshBakeSettings huge = Bounds(400);
    NavMeshBakeSettings noCell = Bounds(4);
    noCell.CellSize = FP::_0;
    for (const NavMeshBakeSettings& s : {empty, huge, noCell}) EXPECT_THROW(BakeNavMesh(set, s), std::invalid_argument);
}

}  // namespace
}  // namespace Lockstep
