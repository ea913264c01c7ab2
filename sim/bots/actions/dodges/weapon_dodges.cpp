/*
 * Moves a hero out of the way of an enemy who aims or casts at it, in two actions that serve the
 * same DO_DODGE goal. QWeaponDodgeAction finds the attacker while planning and keeps it in the
 * action's enemyFocus, which its later steps read. QWeaponDodgeActionPlat works from a gun skill
 * marked in brain.GunSkillDodgeInfo, and GetPosToDodgeGunSkill turns the shape of that skill into
 * one escape point. In both, wasFire marks a moving weapon's shot used as a dash, and currentTime
 * limits the stage under way.
 */
#include "sim/bots/actions/dodges/weapon_dodges.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kGhostDodge = FP::_0_50;
constexpr FP kSideStep = FP::FromInt(3);
constexpr FP kEscapeMargin = FP::_2;
constexpr FP kBehindMuzzle = FP::_0_50;
// This is a squared distance, so it stands for 3 units.
constexpr FP kCloseCastSqr = FP::FromInt(9);
constexpr FP kFinishableHealth = FP::FromInt(400);
constexpr FP kHeavyHit = FP::FromInt(1000);
constexpr FP kQuarterTurn = FP::Pi / 2;
constexpr FP kEighthTurn = FP::Pi / 4;

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }

// Accepts a null skill, so callers can look up a skill and its data in one go and test only the
// data.
const SkillData* DataOf(const Frame& frame, const Skill* skill) {
    return skill ? frame.FindAsset(skill->Fields._SkillDataRef) : nullptr;
}

void Protect(Frame& frame, Hero& agent, FPVector2 at) { Cast(frame, agent, GetSkillProtect(frame, agent), at); }

void ProtectAndHeal(Frame& frame, Hero& agent, QHeroBrain& brain, FPVector2 at) {
    Protect(frame, agent, at);
    if (brain.BotWorldState.HasSkillHeal >= 0) {
        Cast(frame, agent, brain.BotWorldState.HasSkillHeal, at);
        // The field holds a button number, and -1 marks the heal as spent, so a later call does
        // not cast it again before a new button is written there.
        brain.BotWorldState.HasSkillHeal = -1;
    }
}

bool ShouldAttack(const Frame& frame, QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic && logic->ShouldAttack(brain, 5);
}

}  // namespace

// ---- Aimed at: weapon or cast ----

QWeaponDodgeAction::QWeaponDodgeAction() {
    AddEffect(QWorldState::DO_DODGE, true);
    ActionType = GoapActionType::NONE;
}

bool QWeaponDodgeAction::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                     QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // A new entity holds button 0; without this every dodge would be a ghost dodge.
    data.currentSkillIndex = -1;
    const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero);
    // A hero holding the super star does not use the fade and goes on to the search for an
    // attacker.
    if (ghost >= 0 && !hero.HeroScore.isHoldingSuper) {
        const Skill* fade = frame.GetSkill(hero.SkillButtonController.Skills(ghost).SkillUsing);
        if (fade) {
            const auto useGhost = [&data, ghost] {
                data.currentSkillIndex = static_cast<int16_t>(ghost);
                return true;
            };
            if (InDanger(frame, hero, brain)) return useGhost();
            // With a second or less left on the fade, it is used now or lost. The exception is a
            // focus with at most 400 health while a weapon or skill is ready: no dodge is planned
            // then, and the hero is free to attack.
            if (fade->Fields.TimeRemain <= FP::_1) {
                const Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
                if (focus && focus->EntityHealthComponent.CurrentHealth <= kFinishableHealth) {
                    // Stays to finish the enemy when it can.
                    if (CanShoot(hero.Weapon) || GetAvaiableSkill(frame, hero) >= 0) return false;
                }
                return useGhost();
            }
        }
    }
    // The stored position goes in as the starting direction and whatever the search leaves there
    // is written back, together with the attacker, even when nothing was found.
    FPVector2 direction = data.cachedPosition;
    EntityRefHero attacker{};
    const bool found = FindPlayerFocusMe(frame, hero, brain, direction, attacker);
    data.cachedPosition = direction;
    data.enemyFocus = attacker;
    return found;
}

