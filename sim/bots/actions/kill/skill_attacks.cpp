/*
 * Presses a bot's skill button at an enemy and steers the bot until the skill has run out. For the
 * attacks, the precondition step stores focus and button in the action's data, InitPerform loads
 * two timers, calls the team and casts, and Perform counts the timers down and follows the target.
 * The timers are currentTime for the cast and timeToCheck for the stretch in which the bot still
 * steers. The other two actions mainly move: one casts invisibility and walks up to the focus, the
 * other presses nothing and places the bot while a long skill is running.
 */
#include "sim/bots/actions/kill/skill_attacks.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Facing the target closer than this, an upper cut does not turn.
constexpr FP kUpperCutFacing = 9 * FP::_0_10;
// What SteerStep leaves between caster and target when they are already close.
constexpr FP kHalfStep = FP::_0_50;

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }
// For these two casting types QUseSkill::Perform goes on steering the caster; for the others it
// only waits.
bool IsFixedCast(const SkillData& data) {
    const AttrCastingEffectType type = data.castingEffectData.type;
    return type == AttrCastingEffectType::EF_CASTING_FIXED || type == AttrCastingEffectType::EF_CASTING_MOVE;
}

// The range test comes first, so an index of -1 never reaches the button array.
bool ButtonUsable(const Frame& frame, const Hero& hero, int32_t index) {
    return index >= 0 && index < SkillButtonController::SkillsSize &&
           CanUseSkill(frame, hero.SkillButtonController.Skills(index));
}

// Self-deciding bots lead their target blindly; the others aim at it.
FPVector2 LeadAim(Frame& frame, const Hero& agent, const Hero& target) {
    return SelfDeciding(agent) ? LeadPoint(frame, target, FP::_0_10, FP::_0_33) : target.Transform2D.Position;
}

}  // namespace

QUseSkill::QUseSkill() {
    AddEffect(QWorldState::USEKILL_ENEMY, true);
    // The approaches in skill_approaches.cpp that bring the bot into skill range have this state
    // as their effect, so a plan can run one of them first.
    AddPrecondition(QWorldState::ENEMY_IN_RANGE_SKILL, true);
    ActionType = GoapActionType::USESKILLATTACK;
}

// A usable queued skill wins at once, without the charge test. An unusable one is dropped, and the
// same call goes on to the world state's choice, so the bot need not wait for its next thought.
bool QUseSkill::ChooseButton(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                             bool chargeBars) const {
    QGoapActionData& data = action.QGoapActionData;
    QHeroBrainFields& fields = brain.Fields;
    if (SelfDeciding(hero) && fields.nextSkillIndex >= 0) {
        if (ButtonUsable(frame, hero, fields.nextSkillIndex)) {
            data.currentSkillIndex = fields.nextSkillIndex;
            return true;
        }
        fields.nextSkillIndex = -1;
    }
    data.currentSkillIndex = brain.BotWorldState.NextSkillIndexToUse;
    // A charge in progress is not broken off for a skill.
    if (data.currentSkillIndex < 0 || (chargeBars && hero.Weapon.timeChargeCurrent > FP::_0)) return false;
    return ButtonUsable(frame, hero, data.currentSkillIndex);
}

bool QUseSkill::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    // Written before the checks, because InitPerform takes its target from the action and not from
    // the brain.
    action.QGoapActionData.enemyFocus = brain.Fields.enemyFocus;
    const Hero* target = frame.GetHero(brain.Fields.enemyFocus);
    if (!target) return false;
    // A target in a special move is refused here; the marksman's version does not ask for that.
    if (!hero.HeroStats.IsCanUseSkill || !GetCanTargetEnemy(brain, brain.Fields.enemyFocus) ||
        target->HeroStats.IsSpecialMove) {
        return false;
    }
    return ChooseButton(frame, hero, action, brain, true);
}

bool QUseSkill::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = Living(frame, data.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    // Returns without FinishAction, so the queued skill and the temporary focus are kept.
    if (!target || !skill) return false;
    // Both timers are loaded because Perform chooses between them: timeToCheck ends a fixed or
    // moving cast, currentTime the others.
    data.timeToCheck = skill->BotSkillInfo.timeFixedUseSkill;
    data.currentTime = skill->GetTotalTimeToCastSkill();
    data.wasInit = true;
    // The team is called before the button is pressed.
    DoCallTeamAttackTogether(frame, hero, data.enemyFocus, brain, skill);
    Cast(frame, hero, data.currentSkillIndex, LeadAim(frame, hero, *target));
    return true;
}

