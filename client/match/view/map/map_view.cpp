#include "client/match/view/map/map_view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/renderer.h"

namespace Game {

namespace {

using Colour = glm::u8vec4;

// The team colours stand the same on every map.
constexpr Colour kBlueBase{84, 170, 236, 255};
constexpr Colour kRedBase{232, 102, 112, 255};
constexpr Colour kBlueBaseInner{132, 198, 244, 255};
constexpr Colour kRedBaseInner{244, 146, 152, 255};
constexpr Colour kBaseRim{246, 240, 226, 255};
constexpr Colour kColumn{236, 232, 244, 255};

constexpr float kWallHeight = 1.3f;
// The ground beyond the walls lies a step down, below the water, so it never shows through the play area.
constexpr float kBorderLevel = -0.45f;
// The island's sea, a little below its beach.
constexpr float kSeaLevel = -0.62f;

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

Colour Mix(Colour a, Colour b, float t) { return Colour(glm::mix(glm::vec4(a), glm::vec4(b), t)); }

bool IsWall(const Lockstep::TextMap& map, int col, int row) {
    return col >= 0 && row >= 0 && col < map.Width() && row < map.Height() && map.At(col, row) == '#';
}

// Everything a map's look needs while it is built.
struct Dresser {
    const Lockstep::TextMap& map;
    MapTheme theme;
    const MapPalette& colours;
    MapMeshes& m;

    void WallRun(glm::vec3 from, glm::vec3 to) const {
        const glm::vec3 centre = (from + to) * 0.5f;
        const glm::vec3 size = glm::abs(to - from) + glm::vec3(1.0f, 0.0f, 1.0f);
        // A shaded body whose light top overhangs it slightly: the top reads at once from above.
        m.solid.Append(Engine::MeshData::RoundedBox({size.x - 0.04f, kWallHeight, size.z - 0.04f}, 0.16f, 1),
                       At(centre + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f)), colours.wallFront);
        m.solid.Append(Engine::MeshData::RoundedBox({size.x + 0.06f, 0.26f, size.z + 0.06f}, 0.12f, 1),
                       At(centre + glm::vec3(0.0f, kWallHeight + 0.05f, 0.0f)), colours.wallTop);
        if (theme != MapTheme::Court) return;
        // The court's walls carry an inlaid band along their tops: a line of colour that costs two triangles.
        const glm::vec2 band = size.x >= size.z ? glm::vec2(size.x - 0.3f, 0.22f) : glm::vec2(0.22f, size.z - 0.3f);
        m.solid.Append(Engine::MeshData::Plane(band), At(centre + glm::vec3(0.0f, kWallHeight + 0.185f, 0.0f)),
                       colours.path);
    }

    void Tree(glm::vec3 p, float scale) const {
        m.solid.Append(Engine::MeshData::Capsule(0.16f * scale, 1.2f * scale, 4), At(p + glm::vec3(0, 0.6f * scale, 0)),
                       colours.trunk);
        m.solid.Append(Engine::MeshData::Sphere(0.85f * scale, 6), At(p + glm::vec3(0, 1.55f * scale, 0)),
                       colours.leaves);
        m.solid.Append(Engine::MeshData::Sphere(0.55f * scale, 4),
                       At(p + glm::vec3(0.45f * scale, 1.25f * scale, -0.3f * scale)), colours.bushLight);
    }

