// What every hero view of one match shares: the mode, the graphics level, the skill-animation table, the
// wall probe of the local hero, the ground-marker colours and the match's services. The match scene owns it
// for the length of the match; views keep a pointer to it.
#pragma once

#include <cstdint>
#include <functional>

#include "client/match/view/hero/animation/animation_parameters.h"
#include "client/match/view/hero/animation/rotate_model.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/hero/local_player/move_direction.h"
#include "client/match/view/hero/my_player_shadow.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class PlayerEntity;

struct HeroViewContext {
    Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    bool highGraphics = true;
    // How far hero models lean towards the camera, in degrees.
    float angleTitledHero = RotateModel::kDefaultAngle;
    ListAnimationParameter animations;
    WallRay walls;
    GroundMarkerColours markerColours;
    HeroViewServices services;
    // +1, or -1 while the camera is mirrored for the red side.
    std::function<float()> reverseCamera;
    // True once play has started (late joiners start at once).
    std::function<bool()> playStarted;
    // The hero the camera follows while the local hero is dead, if any.
    std::function<const PlayerEntity*()> cameraFollows;
    // The skin a hero of the match wears, by its index (0, the default, when none is known).
    std::function<int32_t(int32_t heroIndex)> skinOf;
    // The local hero's view, if known.
    std::function<const PlayerEntity*()> localHero;
};

}  // namespace Game