bool QWeaponDodgeAction::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION * 2;
    Hero* attacker = frame.GetHero(data.enemyFocus);
    if (!attacker) return false;
    const FPVector2 at = attacker->Transform2D.Position;

    // A GOLD bot shields later than the others: at 40 percent health it holds back, while a bot of
    // another level already casts shield and heal.
    const FP threshold = hero.Fields.botLevel == BotLevel::GOLD ? 3 * FP::_0_10 : FP::_0_50;
    if (HealthFraction(hero) <= threshold && PlayerInCloseSight(brain, true) >= 1)
        ProtectAndHeal(frame, hero, brain, at);

    if (data.currentSkillIndex >= 0) {
        data.currentTime = kGhostDodge;
        Cast(frame, hero, data.currentSkillIndex, hero.Transform2D.Position);
        return true;
    }
    if (Level(hero) >= static_cast<int>(BotLevel::BRONZE) && brain.Fields.IsMoveWeapon && CanShoot(hero.Weapon)) {
        PrepareFire(frame, hero);
        data.wasFire = true;
        // This is about 0.02 seconds, so Perform releases the prepared shot almost at once. The
        // code below still has to run, because it sets the point that the shot is aimed at.
        data.currentTime = FP::FromRaw(1311);
    }
    const FP s = SqrDistance(hero, *attacker);
    const Skill* cast = frame.GetSkill(attacker->HeroAttr.CastingEffect.SkillRef);
    const SkillData* castData = DataOf(frame, cast);
    if (castData) {
        // Within 3 units of a caster there is no room to walk out. A self-deciding bot with a
        // METEOR_SLAM ready switches to approaching the caster, unless the cast is a weapon skill,
        // and otherwise the dodge ends here as done.
        if (!data.wasFire && s <= kCloseCastSqr) {
            const bool selfDeciding = Level(hero) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
            if (selfDeciding && castData->skillType != SkillType::WEAPON_SKILL &&
                GetAvaiableSkillByType(frame, hero, SkillType::METEOR_SLAM) >= 0) {
                brain.Fields.tempFocusEnemy = data.enemyFocus;
                SetNextGoal(frame, brain, QGoal::SKILLMOVE_APPROACH);
                return FinishAction(brain, action, false);
            }
            data.wasDone = true;
            return true;
        }
        // Only a hero near the rim leaves the range. For a range of 8 the reach is 7.5: a hero at
        // 7.8 moves to 9.5 from the caster, while one at 5 stays, since the way out would be too
        // long.
        const FP reach = castData->Range - FP::_0_50;
        if (s < Sqr(reach)) return true;
        const FPVector2 away = (hero.Transform2D.Position - at).Normalized();
        const FPVector2 u = FPVector2::Rotate(away, RandomAngle(frame, 30, 10, true));
        data.cachedPosition = at + u * (reach + kEscapeMargin);
        SetDestination(frame, hero, data.cachedPosition);
        return true;
    }
    const FPVector2 t = (at - hero.Transform2D.Position).Normalized();
    const FPVector2 forward = Facing(hero);
    // The absolute value treats facing the attacker and facing directly away alike, as both are in
    // line with the shot. A facing 60 degrees off gives 0.5, below the cosine of 30 degrees (about
    // 0.87), and so counts as sideways.
    const bool sideways = FPMath::Abs(FPVector2::Dot(forward, t)) < Constant::Cos30DegreeValue;
    const FP turn = sideways ? RandomAngle(frame, 30, 20, true) : RandomAngle(frame, 10, 90, true);
    // The step is turned from the hero's own facing, not from the line to the attacker, and is 3
    // units long.
    data.cachedPosition = hero.Transform2D.Position + FPVector2::Rotate(forward, turn) * kSideStep;
    SetDestination(frame, hero, data.cachedPosition);
    return true;
}

