#include "client/match/view/map_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/renderer.h"

namespace Game {

namespace {

using Colour = glm::u8vec4;

// Calm ground in two close tones, so heroes and shots stay the brightest things on screen.
constexpr Colour kGroundA{136, 190, 104, 255};
constexpr Colour kGroundB{126, 181, 97, 255};
constexpr Colour kBorderGround{104, 158, 86, 255};
constexpr Colour kPath{196, 178, 132, 255};
constexpr Colour kWallFront{170, 118, 92, 255};
constexpr Colour kWallTop{236, 196, 150, 255};
constexpr Colour kStone{150, 152, 170, 255};
constexpr Colour kStoneTop{196, 198, 214, 255};
constexpr Colour kBushDark{58, 132, 72, 255};
constexpr Colour kBushLight{88, 166, 84, 255};
constexpr Colour kWater{72, 168, 222, 255};
constexpr Colour kWaterEdge{214, 200, 150, 255};
constexpr Colour kRipple{190, 232, 250, 255};
constexpr Colour kRubble{128, 130, 150, 255};
constexpr Colour kBlueBase{84, 170, 236, 255};
constexpr Colour kRedBase{232, 102, 112, 255};
constexpr Colour kBaseRim{246, 240, 226, 255};
constexpr Colour kTreeTrunk{132, 92, 70, 255};
constexpr Colour kTreeTop{74, 146, 82, 255};
constexpr Colour kFlower{244, 232, 172, 255};

constexpr float kWallHeight = 1.3f;
// The lawn beyond the walls lies a step down, below the water, so it never shows through the play area.
constexpr float kBorderLevel = -0.45f;

// A stable per-cell number, so decorations do not move between runs.
uint32_t CellHash(int col, int row) {
    uint32_t h = static_cast<uint32_t>(col) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Broad soft patches rather than a checkerboard: a 3 x 3 block of cells shares a tone.
bool GroundTone(int col, int row) { return (CellHash(col / 3, row / 3) & 3u) == 0; }

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 At(glm::vec3 p, glm::vec3 scale) { return glm::scale(At(p), scale); }

bool IsWall(const Lockstep::TextMap& map, int col, int row) {
    return col >= 0 && row >= 0 && col < map.Width() && row < map.Height() && map.At(col, row) == '#';
}

void AddWallRun(Engine::MeshData& out, glm::vec3 from, glm::vec3 to) {
    glm::vec3 centre = (from + to) * 0.5f;
    glm::vec3 size = glm::abs(to - from) + glm::vec3(1.0f, 0.0f, 1.0f);
    // A shaded body whose light top overhangs it slightly: the top reads at once from above.
    out.Append(Engine::MeshData::RoundedBox({size.x - 0.04f, kWallHeight, size.z - 0.04f}, 0.16f, 1),
               At(centre + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f)), kWallFront);
    out.Append(Engine::MeshData::RoundedBox({size.x + 0.06f, 0.26f, size.z + 0.06f}, 0.12f, 1),
               At(centre + glm::vec3(0.0f, kWallHeight + 0.05f, 0.0f)), kWallTop);
}

void AddTree(Engine::MeshData& out, glm::vec3 p, float scale) {
    out.Append(Engine::MeshData::Capsule(0.16f * scale, 1.2f * scale, 4), At(p + glm::vec3(0, 0.6f * scale, 0)),
               kTreeTrunk);
    out.Append(Engine::MeshData::Sphere(0.85f * scale, 6), At(p + glm::vec3(0, 1.55f * scale, 0)), kTreeTop);
    out.Append(Engine::MeshData::Sphere(0.55f * scale, 4),
               At(p + glm::vec3(0.45f * scale, 1.25f * scale, -0.3f * scale)), kBushLight);
}

}  // namespace

glm::vec3 CellWorld(const Lockstep::TextMap& map, int col, int row) {
    return {static_cast<float>(col - map.halfWidth), 0.0f, static_cast<float>(map.halfHeight - row)};
}

MapMeshes BuildMapMeshes(const Lockstep::TextMap& map, bool withStones) {
    MapMeshes m;
    const int w = map.Width(), h = map.Height();
    const Engine::MeshData tile = Engine::MeshData::Plane({1.0f, 1.0f});

    // The garden beyond the walls: one wide lawn under everything, then a ring of trees and rocks.
    // The lawn reaches far past any camera; the trees stand in a ring close to the walls.
    const float borderW = static_cast<float>(w) + 70.0f, borderH = static_cast<float>(h) + 50.0f;
    const float ringW = static_cast<float>(w) + 14.0f, ringH = static_cast<float>(h) + 12.0f;
    m.solid.Append(Engine::MeshData::RoundedBox({borderW, 0.4f, borderH}, 0.15f), At({0.0f, -0.65f, 0.0f}),
                   kBorderGround);
    for (int i = 0; i < 24; ++i) {
        uint32_t r = CellHash(i, 977);
        float side = static_cast<float>(i % 4);
        float along = (static_cast<float>(r % 1000) / 1000.0f - 0.5f);
        float depth = 1.6f + static_cast<float>((r >> 10) % 100) / 100.0f * 3.4f;
        glm::vec3 p{0.0f, kBorderLevel, 0.0f};
        if (side == 0)
            p = {along * (ringW - 2.0f), kBorderLevel, static_cast<float>(map.halfHeight) + 0.5f + depth};
        else if (side == 1)
            p = {along * (ringW - 2.0f), kBorderLevel, -static_cast<float>(map.halfHeight) - 0.5f - depth};
        else if (side == 2)
            p = {static_cast<float>(map.halfWidth) + 0.5f + depth, kBorderLevel, along * (ringH - 2.0f)};
        else
            p = {-static_cast<float>(map.halfWidth) - 0.5f - depth, kBorderLevel, along * (ringH - 2.0f)};
        if ((r >> 20) % 3 == 0) {
            m.solid.Append(Engine::MeshData::RoundedBox({0.9f, 0.6f, 0.8f}, 0.25f, 1), At(p + glm::vec3(0, 0.3f, 0)),
                           kStone);
        } else {
            AddTree(m.solid, p, 0.8f + static_cast<float>((r >> 24) % 40) / 100.0f);
        }
        m.shadowPoints.push_back(p);
    }

    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const char c = map.At(col, row);
            const glm::vec3 p = CellWorld(map, col, row);
            const uint32_t r = CellHash(col, row);
            if (c == '~') {
                // A sandy basin a little below the ground, with the water just under the rim.
                m.solid.Append(tile, At(p + glm::vec3(0, -0.34f, 0)), kWaterEdge);
                m.water.Append(tile, At(p + glm::vec3(0, -0.14f, 0)), kWater);
                // The far bank shows its sandy face above the water: the pool reads as sunk into the lawn.
                if (row > 0 && map.At(col, row - 1) != '~')
                    m.solid.Append(Engine::MeshData::Plane({1.0f, 0.2f}),
                                   glm::rotate(At(p + glm::vec3(0, -0.08f, 0.5f)), glm::radians(-90.0f), {1, 0, 0}),
                                   kWaterEdge);
                // Two light ripples a cell, drifting with the water.
                for (int k = 0; k < 2; ++k) {
                    const float x = static_cast<float>((r >> (k * 5)) % 5) / 10.0f - 0.2f;
                    const float z = k == 0 ? 0.22f : -0.18f;
                    m.ripples.Append(Engine::MeshData::Plane({0.34f, 0.05f}), At(p + glm::vec3(x, -0.12f, z)), kRipple);
                }
                continue;
            }
            switch (c) {
                case 'o':
                    if (!withStones) break;
                    m.solid.Append(Engine::MeshData::RoundedBox({0.92f, 0.9f, 0.92f}, 0.22f, 1),
                                   At(p + glm::vec3(0, 0.45f, 0)), kStone);
                    m.solid.Append(Engine::MeshData::RoundedBox({0.8f, 0.16f, 0.8f}, 0.07f, 1),
                                   At(p + glm::vec3(0, 0.92f, 0)), kStoneTop);
                    // Rubble at its foot, so it reads as a rock that has been knocked about.
                    for (int k = 0; k < 3; ++k) {
                        const float angle = static_cast<float>((r >> (k * 6)) % 64) / 64.0f * 6.283f;
                        const glm::vec3 at = p + glm::vec3(std::cos(angle) * 0.55f, 0.04f, std::sin(angle) * 0.55f);
                        m.solid.Append(Engine::MeshData::Sphere(0.09f + 0.02f * static_cast<float>(k), 4),
                                       At(at, {1.0f, 0.6f, 1.0f}), kRubble);
                    }
                    m.shadowPoints.push_back(p);
                    break;
                case '"': {
                    // Four leaves of slightly different size make a clump rather than a ball.
                    const glm::vec3 offsets[] = {{-0.2f, 0.42f, -0.16f}, {0.22f, 0.45f, -0.1f}, {0.0f, 0.58f, 0.18f}};
                    for (int k = 0; k < 3; ++k) {
                        float s = 0.42f + static_cast<float>((r >> (k * 4)) % 8) / 100.0f;
                        m.bushes.Append(Engine::MeshData::Sphere(s, 5), At(p + offsets[k], {1.0f, 0.9f, 1.0f}),
                                        k == 2 ? kBushLight : kBushDark);
                    }
                    m.shadowPoints.push_back(p);
                    break;
                }
                case 'B':
                case 'R': {
                    const Colour team = c == 'B' ? kBlueBase : kRedBase;
                    m.solid.Append(Engine::MeshData::RoundedBox({2.6f, 0.14f, 2.6f}, 0.06f),
                                   At(p + glm::vec3(0, 0.07f, 0)), kBaseRim);
                    m.solid.Append(Engine::MeshData::RoundedBox({2.2f, 0.18f, 2.2f}, 0.08f),
                                   At(p + glm::vec3(0, 0.12f, 0)), team);
                    m.solid.Append(Engine::MeshData::RoundedBox({1.3f, 0.1f, 1.3f}, 0.05f, 1),
                                   At(p + glm::vec3(0, 0.24f, 0)),
                                   c == 'B' ? Colour{132, 198, 244, 255} : Colour{244, 146, 152, 255});
                    break;
                }
                case 's':
                case 'S':
                    // A worn patch where stars land, so the middle reads as the place to be.
                    m.solid.Append(Engine::MeshData::Sphere(0.4f, 8),
                                   At(p + glm::vec3(0, 0.0f, 0), {1.0f, 0.06f, 1.0f}), kPath);
                    break;
                default:
                    // Sparse small flowers: decoration that never competes with the play.
                    // A flat dab of colour costs two triangles and reads as a flower from above.
                    if (c == '.' && r % 11 == 0)
                        m.solid.Append(Engine::MeshData::Plane({0.16f, 0.16f}),
                                       At(p + glm::vec3(static_cast<float>(r % 7) / 10.0f - 0.3f, 0.01f,
                                                        static_cast<float>((r >> 5) % 7) / 10.0f - 0.3f)),
                                       kFlower);
                    break;
            }
        }
    }

    // The ground in patches of two close tones, each row's run of one tone a single strip.
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w;) {
            if (map.At(col, row) == '#' || map.At(col, row) == '~') {
                ++col;
                continue;
            }
            const bool tone = GroundTone(col, row);
            int end = col;
            while (end + 1 < w && map.At(end + 1, row) != '#' && map.At(end + 1, row) != '~' &&
                   GroundTone(end + 1, row) == tone)
                ++end;
            const glm::vec3 centre = (CellWorld(map, col, row) + CellWorld(map, end, row)) * 0.5f;
            m.solid.Append(Engine::MeshData::Plane({static_cast<float>(end - col + 1), 1.0f}),
                           At(centre + glm::vec3(0, 0.002f, 0)), tone ? kGroundA : kGroundB);
            col = end + 1;
        }
    }

    // Walls as horizontal runs; a lone cell whose wall continues up or down joins a vertical run instead,
    // so each straight wall is one block.
    std::vector<std::vector<bool>> done(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w), false));
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (!IsWall(map, col, row) || done[row][col]) continue;
            int end = col;
            while (IsWall(map, end + 1, row) && !done[row][end + 1]) ++end;
            if (end == col) {
                int bottom = row;
                while (IsWall(map, col, bottom + 1) && !IsWall(map, col - 1, bottom + 1) &&
                       !IsWall(map, col + 1, bottom + 1))
                    ++bottom;
                for (int k = row; k <= bottom; ++k) done[k][col] = true;
                AddWallRun(m.solid, CellWorld(map, col, row), CellWorld(map, col, bottom));
                continue;
            }
            for (int k = col; k <= end; ++k) done[row][k] = true;
            AddWallRun(m.solid, CellWorld(map, col, row), CellWorld(map, end, row));
        }
    }
    return m;
}

