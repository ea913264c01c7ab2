/*
 * Turns stick angles or bot directions into the body's velocity and the hero's rotation, and runs
 * a forced move to its end. The move functions share one course: ease CurentMoveSpeed toward
 * MoveSpeed, turn the hero, then let the super-star steering replace the velocity. CurentMoveSpeed
 * stays on the hero between ticks, so a change of direction keeps the speed already built up.
 * Rotation 0 faces up, and angles are radians once past InputRotation.
 */
#include "sim/combat/hero/hero_movement.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep::HeroEntityRules {

namespace {

constexpr FP kAccelerate = FP::_0_25;
// Gained per second, so a push that starts from rest needs two seconds to reach kPushMaxSpeed.
constexpr FP kPushAcceleration = FP::FromInt(5);
constexpr FP kPushMaxSpeed = FP::FromInt(10);
// One degree undoes the +1 of the input encoding, and the other 90 turn the stick's zero into the
// hero's, which faces up. An input of 91 gives rotation 0; an input of 1 gives minus a quarter
// turn.
const FP kInputAngleOffset = FP::FromInt(91);

FP InputRotation(FP angle) { return (angle - kInputAngleOffset) * FP::Deg2Rad; }

// Folds an angle difference into the half turn either side.
FP FoldedAngle(FP e) {
    while (FPMath::Abs(e) > FP::Pi) e = FP::Pi * 2 - FPMath::Abs(e);
    return e;
}

// A firing hero turns with its movement only under IsEfUseSkillMove; one that is not firing turns
// unless IsEfUseSkillFixedRotate is set.
void TurnWhileMoving(Frame& f, Hero& hero, FP angle) {
    const bool skillMove = hero.HeroAttr.IsEfUseSkillMove;
    const bool turns = hero.Weapon.IsFiring ? skillMove : !hero.HeroAttr.IsEfUseSkillFixedRotate;
    if (!turns) return;
    const BaseGameData* mode = GameModeData(f);
    // Without mode data the hero's own turn speed serves, even under a skill move.
    const FP speed = skillMove && mode ? mode->rotateSpeedForFixedRotate : hero.HeroStats.RotateSpeed;
    UpdateRotationOnly(f, hero, angle, speed);
}

// Same choice as TurnWhileMoving, for callers that hold a direction instead of a stick angle.
void TurnToward(Frame& f, Hero& hero, FPVector2 dir) {
    const bool skillMove = hero.HeroAttr.IsEfUseSkillMove;
    const bool turns = hero.Weapon.IsFiring ? skillMove : !hero.HeroAttr.IsEfUseSkillFixedRotate;
    if (!turns) return;
    const BaseGameData* mode = GameModeData(f);
    const FP speed = skillMove && mode ? mode->rotateSpeedForFixedRotate : hero.HeroStats.RotateSpeed;
    UpdateRotationOnlyByDirection(f, hero, dir, speed);
}

bool IsZero(FPVector2 v) { return v.X == FP::_0 && v.Y == FP::_0; }

}  // namespace

void Init(Frame& f, Hero& hero, TeamId) {
    // Resetting the count is enough: the assist rules read no record at or past damageIndex.
    hero.HeroScore.damageIndex = 0;
    const int32_t player = TagManager::Mask(TagManager::PLAYER);
    hero.Fields.layerEnemy = player;
    hero.Fields.layerBulletTrigger = player | TagManager::Mask(TagManager::OBTACLES) |
                                     TagManager::Mask(TagManager::WALL) | TagManager::Mask(TagManager::SKILL_NEUTRON);
    if (f.Combat().HasInteractiveObjectInMap(f)) {
        const int32_t interactive = TagManager::Mask(TagManager::INTERACTIVE);
        hero.Fields.layerEnemy |= interactive;
        hero.Fields.layerBulletTrigger |= interactive;
    }
    // Copied after the interactive layer is added, so that both masks include it.
    hero.Fields.layerBulletEnvTrigger = hero.Fields.layerBulletTrigger;
}

void UpdateMove(Frame& f, Hero& hero, FP angle) {
    HeroStats& s = hero.HeroStats;
    hero.Fields.curTimeSetDestination -= f.DeltaTime();
    // Cleared first, so the early return below leaves a hero at rest standing still.
    hero.DynamicBody.Velocity = FPVector2{};
    FPVector2 direction;
    if (angle > FP::_0) {
        hero.Fields.canMove = true;
        direction = FPVector2::Rotate(FPVector2::Up(), InputRotation(angle));
        // Closes a quarter of the gap per tick: from rest toward 4 the speed goes 1, 1.75, 2.31.
        s.CurentMoveSpeed = FPMath::Lerp(s.CurentMoveSpeed, s.MoveSpeed, kAccelerate);
    } else {
        // With no input the glide follows the facing, not the last stick direction.
        direction = FPVector2::Rotate(FPVector2::Up(), hero.Transform2D.Rotation);
        if (s.CurentMoveSpeed == FP::_0) return;
        // Letting go of the stick glides to a stop.
        s.CurentMoveSpeed = FPMath::Lerp(s.CurentMoveSpeed, FP::_0, Constant::FP_0_30);
        hero.Fields.canMove = false;
    }
    const FPVector2 velocity{direction.X * s.CurentMoveSpeed, direction.Y * s.CurentMoveSpeed};
    // Has no effect during the glide, since UpdateRotationOnly ignores an angle of 0 or less.
    TurnWhileMoving(f, hero, angle);
    const FPVector2 steered = DirWhenHoldSupperStar(f, hero, velocity);
    // A zero result means that no steering applies, so the plain velocity stands.
    hero.DynamicBody.Velocity = IsZero(steered) ? velocity : steered;
}

