/*
 * Bakes the three map texts and some small hand-written ones, then checks the spawner lists,
 * static colliders and navigation mesh that come out. The map tests read a text with ReadMapText,
 * pass it through BakeTextMap and compare positions in exact fixed point. One test skips the text
 * and drives SpawnersMapBaker::OnBake with points made by hand, to pin down ordering and collider
 * matching. The last one feeds broken texts to BakeTextMap and looks at the error message. Each
 * test bakes its own maps, so they share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <map>

#include "sim/core/frame/records/constant.h"
#include "sim/core/map/editor/text_map.h"
#include "tests/sim/core/map/map_text.h"

namespace Lockstep {
namespace {

// Flattens the ten lists into one so that a check can run over all of them. The pointers lead into
// the vectors of d, so d must outlive the result and must not grow meanwhile.
std::vector<const Spawner*> AllSpawners(const SpawnersData& d) {
    std::vector<const Spawner*> all;
    // A spawner list that is not named here escapes the walkable and collider checks without any
    // failure.
    for (const auto* list :
         {&d.PlayerSpawners, &d.EnviromentSpawners, &d.HPSpawners, &d.EXPSpawnersBlue, &d.EXPSpawnersRed,
          &d.NormalStarSpawners, &d.SuperStarSpawners, &d.BaseZoneSpawners, &d.BoxItemSpawners, &d.BigBoxSpawners}) {
        for (const Spawner& s : *list) all.push_back(&s);
    }
    return all;
}

TEST(MapBaking, EveryMapBakesWithSpawnersOnWalkableGroundAndStaticObjectsRegistered) {
    for (const char* file : {"team_star.txt", "king.txt", "survival.txt"}) {
        SCOPED_TRACE(file);
        const BakedMap map = BakeTextMap(test::ReadMapText(file), file);
        EXPECT_FALSE(map.name.empty());
        EXPECT_LE(map.halfSize.X, FP::FromInt(kMaxMapExtent));
        for (const Spawner* s : AllSpawners(map.spawners)) {
            // Stone is the one kind let off the walkable check, because it blocks the ground it
            // stands on.
            const bool solid = s->SpawnType == SpawnType::Enviroment && s->envirType == EnvirType::Stone;
            if (!solid) {
                EXPECT_TRUE(map.navMesh.RectAt(s->position) >= 0)
                    << "spawner " << int(s->SpawnType) << " at " << s->position.X.AsDouble() << ", "
                    << s->position.Y.AsDouble() << " is not walkable";
            }
            const bool needsCollider = s->SpawnType == SpawnType::Enviroment || s->SpawnType == SpawnType::EXP ||
                                       s->SpawnType == SpawnType::MINIHP || s->SpawnType == SpawnType::BOX_ITEM ||
                                       s->SpawnType == SpawnType::BIG_BOX_ITEM;
            if (needsCollider) {
                // The index counts from one and zero means no collider: index 1 reads
                // colliders[0]. The assertion has to stop the test here, since zero minus one
                // would wrap to a huge size_t below.
                ASSERT_GT(s->collisionStaticIndex, 0);
                const StaticColliderData& c = map.colliders[static_cast<size_t>(s->collisionStaticIndex - 1)];
                EXPECT_EQ(c.Position, s->position);
                EXPECT_TRUE(TagManager::IsStaticEnvirlayer(c.Layer));
            }
        }
        int bushes = 0;
        for (const Spawner& s : map.spawners.EnviromentSpawners) bushes += s.envirType == EnvirType::Bush;
        EXPECT_LE(bushes, 80);
        // The map is ringed: the corners are wall.
        EXPECT_LT(map.navMesh.RectAt(map.halfSize), 0);
    }
}

TEST(MapBaking, TeamStarIsMirroredAndFairToBothSides) {
    const BakedMap map = BakeTextMap(test::ReadMapText("team_star.txt"), "team_star.txt");
    const SpawnersData& d = map.spawners;
    // The mirror line is the vertical axis, so X changes sign and Y stays.
    auto mirror = [](FPVector2 p) { return FPVector2{-p.X, p.Y}; };

    ASSERT_EQ(d.PlayerSpawners.size(), 6u);
    ASSERT_EQ(d.BaseZoneSpawners.size(), 2u);
    for (const Spawner& base : d.BaseZoneSpawners) {
        EXPECT_EQ(base.position.Y, FP::_0);
        EXPECT_GT(FPMath::Abs(base.position.X), FP::FromInt(7));
        // isInverted doubles as the side: 0 for the base left of the centre, 1 for the one on the
        // right. Player starts carry the same value, which is how they are matched to their base
        // below.
        const uint8_t side = base.isInverted;
        EXPECT_EQ(side, base.position.X > FP::_0 ? 1 : 0);
        int own = 0;
        for (const Spawner& p : d.PlayerSpawners) {
            if (p.isInverted != side) continue;
            ++own;
            // The distance is squared, so 6.25 allows a start up to 2.5 units from its base.
            EXPECT_LE(FPVector2::DistanceSquared(p.position, base.position), FP::FromText("6.25"));
        }
        EXPECT_EQ(own, 3);
    }
    // Each blue start, experience and health point has its red twin in the mirror.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mirror(d.PlayerSpawners[i].position), d.PlayerSpawners[i + 3].position);
    // Equal counts matter because the loop only looks from blue to red. If no two blue points
    // coincide, equal counts and a twin for each blue point leave no red point over.
    ASSERT_EQ(d.EXPSpawnersBlue.size(), d.EXPSpawnersRed.size());
    for (const Spawner& blue : d.EXPSpawnersBlue) {
        bool twin = false;
        for (const Spawner& red : d.EXPSpawnersRed) twin |= red.position == mirror(blue.position);
        EXPECT_TRUE(twin) << blue.position.X.AsDouble() << ", " << blue.position.Y.AsDouble();
    }
    int hpLeft = 0, hpRight = 0;
    // The conditional picks which counter to raise. A point exactly on the axis would count as
    // right and upset the balance.
    for (const Spawner& h : d.HPSpawners) (h.position.X < FP::_0 ? hpLeft : hpRight) += 1;
    EXPECT_GT(hpLeft, 0);
    EXPECT_EQ(hpLeft, hpRight);
    // Raw fixed-point values serve as keys, so a twin is found only at exactly the mirrored place.
    // An object on the axis, with X zero, is its own twin.
    std::map<std::pair<int64_t, int64_t>, EnvirType> envir;
    for (const Spawner& e : d.EnviromentSpawners) envir[{e.position.X.RawValue, e.position.Y.RawValue}] = e.envirType;
    for (const auto& [pos, type] : envir) {
        auto twin = envir.find({-pos.first, pos.second});
        ASSERT_NE(twin, envir.end()) << FP::FromRaw(pos.first).AsDouble() << ", " << FP::FromRaw(pos.second).AsDouble();
        EXPECT_EQ(twin->second, type);
    }
    // The centre disc and the lanes above and below it stay open.
    ASSERT_EQ(d.SuperStarSpawners.size(), 1u);
    EXPECT_EQ(d.SuperStarSpawners[0].position, FPVector2{});
    EXPECT_TRUE(d.SuperStarSpawners[0].IsActive);
    for (int y = 4; y <= 5; ++y) {
        EXPECT_GE(map.navMesh.RectAt({FP::_0, FP::FromInt(y)}), 0);
        EXPECT_GE(map.navMesh.RectAt({FP::_0, FP::FromInt(-y)}), 0);
    }
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            // Of the sampled points this drops just the four corners: (3,3) gives 18, over 16,
            // while (3,2) gives 13 and is checked.
            if (x * x + y * y > 16) continue;
            EXPECT_GE(map.navMesh.RectAt({FP::FromInt(x), FP::FromInt(y)}), 0) << x << "," << y;
        }
    }
}

TEST(MapBaking, KingStartsRoundTheCircleInIndexOrderAndSurvivalGroupsFaceEachOther) {
    const BakedMap king = BakeTextMap(test::ReadMapText("king.txt"), "king.txt");
    ASSERT_EQ(king.spawners.PlayerSpawners.size(), 8u);
    EXPECT_TRUE(king.spawners.BaseZoneSpawners.empty());
    EXPECT_EQ(king.spawners.NormalStarSpawners.size(), 5u);
    // The raw value serves as a full turn, as it is also what lifts negative angles below. An
    // eighth of it is the angle between neighbouring starts.
    const FP sector = FP::FromRaw(411774) / 8;
    for (int k = 0; k < 8; ++k) {
        const FPVector2 p = king.spawners.PlayerSpawners[static_cast<size_t>(k)].position;
        // Atan2 gives negative angles for the lower half of the circle. A start straight down, at
        // -90 degrees, becomes 270, and 270 / 45 is index 6. The remainder by 8 brings a start
        // just short of a full turn, which rounds to 8, back to index 0.
        FP a = FPMath::Atan2(p.Y, p.X);
        if (a < FP::_0) a += FP::FromRaw(411774);
        EXPECT_EQ(FPMath::RoundToInt(a / sector) % 8, k);
    }

    const BakedMap survival = BakeTextMap(test::ReadMapText("survival.txt"), "survival.txt");
    const auto& starts = survival.spawners.PlayerSpawners;
    ASSERT_EQ(starts.size(), 12u);
    // The first six starts have groups 0 to 5 of their own, and the last six all carry group 0.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(starts[static_cast<size_t>(i)].grassGroup, i < 6 ? i : 0);
    EXPECT_EQ(starts[0].position, -starts[1].position);
    // Solo heroes take any start and duo teams the first six: no two may begin
    // within a weapon's reach (7 at the longest) of each other.
    for (size_t i = 0; i < starts.size(); ++i) {
        for (size_t j = i + 1; j < starts.size(); ++j) {
            // Squared again: 100 keeps starts at least 10 units apart, which leaves 3 to spare
            // over the longest reach.
            EXPECT_GE(FPVector2::DistanceSquared(starts[i].position, starts[j].position), FP::FromInt(100))
                << "starts " << i << " and " << j;
        }
    }
    ASSERT_EQ(survival.spawners.BaseZoneSpawners.size(), 1u);
    // A base zone's fixed index ends up in grassGroup, as the baker test below shows with 12.
    EXPECT_EQ(survival.spawners.BaseZoneSpawners[0].grassGroup, 28);
    EXPECT_FALSE(survival.spawners.BoxItemSpawners.empty());
    EXPECT_FALSE(survival.spawners.BigBoxSpawners.empty());
}

TEST(MapBaking, BakerKeepsFixedIndexesAndMatchesExperienceCollidersClosely) {
    auto point = [](SpawnType type, int32_t fixedIndex, FPVector2 at, uint8_t inverted = 0, std::string tag = {}) {
        SpawnPoint p;
        p.spawnType = type;
        p.fixedIndex = fixedIndex;
        p.position = at;
        p.isInverted = inverted;
        p.tag = std::move(tag);
        return p;
    };
    // The player points come in the wrong order on purpose, index 1 at X = 1 before index 0 at X =
    // 2, so that the result shows whether the baker sorts by fixed index.
    std::vector<SpawnPoint> points{point(SpawnType::Player, 1, {FP::_1, FP::_0}),
                                   point(SpawnType::Player, 0, {FP::_2, FP::_0}), point(SpawnType::BASEZONE, 12, {})};
    struct Case {
        FP offset;
        int32_t index;
    };
    // A point 0.1 from its collider is matched and gets index 1; at 0.2 it gets 0, no collider.
    // The limit lies between the two, and its exact value is not pinned here.
    for (auto [offset, index] : {Case{FP::_0_10, 1}, Case{FP::_0_20, 0}}) {
        std::vector<SpawnPoint> withExp = points;
        withExp.push_back(point(SpawnType::EXP, -1, {FP::FromInt(5) + offset, FP::_0}, 0, "Exp"));
        // The point of the other side has no collider near it, and its result is not checked.
        withExp.push_back(point(SpawnType::EXP, -1, {-FP::FromInt(5), FP::_0}, 1, "Exp"));
        StaticColliderData c;
        c.Tag = "Exp";
        c.Layer = TagManager::Layer(TagManager::ITEM);
        c.Position = {FP::FromInt(5), FP::_0};
        std::vector<StaticColliderData> colliders{c};
        SpawnersData data;
        SpawnersMapBaker::OnBake({&data, colliders, withExp});
        ASSERT_EQ(data.PlayerSpawners.size(), 2u);
        EXPECT_EQ(data.PlayerSpawners[0].position.X, FP::_2);
        EXPECT_EQ(data.PlayerSpawners[1].position.X, FP::_1);
        EXPECT_EQ(data.BaseZoneSpawners.at(0).grassGroup, 12);
        EXPECT_EQ(data.EXPSpawnersBlue.at(0).collisionStaticIndex, index) << offset.AsDouble();
    }
}

TEST(MapBaking, BadMapsAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A half-size of h needs 2h + 1 cells, so 2 1 asks for 5 x 3. The first map row is the third
    // line of the text, which is why faults in the second row are reported at m.txt:4. With a
    // single hero start the only index allowed is 0. An empty message marks a text that must be
    // accepted: one e and one E balance, two e do not.
    const Case cases[] = {
        {"half-size: 1 1\nmap:\n###\n#?#\n###\n", "m.txt:4: column 2: unknown cell '?'"},
        {"half-size: 1 1\nmap:\n###\n#.\n###\n", "m.txt:4: row of 2 cells"},
        {"half-size: 2 1\nmap:\n###\n#.#\n###\n", "needs 5 x 3"},
        {"half-size: 1 1\nmap:\n###\n#..\n###\n", "the border must be wall"},
        {"colour: red\n", "m.txt:1: unknown key 'colour'"},
        {"half-size: 2 1\nmap:\n#####\n#00.#\n#####\n", "hero start index 0 used twice"},
        {"half-size: 2 1\nmap:\n#####\n#.1.#\n#####\n", "hero start index 1 outside 0..0"},
        {"half-size: 2 1\nmap:\n#####\n#eE.#\n#####\n", ""},
        {"half-size: 2 1\nmap:\n#####\n#ee.#\n#####\n", "more experience points on one side"},
    };
    for (const Case& c : cases) {
        const std::string expected = c.message;
        try {
            BakeTextMap(c.text, "m.txt");
            EXPECT_TRUE(expected.empty()) << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // Searching for an empty string succeeds in any message, so the check above cannot
            // notice a good map being refused. This one does.
            EXPECT_FALSE(expected.empty()) << e.what();
        }
    }
}

}  // namespace
}  // namespace Lockstep
