#pragma once
// Which look each kind of bullet flies with. A bullet's data names its kind (`PrefabName`: pellet, dart,
// blade, ...) and its collider's radius; the kind picks the head, the muzzle flash, the impact and the shade
// of its side's colours, and the radius the size, so that every weapon's shot reads as its own at match size.

#include <string_view>

#include "client/match/view/shot_effect.h"

namespace Game {

// A pistol-sized round, whose look is drawn at size 1.
inline constexpr float kRoundRadius = 0.14f;

// The look of bullets of kind `prefabName` with a collider of `radius`; charge steps past the first (`step`
// from 0) swell it and ring its head. A kind without a look of its own flies as a plain orb of its size.
ShotLook ShotLookOf(std::string_view prefabName, float radius, int step);
bool HasShotLook(std::string_view prefabName);

}  // namespace Game
