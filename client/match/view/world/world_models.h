#pragma once
// The chunky toy models of the things strewn over a map: stones and their rubble, boxes, stars, the crown,
// the super star, experience orbs, pick-ups, bombs and the safe-zone edge. Built once per match from
// rounded primitives (each a single mesh, so a model costs one draw); views only point at them.
// Needs a live GL context; views built without models (tests) simply draw nothing.

#include <array>
#include <memory>

#include "client/match/view/map/map_theme.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_data.h"

namespace Game {

enum class WorldModel : uint8_t {
    Stone,
    StoneRubble,
    Decoration,
    SmallBox,
    BigBox,
    BoxRubble,
    BoxWarning,
    FocusRing,
    AllyStar,
    EnemyStar,
    Crown,
    SuperStar,
    SuperStarGem,
    ExpOrb,
    Health,
    BoostMaxHp,
    BoostDamage,
    BoostAttackSpeed,
    BoostSkill,
    Bomb,
    ZoneEdge,
    NextZoneEdge,
    HealthPad,
    Count
};

// The shape of each model before it goes to the GPU; public so tests can check sizes without GL.
// Stones and their rubble take the colours of the map's theme.
Engine::MeshData BuildWorldMesh(WorldModel model, MapTheme theme = MapTheme::Garden);
// A ring lying on the ground, `radius` 1, for zone edges scaled to the zone's radius.
Engine::MeshData GroundRing(float innerShare, int segments);

class WorldModels {
public:
    explicit WorldModels(MapTheme theme = MapTheme::Garden);
    ~WorldModels();
    WorldModels(const WorldModels&) = delete;
    WorldModels& operator=(const WorldModels&) = delete;

    const Engine::Mesh* MeshOf(WorldModel model) const { return meshes_[Index(model)].get(); }
    const Engine::Material* MaterialOf(WorldModel model) const { return &materials_[Index(model)]; }

private:
    static std::size_t Index(WorldModel m) { return static_cast<std::size_t>(m); }
    std::array<std::unique_ptr<Engine::Mesh>, static_cast<std::size_t>(WorldModel::Count)> meshes_;
    std::array<Engine::Material, static_cast<std::size_t>(WorldModel::Count)> materials_;
};

}  // namespace Game
