/*
 * Turns spawn points into the per-type spawner lists of a SpawnersData. OnBake fills most lists
 * through FillSpawnersMap, which keeps the input order, while hero starts and experience points
 * have their own routines with stricter checks. All but hero starts look up the static collider
 * they stand on and store its index plus one, so the collider list must keep its order after the
 * bake. Bad input raises MapBakeError.
 */
#include "sim/core/map/editor/spawners_map_baker.h"

#include "sim/core/frame/records/constant.h"

namespace Lockstep {

namespace {

int32_t FindCollider(std::span<const StaticColliderData> colliders, const SpawnPoint& point, FPVector2 position,
                     FP maxSquaredDistance) {
    // Returns the first match in list order, not the nearest, so two like-tagged colliders within
    // range resolve to the earlier one. The limit is a squared distance.
    for (size_t i = 0; i < colliders.size(); ++i) {
        const StaticColliderData& c = colliders[i];
        if (!TagManager::IsStaticEnvirlayer(c.Layer) || c.Tag != point.tag) continue;
        if (FPVector2::DistanceSquared(c.Position, position) <= maxSquaredDistance) return static_cast<int32_t>(i);
    }
    return -1;
}

std::vector<Spawner> FillSpawnersMap(const MapBakeData& data, SpawnType type) {
    std::vector<Spawner> list;
    list.reserve(static_cast<size_t>(SpawnersMapBaker::CountSpanwers(type, data.points)));
    for (const SpawnPoint& point : data.points) {
        if (point.spawnType != type) continue;
        Spawner s{};
        s.SpawnType = type;
        s.position = point.position;
        s.isInverted = point.isInverted;
        if (type == SpawnType::Enviroment) {
            s.envirType = point.envirType;
            if (point.offsetTransform) s.offsetChild = *point.offsetTransform;
            s.DifferType = static_cast<int16_t>(point.environmentIndex);
        }
        // A zone's fixedIndex travels in grassGroup; for the text map's 'z' cell that is the zone
        // radius, so zone-radius 30 arrives as 30.
        if (type == SpawnType::BASEZONE) s.grassGroup = static_cast<int16_t>(point.fixedIndex);
        if (s.envirType == EnvirType::Stone && type == SpawnType::Enviroment) {
            if (!point.sprite) {
                throw MapBakeError("stone at (" + std::to_string(point.position.X.AsDouble()) + ", " +
                                   std::to_string(point.position.Y.AsDouble()) + ") Null sprite render");
            }
            // For a stone, both fields are reused: isInverted holds the sprite's mirroring instead
            // of the side copied above, grassGroup its sorting order.
            s.isInverted = point.sprite->first ? 1 : 0;
            s.grassGroup = point.sprite->second;
        }
        // The shift keeps 0 for no collider: a match at index 0 is stored as 1, a miss of -1 as 0.
        s.collisionStaticIndex = SpawnersMapBaker::FindIndexColliderStatic(data.colliders, point, point.position) + 1;
        list.push_back(s);
    }
    return list;
}

std::vector<Spawner> FillPlayerSpawners(const MapBakeData& data) {
    const int32_t n = SpawnersMapBaker::CountSpanwers(SpawnType::Player, data.points);
    std::vector<Spawner> list(static_cast<size_t>(n));
    std::vector<bool> taken(static_cast<size_t>(n), false);
    for (const SpawnPoint& point : data.points) {
        if (point.spawnType != SpawnType::Player) continue;
        // With n points, indices limited to 0..n-1 and none used twice, each slot is filled
        // exactly once. Four starts numbered 0, 1, 2 and 4 fail on the 4.
        if (point.fixedIndex < 0 || point.fixedIndex >= n) {
            throw MapBakeError("hero start index " + std::to_string(point.fixedIndex) + " outside 0.." +
                               std::to_string(n - 1));
        }
        const auto slot = static_cast<size_t>(point.fixedIndex);
        if (taken[slot]) throw MapBakeError("hero start index " + std::to_string(point.fixedIndex) + " used twice");
        taken[slot] = true;
        Spawner& s = list[slot];
        s.SpawnType = SpawnType::Player;
        s.position = point.position;
        s.isInverted = point.isInverted;
        s.grassGroup = static_cast<int16_t>(point.grassCrossGroup);
    }
    return list;
}

void FillEXPSpawnersMap(const MapBakeData& data, SpawnersData& asset) {
    const int32_t n = SpawnersMapBaker::CountSpanwers(SpawnType::EXP, data.points);
    asset.EXPSpawnersBlue.clear();
    asset.EXPSpawnersRed.clear();
    for (const SpawnPoint& point : data.points) {
        if (point.spawnType != SpawnType::EXP) continue;
        std::vector<Spawner>& side = point.isInverted ? asset.EXPSpawnersRed : asset.EXPSpawnersBlue;
        // Capping both sides at n / 2 forces an even split: six points shared 4 to 2 fail at the
        // fourth, and an odd total always fails, since 5 / 2 is 2 and one side must get a third.
        if (static_cast<int32_t>(side.size()) >= n / 2) {
            throw MapBakeError("more experience points on one side than half of all " + std::to_string(n));
        }
        Spawner s{};
        s.SpawnType = SpawnType::EXP;
        s.position = point.position;
        s.isInverted = point.isInverted;
        s.collisionStaticIndex =
            SpawnersMapBaker::FindIndexColliderStaticExp(data.colliders, point, point.position) + 1;
        side.push_back(s);
    }
}

}  // namespace

int32_t SpawnersMapBaker::FindIndexColliderStatic(std::span<const StaticColliderData> colliders,
                                                  const SpawnPoint& point, FPVector2 position) {
    return FindCollider(colliders, point, position, FP::_1);
}

int32_t SpawnersMapBaker::FindIndexColliderStaticExp(std::span<const StaticColliderData> colliders,
                                                     const SpawnPoint& point, FPVector2 position) {
    // Squared, because FindCollider compares squared distances: 0.1 becomes about 0.01.
    return FindCollider(colliders, point, position, FP::_0_10 * FP::_0_10);
}

int32_t SpawnersMapBaker::CountSpanwers(SpawnType type, std::span<const SpawnPoint> points) {
    int32_t count = 0;
    for (const SpawnPoint& p : points) count += p.spawnType == type ? 1 : 0;
    return count;
}

void SpawnersMapBaker::OnBake(const MapBakeData& data) {
    if (!data.spawners) throw MapBakeError("the map has no spawner data to bake into");
    // The lists are replaced one after another, so an error part-way leaves the earlier ones
    // already rebaked and the later ones untouched.
    SpawnersData& asset = *data.spawners;
    asset.HPSpawners = FillSpawnersMap(data, SpawnType::MINIHP);
    asset.EnviromentSpawners = FillSpawnersMap(data, SpawnType::Enviroment);
    asset.BoxItemSpawners = FillSpawnersMap(data, SpawnType::BOX_ITEM);
    asset.BigBoxSpawners = FillSpawnersMap(data, SpawnType::BIG_BOX_ITEM);
    FillEXPSpawnersMap(data, asset);
    asset.BaseZoneSpawners = FillSpawnersMap(data, SpawnType::BASEZONE);
    asset.PlayerSpawners = FillPlayerSpawners(data);
}

}  // namespace Lockstep
