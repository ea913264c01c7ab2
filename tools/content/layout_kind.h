// The `layout` kind: a screen's YAML under ui/layouts/, checked by building it the way the game does (every
// widget type, property, field, handler, text key, style, sprite and sound) and written as the JSON the game
// loads. Mistakes name the file, line and column of the key at fault.
#pragma once

#include "platform/engine/ui/layout/layout_types.h"
#include "tools/content/content_kind.h"

namespace Content {

// The folders whose files a layout may name: a sprite "icons/coin" is sprites/icons/coin.svg or .png.
inline constexpr std::string_view kSpriteFolder = "sprites/";
inline constexpr std::string_view kSoundFolder = "sounds/";
inline constexpr std::string_view kThemeFile = "ui/theme.yaml";
inline constexpr std::string_view kTextsFile = "texts/en.yaml";

// `types` must outlive the kind.
ContentKind LayoutKind(const Engine::LayoutTypes& types);

}  // namespace Content
