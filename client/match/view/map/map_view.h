#pragma once
// The look of a map, built from the same text map as the simulation's colliders so that what a player
// sees as a wall is where shots stop. Chunky rounded blocks on calm two-tone ground, walls with a light
// top over a shaded front, bushes as leafy clumps, moving water, both team bases, and finished surroundings
// beyond the outer walls, all in the map's own theme (map_theme.h).

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/map/map_theme.h"
#include "platform/engine/render/mesh_data.h"
#include "sim/core/map/editor/text_map.h"

namespace Engine {
class Mesh;
class Renderer;
struct Material;
}  // namespace Engine

namespace Game {

// One bush of the map: its leaves and where it stands, so that the bush can go when the match tramples it.
struct BushClump {
    glm::vec3 position{0.0f};
    Engine::MeshData leaves;
};

// The map's shapes before they go to the GPU: one mesh per material so the whole map costs a few draws.
struct MapMeshes {
    Engine::MeshData solid;               // ground, border, walls, stones and bases
    Engine::MeshData bushes;              // kept apart: they turn see-through around heroes
    std::vector<BushClump> bushClumps;    // the same bushes one by one
    Engine::MeshData water;               // kept apart: it bobs (pools, and the island's sea)
    Engine::MeshData ripples;             // light streaks on the water, drifting
    std::vector<glm::vec3> shadowPoints;  // where soft shadows fall (under stones and bush clumps)
};

// A world position for the centre of a text-map cell: simulation (x, y) on the ground is (x, 0, y).
glm::vec3 CellWorld(const Lockstep::TextMap& map, int col, int row);
// Stones that can break are drawn by their own views; `withStones` false leaves them out of the map.
// `seenFromRed` is for a player on the red team: each side sees its own base in ally blue and the other's red.
MapMeshes BuildMapMeshes(const Lockstep::TextMap& map, MapTheme theme = MapTheme::Garden, bool withStones = true,
                         bool seenFromRed = false);

// The fixed points of a map: the two team bases and the lock-base marker between them.
struct MapPoints {
    std::optional<glm::vec3> baseBlue, baseRed;
    glm::vec3 lockBasePosition{0.0f};
    float lockBaseYawDegrees = 0.0f;

    static MapPoints FromTextMap(const Lockstep::TextMap& map);
    // Seen from the red side the picture is mirrored through the origin.
    void FlipLockBase();
};

// Heroes the bushes open up around: teammates always, others only while they can be seen. At most
// `kMaxBushPositions` are handed to the bush shader, in list order.
struct BushViewer {
    glm::vec3 position{0.0f};
    bool onLocalTeam = false;
    bool invisible = false;
};
inline constexpr std::size_t kMaxBushPositions = 12;
std::size_t CollectBushPositions(const std::vector<BushViewer>& heroes, std::vector<glm::vec3>& out);

// Draws a built map; needs a live GL context for its whole life.
class MapView {
public:
    explicit MapView(const Lockstep::TextMap& map, MapTheme theme = MapTheme::Garden, bool withStones = true,
                     bool seenFromRed = false);
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    void Draw(Engine::Renderer& renderer, float timeSeconds) const;
    std::size_t TriangleCount() const;
    const MapPoints& Points() const { return points_; }
    // A bush the match destroyed is no longer drawn, nor its shadow, until it grows back; `position` is the
    // bush's cell centre on the ground. Answers false when no bush stands there.
    bool SetBushGone(glm::vec3 position, bool gone);
    // The bushes turn see-through within kBushOpenRadius of these points (at most kMaxBushPositions count),
    // until the next call.
    void SetBushOpenings(const std::vector<glm::vec3>& positions);
    static constexpr float kBushOpenRadius = 1.6f;
    const Engine::Material& BushMaterial() const { return *bushMaterial_; }

private:
    struct Bush {
        BushClump clump;
        bool gone = false;
    };
    void RebuildBushes();

    MapPoints points_;
    std::vector<glm::vec3> shadowPoints_;
    std::vector<Bush> bushList_;
    bool bushesShown_ = true;
    std::unique_ptr<Engine::Mesh> solid_, bushes_, water_, ripples_;
    std::unique_ptr<Engine::Material> solidMaterial_, bushMaterial_, waterMaterial_, rippleMaterial_;
};

}  // namespace Game