MapPoints MapPoints::FromTextMap(const Lockstep::TextMap& map) {
    MapPoints points;
    for (int row = 0; row < map.Height(); ++row)
        for (int col = 0; col < map.Width(); ++col) {
            if (map.At(col, row) == 'B') points.baseBlue = CellWorld(map, col, row);
            if (map.At(col, row) == 'R') points.baseRed = CellWorld(map, col, row);
        }
    if (points.baseBlue) points.lockBasePosition = *points.baseBlue;
    return points;
}

void MapPoints::FlipLockBase() {
    lockBasePosition = -lockBasePosition;
    lockBaseYawDegrees = 180.0f;
}

std::size_t CollectBushPositions(const std::vector<BushViewer>& heroes, std::vector<glm::vec3>& out) {
    out.clear();
    for (const BushViewer& hero : heroes) {
        if (out.size() == kMaxBushPositions) break;
        if (hero.onLocalTeam || !hero.invisible) out.push_back(hero.position);
    }
    return out.size();
}

MapView::MapView(const Lockstep::TextMap& map, bool withStones) : points_(MapPoints::FromTextMap(map)) {
    MapMeshes meshes = BuildMapMeshes(map, withStones);
    shadowPoints_ = std::move(meshes.shadowPoints);
    solid_ = std::make_unique<Engine::Mesh>(meshes.solid);
    bushes_ = std::make_unique<Engine::Mesh>(meshes.bushes);
    water_ = std::make_unique<Engine::Mesh>(meshes.water);
    ripples_ = std::make_unique<Engine::Mesh>(meshes.ripples);
    rippleMaterial_ = std::make_unique<Engine::Material>();
    rippleMaterial_->shade = {1.0f, 1.0f, 1.0f, 1.0f};
    rippleMaterial_->rim = 0.0f;
    solidMaterial_ = std::make_unique<Engine::Material>();
    solidMaterial_->shade = {0.72f, 0.74f, 0.86f, 1.0f};
    solidMaterial_->rim = 0.08f;
    bushMaterial_ = std::make_unique<Engine::Material>();
    bushMaterial_->outlineWidth = 0.035f;
    bushMaterial_->outlineColour = {0.16f, 0.32f, 0.2f, 1.0f};
    waterMaterial_ = std::make_unique<Engine::Material>();
    waterMaterial_->shade = {0.85f, 0.9f, 1.0f, 1.0f};
    waterMaterial_->rim = 0.3f;
}