    // A leaning trunk under a crown of five flat fronds.
    void Palm(glm::vec3 p, float scale, float lean) const {
        const glm::vec3 top =
            p + glm::vec3(0.35f * scale * std::cos(lean), 1.9f * scale, 0.35f * scale * std::sin(lean));
        const glm::vec3 mid = (p + top) * 0.5f;
        const glm::vec3 axis = glm::normalize(top - p);
        const float tilt = std::acos(std::clamp(axis.y, -1.0f, 1.0f));
        const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), axis);
        glm::mat4 trunk = At(mid);
        if (glm::length(across) > 1e-4f) trunk = glm::rotate(trunk, tilt, glm::normalize(across));
        m.solid.Append(Engine::MeshData::Capsule(0.13f * scale, 2.0f * scale, 4), trunk, colours.trunk);
        for (int k = 0; k < 5; ++k) {
            const float a = lean + static_cast<float>(k) * 1.2566f;
            const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
            glm::mat4 frond =
                glm::rotate(At(top + out * (0.5f * scale) - glm::vec3(0, 0.12f * scale, 0)), -a, glm::vec3(0, 1, 0));
            m.solid.Append(Engine::MeshData::Sphere(0.5f * scale, 3), glm::scale(frond, {1.0f, 0.18f, 0.42f}),
                           k % 2 ? colours.leaves : colours.bushLight);
        }
    }

    // A white column with a plinth and a capital, as round the court.
    void Column(glm::vec3 p, float scale) const {
        m.solid.Append(Engine::MeshData::RoundedBox({0.9f * scale, 0.3f * scale, 0.9f * scale}, 0.08f, 1),
                       At(p + glm::vec3(0, 0.15f * scale, 0)), colours.wallTop);
        m.solid.Append(Engine::MeshData::Capsule(0.3f * scale, 2.4f * scale, 6), At(p + glm::vec3(0, 1.4f * scale, 0)),
                       kColumn);
        m.solid.Append(Engine::MeshData::RoundedBox({0.86f * scale, 0.26f * scale, 0.86f * scale}, 0.08f, 1),
                       At(p + glm::vec3(0, 2.6f * scale, 0)), colours.wallTop);
    }

    void Boulder(glm::vec3 p, float scale) const {
        m.solid.Append(Engine::MeshData::RoundedBox({0.9f * scale, 0.6f * scale, 0.8f * scale}, 0.25f, 1),
                       At(p + glm::vec3(0, 0.3f * scale, 0)), colours.stone);
        m.solid.Append(Engine::MeshData::RoundedBox({0.7f * scale, 0.14f * scale, 0.6f * scale}, 0.06f, 1),
                       At(p + glm::vec3(0, 0.6f * scale, 0)), colours.stoneTop);
    }

    // What stands beyond the walls: one wide ground under everything reaching past any camera, and a ring
    // of the theme's trees, columns or palms close to the walls. The island's ground is a beach in the sea.
    void Surroundings() const {
        const float w = static_cast<float>(map.Width()), h = static_cast<float>(map.Height());
        const float farW = w + 70.0f, farH = h + 50.0f;
        const float ringW = w + 14.0f, ringH = h + 12.0f;
        if (theme == MapTheme::Isle) {
            const float beachW = w + 12.0f, beachH = h + 12.0f;
            m.solid.Append(Engine::MeshData::RoundedBox({beachW, 0.4f, beachH}, 0.15f), At({0.0f, -0.65f, 0.0f}),
                           colours.border);
            // The sea in four strips round the beach, so no water lies under the play area.
            const float sideW = (farW - beachW) * 0.5f;
            const float endH = (farH - beachH) * 0.5f;
            for (float s : {-1.0f, 1.0f}) {
                m.water.Append(Engine::MeshData::Plane({farW, endH}), At({0.0f, kSeaLevel, s * (beachH + endH) * 0.5f}),
                               colours.water);
                m.water.Append(Engine::MeshData::Plane({sideW, beachH}),
                               At({s * (beachW + sideW) * 0.5f, kSeaLevel, 0.0f}), colours.water);
            }
            // Surf and ripples along the shore.
            for (int i = 0; i < 40; ++i) {
                const uint32_t r = CellHash(i, 311);
                const float along = static_cast<float>(r % 1000) / 1000.0f - 0.5f;
                const float out = 0.8f + static_cast<float>((r >> 10) % 100) / 100.0f * 5.0f;
                const int side = i % 4;
                glm::vec3 p{0.0f, kSeaLevel + 0.02f, 0.0f};
                if (side < 2)
                    p += glm::vec3(along * farW * 0.6f, 0.0f, (side ? -1.0f : 1.0f) * (beachH * 0.5f + out));
                else
                    p += glm::vec3((side == 2 ? 1.0f : -1.0f) * (beachW * 0.5f + out), 0.0f, along * beachH);
                m.ripples.Append(Engine::MeshData::Plane({0.9f, 0.12f}), At(p), colours.ripple);
            }
            // A line of foam where the sea meets the sand.
            for (float s : {-1.0f, 1.0f}) {
                m.ripples.Append(Engine::MeshData::Plane({beachW + 0.6f, 0.3f}),
                                 At({0.0f, kSeaLevel + 0.03f, s * (beachH * 0.5f + 0.15f)}), colours.ripple);
                m.ripples.Append(Engine::MeshData::Plane({0.3f, beachH}),
                                 At({s * (beachW * 0.5f + 0.15f), kSeaLevel + 0.03f, 0.0f}), colours.ripple);
            }
        } else {
            m.solid.Append(Engine::MeshData::RoundedBox({farW, 0.4f, farH}, 0.15f), At({0.0f, -0.65f, 0.0f}),
                           colours.border);
        }
        const int count = theme == MapTheme::Court ? 28 : 24;
        for (int i = 0; i < count; ++i) {
            const uint32_t r = CellHash(i, 977);
            const int side = i % 4;
            const float along = (static_cast<float>(r % 1000) / 1000.0f - 0.5f);
            const float depth = 1.6f + static_cast<float>((r >> 10) % 100) / 100.0f * 3.4f;
            glm::vec3 p{0.0f, kBorderLevel, 0.0f};
            if (side == 0)
                p = {along * (ringW - 2.0f), kBorderLevel, static_cast<float>(map.halfHeight) + 0.5f + depth};
            else if (side == 1)
                p = {along * (ringW - 2.0f), kBorderLevel, -static_cast<float>(map.halfHeight) - 0.5f - depth};
            else if (side == 2)
                p = {static_cast<float>(map.halfWidth) + 0.5f + depth, kBorderLevel, along * (ringH - 2.0f)};
            else
                p = {-static_cast<float>(map.halfWidth) - 0.5f - depth, kBorderLevel, along * (ringH - 2.0f)};
            const float scale = 0.8f + static_cast<float>((r >> 24) % 40) / 100.0f;
            const bool rock = (r >> 20) % 3 == 0;
            switch (theme) {
                case MapTheme::Garden:
                    if (rock)
                        Boulder(p, 1.0f);
                    else
                        Tree(p, scale);
                    break;
                case MapTheme::Court:
                    // Columns in an even colonnade close to the walls, palms between them further out.
                    if (const int place = i / 4, places = count / 4; place % 2 == 0) {
                        const float t = (static_cast<float>(place) + 0.5f) / static_cast<float>(places) - 0.5f;
                        glm::vec3 c = p;
                        if (side < 2)
                            c = {t * (w + 2.0f), kBorderLevel, (side ? -1.0f : 1.0f) * (h * 0.5f + 1.6f)};
                        else
                            c = {(side == 2 ? 1.0f : -1.0f) * (w * 0.5f + 1.6f), kBorderLevel, t * (h + 2.0f)};
                        Column(c, 0.9f);
                        p = c;
                    } else {
                        Palm(p, scale, static_cast<float>(r % 628) / 100.0f);
                    }
                    break;
                case MapTheme::Isle:
                    if (rock)
                        Boulder(p, 1.2f);
                    else
                        Palm(p, scale, static_cast<float>(r % 628) / 100.0f);
                    break;
            }
            m.shadowPoints.push_back(p);
        }
    }

    bool IsWater(int col, int row) const {
        return col >= 0 && row >= 0 && col < map.Width() && row < map.Height() && map.At(col, row) == '~';
    }

    // A lone cell of water is a round puddle on the ground: a dark wet ring, the water, a glint.
    void Puddle(glm::vec3 p, int col, int row, uint32_t r) const {
        m.solid.Append(Engine::MeshData::Plane({1.0f, 1.0f}), At(p + glm::vec3(0, 0.002f, 0)),
                       GroundTone(col, row) ? colours.groundA : colours.groundB);
        // The water's lens is domed, so it sinks into the wet ring at its edge as it rises and falls.
        m.solid.Append(Engine::MeshData::Sphere(0.56f, 6), At(p, {1.0f, 0.02f, 0.9f}),
                       Mix(colours.groundB, colours.stone, 0.45f));
        m.water.Append(Engine::MeshData::Sphere(0.47f, 6), At(p, {1.0f, 0.1f, 0.88f}), colours.water);
        m.water.Append(Engine::MeshData::Sphere(0.3f, 5), At(p + glm::vec3(-0.05f, 0.0f, 0.04f), {1.0f, 0.17f, 0.8f}),
                       Mix(colours.water, colours.ripple, 0.35f));
        const float x = static_cast<float>(r % 5) / 20.0f - 0.1f;
        m.ripples.Append(Engine::MeshData::Plane({0.22f, 0.05f}), At(p + glm::vec3(x, 0.06f, 0.14f)), colours.ripple);
    }

    // A pool sunk into the ground: a basin under the water, light shallows and a line of foam along each bank,
    // and a kerb standing along every edge that meets dry ground; the court's is white marble with a capping.
    void Water(glm::vec3 p, int col, int row, uint32_t r) const {
        if (!IsWater(col - 1, row) && !IsWater(col + 1, row) && !IsWater(col, row - 1) && !IsWater(col, row + 1))
            return Puddle(p, col, row, r);
        const Engine::MeshData tile = Engine::MeshData::Plane({1.0f, 1.0f});
        m.solid.Append(tile, At(p + glm::vec3(0, -0.34f, 0)), colours.waterEdge);
        m.water.Append(tile, At(p + glm::vec3(0, -0.14f, 0)), Mix(colours.water, colours.stone, 0.12f));
        const bool court = theme == MapTheme::Court;
        const float kerbHeight = court ? 0.22f : 0.12f;
        const Colour shallows = Mix(colours.water, colours.ripple, 0.4f);
        // The four sides: the neighbour's step and the direction out of the cell towards it.
        const struct {
            int dc, dr;
            glm::vec3 out;
        } sides[] = {{0, -1, {0, 0, 1}}, {0, 1, {0, 0, -1}}, {1, 0, {1, 0, 0}}, {-1, 0, {-1, 0, 0}}};
        for (const auto& side : sides) {
            if (IsWater(col + side.dc, row + side.dr)) continue;
            const bool alongX = side.out.x == 0.0f;
            auto span = [&](float along, float across) {
                return alongX ? glm::vec2(along, across) : glm::vec2(across, along);
            };
            const glm::vec2 band = span(1.0f, 0.26f);
            m.water.Append(Engine::MeshData::Plane(band), At(p + side.out * 0.37f + glm::vec3(0, -0.135f, 0)),
                           shallows);
            const glm::vec2 foam = span(1.0f, 0.07f);
            m.water.Append(Engine::MeshData::Plane(foam), At(p + side.out * 0.44f + glm::vec3(0, -0.13f, 0)),
                           colours.ripple);
            // The kerb as three flat faces (its top, the bank's face down to the water and its low outer
            // side), so a map's pools stay cheap; the court's top is white marble inlaid with a grey line.
            const float turn = std::atan2(side.out.x, side.out.z);
            const glm::vec3 edge = p + side.out * 0.5f;
            auto face = [&](glm::vec3 at, float yaw, float height, Colour colour) {
                m.solid.Append(Engine::MeshData::Plane({1.24f, height}),
                               glm::rotate(glm::rotate(At(at), yaw, {0, 1, 0}), glm::radians(-90.0f), {1, 0, 0}),
                               colour);
            };
            const Colour kerbColour = court ? kColumn : Mix(colours.waterEdge, colours.stone, 0.35f);
            m.solid.Append(Engine::MeshData::Plane(span(1.24f, 0.24f)), At(edge + glm::vec3(0, kerbHeight, 0)),
                           court ? kColumn : colours.waterEdge);
            if (court)
                m.solid.Append(Engine::MeshData::Plane(span(1.24f, 0.06f)),
                               At(edge + glm::vec3(0, kerbHeight + 0.004f, 0)), colours.waterEdge);
            face(edge - side.out * 0.12f + glm::vec3(0, (kerbHeight - 0.3f) * 0.5f, 0), turn, kerbHeight + 0.3f,
                 Mix(kerbColour, colours.stone, 0.25f));
            face(edge + side.out * 0.12f + glm::vec3(0, kerbHeight * 0.5f, 0), turn + glm::pi<float>(), kerbHeight,
                 kerbColour);
        }
        // The fountain's corners carry a marble post wherever its kerb turns.
        if (court)
            for (const glm::ivec2 d : {glm::ivec2(1, 1), glm::ivec2(1, -1), glm::ivec2(-1, 1), glm::ivec2(-1, -1)}) {
                const bool open = !IsWater(col + d.x, row) && !IsWater(col, row + d.y);
                if (!open) continue;
                const glm::vec3 corner =
                    p + glm::vec3(0.5f * static_cast<float>(d.x), 0.0f, -0.5f * static_cast<float>(d.y));
                m.solid.Append(Engine::MeshData::RoundedBox({0.32f, 0.4f, 0.32f}, 0.06f, 1),
                               At(corner + glm::vec3(0, 0.16f, 0)), kColumn);
            }
        // Two light ripples a cell, drifting with the water.
        for (int k = 0; k < 2; ++k) {
            const float x = static_cast<float>((r >> (k * 5)) % 5) / 10.0f - 0.2f;
            const float z = k == 0 ? 0.18f : -0.14f;
            m.ripples.Append(Engine::MeshData::Plane({0.3f, 0.05f}), At(p + glm::vec3(x, -0.12f, z)), colours.ripple);
        }
    }

    void Stone(glm::vec3 p, uint32_t r) const {
        m.solid.Append(Engine::MeshData::RoundedBox({0.92f, 0.9f, 0.92f}, 0.22f, 1), At(p + glm::vec3(0, 0.45f, 0)),
                       colours.stone);
        m.solid.Append(Engine::MeshData::RoundedBox({0.8f, 0.16f, 0.8f}, 0.07f, 1), At(p + glm::vec3(0, 0.92f, 0)),
                       colours.stoneTop);
        // Rubble at its foot, so it reads as a rock that has been knocked about.
        for (int k = 0; k < 3; ++k) {
            const float angle = static_cast<float>((r >> (k * 6)) % 64) / 64.0f * 6.283f;
            const glm::vec3 at = p + glm::vec3(std::cos(angle) * 0.55f, 0.04f, std::sin(angle) * 0.55f);
            m.solid.Append(Engine::MeshData::Sphere(0.09f + 0.02f * static_cast<float>(k), 4),
                           At(at, {1.0f, 0.6f, 1.0f}), colours.rubble);
        }
        m.shadowPoints.push_back(p);
    }

    void Bush(glm::vec3 p, uint32_t r) const {
        BushClump bush{.position = p, .leaves = {}};
        if (theme == MapTheme::Court) {
            // Clipped topiary: a rounded block with a ball on top.
            bush.leaves.Append(Engine::MeshData::RoundedBox({0.92f, 0.62f, 0.92f}, 0.26f, 1),
                               At(p + glm::vec3(0, 0.33f, 0)), colours.bushDark);
            bush.leaves.Append(Engine::MeshData::Sphere(0.3f, 5), At(p + glm::vec3(0, 0.74f, 0)), colours.bushLight);
        } else {
            // Leaves of slightly different size make a clump rather than a ball; the island's are broad and flat.
            const glm::vec3 offsets[] = {{-0.2f, 0.42f, -0.16f}, {0.22f, 0.45f, -0.1f}, {0.0f, 0.58f, 0.18f}};
            const glm::vec3 squash =
                theme == MapTheme::Isle ? glm::vec3(1.15f, 0.8f, 1.15f) : glm::vec3(1.0f, 0.9f, 1.0f);
            for (int k = 0; k < 3; ++k) {
                const float s = 0.42f + static_cast<float>((r >> (k * 4)) % 8) / 100.0f;
                bush.leaves.Append(Engine::MeshData::Sphere(s, 5), At(p + offsets[k], squash),
                                   k == 2 ? colours.bushLight : colours.bushDark);
            }
        }
        m.bushes.Append(bush.leaves);
        m.bushClumps.push_back(std::move(bush));
    }

    // Sparse small dabs on open ground that never compete with the play: flowers in the garden, inlaid
    // tiles in the court, shells and sandy patches on the island. Each is a flat plane or two.
    void Decoration(glm::vec3 p, uint32_t r) const {
        const glm::vec3 jitter{static_cast<float>(r % 7) / 10.0f - 0.3f, 0.01f,
                               static_cast<float>((r >> 5) % 7) / 10.0f - 0.3f};
        switch (theme) {
            case MapTheme::Garden:
                if (r % 11 == 0)
                    m.solid.Append(Engine::MeshData::Plane({0.16f, 0.16f}), At(p + jitter),
                                   (r >> 9) % 4 == 0 ? colours.decorationAccent : colours.decoration);
                break;
            case MapTheme::Court:
                // Whole paving slabs, set square to the grid.
                if (r % 9 == 0)
                    m.solid.Append(Engine::MeshData::Plane({0.86f, 0.86f}), At(p + glm::vec3(0, 0.006f, 0)),
                                   colours.decoration);
                else if (r % 23 == 0)
                    m.solid.Append(Engine::MeshData::Plane({0.3f, 0.3f}), At(p + glm::vec3(0, 0.006f, 0)),
                                   colours.decorationAccent);
                break;
            case MapTheme::Isle:
                if (r % 29 == 0)
                    m.solid.Append(Engine::MeshData::Plane({0.6f, 0.45f}), At(p + glm::vec3(0, 0.005f, 0)),
                                   colours.path);
                else if (r % 17 == 0)
                    m.solid.Append(Engine::MeshData::Plane({0.14f, 0.12f}), At(p + jitter),
                                   (r >> 9) % 3 == 0 ? colours.decorationAccent : colours.decoration);
                break;
        }
    }
};

}  // namespace

