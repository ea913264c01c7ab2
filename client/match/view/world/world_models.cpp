/*
 * Builds the meshes of the view world's props from rounded boxes, spheres, capsules and flat
 * rings, and keeps a mesh and a material for each model. The WorldModels constructor walks the
 * slots in enum order, has BuildWorldMesh put each model together in the theme's colours, and then
 * takes outline and shading off the models that lie flat on the ground. Small helpers shape what
 * several models share, such as stars, pickups, crates and rubble.
 */
#include "client/match/view/world/world_models.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace Game {
namespace {

using Engine::MeshData;
using Colour = glm::u8vec4;

// The scale applies first and the move after it, so p is not scaled.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}
// Applies from right to left: scale, turn about the axis, then move to p. A matrix multiplied onto
// its right comes before the turn, which is how a part set off from the centre is swung around it.
glm::mat4 Turned(glm::vec3 p, float degrees, glm::vec3 axis, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(degrees), axis), scale);
}

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kWood{214, 150, 84, 255}, kWoodDark{160, 98, 52, 255}, kBand{98, 92, 120, 255};
constexpr Colour kGold{255, 206, 64, 255}, kGoldDeep{236, 150, 30, 255};
constexpr Colour kAlly{72, 176, 255, 255}, kEnemy{255, 92, 110, 255};
constexpr Colour kGem{186, 120, 255, 255}, kExp{120, 236, 140, 255};
constexpr Colour kRed{240, 70, 80, 255}, kBombBody{58, 60, 82, 255}, kFuse{255, 170, 60, 255};

// A five-pointed star, thick enough to read as a toy from above: a fan of points around a fat hub.
MeshData StarShape(Colour points, Colour hub) {
    MeshData m;
    m.Append(MeshData::Sphere(0.24f, 8), At({0, 0, 0}, {1.0f, 1.0f, 0.75f}), hub);
    for (int k = 0; k < 5; ++k) {
        // Five turns of 72 degrees make the full circle. Each part is first set off along y and
        // then turned about z, so the star stands upright with its first point straight up.
        const float a = static_cast<float>(k) * 72.0f;
        // Fat points that taper: a wide box at the hub and a round tip.
        m.Append(MeshData::RoundedBox({0.24f, 0.26f, 0.2f}, 0.08f, 1),
                 Turned({0, 0, 0}, a, {0, 0, 1}) * At({0, 0.24f, 0}), points);
        // The tip is centred at 0.4 with radius 0.08, so it covers the end of the box at 0.37 and
        // the point reaches 0.48.
        m.Append(MeshData::Sphere(0.08f, 5), Turned({0, 0, 0}, a, {0, 0, 1}) * At({0, 0.4f, 0}), points);
    }
    return m;
}

MeshData Pickup(Colour colour, bool cross) {
    MeshData m;
    // Centred at 0.32 with a half height of 0.25, the white cube hovers 0.07 above the ground.
    m.Append(MeshData::RoundedBox({0.5f, 0.5f, 0.5f}, 0.14f, 1), At({0, 0.32f, 0}), kWhite);
    if (cross) {
        // The two bars run through the whole cube and are 0.02 deeper than it, so the cross stands
        // out by 0.01 on both the front and the back.
        m.Append(MeshData::RoundedBox({0.34f, 0.1f, 0.52f}, 0.03f, 1), At({0, 0.32f, 0}), colour);
        m.Append(MeshData::RoundedBox({0.1f, 0.34f, 0.52f}, 0.03f, 1), At({0, 0.32f, 0}), colour);
    } else {
        m.Append(MeshData::Sphere(0.16f, 6), At({0, 0.62f, 0}), colour);
        m.Append(MeshData::RoundedBox({0.52f, 0.12f, 0.52f}, 0.04f, 1), At({0, 0.32f, 0}), colour);
    }
    return m;
}

// Every measure but the corner rounding follows size. At 1.3 the body is 1.04 high with its centre
// at 0.52, so the crate rests on the ground. The bands are 4 percent wider than the body and stand
// out 2 percent of size on each side.
MeshData Box(float size, bool big) {
    MeshData m;
    m.Append(MeshData::RoundedBox({size, size * 0.8f, size}, 0.1f, 1), At({0, size * 0.4f, 0}),
             big ? kWoodDark : kWood);
    // Metal bands round the crate, so it reads as something to break open.
    m.Append(MeshData::RoundedBox({size * 1.04f, size * 0.12f, size * 1.04f}, 0.03f, 1), At({0, size * 0.2f, 0}),
             kBand);
    m.Append(MeshData::RoundedBox({size * 1.04f, size * 0.12f, size * 1.04f}, 0.03f, 1), At({0, size * 0.6f, 0}),
             kBand);
    // The knob's centre lies just above the lid, at 0.86 of size against 0.8, so its lower part
    // sinks into the crate.
    if (big) m.Append(MeshData::Sphere(size * 0.16f, 6), At({0, size * 0.86f, 0}), kGold);
    return m;
}

