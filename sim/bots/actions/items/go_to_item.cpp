/*
 * Takes a bot to an EXP orb, a normal star or the super star, on foot, by a weapon that moves it
 * or by a movement skill. The chosen approach is kept in the action data: a currentSkillIndex of
 * zero or more means a skill, wasFire means a shot, and neither means walking. The Perform methods
 * here branch on those marks every tick, so setting or clearing one changes what the next tick
 * does. Interval checks watch for an item that has gone and for a fight worth taking instead.
 * FindTeamFocusItem also serves the other collecting walks, which use it to notice an ally with a
 * better claim.
 */
#include "sim/bots/actions/items/go_to_item.h"

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kExpTime = FP::FromInt(3);
constexpr FP kExpFirstCheck = FP::_0_10;
constexpr FP kExpShotWait = FP::_0_20;
constexpr FP kHalfShort = Constant::TIME_TO_DO_SHORT_ACTION / 2;
// Closer than this no movement skill is considered, though a moving weapon may still be used.
constexpr FP kMinJump = FP::_2;
constexpr FP kSkillMoveWait = FP::_1;
constexpr int32_t kEarlyPlaySeconds = 60;
constexpr FP kLastSeconds = FP::FromInt(5);

// Looked up anew on each call, because the star can disappear between ticks; callers must handle
// null.
BaseItemDynamic* SuperStar(Frame& frame) { return frame.Get<BaseItemDynamic>(frame.Global().gameController.SuperStar); }

// The result lies at the given length whatever the target's distance: from (0,0) toward (2,0) with
// length 6 it is (6,0), beyond the target.
FPVector2 Toward(const Hero& hero, FPVector2 target, FP length) {
    return hero.Transform2D.Position + (target - hero.Transform2D.Position).Normalized() * length;
}

// Forces an attack when there is someone to fight and something to fight with.
bool FightInstead(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain, const QGoapAction& self) {
    // A plain true leaves the action running, for when no enemy is in sight or neither shot nor
    // skill is ready. Otherwise the action is finished: with false and an attack goal for a
    // self-deciding bot, with true and no new goal for the others.
    if (PlayerInCloseAndFarSight(brain, true) < 1) return true;
    if (!CanShoot(hero.Weapon) && GetAvaiableSkill(frame, hero) < 0) return true;
    if (!SelfDeciding(hero)) return self.FinishAction(brain, action, true);
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return self.FinishAction(brain, action, false);
}

}  // namespace

// Returns the first matching ally in sensor order, not the nearest. To match, an ally must be
// closer to the item than the agent and moving toward it.
Hero* FindTeamFocusItem(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 itemFocusPos) {
    const FP mine = SqrDistance(agent, itemFocusPos);
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = Living(frame, record.player);
        // An ally at the same distance does not count, so two bots equally far from an item do not
        // both give way.
        if (!ally || ally == &agent || SqrDistance(*ally, itemFocusPos) >= mine) continue;
        const FPVector2 velocity = ally->DynamicBody.Velocity;
        // A standing ally has no heading to compare, and a zero vector has no direction to
        // normalize.
        if (velocity == FPVector2{}) continue;
        const FPVector2 toItem = (itemFocusPos - ally->Transform2D.Position).Normalized();
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them: 1 when the ally runs straight at the item, 0 when it crosses at a right angle.
        if (FPVector2::Dot(velocity.Normalized(), toItem) >= Constant::Cos10DegreeValue) return ally;
    }
    return nullptr;
}

// ---- EXP ----

QGoToExp::QGoToExp() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

bool QGoToExp::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!FocusItem(frame, data, brain.Fields.expFocus)) return false;
    const bool youngAssassin =
        hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::ASSASIN) && hero.HeroUpgrade.Level <= FP::_2;
    // The method is const, so the cheaper cost for a low-level assassin goes into this bot's
    // action data and leaves the member cost alone.
    data.cost = youngAssassin ? FP::_1 : cost;
    if (hero.HeroUpgrade.Level < FP::FromInt(3)) return true;
    // From level 3 on the walk is left to chance: a roll of 61 accepts it, 60 does not. The roll
    // comes from the frame's generator, as lockstep needs, so that peers running the same frame
    // get the same answer.
    return frame.RNG().Next(1, 100) > 60;
}

bool QGoToExp::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    if (ItemGone(frame, data.miniHPFocus, at)) return false;
    SetDestination(frame, hero, at);
    data.wasInit = true;
    data.currentTime = kExpTime;
    data.timeToCheck = kExpFirstCheck;
    // A moving weapon replaces the walk. wasFire makes Perform count down kExpShotWait and then
    // shoot, so the first-check delay set above is overwritten.
    if (CanShoot(hero.Weapon) && brain.Fields.IsMoveWeapon) {
        data.wasFire = true;
        data.timeToCheck = kExpShotWait;
        PrepareFire(frame, hero);
    }
    return true;
}