bool QWeaponDodgeAction::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime -= frame.DeltaTime();
    if (data.currentSkillIndex >= 0) {
        // The fade ends with its special move or after half a second, whichever comes first.
        if (data.currentTime <= FP::_0 || !hero.HeroStats.IsSpecialMove) data.wasDone = true;
        return true;
    }
    if (!data.wasFire) {
        FireAtFocus(frame, hero, brain);
        const Hero* attacker = frame.GetHero(data.enemyFocus);
        const Skill* cast = attacker ? frame.GetSkill(attacker->HeroAttr.CastingEffect.SkillRef) : nullptr;
        // The dodge lasts as long as the attacker's cast. A plain weapon aim has no cast, so the
        // action is done on the first call while the hero keeps the destination it was given. If
        // the attacker is gone, only the timer ends it.
        if ((attacker && (!cast || cast->Fields.IsDoneSkill)) || data.currentTime <= FP::_0) data.wasDone = true;
        return true;
    }
    if (!hero.Weapon.IsPrepareFire) {
        // After the release, the hero is left alone while the shot's special move carries it. Then
        // wasFire is cleared, and the walking stage above gets half a second to finish the way.
        if (data.currentTime > FP::_0 && hero.HeroAttr.IsEfSpecialMove) return true;
        data.currentTime = kGhostDodge;
        SetDestination(frame, hero, data.cachedPosition);
        data.wasFire = false;
        return true;
    }
    if (data.currentTime <= FP::_0) {
        const FPVector2 direction = (data.cachedPosition - hero.Transform2D.Position).Normalized();
        PlayerFireBullet(frame, hero, hero.Transform2D.Position + direction * brain.Fields.WPRange);
        // The new time keeps the next call from firing again while the weapon still reports itself
        // as prepared.
        data.currentTime = Constant::TIME_TO_RELEASE_ACTION;
    }
    return true;
}

// ---- Marked gun skill ----