// The offsets are fixed, so the same arguments give the same heap each time. A larger spread moves
// the lumps apart without making them bigger: an offset of 0.25 becomes 0.325 at spread 1.3.
MeshData Rubble(Colour colour, float spread) {
    MeshData m;
    const glm::vec3 bits[] = {
        {-0.25f, 0, -0.1f}, {0.2f, 0, -0.2f}, {0.05f, 0, 0.25f}, {0.3f, 0, 0.15f}, {-0.2f, 0, 0.2f}};
    for (int k = 0; k < 5; ++k)
        m.Append(MeshData::Sphere(0.1f + 0.025f * static_cast<float>(k % 3), 4),
                 At(bits[k] * spread + glm::vec3(0, 0.05f, 0), {1.0f, 0.6f, 1.0f}), colour);
    return m;
}

}  // namespace

// The ring lies in the ground plane with outer radius 1 and inner radius innerShare, so scaling x
// and z by a radius gives that radius; an innerShare of 0 closes it to a disc. 32 segments make 66
// vertices and 384 indices.
MeshData GroundRing(float innerShare, int segments) {
    MeshData m;
    // One pair more than there are segments: the last lies on the first, but u grows by one per
    // segment and the seam needs its own value.
    for (int k = 0; k <= segments; ++k) {
        const float a = static_cast<float>(k) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
        const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
        Engine::Vertex outer, inner;
        outer.position = dir;
        inner.position = dir * innerShare;
        outer.uv = {static_cast<float>(k), 1.0f};
        inner.uv = {static_cast<float>(k), 0.0f};
        m.vertices.push_back(outer);
        m.vertices.push_back(inner);
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
        // Outer vertices have even numbers and inner ones odd, so segment k uses o to o + 3.
        const std::uint32_t o = 2 * k;
        // Both windings: the ring lies flat and must show whichever way the camera's picture is turned.
        m.indices.insert(m.indices.end(), {o, o + 2, o + 1, o + 1, o + 2, o + 3});
        m.indices.insert(m.indices.end(), {o, o + 1, o + 2, o + 1, o + 3, o + 2});
    }
    return m;
}

