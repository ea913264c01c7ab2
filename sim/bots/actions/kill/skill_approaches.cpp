/*
 * Walks a bot to a spot from which its next skill can be used. The precondition steps pick a
 * button and store its index in the action's data, where the later steps look it up, so they have
 * to run first. InitPerform then starts a time limit and sets a first destination, and
 * CheckIntervalAction corrects it as hero and enemy move, until distance and line of fire fit. The
 * button named in the brain outlives a successful approach, which is how a following attack finds
 * the same one; a failed skill approach clears it.
 */
#include "sim/bots/actions/kill/skill_approaches.h"

#include "sim/bots/actions/dodges/weapon_dodges.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// The time limit both skill approaches pass to StartTimed; the approach for a movement skill gets
// the longer one below.
constexpr FP kApproachTime = FP::_2;
constexpr FP kMoveApproachTime = FP::FromInt(5);
constexpr FP kDodgeRecheck = FP::_0_50;

// Goes by the class of the asset, not by skillType, so a grape shot can count as a gun too and the
// callers test for it separately.
bool IsGun(const SkillData& skill) { return dynamic_cast<const GunSkillData*>(&skill) != nullptr; }

// The bounds are tested before the button is read, so -1, the value for no button, simply counts
// as unusable.
bool Usable(const Frame& frame, const Hero& hero, int32_t index) {
    return index >= 0 && index < SkillButtonController::SkillsSize &&
           CanUseSkill(frame, hero.SkillButtonController.Skills(index));
}

// A self-deciding bot keeps the button its chooser named while it can be
// pressed; an unusable one is forgotten.
bool NamedButton(const Frame& frame, const Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    // A reference, so the reset at the end clears the brain's own field and the next thought
    // starts without a named button.
    int16_t& named = brain.Fields.nextSkillIndex;
    if (static_cast<int>(hero.Fields.botLevel) < static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL) || named < 0) {
        return false;
    }
    if (Usable(frame, hero, named)) {
        action.QGoapActionData.currentSkillIndex = named;
        return true;
    }
    named = -1;
    return false;
}

// A third of the range, taken on the raw fixed-point value: a range of 6 gives 2. Skills that do
// not gain from closeness get 0.
FP CloserBonus(const SkillData& skill) {
    return skill.BotSkillInfo.Bot_IsHigherDamageWhenCloser ? FP::FromRaw(skill.Range.RawValue / 3) : FP::_0;
}

FP Distance(const Hero& a, const Hero& b) {
    return FPVector2::Distance(a.Transform2D.Position, b.Transform2D.Position);
}

// Without a logic asset for the brain there is no stand-off to compute, and the bot heads for the
// enemy's own position.
FPVector2 Backward(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP range, FP threshold, FP bonus) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic ? logic->GetBackwardAttackPosition(frame, hero, enemy, brain, range, threshold, bonus)
                 : enemy.Transform2D.Position;
}

}  // namespace

// ---- Skill range ----

QGoToTargetSkill::QGoToTargetSkill() {
    // QUseSkill has this same state as its precondition, which lets a plan put this approach in
    // front of the attack.
    AddEffect(QWorldState::ENEMY_IN_RANGE_SKILL, true);
    ActionType = GoapActionType::GOTOTARGETUSESKILL;
}

// A gun skill or an area skill may start at any distance, except that a grape shot from a gun
// still needs room unless it is an area skill. The others need the distance from the hero to the
// point the skill fires from; a target nearer than that would be behind the point.
FP QGoToTargetSkill::GetMinDistancePosUseSkill(const Frame& frame, const Hero& hero, const SkillData& skill) {
    if ((IsGun(skill) && skill.skillType != SkillType::GRAPE_SHOT) || skill.rangeType == RangeType::RANGE_AREA) {
        return FP::_0;
    }
    return FPVector2::Distance(hero.Transform2D.Position, GetPosFire(frame, hero, skill.skillType));
}

