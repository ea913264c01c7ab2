// The content kinds that make the game's sounds: `sound` (a parameter table of layered voices, below
// sounds/) and `tune` (note tables, below music/), each built into a 16-bit mono WAV of the same name.
// A ready-made .wav beside a table replaces it and is shipped as it is. Every clip, built or ready-made,
// passes the level check of loudness.h.
#pragma once

#include "tools/content/kinds/content_kind.h"
#include "tools/content/sound/sound_params.h"

namespace Content {

ContentKind SoundKind();
ContentKind TuneKind();

// A tune table as mono samples, or its mistakes added to `errors`.
std::vector<float> RenderTune(const TuneFile& tune, const YAML::Node& document, const YamlReader& places,
                              std::vector<ContentError>& errors);

}  // namespace Content
