/*
 * Runs one dodge around a single recorded threat, brain.SkillDodgeInfo, and a single target point,
 * the action's cachedPosition. InitPerform writes an escape point first, then tries quicker
 * answers, and walks to the point if none takes over. Perform runs one of three stages, chosen by
 * currentSkillIndex (a jump under way), wasFire (a weapon shot used as a dash) or neither
 * (walking, with CheckIntervalAction run at intervals). The stages share the timers currentTime
 * and timeToCheck, so code that switches stage must leave them fit for the next one.
 */
#include "sim/bots/actions/dodges/skill_dodge.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kAimLineStep = FP::FromInt(3);
constexpr FP kAreaMargin = FP::_2;
constexpr FP kBehindCaster = FP::_2;
constexpr FP kReachedSqr = FP::FromRaw(655);  // 0.1 squared
// Health that must remain after a hit for the hit to be ignored: 350 health against 200 damage
// leaves 150 and is ignored, while 280 leaves 80 and counts as a threat.
constexpr FP kSurvivable = FP::FromInt(100);
constexpr FP kShieldBelow = FP::FromText("0.75");
constexpr FP kLongCast = FP::_1;
// A hero whose speed bonus is above this keeps its move skill and relies on walking.
constexpr FP kSpeedingUp = FP::_0_10;
// Widens the area in the interval check, so that a hero just over the edge still counts as in
// danger: a radius of 3 is tested as 3.5.
constexpr FP kStillInArea = FP::_0_50;
constexpr FP kWeaponDodgeTime = FP::FromInt(5);

const SkillData* DataOf(const Frame& frame, const Skill& skill) { return frame.FindAsset(skill.Fields._SkillDataRef); }

int32_t SpeedSkill(const Frame& f, const Hero& h) {
    return ReadyButton(f, h, [](const SkillData& d) { return d.BotSkillInfo.IsBuffSpeedSkill; });
}
int32_t CleanseSkill(const Frame& f, const Hero& h) {
    return ReadyButton(f, h, [](const SkillData& d) { return d.BotSkillInfo.IsCleanSkill; });
}
int32_t CancelSkill(const Frame& f, const Hero& h) {
    return ReadyButton(f, h, [](const SkillData& d) { return d.BotSkillInfo.IsCanCancleEnemySkill; });
}

// With no brain asset the answer is no, which makes the jump below an escape instead of an attack.
bool ShouldAttack(const Frame& frame, QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic && logic->ShouldAttack(brain, 5);
}

// An enemy without a sensor record counts as 0, so the caller's sum then rests on the skill's own
// damage.
FP RecordDamage(QHeroBrain& brain, const Hero& hero) {
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(hero.EntityRef()));
    return record ? record->TotalDamageCanDeal : FP::_0;
}

}  // namespace

QSkillDodgeAction::QSkillDodgeAction() {
    AddEffect(QWorldState::DO_DODGE, true);
    ActionType = GoapActionType::NONE;
}

bool QSkillDodgeAction::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    // Perform reads an index of 0 or more as a jump under way, so a leftover value would end a
    // plain walk as if it were a jump.
    action.QGoapActionData.currentSkillIndex = -1;
    if (frame.GetSkill(brain.SkillDodgeInfo.skillToDodge)) return true;
    brain.SkillDodgeInfo.skillToDodge = {};
    return false;
}

bool QSkillDodgeAction::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    brain.SkillDodgeInfo.skillToDodge = {};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

void QSkillDodgeAction::InitDodgeSkillRangeDirection(Hero& hero, QGoapActionEntity& action, FPVector2 point) const {
    // The target is measured from the given point, not from the hero: with the point at (0, 0) and
    // the hero at (1, 0) it is (3, 0), so the hero walks 2 units and stays on the side it is
    // already on.
    action.QGoapActionData.cachedPosition = point + (hero.Transform2D.Position - point).Normalized() * kAimLineStep;
}

void QSkillDodgeAction::DodgeSkillRangeRadius(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                              const Skill& skill, const Hero& caster) const {
    const SkillData* data = DataOf(frame, skill);
    const FPVector2 p0 = brain.SkillDodgeInfo.posToDodge;
    FPVector2 away = (hero.Transform2D.Position - p0).Normalized();
    // A hero exactly on the centre has no direction away from it, so the caster's facing is used.
    // Without this the target would be the centre itself.
    if (away == FPVector2{}) away = Facing(caster);
    // An area of radius 3 gives a target 5 units from its centre. Missing skill data counts as
    // radius 0, which still moves the hero 2 units off.
    action.QGoapActionData.cachedPosition = p0 + away * ((data ? data->GetImpactRadius() : FP::_0) + kAreaMargin);
}

