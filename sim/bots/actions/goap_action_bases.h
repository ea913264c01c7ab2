// The intermediate bases of the bot actions. A gold action runs for the time
// its set-up puts into currentTime, re-checks itself every timeToRecheck
// seconds and ends with a success test; a novice or private action is set up
// again on every tick until it marks itself initialised. A concrete action
// sets its precondition and effect in its constructor and overrides the
// checks it needs.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"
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

}  // namespace Lockstep