bool QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(Frame& frame, const Hero* caster, Hero& agent, const Skill* skill,
                                                   QHeroBrain& brain, FPVector2& point) {
    const SkillData* data = DataOf(frame, skill);
    if (!caster || !data) return false;
    // Decides whether the escape heads for home instead of simply out of the shot. One reason is
    // enough: a marksman, the super star in hand, a place in the enemy side, or the RETREAT state
    // in a bot of high enough level to use the fuzzy logic.
    const bool retreat = agent.Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN) ||
                         agent.HeroScore.isHoldingSuper || IsInEnemySide(frame, agent, FP::_2) ||
                         (Level(agent) >= static_cast<int>(Constant::BOT_FUZZY_LOGIC) &&
                          brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState == FuzzyBotState::RETREAT_STATE);
    const FPVector2 me = agent.Transform2D.Position;
    const FPVector2 from = caster->Transform2D.Position;
    const FP d = FPVector2::Distance(me, from);
    const FP reach = data->Range - FP::_0_50;
    const FPVector2 forward = Facing(*caster);
    const auto protectStep = [&] {
        const FP health = HealthFraction(agent);
        // Covers health from 50 to 80 percent for a bot that wants to attack. At half health or
        // below, InitPerform has already cast the shield before asking for the point.
        if (ShouldAttack(frame, brain) && health >= FP::_0_50 && health <= 8 * FP::_0_10) Protect(frame, agent, from);
    };
    // Gives the distance from the caster to its muzzle, inside which the shot passes over the
    // hero. For a muzzle at 1.5, a caster that can move gives 1 in the straight case, and one that
    // cannot gives 2 in the cone case. The margin is narrower for a moving caster because it can
    // shift before the shot.
    const auto muzzle = [&](bool plusWhenStill) {
        FP o = FPVector2::Distance(from, GetPosFire(frame, *caster, data->skillType));
        if (plusWhenStill) {
            if (!caster->HeroStats.IsCanMove) o += FP::_0_50;
        } else if (caster->HeroStats.IsCanMove) {
            o -= FP::_0_50;
        }
        return o;
    };
    switch (data->rangeType) {
        case RangeType::POSITION: {
            const GunSkillDodgeInfo& gun = brain.GunSkillDodgeInfo;
            FPVector2 u = retreat ? (agent.Fields.posSpawm - me).Normalized() : (me - gun.centerPos).Normalized();
            // A hero on the centre gets the caster's facing, which the next line then turns by 45
            // degrees. A direction within 20 degrees of that facing would run along the caster's
            // line of fire, so it is always turned aside.
            if (u == FPVector2{}) u = forward;
            if (FPVector2::Dot(u, forward) >= Constant::Cos20DegreeValue) u = FPVector2::Rotate(u, kEighthTurn);
            point = gun.centerPos + u * (data->GetImpactRadius() + kEscapeMargin);
            return true;
        }
        case RangeType::DIRECTION_SIMPLE: {
            // Near or beyond the end of the shot, backing off is enough: a range of 10 gives a
            // reach of 9.5 and a point 11.5 from the caster. A retreating hero takes the direction
            // from the caster to its spawn point instead.
            if (d >= reach) {
                const FPVector2 u = retreat ? (agent.Fields.posSpawm - from).Normalized() : (me - from).Normalized();
                point = from + FPVector2::Rotate(u, RandomAngle(frame, 10, 20, true)) * (reach + kEscapeMargin);
                return true;
            }
            if (d <= muzzle(false)) {
                // Inside the muzzle distance the nearest cover is half a unit behind the caster's
                // back.
                point = from - forward * kBehindMuzzle;
                return true;
            }
            protectStep();
            const FPVector2 t = (from - me).Normalized();
            if (retreat) {
                const FPVector2 left = me + FPVector2::Rotate(t, kQuarterTurn) * kSideStep;
                const FPVector2 right = me + FPVector2::Rotate(t, -kQuarterTurn) * kSideStep;
                point = FPVector2::DistanceSquared(left, from) > FPVector2::DistanceSquared(right, from) ? left : right;
                return true;
            }
            // The foot is the hero's place projected onto the line of fire. With the caster at (0,
            // 0) facing (1, 0) and the hero at (4, 1), the foot is (4, 0) and the target (4, 3),
            // so the hero moves on to the side it already stands on.
            const FPVector2 foot = from + forward * (d * FPVector2::Dot(forward, -t));
            const FPVector2 a = (me - foot).Normalized();
            // A hero exactly on the line has no nearer side. A random turn picks one, and it is
            // flipped if it would go along with the caster's own movement.
            if (a == FPVector2{}) {
                FPVector2 v = FPVector2::Rotate(t, RandomAngle(frame, 0, 90, true));
                if (FPVector2::Dot(v, caster->DynamicBody.Velocity) > FP::_0) v = -v;
                point = me + v * kSideStep;
            } else {
                point = foot + a * kSideStep;
            }
            return true;
        }
        case RangeType::CUSTOM_ANGLE: {
            if (d <= muzzle(true)) {
                point = from - forward * kBehindMuzzle;
                return true;
            }
            protectStep();
            const FPVector2 u = FPVector2::Rotate((me - from).Normalized(), RandomAngle(frame, 10, 0, true));
            // A cone widens with distance, so the hero leaves it backwards and not sideways: a
            // range of 6 gives a reach of 5.5 and a point 7.5 from the caster.
            point = from + u * (reach + kEscapeMargin);
            return true;
        }
        default:
            // For other range shapes no point is written, and InitPerform then drops the mark and
            // fails.
            return false;
    }
}

QWeaponDodgeActionPlat::QWeaponDodgeActionPlat() {
    AddEffect(QWorldState::DO_DODGE, true);
    ActionType = GoapActionType::NONE;
}

bool QWeaponDodgeActionPlat::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity& action,
                                                         QHeroBrain& brain) const {
    action.QGoapActionData.currentSkillIndex = -1;
    // A threat recorded in SkillDodgeInfo takes precedence: this action steps back, and
    // QSkillDodgeAction, which plans from that field, can serve the goal.
    if (!(brain.SkillDodgeInfo.skillToDodge == EntityRefSkill{})) return false;
    return !(brain.GunSkillDodgeInfo.skillToDodge == EntityRefSkill{}) || brain.GunSkillDodgeInfo.skillReActive > 0;
}