MapView::~MapView() = default;

std::size_t MapView::TriangleCount() const {
    return solid_->TriangleCount() + bushes_->TriangleCount() + water_->TriangleCount() + ripples_->TriangleCount();
}

void MapView::Draw(Engine::Renderer& renderer, float timeSeconds) const {
    renderer.DrawMesh(*solid_, glm::mat4(1.0f), *solidMaterial_);
    // The water rises and falls a touch and its tint breathes, so it reads as moving.
    float wave = std::sin(timeSeconds * 1.7f);
    Engine::InstanceValues water;
    water.tint = {0.96f + 0.04f * wave, 0.98f + 0.02f * wave, 1.0f, 1.0f};
    renderer.DrawMesh(*water_, At({0.0f, 0.03f * wave, 0.0f}), *waterMaterial_, water);
    // The ripples drift to and fro across their cells, out of step with the swell.
    if (ripples_->TriangleCount() > 0)
        renderer.DrawMesh(*ripples_, At({0.12f * std::sin(timeSeconds * 0.9f), 0.03f * wave, 0.0f}), *rippleMaterial_);
    renderer.DrawMesh(*bushes_, glm::mat4(1.0f), *bushMaterial_);
    for (const glm::vec3& p : shadowPoints_) renderer.DrawShadow(p, 0.6f, 0.22f);
}

}  // namespace Game
