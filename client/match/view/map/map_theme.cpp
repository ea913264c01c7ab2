/*
 * Turns a map's file name into a theme and a theme into its fixed set of colours. The two steps
 * are independent, so a caller may also pick a theme directly. Neither can fail: an unknown name
 * and an unmatched theme both end at the garden.
 */
#include "client/match/view/map/map_theme.h"

namespace Game {

MapTheme MapThemeOf(std::string_view mapFile) {
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // `v1.2/king` becomes `king`, where cutting at the dot first would leave `v1`.
    if (const auto slash = mapFile.rfind('/'); slash != std::string_view::npos) mapFile.remove_prefix(slash + 1);
    // Just the last extension is cut: `survival.txt` becomes `survival`, but `king.old.txt`
    // becomes `king.old` and gets the garden.
    if (const auto dot = mapFile.rfind('.'); dot != std::string_view::npos) mapFile = mapFile.substr(0, dot);
    // The match is exact and case-sensitive, so `King` is a garden too.
    if (mapFile == "king") return MapTheme::Court;
    if (mapFile == "survival") return MapTheme::Isle;
    return MapTheme::Garden;
}

const MapPalette& PaletteOf(MapTheme theme) {
    // The palettes are constant statics, built on the first call, so the returned reference stays
    // valid and callers may hold it. Entries must follow the field order of `MapPalette`, as
    // designated initialisers require. `bushOutline` takes floats from 0 to 1, the other entries
    // bytes from 0 to 255.
    static const MapPalette garden{
        .groundA = {136, 190, 104, 255},
        .groundB = {126, 181, 97, 255},
        .border = {104, 158, 86, 255},
        .path = {196, 178, 132, 255},
        .wallFront = {170, 118, 92, 255},
        .wallTop = {236, 196, 150, 255},
        .stone = {150, 152, 170, 255},
        .stoneTop = {196, 198, 214, 255},
        .rubble = {128, 130, 150, 255},
        .bushDark = {58, 132, 72, 255},
        .bushLight = {88, 166, 84, 255},
        .bushOutline = {0.16f, 0.32f, 0.2f, 1.0f},
        .water = {72, 168, 222, 255},
        .waterEdge = {214, 200, 150, 255},
        .ripple = {190, 232, 250, 255},
        .decoration = {244, 232, 172, 255},
        .decorationAccent = {240, 170, 190, 255},
        .trunk = {132, 92, 70, 255},
        .leaves = {74, 146, 82, 255},
    };
    static const MapPalette court{
        .groundA = {198, 188, 164, 255},
        .groundB = {190, 180, 156, 255},
        .border = {168, 150, 122, 255},
        .path = {222, 196, 128, 255},
        .wallFront = {108, 104, 146, 255},
        .wallTop = {192, 186, 222, 255},
        .stone = {178, 150, 116, 255},
        .stoneTop = {216, 194, 158, 255},
        .rubble = {152, 126, 98, 255},
        .bushDark = {44, 122, 100, 255},
        .bushLight = {74, 160, 116, 255},
        .bushOutline = {0.1f, 0.28f, 0.24f, 1.0f},
        .water = {60, 196, 204, 255},
        .waterEdge = {228, 224, 238, 255},
        .ripple = {214, 250, 248, 255},
        .decoration = {186, 174, 148, 255},
        .decorationAccent = {164, 156, 190, 255},
        .trunk = {150, 112, 78, 255},
        .leaves = {64, 150, 96, 255},
    };
    static const MapPalette isle{
        .groundA = {166, 180, 108, 255},
        .groundB = {157, 171, 102, 255},
        .border = {226, 206, 152, 255},
        .path = {196, 184, 132, 255},
        .wallFront = {88, 96, 118, 255},
        .wallTop = {190, 200, 166, 255},
        .stone = {112, 118, 138, 255},
        .stoneTop = {160, 166, 186, 255},
        .rubble = {96, 100, 120, 255},
        .bushDark = {34, 118, 84, 255},
        .bushLight = {70, 162, 92, 255},
        .bushOutline = {0.08f, 0.26f, 0.2f, 1.0f},
        .water = {48, 146, 206, 255},
        .waterEdge = {222, 200, 146, 255},
        .ripple = {204, 238, 252, 255},
        .decoration = {238, 228, 208, 255},
        .decorationAccent = {236, 170, 140, 255},
        .trunk = {146, 106, 72, 255},
        .leaves = {52, 150, 86, 255},
    };
    // There is no default case, so a compiler can warn when a new theme is not handled here.
    switch (theme) {
        case MapTheme::Court:
            return court;
        case MapTheme::Isle:
            return isle;
        case MapTheme::Garden:
            break;
    }
    return garden;
}

}  // namespace Game