bool QWeaponDodgeActionPlat::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    GunSkillDodgeInfo& gun = brain.GunSkillDodgeInfo;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
    data.timeToCheck = Recheck(frame, brain);
    const Skill* skill = frame.GetSkill(gun.skillToDodge);
    const SkillData* skillData = DataOf(frame, skill);
    if (!skillData) {
        // The mark is dropped along with the failure, as otherwise the same vanished skill would
        // let the action be planned again.
        gun.skillToDodge = {};
        return false;
    }
    FireAtFocus(frame, hero, brain);
    Hero* caster = frame.GetHero(skill->Fields.HeroRef);
    if (!caster) return false;
    const FPVector2 at = caster->Transform2D.Position;
    // One of these is enough to spend shield and heal: more than 1000 damage, a GRAPE_SHOT, a
    // crowd control effect, or half health or less.
    if (GetSkillDamageCanDeal(frame, skill, &hero) > kHeavyHit || skillData->skillType == SkillType::GRAPE_SHOT ||
        skillData->BotSkillInfo.IsCrowdControlSkill != BotCrowdControlType::NONE || HealthFraction(hero) <= FP::_0_50) {
        ProtectAndHeal(frame, hero, brain, at);
    }
    FPVector2 point;
    if (!GetPosToDodgeGunSkill(frame, caster, hero, skill, brain, point)) {
        gun.skillToDodge = {};
        return false;
    }
    SetDestination(frame, hero, point);
    data.cachedPosition = point;
    if (brain.Fields.IsMoveWeapon && CanShoot(hero.Weapon)) {
        PrepareFire(frame, hero);
        data.wasFire = true;
        data.currentTime = FP::_1;
        const Hero* focus = FocusOf(frame, hero, brain);
        FPVector2 toward = point;
        // The shot doubles as an attack if the bot wants to fight and its focus is in weapon
        // range. Otherwise it is fired towards the escape point and serves as the dash.
        if (ShouldAttack(frame, brain) && focus && SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange)) {
            toward = focus->Transform2D.Position;
        }
        const FPVector2 direction = (toward - hero.Transform2D.Position).Normalized();
        // The shot is prepared and fired in the same call, so Perform only has to wait out the
        // splash and has no release step.
        BotFireBullet(frame, hero, hero.Transform2D.Position + direction * brain.Fields.WPRange);
    }
    return true;
}

bool QWeaponDodgeActionPlat::CheckIntervalAction(Frame& frame, QHeroBrain& brain, const Skill& skill) const {
    if (frame.GetHero(skill.Fields.HeroRef)) return true;
    brain.GunSkillDodgeInfo.skillToDodge = {};
    return false;
}

bool QWeaponDodgeActionPlat::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    GunSkillDodgeInfo& gun = brain.GunSkillDodgeInfo;
    data.currentTime -= frame.DeltaTime();
    if (data.wasFire) {
        // The dash is over when the splash ends or its second has passed. The walk to the escape
        // point is then ordered again, and the mark is cleared so that this skill is not dodged
        // twice.
        if (!(data.currentTime > FP::_0 && hero.Weapon.isSplash)) {
            SetDestination(frame, hero, data.cachedPosition);
            data.wasFire = false;
            gun.skillToDodge = {};
            data.wasDone = true;
        }
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    // The skill and its caster are looked up only at each recheck. If either is gone, the mark is
    // cleared and the action fails early instead of running out its time.
    if (data.timeToCheck <= FP::_0) {
        const Skill* skill = frame.GetSkill(gun.skillToDodge);
        if (!skill) {
            gun.skillToDodge = {};
            return false;
        }
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, brain, *skill)) return false;
    }
    if (data.currentTime <= FP::_0) {
        data.wasDone = true;
        // Running out of time counts as success, and clearing the mark keeps the same skill from
        // starting another dodge.
        gun.skillToDodge = {};
    }
    return true;
}

}  // namespace Lockstep
