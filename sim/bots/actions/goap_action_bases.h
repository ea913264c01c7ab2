// The intermediate bases of the bot actions. A gold action runs for the time
// its set-up puts into currentTime, re-checks itself every timeToRecheck
// seconds and ends with a success test; a novice or private action is set up
// again on every tick until it marks itself initialised. A concrete action
// sets its precondition and effect in its constructor and overrides the
// checks it needs.
#pragma once

#include "platform/base/fields.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class SkillData;

// Declares the three steps most gold actions override: the precondition
// check, the set-up and the periodic check (each as QGoapActionGold states it).
#define LOCKSTEP_ACTION_STEPS()                                                                              \
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) \
        const override;                                                                                      \
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override; \
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override

class QGoapActionGold : public QGoapAction {
public:
    // Counts the action's time down; false aborts the plan.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    // The periodic check while the action runs; false aborts the plan.
    virtual bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const = 0;
    // Asked when the action's time is up: did it succeed.
    virtual bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const = 0;
    virtual bool CheckProceduralPrecondionSelfDecideGoalAgent(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const {
        return true;
    }
    virtual bool CheckProceduralPrecondionNormalAgent(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const {
        return true;
    }
    // The attacks ask their allies to join in.
    virtual void DoCallTeamAttackTogether(Frame&, Hero&, EntityRefHero /*enemyFocus*/, QHeroBrain&,
                                          const SkillData*) const {}

protected:
    // The precondition variant for the bot's class, for actions that split it.
    bool CheckByBotClass(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QGoapActionGold, (QGoapAction), ())

// Novice and private actions are set up on every tick until they mark
// themselves initialised.
class QGoapActionNovice : public QGoapAction {
public:
    bool InitPerform(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QGoapActionNovice, (QGoapAction), ())

class QGoapActionPrivate : public QGoapAction {
public:
    bool InitPerform(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QGoapActionPrivate, (QGoapAction), ())

// The steps the actions share: reading their focus, aiming, casting and
// moving. Each reads the frame and the bot's records and, apart from the
// casts, shots and SetDestination, changes nothing.
namespace ActionSteps {

constexpr FP Sqr(FP value) { return value * value; }
FP SqrDistance(const Hero& a, FPVector2 b);
FP SqrDistance(const Hero& a, const Hero& b);
// The brain logic's recheck interval (0 without a logic).
FP Recheck(const Frame& frame, const QHeroBrain& brain);
// The hero of the reference unless it is missing or dead.
Hero* Living(Frame& frame, EntityRefHero ref);
// GetEnemyFocus as a living hero, or null.
Hero* FocusOf(Frame& frame, const Hero& agent, const QHeroBrain& brain);
bool CanShoot(const Weapon& weapon);
// The weapon can shoot, or one of the skill buttons is ready to attack.
bool CanAttack(const Frame& frame, Hero& agent);
// A moving weapon in its dash: PosFire holds where it lands.
inline bool IsDashing(const Hero& hero) { return hero.Weapon.isSplash; }
// Where the brain logic would have the bot stand against the enemy.
FPVector2 BackwardAttackPoint(Frame& frame, Hero& agent, Hero& enemy, QHeroBrain& brain, FP bonus,
                              FP rangeToMove = FP::_0);
// Where an approach still out of reach walks next: its stand-off point, or the
// enemy itself once the bot has come as near that point as it can (a point in
// a wall or past the map's edge), so that it never waits out of reach.
FPVector2 ApproachPoint(const Hero& agent, const Hero& enemy, FPVector2 standOff);
// A point ahead of a moving target by a random share, between rMin and
// rMax, of its move speed.
FPVector2 LeadPoint(Frame& frame, const Hero& target, FP rMin, FP rMax);
// The skill data of a button, or null for an index outside the buttons.
const SkillData* ButtonSkill(const Frame& frame, const Hero& hero, int32_t index);
void Cast(Frame& frame, Hero& hero, int32_t index, FPVector2 point);
// The first ready button whose skill data meets `wanted`, or -1.
template <typename Wanted>
int32_t ReadyButton(const Frame& frame, const Hero& hero, Wanted&& wanted) {
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = hero.SkillButtonController.Skills(i);
        const SkillData* data = frame.FindAsset(button._SkillDataRef);
        if (data && wanted(*data) && CanUseSkill(frame, button)) return i;
    }
    return -1;
}
// The ready skill that breaks obstacles, or -1.
int32_t GetSkillBreakObstacles(const Frame& frame, const Hero& hero);
// The first ready button of the type, the button of a ghost fade in use, the
// ready protect skill; -1 for none.
int32_t GetAvaiableSkillByType(const Frame& frame, const Hero& hero, SkillType type);
int32_t GetSkillGhostFadeInUsing(const Frame& frame, const Hero& hero);
int32_t GetSkillProtect(const Frame& frame, const Hero& hero);
// The ready damage skill of the longest range (not a move skill), or -1.
int32_t GetLongestSkill(const Frame& frame, const Hero& hero);
// The ready speed-buff skill, or -1.
int32_t GetSkillBuffSpeed(const Frame& frame, const Hero& hero);
// The ready damage skill of the range type, or -1.
int32_t GetAvaiableAttackSkillByRangeType(const Frame& frame, const Hero& hero, RangeType rangeType);
// The ready crowd-control skill of the kind, or -1.
int32_t GetCrowdControlSkillCanUse(const Frame& frame, const Hero& hero, BotCrowdControlType kind);
// The live obstacle the bot may hide behind, or null.
EnvirObject* ObstacleToHide(Frame& frame, const QHeroBrain& brain);
// A placed or dropped item behind a focus reference: its position and
// pickup record, or false when there is none.
bool ItemOf(Frame& frame, EntityRef ref, FPVector2& position, ItemInfo*& info);
// The item is gone: no entity, or taken apart (at holds where it stood).
bool ItemGone(Frame& frame, EntityRef ref, FPVector2& at);
// Remembers the item in the action's focus; false when there is none.
bool FocusItem(Frame& frame, QGoapActionData& data, EntityRef item);
// No obstacle on the line from the bot along the direction over the length.
bool LineIsClear(Frame& frame, const Hero& hero, FPVector2 direction, FP length);
// Aims a shot at the target and waits that long before the action fires it.
void QueueShot(Frame& frame, Hero& hero, QGoapActionData& data, FPVector2 target, FP wait);
// Shoots the focus when it stands alive within weapon range.
void FireAtFocus(Frame& frame, Hero& agent, QHeroBrain& brain);
// Names the goal and returns false, so the action fails and the agent plans
// that goal next.
bool Force(Frame& frame, QHeroBrain& brain, QGoal goal);
// The enemies in close sight.
int32_t CloseEnemies(const QHeroBrain& brain);
// A random turn of min to max whole degrees, in radians.
FP RandomDegrees(Frame& frame, int32_t min, int32_t max);
// Marks the action done; true, so that a step can end on it.
bool Done(QGoapActionEntity& action);
// Starts a timed action: its time, the first recheck one interval away.
void StartTimed(const Frame& frame, const QHeroBrain& brain, QGoapActionEntity& action, FP seconds);
// One tick of a timed action: counts both clocks down, rechecks once the
// interval runs out (false aborts) and marks the action done at its end.
bool TimedTick(const QGoapActionGold& self, Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
// Remembers the destination in the action and walks there.
FPVector2 Keep(Frame& frame, Hero& hero, QGoapActionEntity& action, FPVector2 destination);
// The living carrier of the super star once it has spawned, or null.
Hero* SuperStarHolder(Frame& frame);
bool SameTeam(const Hero& a, const Hero& b);
// The map's half extent (x half width, y half height).
FPVector2 HalfSize(const Frame& frame);
// The bot is within 0.1 of the destination the action chose.
bool Arrived(const Hero& hero, const QGoapActionEntity& action);
bool IsRole(const Hero& hero, HeroRole role);
// From this level up bots plan from goal lists and decide goals themselves.
bool SelfDeciding(const Hero& hero);
EntityRefHero HeroRef(const Hero& hero);
// The hero's health share, 0 to 1.
FP HpShare(const Hero& hero);
// The brain logic's verdicts; both false without a logic.
bool WantsAttack(const Frame& frame, QHeroBrain& brain, int32_t bonousTeamPoint);
bool InDanger(Frame& frame, Hero& hero, const QHeroBrain& brain);
// The next middle star comes within the seconds, or one is on the map.
bool MiddleStarSoonOrOut(const Frame& frame, FP seconds);
// The unit vector from one point toward another.
inline FPVector2 Toward(FPVector2 from, FPVector2 to) { return (to - from).Normalized(); }

}  // namespace ActionSteps

}  // namespace Lockstep