glm::vec3 CellWorld(const Lockstep::TextMap& map, int col, int row) {
    return {static_cast<float>(col - map.halfWidth), 0.0f, static_cast<float>(map.halfHeight - row)};
}

MapMeshes BuildMapMeshes(const Lockstep::TextMap& map, MapTheme theme, bool withStones, bool seenFromRed) {
    MapMeshes m;
    const MapPalette& colours = PaletteOf(theme);
    const Dresser dress{map, theme, colours, m};
    const int w = map.Width(), h = map.Height();
    dress.Surroundings();

    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const char c = map.At(col, row);
            const glm::vec3 p = CellWorld(map, col, row);
            const uint32_t r = CellHash(col, row);
            switch (c) {
                case '~':
                    dress.Water(p, col, row, r);
                    break;
                case 'o':
                    if (withStones) dress.Stone(p, r);
                    break;
                case '"':
                    dress.Bush(p, r);
                    break;
                case 'B':
                case 'R': {
                    // The grid's letter is the team; the colour is whose it is to the one looking.
                    const bool blue = (c == 'B') != seenFromRed;
                    m.solid.Append(Engine::MeshData::RoundedBox({2.6f, 0.14f, 2.6f}, 0.06f),
                                   At(p + glm::vec3(0, 0.07f, 0)), kBaseRim);
                    m.solid.Append(Engine::MeshData::RoundedBox({2.2f, 0.18f, 2.2f}, 0.08f),
                                   At(p + glm::vec3(0, 0.12f, 0)), blue ? kBlueBase : kRedBase);
                    m.solid.Append(Engine::MeshData::RoundedBox({1.3f, 0.1f, 1.3f}, 0.05f, 1),
                                   At(p + glm::vec3(0, 0.24f, 0)), blue ? kBlueBaseInner : kRedBaseInner);
                    // A white diamond on the pad and a post at each corner capped in the side's colour: a
                    // base, not a pool.
                    m.solid.Append(Engine::MeshData::RoundedBox({0.62f, 0.06f, 0.62f}, 0.03f, 1),
                                   glm::rotate(At(p + glm::vec3(0, 0.3f, 0)), glm::radians(45.0f), {0, 1, 0}),
                                   kBaseRim);
                    for (const glm::vec2 corner :
                         {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)}) {
                        const glm::vec3 post = p + glm::vec3(corner.x * 1.15f, 0.0f, corner.y * 1.15f);
                        m.solid.Append(Engine::MeshData::RoundedBox({0.16f, 0.5f, 0.16f}, 0.05f, 1),
                                       At(post + glm::vec3(0, 0.25f, 0)), kBaseRim);
                        m.solid.Append(Engine::MeshData::Sphere(0.13f, 8), At(post + glm::vec3(0, 0.56f, 0)),
                                       blue ? kBlueBase : kRedBase);
                    }
                    break;
                }
                case 's':
                case 'S':
                    // A worn patch where stars land, so the middle reads as the place to be.
                    m.solid.Append(Engine::MeshData::Sphere(0.4f, 8), At(p, {1.0f, 0.06f, 1.0f}), colours.path);
                    break;
                case '.':
                    dress.Decoration(p, r);
                    break;
                default:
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
                           At(centre + glm::vec3(0, 0.002f, 0)), tone ? colours.groundA : colours.groundB);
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
                dress.WallRun(CellWorld(map, col, row), CellWorld(map, col, bottom));
                continue;
            }
            for (int k = col; k <= end; ++k) done[row][k] = true;
            dress.WallRun(CellWorld(map, col, row), CellWorld(map, end, row));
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

