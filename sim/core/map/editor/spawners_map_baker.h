// Bakes a map's spawn points into its SpawnersData: every list in scene order,
// except hero starts, which land at their fixed index. Each point that stands
// on one of the map's static objects (bush, stone, item, box) records that
// collider's id, so the frame can route hits on the collider to its entity.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lockstep/physics/static_collider_set.h"
#include "sim/core/frame/assets/map_data.h"

namespace Lockstep {

class MapBakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A spawn marker as the level designer placed it.
struct SpawnPoint {
    Lockstep::SpawnType spawnType = SpawnType::Player;
    EnvirType envirType = EnvirType::Bush;
    uint8_t isInverted = 0;
    int32_t fixedIndex = -1;
    int32_t grassCrossGroup = 0;
    int32_t grassRedCrossGroup = 0;
    std::optional<FPVector3> offsetTransform;  // local position of the object's child
    int32_t environmentIndex = 0;
    FPVector2 position;  // world x, world z
    std::string tag;     // the tag of the object the point sits on
    // A stone's sprite: mirrored in x, and its sorting order. A stone without one fails the bake.
    std::optional<std::pair<bool, int16_t>> sprite;

    bool IsBush() const { return envirType == EnvirType::Bush; }
};

struct MapBakeData {
    SpawnersData* spawners = nullptr;  // the map's user asset
    std::span<const StaticColliderData> colliders;
    std::span<const SpawnPoint> points;
};

class SpawnersMapBaker {
public:
    // Fills the lists of `data.spawners`; star spawners, environment specs and bot
    // data keep what the asset holds. Throws MapBakeError when the asset is
    // missing, a hero start's index is outside the list or taken twice, one side
    // has more experience points than the other, or a stone lacks its sprite.
    static void OnBake(const MapBakeData& data);

    // Index of the first static object collider with the point's tag within 1.0
    // of the position, or -1.
    static int32_t FindIndexColliderStatic(std::span<const StaticColliderData> colliders, const SpawnPoint& point,
                                           FPVector2 position);
    // The same within 0.1, for experience points that sit exactly on their collider.
    static int32_t FindIndexColliderStaticExp(std::span<const StaticColliderData> colliders, const SpawnPoint& point,
                                              FPVector2 position);
    static int32_t CountSpanwers(SpawnType type, std::span<const SpawnPoint> points);
};

}  // namespace Lockstep