void QSkillDodgeAction::DodgeFlameThrower(Frame& frame, Hero& hero, QGoapActionEntity& action, const Skill& skill,
                                          const Hero& caster) const {
    const SkillData* data = DataOf(frame, skill);
    const FP range = data ? data->Range : FP::_0;
    const FPVector2 p = hero.Transform2D.Position;
    const FPVector2 c = caster.Transform2D.Position;
    const FP d = FPVector2::Distance(p, c);
    FPVector2& point = action.QGoapActionData.cachedPosition;
    // With a range of 8 this case covers distances between 7 and 9, where a small turn on the
    // circle around the caster is enough. Within the enemy side it is not used, and the hero
    // leaves the flame sideways instead.
    if (d > range - FP::_1 && d < range + FP::_1 && !IsInEnemySide(frame, hero, FP::FromInt(4))) {
        // At the edge of the flame: step along it.
        point = c + FPVector2::Rotate((p - c).Normalized(), RandomAngle(frame, 10, 10, true)) * range;
    } else if (d >= FP::_1) {
        // The hero's place is projected onto the flame's line, and the target lies 3 units from
        // that foot on the hero's own side, which is the shortest way out across the flame.
        const FPVector2 onLine = MyMathUtility::ProjectHeroPositionOntoSkillDir(skill, p);
        point = onLine + (p - onLine).Normalized() * kAimLineStep;
    } else {
        // Closer than one unit to the caster, stepping behind its back is shorter than crossing
        // the flame.
        point = c - Facing(caster) * kBehindCaster;
    }
}

Hero* QSkillDodgeAction::FindNextEnemyCanAttack(Frame& frame, Hero& hero, QHeroBrain& brain, FP rangeMove) const {
    Hero* best = nullptr;
    int32_t bestScore = 0;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = Living(frame, record.player);
        // The reach is widened by one unit, so an enemy 5.5 away still counts for a move of 5.
        if (!enemy || !record.CanHurt || SqrDistance(hero, *enemy) > Sqr(rangeMove + FP::_1)) continue;
        // A killable enemy that is no tanker scores 70, a killable tanker 30, and an enemy that is
        // neither 20. A moving weapon takes off 30, so a killable tanker with one drops to 0 and
        // is not chosen, because a score must beat the starting 0. On equal scores the earlier
        // record stays.
        int32_t score = GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, *enemy) <= FP::_0 ? 50 : 0;
        score += enemy->Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER) ? -20 : 20;
        if (record.IsMoveWeapon) score -= 30;
        if (score > bestScore) {
            best = enemy;
            bestScore = score;
        }
    }
    return best;
}

void QSkillDodgeAction::ActiveSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, int32_t button,
                                    FPVector2 destination, const SkillData& move) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentSkillIndex = static_cast<int16_t>(button);
    const FP reach = move.BotSkillInfo.RangeMove;
    const FPVector2 p = hero.Transform2D.Position;
    // Only a POSITION skill can land short of its full reach, so only there is the destination
    // kept as given. In other cases the jump goes the full reach in roughly that direction: with a
    // reach of 5 and a target 8 away, the landing point is 5 away, turned by a random angle.
    if (!(move.rangeType == RangeType::POSITION && FPVector2::DistanceSquared(p, destination) < Sqr(reach))) {
        const FPVector2 toward = (destination - p).Normalized();
        destination = p + FPVector2::Rotate(toward, RandomAngle(frame, 40, 0, true)) * reach;
    }
    Cast(frame, hero, button, destination);
    SetDestination(frame, hero, destination);
    // The landing point replaces the walking target, so Perform sends the hero there once the jump
    // is over and not back to the earlier escape point.
    data.cachedPosition = destination;
}

