// The physics layer names the map and the rules agree on, and the layer table
// every map is baked with: a layer's number is its place in Names, so the
// baked colliders, the navigation mesh and the match's physics use one order.
#pragma once

#include <array>
#include <string_view>

#include "platform/lockstep/physics/physics_layers.h"

namespace Lockstep {

struct TagManager {
    static constexpr std::string_view PLAYER = "QPlayer";
    static constexpr std::string_view SKILL_NEUTRON = "QSkillObstacles";
    static constexpr std::string_view GRASS = "Grass";
    static constexpr std::string_view WALL = "Wall";
    static constexpr std::string_view ITEM = "Item";
    static constexpr std::string_view BASEZONE = "BaseZone";
    static constexpr std::string_view INTERACTIVE = "Interactive";
    static constexpr std::string_view OBTACLES = "Obtacles";
    static constexpr std::string_view WATER = "Water";

    static constexpr std::array<std::string_view, 10> Names = {"Default", PLAYER,   SKILL_NEUTRON, GRASS,    WALL,
                                                               ITEM,      BASEZONE, INTERACTIVE,   OBTACLES, WATER};

    // The layer number of a name of Names; -1 for any other name.
    static constexpr int32_t Layer(std::string_view name) {
        for (size_t i = 0; i < Names.size(); ++i) {
            if (Names[i] == name) return static_cast<int32_t>(i);
        }
        return -1;
    }
    static constexpr int32_t Mask(std::string_view name) {
        const int32_t layer = Layer(name);
        return layer < 0 ? 0 : static_cast<int32_t>(uint32_t{1} << layer);
    }

    // The layers of static objects that stand for an entity of the frame.
    static constexpr bool IsStaticEnvirlayer(int32_t layer) {
        return layer == Layer(GRASS) || layer == Layer(OBTACLES) || layer == Layer(ITEM) || layer == Layer(INTERACTIVE);
    }

    // Heroes meet walls, water, obstacles and each other, never zones, grass or items.
    static PhysicsLayers MatchLayers();
};

}  // namespace Lockstep