void UpdateRotationOnly(Frame&, Hero& hero, FP angle, FP rotateSpeed) {
    if (angle < FP::FromRaw(1)) return;
    const FP target = InputRotation(angle);
    const FP e = FPMath::Abs(FoldedAngle(target - hero.Transform2D.Rotation));
    // Besides settling on the exact target, this keeps a zero gap out of the division below.
    if (e == FP::_0) {
        hero.Transform2D.Rotation = target;
        return;
    }
    // Dividing by the gap makes the step a fixed angle: speed 0.1 with a gap of 0.5 gives a share
    // of 0.2, which is 0.1 radians again.
    hero.Transform2D.Rotation = FPMath::LerpRadians(hero.Transform2D.Rotation, target, rotateSpeed / e);
}

void UpdateRotationOnlyByDirection(Frame&, Hero& hero, FPVector2 dirToMove, FP rotateSpeed) {
    if (dirToMove.X * dirToMove.X + dirToMove.Y * dirToMove.Y < FP::Epsilon) return;
    if (hero.Fields.forceRotationMove) return;
    const FPVector2 facing = FPVector2::Rotate(FPVector2::Up(), hero.Transform2D.Rotation).Normalized();
    const FP s = FPVector2::SignedAngle(facing, dirToMove.Normalized());
    const FP b = FPMath::Abs(s) > FP::Pi ? FP::Pi * 2 - FPMath::Abs(s) : s;
    if (b == FP::_0) return;
    const FP r = hero.Transform2D.Rotation;
    // The target is the current rotation plus the signed angle, so the turn goes to the side the
    // direction lies on.
    hero.Transform2D.Rotation = FPMath::LerpRadians(r, r + s, rotateSpeed / FPMath::Abs(b));
}

void UpdateMoveDodgeObstalce(Frame& f, Hero& hero, FPVector2 dirToMove) {
    HeroStats& s = hero.HeroStats;
    s.CurentMoveSpeed = FPMath::Lerp(s.CurentMoveSpeed, s.MoveSpeed, kAccelerate);
    // The direction is not normalised here, so its length scales the speed, unlike in
    // BotUpdateMove.
    const FPVector2 velocity{dirToMove.X * s.CurentMoveSpeed, dirToMove.Y * s.CurentMoveSpeed};
    TurnToward(f, hero, dirToMove);
    const FPVector2 steered = DirWhenHoldSupperStar(f, hero, velocity);
    hero.DynamicBody.Velocity = IsZero(steered) ? velocity : steered;
}

void BotUpdateMove(Frame& f, Hero& hero, FPVector2 dirToMove) {
    HeroStats& s = hero.HeroStats;
    // A direction near zero leaves CurentMoveSpeed untouched, so the bot's next move goes on from
    // that speed.
    if (dirToMove.Magnitude() >= FP::Epsilon)
        s.CurentMoveSpeed = FPMath::Lerp(s.CurentMoveSpeed, s.MoveSpeed, kAccelerate);
    const FPVector2 d = dirToMove.Normalized();
    TurnToward(f, hero, d);
    FPVector2 velocity{d.X * s.CurentMoveSpeed, d.Y * s.CurentMoveSpeed};
    hero.Fields.canMove = true;
    // Needs no zero test, because BotDirWhenHoldSupperStar hands back the given velocity when
    // nothing steers it.
    if (hero.HeroScore.isHoldingSuper) velocity = BotDirWhenHoldSupperStar(f, hero, velocity);
    hero.DynamicBody.Velocity = velocity;
}

// Slides the carrier around its base at unchanged speed. With the centre to the right and a
// velocity of (3, 4), the quarter turn points up, lies within 90 degrees of the velocity and gives
// (0, 5). For (3, -4) that side is too far off, so the other one gives (0, -5).
FPVector2 DirWhenHoldSupperStar(Frame& f, Hero& hero, FPVector2 direction) {
    if (!hero.HeroScore.isHoldingSuper) return {};
    const FP quarter = FP::PiHalf;
    for (auto it = f.GetAllBaseZones(false); it.Next();) {
        BaseZone& zone = *it.Current;
        if (!f.Combat().IsPlayerCollisionBase(f, zone, hero.Transform2D.Position,
                                              hero.DynamicBody.Shape.CircleRadius)) {
            continue;
        }
        // Touching a zone of another team ends the search at once with no steering.
        if (zone.Fields.teamID != hero.Fields.TeamId) return {};
        const FPVector2 toCentre = zone.Transform2D.Position - hero.Transform2D.Position;
        // Moving away from the centre, or square to it, needs no correction.
        if (FPVector2::Angle(toCentre, direction) >= quarter) continue;
        FPVector2 aside = FPVector2::Rotate(toCentre, quarter);
        if (FPVector2::Angle(aside, direction) > quarter) aside = FPVector2::Rotate(toCentre, -quarter);
        return aside.Normalized() * direction.Magnitude();
    }
    return {};
}