// Aims for a point just short of the target. With a range of 8, a target 6 away gives a step of 5
// and leaves a gap of 1; one 3 away is inside half the range, gives 2.5 and leaves 0.5. Nearer
// than 0.5 the step turns negative and moves the caster back.
FPVector2 QUseSkill::SteerStep(const Hero& agent, const Hero& target, const SkillData& skill) {
    const FPVector2 offset = target.Transform2D.Position - agent.Transform2D.Position;
    const FPVector2 dir = offset.Normalized();
    // A caster that cannot move gets a point one unit towards the target, whatever the distance.
    if (!agent.HeroStats.IsCanMove) return agent.Transform2D.Position + dir;
    const FP dist = offset.Magnitude();
    const FP c = dist >= skill.Range / 2 ? dist - FP::_1 : dist - kHalfStep;
    return agent.Transform2D.Position + dir * c;
}

// A move skill ignores the time left and is held by the hero's state alone. Any other skill needs
// both time left and a running cast, so whichever ends first releases it.
bool QUseSkill::HoldsCast(const Hero& agent, const SkillData& skill, FP timeLeft) {
    if (skill.BotSkillInfo.isMoveSkill) return !agent.HeroAttr.IsCanMove || agent.HeroStats.IsSpecialMove;
    return timeLeft >= FP::_0 && HeroAttrRules::IsCastingSkill(agent);
}

bool QUseSkill::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (!skill) return FinishAction(brain, action, false);
    data.currentTime -= frame.DeltaTime();
    if (!IsFixedCast(*skill)) {
        // No destination is set on this path; the action waits until the cast lets go.
        if (!HoldsCast(hero, *skill, data.currentTime)) data.wasDone = true;
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    // With a fixed time of 0.5 and frames of 0.25, the second call ends the action. A skill with
    // no fixed time ends on the first.
    if (data.timeToCheck <= FP::_0) {
        data.wasDone = true;
        return true;
    }
    Hero* target = Living(frame, data.enemyFocus);
    if (!target) {
        // With another player in close sight the cast is not wasted: the focus moves to the
        // nearest one, and steering towards it starts with the next call.
        if (PlayerInCloseSight(brain, true) >= 1) {
            if (Hero* nearest = FindNearestPlayer(frame, hero, brain, true)) {
                data.enemyFocus = RefCast<EntityRefHero>(nearest->EntityRef());
                return true;
            }
        }
        // A target that no longer exists at all leaves the button alone.
        if (const Hero* lost = frame.GetHero(data.enemyFocus)) {
            Cast(frame, hero, data.currentSkillIndex, lost->Transform2D.Position);
        }
        data.wasDone = true;
        return true;
    }
    // The special move is the dash itself. Once it is over there is nothing left to steer, even if
    // time remains.
    if (skill->BotSkillInfo.isMoveSkill && !hero.HeroStats.IsSpecialMove) {
        data.wasDone = true;
        return true;
    }
    const FPVector2 dir = (target->Transform2D.Position - hero.Transform2D.Position).Normalized();
    if (skill->skillType == SkillType::UPPER_CUT) {
        // A dot product above 0.9 means the target is within about 26 degrees of the facing, which
        // is close enough. Otherwise a destination one unit towards the target turns the hero.
        if (FPVector2::Dot(Facing(hero), dir) > kUpperCutFacing) return true;
        SetDestination(frame, hero, hero.Transform2D.Position + dir);
        return true;
    }
    SetDestination(frame, hero, SteerStep(hero, *target, *skill));
    return true;
}

// Bots below bronze do not call their team. The target only has to exist, not to be alive.
void QUseSkill::DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus, QHeroBrain& brain,
                                         const SkillData* skill) const {
    if (!skill || Level(hero) < static_cast<int>(BotLevel::BRONZE)) return;
    const Hero* target = frame.GetHero(enemyFocus);
    if (!target) return;
    const bool high =
        skill->BotSkillInfo.isMoveSkill || skill->BotSkillInfo.IsCrowdControlSkill != BotCrowdControlType::NONE;
    DoCallAllTeamAttackTogether(frame, hero, *target, brain, high);
}

// A successful end keeps both fields. The marksman's attack inherits this.
bool QUseSkill::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) {
        brain.Fields.nextSkillIndex = -1;
        brain.Fields.tempFocusEnemy = EntityRefHero{};
    }
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// ---- Marksman ----