bool QGoToExp::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    FPVector2 at;
    if (ItemGone(frame, action.QGoapActionData.miniHPFocus, at)) return FinishAction(brain, action, true);
    return FightInstead(frame, hero, action, brain, *this);
}

bool QGoToExp::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasFire) return TimedTick(*this, frame, hero, action, brain);
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck > FP::_0) return true;
    // Cleared whether or not a shot follows. If the orb vanished during the wait, nothing is fired
    // and the action still ends as done.
    data.wasFire = false;
    FPVector2 at;
    if (!ItemGone(frame, data.miniHPFocus, at)) BotFireBullet(frame, hero, Toward(hero, at, brain.Fields.WPRange));
    data.wasDone = true;
    return true;
}

// ---- Star ----

QGoToNormalStar::QGoToNormalStar() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

bool QGoToNormalStar::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                  QHeroBrain& brain) const {
    if (!FocusItem(frame, action.QGoapActionData, brain.Fields.starFocus)) return false;
    if (hero.HeroScore.isHoldingSuper) {
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        // A bot holding the super star goes for a normal one only when its logic favours
        // attacking; without a logic asset it refuses.
        if (!logic || !logic->ShouldAttack(brain, 5)) return false;
    }
    // Exactly half health still qualifies.
    return HealthFraction(hero) >= FP::_0_50;
}

bool QGoToNormalStar::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain&) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    if (ItemGone(frame, data.miniHPFocus, at)) return false;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    data.cachedPosition = at;
    SetDestination(frame, hero, at);
    return true;
}

bool QGoToNormalStar::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    FPVector2 at;
    if (ItemGone(frame, action.QGoapActionData.miniHPFocus, at)) return FinishAction(brain, action, true);
    // An ally's claim settles the check here, so the focus test below is skipped. The walk still
    // goes on if FightInstead finds nothing to fight or nothing to fight with.
    if (FindTeamFocusItem(frame, hero, brain, at)) return FightInstead(frame, hero, action, brain, *this);
    Hero* focus = Living(frame, brain.Fields.enemyFocus);
    // An enemy within weapon range finishes the walk, and no next goal is named here.
    if (focus && SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange)) return FinishAction(brain, action, true);
    return true;
}

// ---- Super star ----

QGoToSuperStar::QGoToSuperStar() {
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    ActionType = GoapActionType::NONE;
}

bool QGoToSuperStar::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    // Must be -1 and not 0, because Perform treats index 0 as a skill waiting to be cast.
    action.QGoapActionData.currentSkillIndex = -1;
    return brain.BotWorldState.SuperstarHasFallen;
}

bool QGoToSuperStar::MoveToTargetUseSkill(Frame& frame, QHeroBrain& brain, Hero& hero, FPVector2 target,
                                          QGoapActionEntity& action) const {
    // Only plans the jump: it stores the skill or queues the shot, and Perform releases it once
    // timeToCheck has run down. False tells the caller to walk.
    QGoapActionData& data = action.QGoapActionData;
    const FP d = FPVector2::Distance(hero.Transform2D.Position, target);
    if (d >= kMinJump) {
        const int32_t move = GetLongestRangeSkillMove(frame, hero.SkillButtonController, d);
        const SkillData* skill = ButtonSkill(frame, hero, move);
        // The skill's travel must match the distance to within one unit either way. For a star 6
        // away, a RangeMove from 5 to 7 will do; anything else would land too short or too far.
        if (skill && FPMath::Abs(d - skill->BotSkillInfo.RangeMove) <= FP::_1) {
            data.currentSkillIndex = static_cast<int16_t>(move);
            data.cachedPosition = target;
            data.timeToCheck = kHalfShort;
            return true;
        }
        data.currentSkillIndex = -1;
    }
    if (brain.Fields.IsMoveWeapon && CanShoot(hero.Weapon)) {
        QueueShot(frame, hero, data, target, kHalfShort);
        return true;
    }
    return false;
}

bool QGoToSuperStar::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    BaseItemDynamic* star = SuperStar(frame);
    if (!star) return false;
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    if (!MoveToTargetUseSkill(frame, brain, hero, star->Transform2D.Position, action)) {
        SetDestination(frame, hero, star->Transform2D.Position);
        // Set only for walking, since a planned skill or shot has already put its own release
        // delay in timeToCheck.
        data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    }
    return true;
}

