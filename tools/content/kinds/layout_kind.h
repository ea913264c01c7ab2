// The `layout` kind: a screen's YAML under ui/layouts/, checked by building it the way the game does (every
// widget type, property, field, handler, text key, style, sprite and sound) and written as the JSON the game
// loads. Mistakes name the file, line and column of the key at fault.
//
// The sources stand in a folder of the feature that owns the screen (ui/layouts/home/top_bar.yaml), but the game
// loads a layout by its name alone, so each is written out as ui/layouts/NAME.json and a name is one file's.
#pragma once

#include "platform/engine/ui/layout/layout_types.h"
#include "tools/content/kinds/content_kind.h"

namespace Content {

// The folders whose files a layout may name. A sprite is named by the path of the picture the game reads,
// without its extension: "ui/icons/skills/shield" is ui/icons/skills/shield.svg (shipped as .png). A sound
// "click" is sounds/click.ogg.
inline constexpr std::string_view kSpriteFolder = "ui/icons/";
inline constexpr std::string_view kSoundFolder = "sounds/";
inline constexpr std::string_view kThemeFile = "ui/theme.yaml";
inline constexpr std::string_view kTextsFile = "texts/en.yaml";
inline constexpr std::string_view kLayoutFolder = "ui/layouts/";

// `types` must outlive the kind.
ContentKind LayoutKind(const Engine::LayoutTypes& types);

}  // namespace Content