bool QUseSkillMarkman::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    // The focus comes from GetEnemyFocus, where QUseSkill reads the brain's field directly, so the
    // same value has to be used for the checks below.
    const EntityRefHero focus = GetEnemyFocus(hero, brain);
    action.QGoapActionData.enemyFocus = focus;
    if (!frame.GetHero(focus)) return false;
    if (!hero.HeroStats.IsCanUseSkill || !GetCanTargetEnemy(brain, focus)) return false;
    return ChooseButton(frame, hero, action, brain, true);
}

bool QUseSkillMarkman::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    Hero* target = Living(frame, data.enemyFocus);
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    // Fails through FinishAction, so the queued skill is forgotten here, unlike in QUseSkill.
    if (!target || !skill) return FinishAction(brain, action, false);
    data.timeToCheck = skill->BotSkillInfo.timeFixedUseSkill;
    data.currentTime = HeroAttrRules::GetCastingTime(hero);
    data.wasInit = true;
    DoCallTeamAttackTogether(frame, hero, data.enemyFocus, brain, skill);
    // A shot already prepared is fired first, at the target's present position and without lead,
    // before the skill is cast.
    if (hero.Weapon.IsPrepareFire) BotFireBullet(frame, hero, target->Transform2D.Position);
    Cast(frame, hero, data.currentSkillIndex, LeadAim(frame, hero, *target));
    // A skill with a fixed time runs on timeToCheck alone, so the casting time is cleared.
    if (data.timeToCheck > FP::_0) data.currentTime = FP::_0;
    return true;
}

bool QUseSkillMarkman::DeactiveSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, FPVector2 at) const {
    Cast(frame, hero, action.QGoapActionData.currentSkillIndex, at);
    action.QGoapActionData.wasDone = true;
    return true;
}

// Splits the skills by whether they have a fixed time, not by casting type as QUseSkill does.
// Without one, the action waits for the cast; with one, it steers until the time is up.
bool QUseSkillMarkman::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const SkillData* skill = ButtonSkill(frame, hero, data.currentSkillIndex);
    if (!skill) return FinishAction(brain, action, false);
    data.currentTime -= frame.DeltaTime();
    if (skill->BotSkillInfo.timeFixedUseSkill <= FP::_0) {
        return HoldsCast(hero, *skill, data.currentTime) ? true : FinishAction(brain, action, true);
    }
    const SkillButton& button = hero.SkillButtonController.Skills(data.currentSkillIndex);
    data.timeToCheck -= frame.DeltaTime();
    // The skill may end before its time, and then the button no longer refers to an existing one.
    // Both cases count as success.
    if (!frame.GetSkill(button.SkillUsing) || data.timeToCheck <= FP::_0) return FinishAction(brain, action, true);
    Hero* target = Living(frame, data.enemyFocus);
    // The marksman does not look for another target. If the lost one no longer exists the action
    // ends without a press; if it has only fallen, the button is pressed again at its position.
    if (!target) {
        const Hero* lost = frame.GetHero(data.enemyFocus);
        if (!lost) return FinishAction(brain, action, true);
        return DeactiveSkill(frame, hero, action, lost->Transform2D.Position);
    }
    SetDestination(frame, hero, SteerStep(hero, *target, *skill));
    return true;
}

// ---- Invisible approach ----

QUseSkillInvisibleBeforeAttack::QUseSkillInvisibleBeforeAttack() {
    // Not the skill range that QUseSkill asks for, so this approach does not prepare a skill
    // attack.
    AddEffect(QWorldState::ENEMY_IN_RANGE, true);
    ActionType = GoapActionType::GOTOTARGETWEAPON;
}

bool QUseSkillInvisibleBeforeAttack::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                                 QHeroBrain& brain) const {
    if (!CheckProceduralPrecondionSelfDecideGoalAgent(frame, hero, action, brain)) return false;
    // HasSkillInvisible holds a button index, negative when there is none; InitPerform casts that
    // button.
    return brain.BotWorldState.HasSkillInvisible >= 0 && hero.HeroStats.canInvisible;
}

bool QUseSkillInvisibleBeforeAttack::CheckProceduralPrecondionSelfDecideGoalAgent(Frame& frame, Hero& hero,
                                                                                  QGoapActionEntity&,
                                                                                  QHeroBrain& brain) const {
    const int16_t queued = brain.Fields.nextSkillIndex;
    // A queued skill that cannot be used now does not stand in the way, and it stays queued.
    if (queued >= 0 && hero.HeroStats.IsCanUseSkill && ButtonUsable(frame, hero, queued)) return false;
    const Weapon& weapon = hero.Weapon;
    // A charge in progress or a prepared shot counts as ready even when CanShoot says no.
    return CanShoot(weapon) || weapon.timeChargeCurrent > FP::_0 || weapon.IsPrepareFire;
}