MapView::MapView(const Lockstep::TextMap& map, MapTheme theme, bool withStones, bool seenFromRed)
    : points_(MapPoints::FromTextMap(map)) {
    MapMeshes meshes = BuildMapMeshes(map, theme, withStones, seenFromRed);
    shadowPoints_ = std::move(meshes.shadowPoints);
    for (BushClump& clump : meshes.bushClumps) bushList_.push_back({std::move(clump)});
    // A map without water or bushes has no mesh for them: a mesh is never empty.
    auto mesh = [](const Engine::MeshData& data) {
        return data.indices.empty() ? nullptr : std::make_unique<Engine::Mesh>(data);
    };
    solid_ = mesh(meshes.solid);
    bushes_ = mesh(meshes.bushes);
    water_ = mesh(meshes.water);
    ripples_ = mesh(meshes.ripples);
    bushesShown_ = bushes_ != nullptr;
    rippleMaterial_ = std::make_unique<Engine::Material>();
    rippleMaterial_->shade = {1.0f, 1.0f, 1.0f, 1.0f};
    rippleMaterial_->rim = 0.0f;
    solidMaterial_ = std::make_unique<Engine::Material>();
    solidMaterial_->shade = {0.72f, 0.74f, 0.86f, 1.0f};
    solidMaterial_->rim = 0.08f;
    bushMaterial_ = std::make_unique<Engine::Material>();
    bushMaterial_->outlineWidth = 0.035f;
    bushMaterial_->outlineColour = PaletteOf(theme).bushOutline;
    waterMaterial_ = std::make_unique<Engine::Material>();
    waterMaterial_->shade = {0.85f, 0.9f, 1.0f, 1.0f};
    waterMaterial_->rim = 0.3f;
}