bool QGoToSuperStar::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // A pending skill is served before a pending shot, and walking comes last. While either is
    // pending, currentTime does not run.
    if (data.currentSkillIndex >= 0) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0) return true;
        const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
        if (skill) Cast(frame, hero, data.currentSkillIndex, Toward(hero, data.cachedPosition, skill->Range));
        // Cleared even when the skill's data was not found, so that the action ends and does not
        // wait on the same index again.
        data.currentSkillIndex = -1;
        data.wasDone = true;
        return true;
    }
    if (data.wasFire) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck > FP::_0) return true;
        const WeaponData* weapon = WeaponDataOf(frame, hero.Weapon);
        // The brain's WPRange stands in when the weapon has no data.
        BotFireBullet(frame, hero, Toward(hero, data.cachedPosition, weapon ? weapon->Range : brain.Fields.WPRange));
        data.wasFire = false;
        data.wasDone = true;
        return true;
    }
    data.currentTime -= frame.DeltaTime();
    data.timeToCheck -= frame.DeltaTime();
    if (data.timeToCheck < FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        BaseItemDynamic* star = SuperStar(frame);
        // A star that is gone or cannot be taken fails the action, whereas running out of time
        // below counts as done.
        if (!star || !star->ItemInfo.canTakeItem || star->ItemInfo.isDestroy) return false;
        FireAtFocus(frame, hero, brain);
    }
    if (data.currentTime < FP::_0) data.wasDone = true;
    return true;
}

// ---- Super star, platinum assassin ----

QGoToSuperStarAssasinPlatinum::QGoToSuperStarAssasinPlatinum() {
    AddEffect(QWorldState::TAKE_SUPER_STAR, true);
    ActionType = GoapActionType::NONE;
}

bool QGoToSuperStarAssasinPlatinum::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity& action,
                                                                QHeroBrain& brain) const {
    action.QGoapActionData.currentSkillIndex = -1;
    return brain.BotWorldState.SuperstarHasFallen;
}

bool QGoToSuperStarAssasinPlatinum::MoveToTargetUseSkill(Frame& frame, Hero& hero, FPVector2 target,
                                                         QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const FP d = FPVector2::Distance(hero.Transform2D.Position, target);
    if (d < kMinJump) return false;
    // The fade skill is preferred and needs no match with the distance; the jump below is
    // considered only when no fade is available.
    int32_t chosen = GetAvaiableSkillByType(frame, hero, SkillType::GHOST_FADE);
    if (chosen < 0 && GameControllerRules::GetCurrentSecond(frame) <= kEarlyPlaySeconds) {
        const int32_t move = GetLongestRangeSkillMove(frame, hero.SkillButtonController, d);
        const SkillData* skill = ButtonSkill(frame, hero, move);
        const Hero* guard = FindPlayerNearestPosition(frame, hero, brain, target, true);
        // The jump needs an enemy close enough to the star to fall within the skill's impact
        // radius, as well as a travel distance that fits. With a radius of 2, a guard 1.5 from the
        // star qualifies and one at 3 does not.
        if (skill && guard && SqrDistance(*guard, target) <= Sqr(skill->GetImpactRadius()) &&
            FPMath::Abs(d - skill->BotSkillInfo.RangeMove) <= FP::_1) {
            chosen = move;
        }
    }
    if (chosen < 0) {
        data.currentSkillIndex = -1;
        return false;
    }
    data.currentSkillIndex = static_cast<int16_t>(chosen);
    data.cachedPosition = target;
    data.timeToCheck = Recheck(frame, brain);
    return true;
}

bool QGoToSuperStarAssasinPlatinum::UseWeaponMoveToCollect(Frame& frame, Hero& hero, FPVector2 target,
                                                           QGoapActionEntity& action, QHeroBrain& brain) {
    if (!brain.Fields.IsMoveWeapon || !CanShoot(hero.Weapon)) return false;
    const FPVector2 u = (target - hero.Transform2D.Position).Normalized();
    // The line must be clear over the whole weapon range, because the shot is aimed that far and
    // not just to the star.
    if (!LineIsClear(frame, hero, u, brain.Fields.WPRange)) return false;
    QueueShot(frame, hero, action.QGoapActionData, target, Recheck(frame, brain));
    // Fires in the same tick, unlike QGoToSuperStar, which queues its shot and lets Perform
    // release it later.
    BotFireBullet(frame, hero, hero.Transform2D.Position + u * brain.Fields.WPRange);
    return true;
}

namespace {

void CastChosenMove(Frame& frame, Hero& hero, QGoapActionData& data) {
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    // Aims by RangeMove, the same length the jump was matched against. With the star 6 away and a
    // RangeMove of 6.5, the aim point is half a unit beyond it.
    if (skill)
        Cast(frame, hero, data.currentSkillIndex, Toward(hero, data.cachedPosition, skill->BotSkillInfo.RangeMove));
}

}  // namespace