void QSkillDodgeAction::ActiveSkillMoveToDodgeSkill(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& caster,
                                                    int32_t button, const SkillData& move,
                                                    QGoapActionEntity& action) const {
    const EntityRefHero casterRef = RefCast<EntityRefHero>(caster.EntityRef());
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, casterRef);
    FP nearDamage = record ? record->TotalDamageCanDeal : FP::_0;
    for (const EnemyInformation& other : brain.BotSensor.listInfoEnemies) {
        if (!(other.player == EntityRefHero{}) && other.AgentInRangeAttk) nearDamage += other.TotalDamageCanDeal;
    }
    // At 0 or below, the caster and the enemies in reach could kill the hero between them. This is
    // weighed only when the caster stands at its own base.
    const FP hpLeft = GetHPLeftEnemyWhenAddDamage(nearDamage, hero);
    // The way out depends on the fuzzy state. A retreating hero with at least half its health
    // jumps towards the living team-mate in teamFocus, an attacking one jumps at the caster, and
    // in the remaining cases the jump heads for the spawn point.
    const auto farAway = [&] {
        FPVector2 target = hero.Fields.posSpawm;
        const FuzzyBotState state = brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState;
        Hero* ally = Living(frame, brain.Fields.teamFocus);
        if (state == FuzzyBotState::RETREAT_STATE && HealthFraction(hero) >= FP::_0_50 && ally) {
            target = hero.Transform2D.Position + (ally->Transform2D.Position - hero.Transform2D.Position).Normalized() *
                                                     move.BotSkillInfo.RangeMove;
        } else if (state == FuzzyBotState::ATTACK_STATE) {
            target = caster.Transform2D.Position;
        }
        ActiveSkill(frame, hero, action, button, target, move);
    };
    const bool casterHome =
        record && (record->locationState == LocationState::NEAR_BASE_ZONE || IsEnemyInBasezone(brain, caster));
    // Any one of these rules out a jump at an enemy: no record of the caster, a caster at its base
    // where the hero would die, a marksman hero, or a brain that does not want to attack.
    if (!record || (casterHome && hpLeft <= FP::_0) ||
        hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN) || !ShouldAttack(frame, brain)) {
        farAway();
        return;
    }
    const auto jumpAt = [&](Hero& target, bool high) {
        const EnemyInformation* r = GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(target.EntityRef()));
        // An enemy that is itself in a move skill will have left its present place by the time of
        // landing, so the predicted one is used.
        const FPVector2 at = r && r->IsUseSkillMoving ? r->predictPos : target.Transform2D.Position;
        ActiveSkill(frame, hero, action, button, at, move);
        DoCallAllTeamAttackTogether(frame, hero, target, brain, high);
    };
    // The order matters, since the first match ends the choice: the best scored enemy in reach,
    // then a caster this hero can kill alone, then one the team can kill, and last the way out.
    if (Hero* next = FindNextEnemyCanAttack(frame, hero, brain, move.BotSkillInfo.RangeMove)) {
        jumpAt(*next, false);
        return;
    }
    if (GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, caster) <= FP::_0) {
        jumpAt(caster, false);
        return;
    }
    // Adds up the damage of living team-mates who have the caster within their own range, leaving
    // the hero out. With a caster on 500 health, two such allies of 300 each leave -200 + 100 =
    // -100, so the hero jumps in and calls the team with the high flag set.
    FP allies{};
    for (const AllyInformation& ally : brain.BotSensor.listInfoAllies) {
        const Hero* mate = Living(frame, ally.player);
        if (mate && mate != &hero && SqrDistance(*mate, caster) <= Sqr(ally.RangeCanAttk))
            allies += ally.TotalDamageCanDeal;
    }
    if (GetHPLeftEnemyWhenAddDamage(allies, caster) <= FP::_0) {
        jumpAt(caster, true);
        return;
    }
    farAway();
}