MapView::~MapView() = default;

std::size_t MapView::TriangleCount() const {
    std::size_t count = 0;
    for (const Engine::Mesh* mesh : {solid_.get(), water_.get(), ripples_.get()})
        if (mesh) count += mesh->TriangleCount();
    return count + (bushesShown_ ? bushes_->TriangleCount() : 0);
}

bool MapView::SetBushGone(glm::vec3 position, bool gone) {
    // Cells are a unit apart, so the bush of a cell is the one within half a unit of its centre.
    constexpr float kSameCell = 0.25f;
    for (Bush& bush : bushList_) {
        const glm::vec3 d = bush.clump.position - position;
        if (d.x * d.x + d.z * d.z > kSameCell) continue;
        if (bush.gone != gone) {
            bush.gone = gone;
            RebuildBushes();
        }
        return true;
    }
    return false;
}

static_assert(kMaxBushPositions <= Engine::Material::kMaxOpenings, "the bush material holds every position");

void MapView::SetBushOpenings(const std::vector<glm::vec3>& positions) {
    const std::size_t count = std::min(positions.size(), kMaxBushPositions);
    for (std::size_t i = 0; i < count; ++i) bushMaterial_->openings[i] = glm::vec4(positions[i], kBushOpenRadius);
    bushMaterial_->openingCount = static_cast<int>(count);
}

