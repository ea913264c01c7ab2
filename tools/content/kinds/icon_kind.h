// The `icon` kind: an SVG below ui/icons/ drawn in the game's icon style (a thick ink outline, flat fills)
// is checked and rendered by rsvg-convert into a square PNG of the same path, kIconPixels on a side. A
// ready-made .png in its place is checked by the engine's decoder and shipped as it is. A file that fetches
// anything from outside itself, scripts, shades or writes text is refused, and so is one whose outline
// does not show once rendered. An icon of a sprite atlas (a folder that tables/cosmetics.yaml names as an
// atlas's `folder`) also gets its small copy, half as wide and high, at the same name in the atlas's
// "_Variant" folder, which small devices draw instead.
#pragma once

#include <string>
#include <string_view>

#include "tools/content/kinds/content_kind.h"

namespace Content {

inline constexpr int kIconPixels = 256;
inline constexpr std::string_view kIconInk = "#1B1F3B";
// The outline is at least this fraction of the icon's width.
inline constexpr float kIconMinOutline = 1.0f / 32.0f;

// The table whose atlases have small copies, and the suffix of their folders.
inline constexpr std::string_view kAtlasTable = "tables/cosmetics.yaml";
inline constexpr std::string_view kAtlasVariant = "_Variant";

// The program that renders an icon; a test may point it elsewhere.
inline constexpr const char* kIconRenderer = "rsvg-convert";

ContentKind IconKind(std::string renderer = kIconRenderer);

}  // namespace Content
