// The intermediate bases of the bot actions. A gold action runs for the time
// its set-up puts into currentTime, re-checks itself every timeToRecheck
// seconds and ends with a success test; a novice or private action is set up
// again on every tick until it marks itself initialised. A concrete action
// sets its precondition and effect in its constructor and overrides the
// checks it needs.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class SkillData;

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
// A point ahead of a moving target by a random share, between rMin and
// rMax, of its move speed.
FPVector2 LeadPoint(Frame& frame, const Hero& target, FP rMin, FP rMax);
// The skill data of a button, or null for an index outside the buttons.
const SkillData* ButtonSkill(const Frame& frame, const Hero& hero, int32_t index);
void Cast(Frame& frame, Hero& hero, int32_t index, FPVector2 point);
// The first ready button of the type, the button of a ghost fade in use, the
// ready protect skill; -1 for none.
int32_t GetAvaiableSkillByType(const Frame& frame, const Hero& hero, SkillType type);
int32_t GetSkillGhostFadeInUsing(const Frame& frame, const Hero& hero);
int32_t GetSkillProtect(const Frame& frame, const Hero& hero);
// The ready damage skill of the longest range (not a move skill), or -1.
int32_t GetLongestSkill(const Frame& frame, const Hero& hero);
// The ready crowd-control skill of the kind, or -1.
int32_t GetCrowdControlSkillCanUse(const Frame& frame, const Hero& hero, BotCrowdControlType kind);
// The live obstacle the bot may hide behind, or null.
EnvirObject* ObstacleToHide(Frame& frame, const QHeroBrain& brain);
// A placed or dropped item behind a focus reference: its position and
// pickup record, or false when there is none.
bool ItemOf(Frame& frame, EntityRef ref, FPVector2& position, ItemInfo*& info);
// Shoots the focus when it stands alive within weapon range.
void FireAtFocus(Frame& frame, Hero& agent, QHeroBrain& brain);

}  // namespace ActionSteps

}  // namespace Lockstep