void MapView::RebuildBushes() {
    Engine::MeshData leaves;
    for (const Bush& bush : bushList_)
        if (!bush.gone) leaves.Append(bush.clump.leaves);
    // A mesh is never empty: with every bush gone there is nothing to draw.
    bushesShown_ = bushes_ && !leaves.indices.empty();
    if (bushesShown_) bushes_->Update(leaves);
}

void MapView::Draw(Engine::Renderer& renderer, float timeSeconds) const {
    if (solid_) renderer.DrawMesh(*solid_, glm::mat4(1.0f), *solidMaterial_);
    // The water rises and falls a touch and its tint breathes, so it reads as moving.
    float wave = std::sin(timeSeconds * 1.7f);
    Engine::InstanceValues water;
    water.tint = {0.96f + 0.04f * wave, 0.98f + 0.02f * wave, 1.0f, 1.0f};
    if (water_) renderer.DrawMesh(*water_, At({0.0f, 0.03f * wave, 0.0f}), *waterMaterial_, water);
    // The ripples drift to and fro across their cells, out of step with the swell.
    if (ripples_)
        renderer.DrawMesh(*ripples_, At({0.12f * std::sin(timeSeconds * 0.9f), 0.03f * wave, 0.0f}), *rippleMaterial_);
    if (bushesShown_) renderer.DrawMesh(*bushes_, glm::mat4(1.0f), *bushMaterial_);
    for (const glm::vec3& p : shadowPoints_) renderer.DrawShadow(p, 0.6f, 0.22f);
    for (const Bush& bush : bushList_)
        if (!bush.gone) renderer.DrawShadow(bush.clump.position, 0.6f, 0.22f);
}

}  // namespace Game
