// Forced moves that skills and bullets put on a hero (a push along the ground,
// or a lift out of play for a time), and the straight move paths that pushes
// and moving skills follow. The per-tick run is HeroEntityRules::ForceHeroMove.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

// Speeds and timing of a moving skill.
struct MoveInfo {
    FP MinSpeed{};
    FP MaxSpeed{};
    FP RangeMove{};
    FP TimeMove{};
    FP Accelation{};
};
BOOST_DESCRIBE_STRUCT(MoveInfo, (), (MinSpeed, MaxSpeed, RangeMove, TimeMove, Accelation))

}  // namespace Lockstep

namespace Lockstep::MovePathRules {

// From start toward end at minSpeed; the time moved is kept.
void Setup(MovePath& path, FPVector2 startPos, FPVector2 endPos, FP minSpeed);
void SetupConstantMotion(MovePath& path, FPVector2 dirToMove, const MoveInfo& info, FP range);
// The start speed that covers `range` in info.TimeMove at info.Accelation. A
// TimeMove of 0 or less cannot cover anything: the path is then empty.
void SetMovePath(MovePath& path, FPVector2 dirToMove, const MoveInfo& info, FP range);

}  // namespace Lockstep::MovePathRules

namespace Lockstep::ForceMoveRules {

// The hero's position is not moved to startPos.
void SetUpMove2D(Hero& hero, FPVector2 startPos, FPVector2 endPos, FP minSpeed);
void SetUpMove3D(Hero& hero, FP timeRemain);
// Ends a forced move at once, without the event.
void Reset(Frame& f, Hero& hero);

}  // namespace Lockstep::ForceMoveRules