bool QSkillDodgeAction::UseSkillMoveToDodgeSkill(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skill,
                                                 QGoapActionEntity& action) const {
    const BotWorldState& world = brain.BotWorldState;
    // The move skill is kept back in the ally base, while skills are blocked, during a shot and
    // while the hero is already sped up. A nextSkillMove below 0 means no button is ready, and it
    // must be ruled out before ButtonSkill looks it up.
    if (world.IsInAllyBasezone || !hero.HeroStats.IsCanUseSkill || hero.Weapon.IsFiring ||
        hero.HeroAttr.PercentSpeed > kSpeedingUp || world.nextSkillMove < 0) {
        return false;
    }
    const SkillData* data = DataOf(frame, skill);
    const SkillData* move = ButtonSkill(frame, hero, world.nextSkillMove);
    if (!data || !move) return false;
    QGoapActionData& state = action.QGoapActionData;
    const FPVector2 p = hero.Transform2D.Position;
    const FPVector2 p0 = brain.SkillDodgeInfo.posToDodge;
    const FP r = data->GetImpactRadius();
    const FP m = move->BotSkillInfo.RangeMove;
    Hero* caster = frame.GetHero(skill.Fields.HeroRef);
    if (data->skillType == SkillType::FLAME_THROWER) {
        if (!caster) return false;
        state.currentSkillIndex = world.nextSkillMove;
        FPVector2 target;
        // In the enemy side the jump goes home whatever the flame's shape. Elsewhere it goes
        // straight back if that can clear the range: a flame of 8, a skill Range of 4 and a
        // distance of 5 give 8 < 9. Failing that, DodgeFlameThrower's point supplies the direction
        // only, and the length is the full move.
        if (IsInEnemySide(frame, hero, FP::FromInt(4))) {
            target = p + (hero.Fields.posSpawm - p).Normalized() * m;
        } else if (data->Range < move->Range + FPVector2::Distance(caster->Transform2D.Position, p)) {
            target = p - (caster->Transform2D.Position - p).Normalized() * m;
        } else {
            DodgeFlameThrower(frame, hero, action, skill, *caster);
            target = p + (state.cachedPosition - p).Normalized() * m;
        }
        Cast(frame, hero, world.nextSkillMove, target);
        SetDestination(frame, hero, target);
        return true;
    }
    if (data->rangeType == RangeType::POSITION || data->rangeType == RangeType::RANGE_AREA) {
        const FP damage =
            GetSkillDamageCanDeal(frame, &skill, &hero) + (caster ? RecordDamage(brain, *caster) : FP::_0);
        // A hero already outside the area keeps the skill unless the cast and the caster's other
        // damage together would leave it with 100 health or less.
        if (FPVector2::DistanceSquared(p, p0) > Sqr(r) && GetHPLeftEnemyWhenAddDamage(damage, hero) > kSurvivable) {
            return false;
        }
        const FPVector2 toBase = (GetMyTeamBasePosition(frame, hero) - p).Normalized() * m;
        const FPVector2 away = (p - p0).Normalized();
        // The jump towards base is preferred if it ends outside the area. With radius 3, the
        // centre at (0, 0), the hero at (1, 0) and a move of 4, a base to the right gives (5, 0),
        // which is out. A base to the left gives (-3, 0), which is on the edge and counts as
        // inside, so the target becomes (4, 0).
        const bool homeward = away == FPVector2{} || FPVector2::DistanceSquared(p + toBase, p0) > Sqr(r);
        state.cachedPosition = homeward ? p + toBase : p0 + away * m;
    } else {
        // For a skill along a line, posToDodge is a point of that line, and a hero at least the
        // impact radius away from it needs no jump.
        if (FPVector2::DistanceSquared(p, p0) >= Sqr(r)) return false;
        InitDodgeSkillRangeDirection(hero, action, p0);
    }
    if (!caster || !IsAgentCanAttackOtherPlayers(frame, hero, *caster)) return false;
    // Caps how long Perform waits for the jump. ActiveSkill sets currentSkillIndex, so Perform
    // enters its jump stage on the next call even though the result here is false, and the
    // caller's remaining steps work with the landing point in cachedPosition.
    state.currentTime = FP::_0_50;
    ActiveSkillMoveToDodgeSkill(frame, hero, brain, *caster, world.nextSkillMove, *move, action);
    return false;
}

