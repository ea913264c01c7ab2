#pragma once
// The views a match will ask for, made while it loads so that a hero's first shot or cast, and the mode's
// first stars, take their views from a pool instead of making them mid-fight. Each hero of the line-up brings
// views of its weapon's bullets and, for each of its three skills, a view of the skill and of each of its
// bullets (at least a whole volley of a skill that fires many at once); a skill or bullet without a view template
// is skipped and the rest goes on.

#include <cstddef>
#include <vector>

#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
class AssetDatabase;
class BulletData;
class Frame;
class SkillData;
struct Hero;
}  // namespace Lockstep

namespace Game {

class EntityPrefabViewUpdater;

struct ViewPreloads {
    static constexpr std::size_t kWeaponBullets = 10;
    static constexpr std::size_t kSkillViews = 1;
    static constexpr std::size_t kWeaponSkillViews = 2;
    static constexpr std::size_t kSkillBullets = 5;
    // Stars in team star, crowns in king.
    static constexpr std::size_t kModeItems = 20;
};

// The bullets a skill fires, each once, in the order its data names them.
std::vector<const Lockstep::BulletData*> BulletsOf(const Lockstep::SkillData& skill,
                                                   const Lockstep::AssetDatabase& assets);
// Preloads the views `hero` will need, read from `frame`; returns how many views it made.
std::size_t PreloadHeroViews(EntityPrefabViewUpdater& updater, const Lockstep::Frame& frame,
                             const Lockstep::Hero& hero);
// Preloads the mode's star or crown views; other modes have none. Returns how many it made.
std::size_t PreloadModeItems(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                             Lockstep::InGameMode mode);

}  // namespace Game