bool QGoToSuperStarAssasinPlatinum::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    BaseItemDynamic* star = SuperStar(frame);
    if (!star) return false;
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    const FPVector2 at = star->Transform2D.Position;
    if (MoveToTargetUseSkill(frame, hero, at, action, brain)) {
        data.timeToCheck = kSkillMoveWait;
        // The index stays set after the cast, which keeps Perform waiting until the move is over.
        CastChosenMove(frame, hero, data);
        return true;
    }
    // Set before the dash is tried, so the hero is already walking if the weapon cannot be used.
    SetDestination(frame, hero, at);
    if (!UseWeaponMoveToCollect(frame, hero, at, action, brain)) data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
    return true;
}

bool QGoToSuperStarAssasinPlatinum::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                        QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    BaseItemDynamic* star = SuperStar(frame);
    if (!star || star->ItemInfo.isDestroy) {
        const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero);
        if (ghost >= 1) {
            Cast(frame, hero, ghost, hero.Transform2D.Position);
        } else if (frame.Global().gameController.HeroHolding == RefCast<EntityRefHero>(hero.EntityRef())) {
            // The new carrier jumps for home when it is outnumbered.
            const int16_t move = brain.BotWorldState.nextSkillMove;
            const SkillData* skill = ButtonSkill(frame, hero, move);
            // Crowded means more than one enemy in close sight, or, on the enemy side, more
            // enemies than own players over both sights. There, two enemies against one of its own
            // is enough.
            const bool crowded = PlayerInCloseSight(brain, true) > 1 ||
                                 (IsInEnemySide(frame, hero, FP::_2) &&
                                  PlayerInCloseAndFarSight(brain, true) > PlayerInCloseAndFarSight(brain, false));
            if (skill && crowded) {
                // The spawn point gives only the direction; the jump itself is RangeMove long.
                Cast(frame, hero, move, Toward(hero, hero.Fields.posSpawm, skill->BotSkillInfo.RangeMove));
            }
        }
        // Reached with or without a cast, since there is nothing left on the ground to walk to.
        data.wasDone = true;
        return true;
    }
    const FPVector2 at = star->Transform2D.Position;
    // Comes before FireAtFocus because the dash needs a shot, and firing at an enemy first could
    // use it up.
    if (UseWeaponMoveToCollect(frame, hero, at, action, brain)) return true;
    FireAtFocus(frame, hero, brain);
    if (MoveToTargetUseSkill(frame, hero, at, action, brain)) {
        data.timeToCheck = kSkillMoveWait;
        CastChosenMove(frame, hero, data);
        return true;
    }
    if (brain.Fields.IsMoveWeapon) return true;
    if (frame.Global().gameController.currentTimeStartGame > kLastSeconds) {
        Hero* taker = Living(frame, brain.BotWorldState.highestTeamToGetSuperStar);
        const bool armed = CanShoot(hero.Weapon) || hero.Weapon.IsPrepareFire || GetAvaiableSkill(frame, hero) >= 0;
        // Gives the star up only to another living hero, and only with an enemy close and
        // something to fight with. A shot already being prepared counts as armed.
        if (taker && taker != &hero && PlayerInCloseSight(brain, true) >= 1 && armed) {
            SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
            // The action ends as done and not as failed, with the attack goal already set.
            data.wasDone = true;
            return true;
        }
    }
    return true;
}

bool QGoToSuperStarAssasinPlatinum::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (data.currentSkillIndex >= 0) {
        data.timeToCheck -= frame.DeltaTime();
        // The skill is over once the hero has left its special move or may walk again. The timer
        // counts down here but does not end the wait.
        if (!hero.HeroStats.IsSpecialMove || hero.HeroAttr.IsCanMove) {
            data.currentSkillIndex = -1;
            data.timeToCheck = FP::_0;
            // The star may have been taken during the move, in which case no new destination is
            // set.
            if (BaseItemDynamic* star = SuperStar(frame)) SetDestination(frame, hero, star->Transform2D.Position);
        }
        return true;
    }
    if (!data.wasFire) return TimedTick(*this, frame, hero, action, brain);
    data.currentTime -= frame.DeltaTime();
    // The dash ends when isSplash clears or the time runs out. The bot then walks to the stored
    // star position with one unit of time left, and wasFire is cleared so that the next tick takes
    // the walking branch.
    if (data.currentTime <= FP::_0 || !hero.Weapon.isSplash) {
        data.currentTime = FP::_1;
        SetDestination(frame, hero, data.cachedPosition);
        data.wasFire = false;
    }
    return true;
}

}  // namespace Lockstep