bool QUseSkillInvisibleBeforeAttack::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                 QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    const int16_t button = brain.BotWorldState.HasSkillInvisible;
    if (!target || button < 0) return FinishAction(brain, action, false);
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = Recheck(frame, brain);
    // Cast at the hero's own position, before the walk begins, so that the approach is made
    // unseen.
    Cast(frame, hero, button, hero.Transform2D.Position);
    SetDestination(frame, hero, target->Transform2D.Position);
    return true;
}

// Serves as both the interval check and the end check, so the same distances decide in either
// case.
bool QUseSkillInvisibleBeforeAttack::CheckIsGotoTarget(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    Hero* target = FocusOf(frame, hero, brain);
    if (!target) return FinishAction(brain, action, false);
    // The bot goes 2 deeper than its weapon range but never asks for less than 1: a range of 6
    // gives 4, a range of 2 gives 1.
    const FP close = FPMath::Max(brain.Fields.WPRange - FP::_2, FP::_1);
    // A squared distance, to be compared only with squared ranges.
    const FP d = SqrDistance(hero, *target);
    if (d <= Sqr(close)) return FinishAction(brain, action, true);
    SetDestination(frame, hero, target->Transform2D.Position);
    if (hero.HeroStats.IsInvisible) return true;
    // Reached once the hero can be seen again, when the plain weapon range decides. With a range
    // of 6, a visible hero at 5 has succeeded and one at 7 has failed, while an invisible one
    // walks on in both cases.
    return FinishAction(brain, action, d <= Sqr(brain.Fields.WPRange));
}

// Only the temporary focus is dropped on failure; a queued skill survives, because this action did
// not use it.
bool QUseSkillInvisibleBeforeAttack::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) brain.Fields.tempFocusEnemy = EntityRefHero{};
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// ---- Long activation ----

namespace {

// How far from the enemy UpdateMove places the bot.
constexpr FP kKeepFromEnemy = FP::FromInt(3);

}  // namespace

QUsingLongActivationTimeSkill::QUsingLongActivationTimeSkill() {
    // This is also the goal the action accepts, and it has no precondition, so it can make up a
    // plan by itself.
    AddEffect(QWorldState::DONE_USING_KILL_GOAL, true);
    ActionType = GoapActionType::NONE;
}

bool QUsingLongActivationTimeSkill::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&,
                                                                QHeroBrain& brain) const {
    // SkillUsing holds a skill type, not a button index. The skill must already be running, as
    // this action does not cast it.
    return brain.BotWorldState.SkillUsing == static_cast<int32_t>(SkillType::SYMPHONY_OF_ROCK);
}

bool QUsingLongActivationTimeSkill::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    // A short interval, so the position is soon corrected and the end of the skill soon noticed.
    data.timeToCheck = FP::_0_10;
    UpdateMove(frame, hero, brain);
    return true;
}

bool QUsingLongActivationTimeSkill::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                        QHeroBrain& brain) const {
    // The skill has run out, which is the normal end. The fallen case below also marks the action
    // done but returns false.
    if (brain.BotWorldState.SkillUsing == static_cast<int32_t>(SkillType::NONE)) {
        action.QGoapActionData.wasDone = true;
        return true;
    }
    if (brain.BotWorldState.SuperstarHasFallen) {
        action.QGoapActionData.wasDone = true;
        return false;
    }
    UpdateMove(frame, hero, brain);
    return true;
}

// If there is no enemy, or no close player and no team focus, the last destination stays in force.
void QUsingLongActivationTimeSkill::UpdateMove(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!enemy) return;
    if (PlayerInCloseSight(brain, true) >= 1) {
        // The point lies on the hero's side of the enemy: with the enemy at (10, 0) and the hero
        // at (4, 0) it is (7, 0). A hero further out than 3 is therefore drawn in, and a nearer
        // one pushed back.
        const FPVector2 away = (hero.Transform2D.Position - enemy->Transform2D.Position).Normalized();
        SetDestination(frame, hero, enemy->Transform2D.Position + away * kKeepFromEnemy);
        return;
    }
    if (Hero* ally = frame.GetHero(brain.Fields.teamFocus)) {
        SetDestination(frame, hero, GetPosForwardMyTeam(frame, *ally, *enemy, FP::_2, 15));
    }
}

}  // namespace Lockstep