FPVector2 BotDirWhenHoldSupperStar(Frame& f, Hero& hero, FPVector2 direction) {
    const FPVector2 steered = DirWhenHoldSupperStar(f, hero, direction);
    return IsZero(steered) ? direction : steered;
}

void ForceHeroMove(Frame& f, Hero& hero) {
    if (hero.HeroStats.IsDie) return;
    ForceMove& move = hero.ForceMove;
    const FP dt = f.DeltaTime();
    if (move.forceType == ForceType::THREEDIMEMSION) {
        // This kind is just a timer here; the position is left alone until the time is up.
        move.TimeRemain -= dt;
        if (move.TimeRemain > FP::_0) return;
        move.IsSpecialMove = false;
        f.Combat().OnForceMoveUp(f, HeroRefOf(hero), ForceType::THREEDIMEMSION, FP::_0, false);
        return;
    }
    if (move.forceType != ForceType::TWODIMENSION) return;
    MovePath& path = hero.Fields.linearMovePath;
    // Tested before the step, so the last step may carry the hero past DistanceToMove, and the end
    // is announced on the following call.
    if (path.distanceMoved < path.DistanceToMove) {
        path.CurrentSpeed = FPMath::Min(path.CurrentSpeed + dt * kPushAcceleration, kPushMaxSpeed);
        path.distanceMoved += path.CurrentSpeed * dt;
        FPVector2& p = hero.Transform2D.Position;
        p.X += (path.dirToMove.X * path.CurrentSpeed) * dt;
        p.Y += (path.dirToMove.Y * path.CurrentSpeed) * dt;
        return;
    }
    move.IsSpecialMove = false;
    f.Combat().OnForceMoveUp(f, HeroRefOf(hero), ForceType::TWODIMENSION, FP::_0, false);
}

void ResetAFKTime(Hero& hero) {
    hero.Fields.AfkTime = FP::_0;
    hero.Fields.WasWarned = false;
    hero.Fields.WasWarned2ndTime = false;
}

void ResetControlByBot(Frame& f, Hero& hero) {
    hero.Fields.WasControlledByBot = false;
    ResetAFKTime(hero);
    if (!hero.Fields.IsBot) return;
    // Aims the agent at where the hero already stands, so it has no bot destination left to walk
    // to.
    hero.NavMeshAgent.SetTarget(hero.Transform2D.Position);
    if (QHeroBrain* brain = f.GetQHeroBrain(hero.Fields.BrainInControl)) {
        // The brain holds the references to its actions, so they are destroyed before it; ResetFSM
        // also takes the brain's reference and therefore runs first.
        for (EntityRefQGoapActionEntity action : brain->QGoapAgent.availableActions) f.DestroyQGoapActionEntity(action);
        for (EntityRefQGoapActionEntity action : brain->QGoapAgent.currentActions) f.DestroyQGoapActionEntity(action);
        brain->Fields.wasInit = false;
        f.Combat().ResetFSM(f, hero.Fields.BrainInControl);
        f.DestroyQHeroBrain(brain);
    }
    hero.Fields.IsBot = false;
}

bool IsLockstepBot(const Hero& hero) { return hero.Fields.IsBot && !hero.Fields.WasControlledByBot; }

bool IsEnemyTeam(const Hero& self, const Hero& heroToCheck) {
    // Must come first, or a hero of team NONE would count as its own enemy.
    if (self.EntityRef() == heroToCheck.EntityRef()) return false;
    if (self.Fields.TeamId == TeamId::NONE) return true;
    return self.Fields.TeamId != heroToCheck.Fields.TeamId || heroToCheck.Fields.TeamId == TeamId::NONE;
}

int32_t GetLayerBulletTrigger(const Hero& hero, bool isEffENV) {
    return isEffENV ? hero.Fields.layerBulletEnvTrigger : hero.Fields.layerBulletTrigger;
}

void OnPlayerReceiveDamage(Frame& f, Hero& hero) {
    // Runs before the invisibility test, so a visible hero's regeneration restarts too.
    HeroStatsRules::ResetAutoRegen(hero.HeroStats);
    if (!hero.HeroStats.IsInvisible) return;
    if (AttrEffectController* slot =
            AttrEffectRules::GetAttrEffectControllerByType(f, hero, AttrEffectType::EF_INVISIBLE)) {
        AttrEffectRules::DeActive(f, *slot, hero, true);
    }
    HeroStatsRules::SetInvisibleWhenHit(hero);
}

}  // namespace Lockstep::HeroEntityRules
