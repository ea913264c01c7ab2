/*
 * Fills in the state of forced moves and straight paths; nothing here moves a hero. The
 * MovePathRules functions set a path's direction, length and speed, and the ForceMoveRules
 * functions mark the hero as being moved, with a path for a push or a remaining time for a lift.
 */
#include "sim/combat/hero/force_move_rules.h"

#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"

namespace Lockstep::MovePathRules {

// From (0, 0) to (3, 4) the path gets direction (0.6, 0.8) and length 5.
void Setup(MovePath& path, FPVector2 startPos, FPVector2 endPos, FP minSpeed) {
    path.CurrentSpeed = minSpeed;
    path.dirToMove = (endPos - startPos).Normalized();
    path.DistanceToMove = FPVector2::Distance(startPos, endPos);
    path.distanceMoved = FP::_0;
}

void SetupConstantMotion(MovePath& path, FPVector2 dirToMove, const MoveInfo& info, FP range) {
    path.dirToMove = dirToMove;
    path.DistanceToMove = range;
    path.CurrentSpeed = info.MinSpeed;
}

void SetMovePath(MovePath& path, FPVector2 dirToMove, const MoveInfo& info, FP range) {
    path.distanceMoved = FP::_0;
    if (range < FP::_0) range = FP::_0;
    path.dirToMove = dirToMove;
    if (info.TimeMove <= FP::_0) {
        path.DistanceToMove = FP::_0;
        path.CurrentSpeed = FP::_0;
        return;
    }
    path.DistanceToMove = range;
    // Solves range = v * t + a * t * t / 2 for the start speed v. With range 10, TimeMove 2 and
    // Accelation 3, the acceleration covers 6, so the speed is (10 - 6) / 2 = 2. MinSpeed and
    // MaxSpeed play no part.
    const FP accelerated = FP::FromRaw((info.TimeMove * info.TimeMove * info.Accelation).RawValue / 2);
    path.CurrentSpeed = (range - accelerated) / info.TimeMove;
}

}  // namespace Lockstep::MovePathRules

namespace Lockstep::ForceMoveRules {

void SetUpMove2D(Hero& hero, FPVector2 startPos, FPVector2 endPos, FP minSpeed) {
    hero.ForceMove.forceType = ForceType::TWODIMENSION;
    hero.ForceMove.IsSpecialMove = true;
    MovePathRules::Setup(hero.Fields.linearMovePath, startPos, endPos, minSpeed);
    hero.ForceMove.HeroRef = HeroRefOf(hero);
}

void SetUpMove3D(Hero& hero, FP timeRemain) {
    hero.ForceMove.TimeRemain = timeRemain;
    hero.ForceMove.forceType = ForceType::THREEDIMEMSION;
    hero.ForceMove.IsSpecialMove = true;
    hero.ForceMove.HeroRef = HeroRefOf(hero);
}

void Reset(Frame& f, Hero& hero) {
    // forceType outlives the move, so callers test IsSpecialMove first; otherwise an old push
    // would lift a hold here.
    if (hero.ForceMove.forceType == ForceType::TWODIMENSION) {
        MovePath& path = hero.Fields.linearMovePath;
        // Marks the whole path as travelled, leaving no distance to cover.
        path.distanceMoved = path.DistanceToMove;
        HeroAttrRules::SetHoldPlayer(f, hero, false);
    }
    hero.ForceMove.IsSpecialMove = false;
}

}  // namespace Lockstep::ForceMoveRules
