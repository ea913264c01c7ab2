// A development aid: draws every built hero model in its shared poses onto sheets of 1280 x 720 PNGs, a
// row to a hero, each hero close up, one sheet of them all at match size, the maps, every icon, and every skill's
// effect, ours and theirs, at moments of its life, so that the art can be judged side by side.
#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Display;
class FrameLoop;
class UiSprites;
}  // namespace Engine

namespace Game {

class LocalizationMgr;

// Reads the heroes' .glb files from `modelsDir` and the text maps of `mapsDir`, and writes heroes_N.png
// (every pose, three heroes to a sheet), hero_NAME.png (one hero close up), match.png, and for each map
// map_NAME.png (a corner from the match camera) and map_NAME_whole.png, icons_N.png (every icon whose source is
// below `iconsDir`, as `sprites` loads it from the bundles, labelled) into `outDir`; and from the simulation's
// assets (`simAssetsJson`) skill_NAME.png (a skill aimed, acting and later, ours above and theirs below) and
// skills_ours_N.png and skills_theirs_N.png (every skill acting, twelve to a sheet, side by side), labelled with
// `texts`' names. Returns the process exit code; problems are told on standard error.
int DrawContactSheets(Engine::Display& display, Engine::FrameLoop& loop, const std::string& modelsDir,
                      const std::string& mapsDir, const std::string& iconsDir, Engine::UiSprites& sprites,
                      const std::string& outDir, std::string_view simAssetsJson, const LocalizationMgr& texts);

}  // namespace Game