bool QSkillDodgeAction::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    const Skill* skill = frame.GetSkill(brain.SkillDodgeInfo.skillToDodge);
    const SkillData* data = skill ? DataOf(frame, *skill) : nullptr;
    Hero* caster = skill ? frame.GetHero(skill->Fields.HeroRef) : nullptr;
    if (!data || !caster || !IsAgentCanAttackOtherPlayers(frame, hero, *caster))
        return FinishAction(brain, action, false);
    QGoapActionData& state = action.QGoapActionData;
    state.wasInit = true;
    state.currentTime = FP::_2;
    state.timeToCheck = Recheck(frame, brain);
    const FPVector2 p0 = brain.SkillDodgeInfo.posToDodge;
    // The escape point is settled before any skill or shot is considered, because the steps
    // further down either use it or fall back on walking to it.
    if (data->rangeType == RangeType::DIRECTION_SIMPLE) {
        InitDodgeSkillRangeDirection(hero, action, p0);
    } else if (data->skillType == SkillType::FLAME_THROWER) {
        DodgeFlameThrower(frame, hero, action, *skill, *caster);
    } else {
        DodgeSkillRangeRadius(frame, hero, brain, action, *skill, *caster);
    }
    if ((data->skillType == SkillType::HAM_THROW || data->skillType == SkillType::ROCKET_HOOK) &&
        UseSkillMoveToDodgeSkill(frame, hero, brain, *skill, action)) {
        state.currentTime = FP::_1;
        return true;
    }
    if (data->rangeType == RangeType::POSITION) {
        const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero);
        if (ghost >= 0) {
            const Skill* fade = frame.GetSkill(hero.SkillButtonController.Skills(ghost).SkillUsing);
            const FP reach = data->GetImpactRadius() + FP::_0_50;
            // The button is pressed only if the place stored in the fade lies clear of the area:
            // for a radius of 2 it must be at least 2.5 from the skill.
            if (!fade || FPVector2::DistanceSquared(fade->Fields.posFire, skill->Transform2D.Position) >= Sqr(reach)) {
                state.currentSkillIndex = static_cast<int16_t>(ghost);
                Cast(frame, hero, ghost, hero.Transform2D.Position);
                return true;
            }
        }
    }
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(caster->EntityRef()));
    const FP damage = record ? record->TotalDamageCanDeal : GetSkillDamageCanDeal(frame, skill, &hero);
    // Shield, cleanse and speed are tried one after another, not as alternatives, and none of them
    // ends the method, so the hero still moves out afterwards.
    if (GetHPLeftEnemyWhenAddDamage(damage, hero) <= kSurvivable || brain.SkillDodgeInfo.isMustToDodge) {
        const Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
        const bool selfDeciding =
            static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
        if (selfDeciding && HealthFraction(hero) <= kShieldBelow && focus) {
            Cast(frame, hero, GetSkillProtect(frame, hero), focus->Transform2D.Position);
        }
        if (hero.HeroAttr.IsCanTakeAdverseEffect &&
            data->BotSkillInfo.IsCrowdControlSkill != BotCrowdControlType::NONE) {
            Cast(frame, hero, CleanseSkill(frame, hero), hero.Transform2D.Position);
        }
        Cast(frame, hero, SpeedSkill(frame, hero), hero.Transform2D.Position);
    }
    const int32_t cancel = CancelSkill(frame, hero);
    // Cancelling pays only if the cast lasts longer than one second and the caster can be
    // affected. The button and the target are stored in the brain before the goal changes, so that
    // the attack finds them, and this dodge ends as not done.
    if (data->BotSkillInfo.timeFixedUseSkill > kLongCast && brain.Fields.HasSkillCancleOtherCastingSkills &&
        cancel >= 0 && caster->HeroAttr.IsCanTakeAdverseEffect) {
        brain.Fields.nextSkillIndex = static_cast<int16_t>(cancel);
        brain.Fields.tempFocusEnemy = RefCast<EntityRefHero>(caster->EntityRef());
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    // The dash is only prepared here. timeToCheck still holds the recheck interval, so Perform
    // lets that run down before it releases the shot.
    if (brain.Fields.IsMoveWeapon && (CanShoot(hero.Weapon) || hero.Weapon.IsPrepareFire)) {
        PrepareFire(frame, hero);
        state.wasFire = true;
        return true;
    }
    SetDestination(frame, hero, state.cachedPosition);
    return true;
}

