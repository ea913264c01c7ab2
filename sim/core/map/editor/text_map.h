// Maps are authored as text: a few header lines and a grid with one character
// a cell of 1 x 1 unit, centred on the origin (odd sides, so the origin is a
// cell centre and a map mirrored in x maps cells onto cells). BakeTextMap
// turns one into its static colliders, navigation mesh and SpawnersData.
//
//   #  wall          ~  water          o  stone (obstacle)   "  bush
//   .  ground        0-9 a b  hero start of that index
//   B R  blue / red base      z  safe circle centre (radius from the header)
//   e E  blue / red experience          h  health
//   s  star (crown) spawner   S  super star
//   x  box           X  big box
//
// Header lines are "key: value": name, half-size (two whole numbers that must
// match the grid), zone-radius, sides ("x": markers right of the centre belong
// to the red side), player-groups (the first N hero starts carry their index
// as team group). Lines starting with ';' are comments; "map:" starts the grid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/navigation/nav_mesh.h"
#include "sim/core/map/editor/spawners_map_baker.h"

namespace Lockstep {

class MapFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TextMap {
    std::string name;
    int32_t halfWidth = 0;  // in cells beside the centre cell
    int32_t halfHeight = 0;
    int32_t zoneRadius = 0;
    bool redRightSide = false;
    int32_t playerGroups = 0;
    std::vector<std::string> rows;  // top row first

    char At(int32_t col, int32_t row) const { return rows[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    int32_t Width() const { return 2 * halfWidth + 1; }
    int32_t Height() const { return 2 * halfHeight + 1; }
    // The world centre of a cell: x grows to the right, y upward.
    FPVector2 CellCentre(int32_t col, int32_t row) const {
        return {FP::FromInt(col - halfWidth), FP::FromInt(halfHeight - row)};
    }
};

// Throws MapFormatError naming the line (and column) of an unknown key or
// character, a ragged or even-sided grid, a half-size that disagrees with it,
// a border that is not all wall, or a map reaching beyond 40 units.
TextMap ParseTextMap(std::string_view text, std::string_view fileName = "map");

struct BakedMap {
    std::string name;
    FPVector2 halfSize;
    std::vector<StaticColliderData> colliders;
    std::vector<SpawnPoint> points;
    SpawnersData spawners;
    NavMesh navMesh;
};

inline constexpr int32_t kMaxMapExtent = 40;

// The colliders and spawn points a text map describes, in row order.
void BuildMapScene(const TextMap& map, std::vector<StaticColliderData>& colliders, std::vector<SpawnPoint>& points);
// Parses, builds the scene, bakes the spawners (with the star spawners, which
// text maps carry themselves, marked active) and the navigation mesh "Navmesh".
BakedMap BakeTextMap(std::string_view text, std::string_view fileName = "map");

}  // namespace Lockstep