// The theme colours only Stone and StoneRubble; the other models look the same on every map. Count
// gives an empty mesh.
MeshData BuildWorldMesh(WorldModel model, MapTheme theme) {
    const MapPalette& colours = PaletteOf(theme);
    MeshData m;
    switch (model) {
        case WorldModel::Stone:
            m.Append(MeshData::RoundedBox({0.92f, 0.9f, 0.92f}, 0.22f, 1), At({0, 0.45f, 0}), colours.stone);
            m.Append(MeshData::RoundedBox({0.8f, 0.16f, 0.8f}, 0.07f, 1), At({0, 0.92f, 0}), colours.stoneTop);
            break;
        case WorldModel::StoneRubble:
            m = Rubble(colours.rubble, 1.0f);
            break;
        case WorldModel::Decoration:
            m.Append(MeshData::Capsule(0.18f, 0.7f, 8), At({0, 0.35f, 0}), kWoodDark);
            break;
        case WorldModel::SmallBox:
            m = Box(0.8f, false);
            break;
        case WorldModel::BigBox:
            m = Box(1.3f, true);
            break;
        case WorldModel::BoxRubble:
            m = Rubble(kWoodDark, 1.3f);
            break;
        case WorldModel::BoxWarning:
            // Raised to 0.03, clear of the ground and of the focus ring at 0.02.
            m.Append(GroundRing(0.8f, 32), At({0, 0.03f, 0}, {1.0f, 1.0f, 1.0f}), kRed);
            break;
        case WorldModel::FocusRing:
            m.Append(GroundRing(0.85f, 32), At({0, 0.02f, 0}), kWhite);
            break;
        case WorldModel::AllyStar:
            m = StarShape(kGold, kAlly);
            break;
        case WorldModel::EnemyStar:
            m = StarShape(kGold, kEnemy);
            break;
        case WorldModel::Crown:
            // The crown is built around its own origin, with the band reaching 0.11 below it, so
            // whatever shows it has to lift it off the ground.
            m.Append(MeshData::RoundedBox({0.62f, 0.22f, 0.62f}, 0.08f, 1), At({0, 0, 0}), kGoldDeep);
            for (int k = 0; k < 5; ++k) {
                const float a = static_cast<float>(k) * 72.0f;
                m.Append(MeshData::Sphere(0.09f, 5), Turned({0, 0, 0}, a, {0, 1, 0}) * At({0, 0.28f, 0.26f}), kGold);
            }
            // The band ends at 0.31 along z, so a jewel centred at 0.32 sits half outside it.
            m.Append(MeshData::Sphere(0.1f, 6), At({0, 0.05f, 0.32f}), kEnemy);
            break;
        case WorldModel::SuperStar:
            m = StarShape(kGold, kGoldDeep);
            break;
        case WorldModel::SuperStarGem:
            m.Append(MeshData::Sphere(0.16f, 6), At({0, 0, 0}, {1.0f, 1.4f, 1.0f}), kGem);
            break;
        case WorldModel::ExpOrb:
            m.Append(MeshData::Sphere(0.18f, 8), At({0, 0.3f, 0}), kExp);
            break;
        case WorldModel::Health:
            m = Pickup(kRed, true);
            break;
        case WorldModel::BoostMaxHp:
            m = Pickup(Colour{240, 90, 120, 255}, false);
            break;
        case WorldModel::BoostDamage:
            m = Pickup(Colour{255, 140, 40, 255}, false);
            break;
        case WorldModel::BoostAttackSpeed:
            m = Pickup(Colour{255, 220, 60, 255}, false);
            break;
        case WorldModel::BoostSkill:
            m = Pickup(kGem, false);
            break;
        case WorldModel::Bomb:
            m.Append(MeshData::Sphere(0.36f, 10), At({0, 0.38f, 0}), kBombBody);
            m.Append(MeshData::RoundedBox({0.18f, 0.14f, 0.18f}, 0.04f, 1), At({0, 0.78f, 0}), kBand);
            m.Append(MeshData::Sphere(0.07f, 5), At({0.04f, 0.9f, 0}), kFuse);
            // Stubby feet: it walks.
            m.Append(MeshData::Sphere(0.11f, 5), At({-0.18f, 0.06f, 0}, {1.0f, 0.6f, 1.3f}), kFuse);
            m.Append(MeshData::Sphere(0.11f, 5), At({0.18f, 0.06f, 0}, {1.0f, 0.6f, 1.3f}), kFuse);
            break;
        case WorldModel::ZoneEdge:
            // The edge takes 3 percent of the radius: scaled to a zone of 20 it is 0.6 wide.
            m = GroundRing(0.97f, 96);
            // The danger colour: the edge is where the harm starts.
            for (auto& v : m.vertices) v.colour = Colour{255, 77, 94, 255};
            break;
        case WorldModel::NextZoneEdge:
            m = GroundRing(0.985f, 96);
            // The ring is used as built, without an Append to pass a colour through, so the colour
            // goes straight onto the vertices.
            for (auto& v : m.vertices) v.colour = kWhite;
            break;
        case WorldModel::HealthPad:
            // A soft disc with a brighter rim, so the spot reads as a heal from across the map.
            m.Append(GroundRing(0.0f, 24), At({0, 0.015f, 0}, {0.55f, 1.0f, 0.55f}), Colour{255, 150, 160, 255});
            // The rim lies 0.01 above the disc, as two surfaces in one plane would flicker. It
            // runs from 0.496 to 0.62 and so overlaps the disc's edge at 0.55, which leaves no gap
            // between them.
            m.Append(GroundRing(0.8f, 24), At({0, 0.025f, 0}, {0.62f, 1.0f, 0.62f}), kRed);
            break;
        case WorldModel::Count:
            break;
    }
    return m;
}

WorldModels::WorldModels(MapTheme theme) {
    // Slot i of both arrays belongs to the model with enum value i. A model without a case in
    // BuildWorldMesh would get an empty mesh here.
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const auto model = static_cast<WorldModel>(i);
        meshes_[i] = std::make_unique<Engine::Mesh>(BuildWorldMesh(model, theme));
        Engine::Material& material = materials_[i];
        material.outlineWidth = 0.025f;
        material.rim = 0.3f;
    }
    // Flat things on the ground carry no outline and no shading.
    for (WorldModel flat : {WorldModel::ZoneEdge, WorldModel::NextZoneEdge, WorldModel::BoxWarning,
                            WorldModel::FocusRing, WorldModel::HealthPad}) {
        // Has to come after the loop above, which gives every material the outline and rim taken
        // back here.
        Engine::Material& material = materials_[Index(flat)];
        material.outlineWidth = 0.0f;
        material.shade = glm::vec4(1.0f);
        material.rim = 0.0f;
    }
}

// Destroying the unique_ptrs in meshes_ needs the complete Engine::Mesh type at this point.
WorldModels::~WorldModels() = default;

}  // namespace Game