bool QSkillDodgeAction::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    QGoapActionData& state = action.QGoapActionData;
    FireAtFocus(frame, hero, brain);
    // Arrival within 0.1 units ends the dodge, and so does a skill that no longer exists.
    if (SqrDistance(hero, state.cachedPosition) <= kReachedSqr) return FinishAction(brain, action, true);
    const Skill* skill = frame.GetSkill(brain.SkillDodgeInfo.skillToDodge);
    const SkillData* data = skill ? DataOf(frame, *skill) : nullptr;
    if (!data) return FinishAction(brain, action, true);
    if (UseSkillMoveToDodgeSkill(frame, hero, brain, *skill, action)) {
        state.currentTime = FP::_1;
        return true;
    }
    const bool canFire = CanShoot(hero.Weapon) || hero.Weapon.IsPrepareFire;
    if (brain.Fields.IsMoveWeapon && canFire) {
        PrepareFire(frame, hero);
        // Zero makes Perform release the shot as soon as the weapon is prepared, without the wait
        // that a dash from InitPerform has.
        state.timeToCheck = FP::_0;
        state.wasFire = true;
        return true;
    }
    if (data->skillType == SkillType::DUAL_ARENA) return FinishAction(brain, action, true);
    if (brain.Fields.IsMoveWeapon) return true;
    const FPVector2 p0 = brain.SkillDodgeInfo.posToDodge;
    const FP r = data->GetImpactRadius();
    Hero* caster = frame.GetHero(skill->Fields.HeroRef);
    // Deep inside the fan, within 3 units for a radius of 6, walking out takes too long, so a hero
    // that can fire turns on the caster instead.
    if (data->skillType == SkillType::LAZER_FAN && SqrDistance(hero, p0) <= Sqr(r / 2) && caster && canFire) {
        brain.Fields.tempFocusEnemy = RefCast<EntityRefHero>(caster->EntityRef());
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    bool inDanger;
    if (data->rangeType == RangeType::DIRECTION_SIMPLE) {
        // Still near the aim line: within the hit's reach plus a unit of the
        // point of the line that was nearest when the danger was noted.
        inDanger = SqrDistance(hero, p0) < Sqr(r + FP::_1);
    } else {
        inDanger = SqrDistance(hero, p0) <= Sqr(r + kStillInArea);
    }
    // The hero goes back to attacking only once it is out of danger. Changing the goal earlier
    // would drop the dodge while the hit can still land.
    if (inDanger) return true;
    Hero* focus = Living(frame, brain.Fields.enemyFocus);
    if (focus && GetCanTargetEnemy(brain, brain.Fields.enemyFocus) && canFire &&
        SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange)) {
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    // Out of danger but with no focus to shoot at, the hero walks on until it arrives or its time
    // runs out.
    return true;
}

bool QSkillDodgeAction::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& state = action.QGoapActionData;
    if (state.wasDone) return true;
    // The jump stage comes first, so a jump started during a walk is not disturbed by further
    // checks. The timer bounds the wait in case the special move lasts longer than planned.
    if (state.currentSkillIndex >= 0) {
        state.currentTime -= frame.DeltaTime();
        if (state.currentTime > FP::_0 && hero.HeroStats.IsSpecialMove) return true;
        state.currentSkillIndex = -1;
        state.timeToCheck = FP::_0;
        state.currentTime = FP::_1;
        SetDestination(frame, hero, state.cachedPosition);
        return FinishAction(brain, action, true);
    }
    if (state.wasFire) {
        state.timeToCheck -= frame.DeltaTime();
        // Once the shot is out, its splash may carry the hero for up to the second set below.
        // After that the action becomes a walk of at most 5 seconds to the same target.
        if (!hero.Weapon.IsPrepareFire) {
            if (state.timeToCheck > FP::_0 && hero.Weapon.isSplash) return true;
            state.wasFire = false;
            state.currentTime = kWeaponDodgeTime;
            state.timeToCheck = Recheck(frame, brain);
            SetDestination(frame, hero, state.cachedPosition);
            return true;
        }
        if (state.timeToCheck > FP::_0) return true;
        const FPVector2 p = hero.Transform2D.Position;
        FPVector2 direction = (state.cachedPosition - p).Normalized();
        const FPVector2 b = (GetEnemyBasePosition(frame, hero) - Constant::CENTER_POSITION).Normalized();
        // The vector b points from the map centre to the enemy base, so a positive dot product
        // means the dash would go farther in. It is then turned roughly the opposite way, and the
        // walk that follows is sent to the spawn point so that it does not undo the dash.
        if (IsInEnemySide(frame, hero, FP::FromInt(4)) && FPVector2::Dot(direction, b) > FP::_0) {
            // Deep in the enemy half a dash never heads farther in.
            direction = FPVector2::Rotate(-b, RandomAngle(frame, 10, 10, true));
            state.cachedPosition = hero.Fields.posSpawm;
        }
        PlayerFireBullet(frame, hero, p + direction * brain.Fields.WPRange);
        state.currentTime = FP::_1;
        state.timeToCheck = FP::_1;
        return true;
    }
    state.timeToCheck -= frame.DeltaTime();
    if (state.timeToCheck <= FP::_0) {
        // The interval is reset before the check, not after it, because the check may set
        // timeToCheck to 0 for a shot and a later reset would delay that shot.
        state.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
        // A check can end the action and still return true, so wasDone is looked at before the
        // walking timer is touched.
        if (state.wasDone) return true;
    }
    state.currentTime -= frame.DeltaTime();
    if (state.currentTime > FP::_0) return true;
    return FinishAction(brain, action, true);
}

}  // namespace Lockstep