bool QGoToTargetSkill::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    const EntityRefHero focus = GetEnemyFocus(hero, brain);
    // Stored before the checks, so the action holds the current focus even when it is refused.
    action.QGoapActionData.enemyFocus = focus;
    Hero* enemy = Living(frame, focus);
    if (!enemy || !hero.HeroStats.IsCanUseSkill) return false;
    // NamedButton has already written the index when it returns true. Otherwise the world state's
    // choice is taken, and a negative one means there is nothing to approach for.
    if (!NamedButton(frame, hero, action, brain)) {
        action.QGoapActionData.currentSkillIndex = brain.BotWorldState.NextSkillIndexToUse;
        if (action.QGoapActionData.currentSkillIndex < 0) return false;
    }
    // A bot that may only attack in range would end this approach failed at
    // once with the focus beyond the skill's range, and the failed plan would
    // bring it back to the same thought and the same plan, standing still;
    // the weapon's chain serves it instead.
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    // A distance equal to the range still passes, matching the <= test in InitPerform. A button
    // without skill data passes here too and is failed by InitPerform.
    return !(brain.Fields.IsAttackInRangeOnly && skill && Distance(hero, *enemy) > skill->Range);
}

bool QGoToTargetSkill::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    // Returns without FinishAction, so the button named in the brain is kept.
    if (data.currentSkillIndex < 0) return false;
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    // Asked again because the button may have become unusable since the plan was made.
    if (!skill || !Usable(frame, hero, data.currentSkillIndex)) return FinishAction(brain, action, false);
    StartTimed(frame, brain, action, kApproachTime);
    const FP range = skill->Range;
    // A bot bound to attack in range does not walk: the approach ends at once, as a success within
    // range and as a failure beyond it.
    if (brain.Fields.IsAttackInRangeOnly) return FinishAction(brain, action, Distance(hero, *focus) <= range);
    // A skill that obstacles stop needs a spot chosen for its line of fire. Any other skill takes
    // a stand-off between its least distance and its range, drawn in by the bonus if it hurts more
    // up close.
    SetDestination(frame, hero,
                   skill->BotSkillInfo.isBlockByObstacle
                       ? BlockedPosition(frame, hero, *focus, brain)
                       : Backward(frame, hero, *focus, brain, range, GetMinDistancePosUseSkill(frame, hero, *skill),
                                  CloserBonus(*skill)));
    return true;
}

// Distance is settled first and the line of fire only afterwards, so the raycast is skipped while
// the bot is still too far or too near. Each correction returns true and keeps the approach
// running.
bool QGoToTargetSkill::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    Hero* enemy = Living(frame, action.QGoapActionData.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!enemy || !skill) return FinishAction(brain, action, false);
    const FP d = Distance(hero, *enemy);
    FP range = skill->Range;
    const FP least = GetMinDistancePosUseSkill(frame, hero, *skill);
    // The bonus counts only against an enemy that cannot move. With a range of 6 the bot then
    // walks on until it is nearer than 4, while against a mobile enemy anything below 6 is enough.
    const FP c = enemy->HeroStats.IsCanMove ? FP::_0 : CloserBonus(*skill);
    // An upper cut may start 2 further out: with a range of 3, and no bonus, the approach ends
    // below 5.
    if (skill->skillType == SkillType::UPPER_CUT) range += FP::_2;
    if (d >= range - c || d < least) {
        const FPVector2 standOff = Backward(frame, hero, *enemy, brain, skill->Range, least, FP::_0);
        // Too near, the bot backs off straight to the stand-off; too far, it goes by way of
        // ApproachPoint.
        SetDestination(frame, hero, d < least ? standOff : ApproachPoint(hero, *enemy, standOff));
        return true;
    }
    // A true result means the line is blocked, so the bot looks for another spot instead of
    // finishing.
    if (skill->BotSkillInfo.isBlockByObstacle &&
        CheckRaycastToTarget(frame, brain, hero, *enemy, skill->Range, skill->skillType)) {
        SetDestination(frame, hero, BlockedPosition(frame, hero, *enemy, brain));
        return true;
    }
    return FinishAction(brain, action, true);
}

