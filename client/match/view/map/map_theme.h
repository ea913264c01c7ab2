#pragma once
// Each map has its own look: a palette for its ground, walls, stones, bushes and water, and the dressing
// of its cells and its surroundings. The grid decides where things stand; the theme only how they look,
// so a map reads at a glance as the team garden, the king's court or the survival island.

#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

namespace Game {

enum class MapTheme : uint8_t {
    Garden,  // lawns, brick walls, hedges and a pond, trees beyond the walls
    Court,   // sandstone paving, slate walls, clipped topiary and marble fountains, columns and palms beyond
    Isle,    // a meadow on an island: basalt walls, tropical bushes, a beach and the sea all round
};

struct MapPalette {
    using Colour = glm::u8vec4;
    Colour groundA, groundB;  // two close tones, so heroes and shots stay the brightest things on screen
    Colour border;            // the ground beyond the walls
    Colour path;              // where stars or crowns land
    Colour wallFront, wallTop;
    Colour stone, stoneTop, rubble;
    Colour bushDark, bushLight;
    glm::vec4 bushOutline;
    Colour water, waterEdge, ripple;
    Colour decoration, decorationAccent;  // the sparse dabs on open ground
    Colour trunk, leaves;                 // the trees or palms of the surroundings
};

// The theme of a map by its file's name (`team_star.txt`, `king`, `maps/survival.txt`); a map
// without a theme of its own is a garden.
MapTheme MapThemeOf(std::string_view mapFile);
const MapPalette& PaletteOf(MapTheme theme);

}  // namespace Game
