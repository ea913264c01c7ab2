// The check over the whole content that every name the game's loaders and tables ask for has its art: a
// model (and so a portrait) for every active hero and every skin of the skin table, an icon for every skill
// and fury, hero role and match mode, every picture of the cosmetics table (avatars, frames, ships and
// emotes) and each ping. It runs on every build and check, since what it looks for changes with any file;
// each lack names the table entry that asks and the file that would answer it.
#pragma once

#include <vector>

#include "tools/content/content_error.h"
#include "tools/content/kinds/content_kind.h"

namespace Content {

// The pings of the match's ping buttons; their icons are ui/icons/pings/ping_N.png.
inline constexpr int kPingCount = 3;

std::vector<ContentError> CheckArt(const ContentFolder& folder);

}  // namespace Content