// Judges the place by the plain range, without the closer bonus. It returns its verdict directly
// and leaves the named button as it is.
bool QGoToTargetSkill::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* enemy = Living(frame, action.QGoapActionData.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!enemy || !skill) return false;
    if (Distance(hero, *enemy) >= skill->Range) return false;
    return !skill->BotSkillInfo.isBlockByObstacle ||
           !CheckRaycastToTarget(frame, brain, hero, *enemy, skill->Range, skill->skillType);
}

// The button is kept on success because QUseSkill::ChooseButton reads it for a self-deciding bot.
// The marksman's approach inherits this.
bool QGoToTargetSkill::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.nextSkillIndex = -1;
    return QGoToTargetBase::FinishAction(brain, action, isDone);
}

// ---- Marksman ----

FP QGoToTargetSkillMark::GetMinDistancePosFire(const Frame& frame, const Hero& hero, const SkillData& skill) {
    // Unlike the general rule, an area skill that is not a gun keeps its least distance here.
    if (IsGun(skill) && (skill.skillType != SkillType::GRAPE_SHOT || skill.rangeType == RangeType::RANGE_AREA)) {
        return FP::_0;
    }
    const HeroPosSkillData* cast = frame.FindAsset(hero.Fields._posKillConfig);
    // The length of a configured offset, so it does not change as the hero moves. A hero without
    // the asset gets 0 and is never too near.
    return cast ? cast->GetPosCastSkill(skill.skillType).positionCast.Magnitude() : FP::_0;
}

bool QGoToTargetSkillMark::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    const EntityRefHero focus = GetEnemyFocus(hero, brain);
    action.QGoapActionData.enemyFocus = focus;
    if (!Living(frame, focus)) return false;
    // Asked before the danger test, so a usable named button is approached for even in danger;
    // only the fallback below gives way to it.
    if (NamedButton(frame, hero, action, brain)) return true;
    if (InDanger(frame, hero, brain)) return false;
    // Reads the brain's field, not the world state. If NamedButton has just dropped an unusable
    // button this is -1 and the approach is refused; below the self-deciding level the index is
    // taken without asking whether it can be pressed.
    action.QGoapActionData.currentSkillIndex = brain.Fields.nextSkillIndex;
    return action.QGoapActionData.currentSkillIndex >= 0;
}

bool QGoToTargetSkillMark::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Hero* focus = FocusOf(frame, hero, brain);
    if (!focus) return FinishAction(brain, action, false);
    StartTimed(frame, brain, action, kApproachTime);
    // A button that is gone fails the approach; its readiness is asked at the end.
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!skill) return FinishAction(brain, action, false);
    const FP range = skill->Range;
    if (brain.Fields.IsAttackInRangeOnly) return FinishAction(brain, action, Distance(hero, *focus) <= range);
    const FP least = FPVector2::Distance(hero.Transform2D.Position, GetPosFire(frame, hero, skill->skillType));
    // With a skill that obstacles stop, the marksman walks straight at the focus, which shortens
    // the line until it is clear.
    SetDestination(frame, hero,
                   skill->BotSkillInfo.isBlockByObstacle
                       ? focus->Transform2D.Position
                       : Backward(frame, hero, *focus, brain, range, least, CloserBonus(*skill)));
    return true;
}

bool QGoToTargetSkillMark::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    Hero* enemy = Living(frame, action.QGoapActionData.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!enemy || !skill) return FinishAction(brain, action, false);
    const FP d = Distance(hero, *enemy);
    const FP least = GetMinDistancePosFire(frame, hero, *skill);
    // The one skill type named here gets 1 more of reach: with a range of 7 its approach ends
    // below 8.
    const FP reach = skill->Range + (skill->skillType == SkillType::SUPER_TRIPEBOMB ? FP::_1 : FP::_0);
    if (d >= reach || d < least) {
        const FPVector2 standOff = Backward(frame, hero, *enemy, brain, skill->Range, least, FP::_0);
        SetDestination(frame, hero, d < least ? standOff : ApproachPoint(hero, *enemy, standOff));
        return true;
    }
    if (skill->BotSkillInfo.isBlockByObstacle &&
        CheckRaycastToTarget(frame, brain, hero, *enemy, skill->Range, skill->skillType)) {
        SetDestination(frame, hero, enemy->Transform2D.Position);
        return true;
    }
    return FinishAction(brain, action, true);
}

// Readiness is asked here, so a button that was still recharging at the start passes if it can be
// pressed on arrival.
bool QGoToTargetSkillMark::CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    const QGoapActionData& data = action.QGoapActionData;
    Hero* enemy = Living(frame, data.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (!enemy || !skill || !Usable(frame, hero, data.currentSkillIndex)) return false;
    if (Distance(hero, *enemy) >= skill->Range) return false;
    return !skill->BotSkillInfo.isBlockByObstacle ||
           !CheckRaycastToTarget(frame, brain, hero, *enemy, skill->Range, skill->skillType);
}

// ---- Move range ----

bool QGoToTargetToUseSkillMovePlat::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity& action,
                                                                QHeroBrain& brain) const {
    // Only the button is chosen here. No focus is stored in the action, so the later steps take it
    // from the brain.
    action.QGoapActionData.currentSkillIndex = brain.BotWorldState.nextSkillMove;
    return action.QGoapActionData.currentSkillIndex >= 0;
}

bool QGoToTargetToUseSkillMovePlat::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    StartTimed(frame, brain, action, kMoveApproachTime);
    Hero* focus = FocusOf(frame, hero, brain);
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!focus || !skill) return FinishAction(brain, action, false);
    const FP jump = skill->BotSkillInfo.RangeMove;
    // Both sides are squared, which spares a square root: with a move range of 4, a distance of 3
    // compares 9 with 16 and the approach is already done.
    if (SqrDistance(hero, *focus) <= Sqr(jump)) return FinishAction(brain, action, true);
    SetDestination(frame, hero, Backward(frame, hero, *focus, brain, jump, FP::_0, FP::_0));
    return true;
}

bool QGoToTargetToUseSkillMovePlat::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                        QHeroBrain& brain) const {
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, action.QGoapActionData.currentSkillIndex);
    if (!enemy || !skill) return FinishAction(brain, action, false);
    const FP jump = skill->BotSkillInfo.RangeMove;
    if (SqrDistance(hero, *enemy) <= Sqr(jump)) {
        // The enemy reached becomes the temporary focus, so what follows can keep to it.
        brain.Fields.tempFocusEnemy = brain.Fields.enemyFocus;
        return FinishAction(brain, action, true);
    }
    // The null test on the gun skill comes first, because the dodge query reads its owner. Without
    // a skill to dodge the bot simply goes on approaching.
    const Skill* gun = frame.Get<Skill>(brain.GunSkillDodgeInfo.skillToDodge);
    FPVector2 escape;
    if (gun && QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(frame, frame.GetHero(gun->Fields.HeroRef), hero, gun,
                                                             brain, escape)) {
        // A dodge is soon out of date, so the next check is set to come after 0.5.
        action.QGoapActionData.timeToCheck = kDodgeRecheck;
        const FPVector2 at = enemy->Transform2D.Position;
        // A bot that should attack at close sight dodges without giving up the approach: with a
        // move range of 4 it heads for a point 3.5 from the enemy on the side of the escape, still
        // inside the move range. Any other bot goes to the escape itself.
        SetDestination(
            frame, hero,
            brain.BotWorldState.ShouldAgentAttkCloseSight ? at + Toward(at, escape) * (jump - FP::_0_50) : escape);
        return true;
    }
    SetDestination(frame, hero,
                   ApproachPoint(hero, *enemy, Backward(frame, hero, *enemy, brain, jump, FP::_0, FP::_0)));
    return true;
}

// On success the temporary focus set by CheckIntervalAction is left in place.
bool QGoToTargetToUseSkillMovePlat::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

}  // namespace Lockstep
