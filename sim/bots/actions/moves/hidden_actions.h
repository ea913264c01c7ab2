// The waits of an invisible bot in cover (in a bush, or by an invisibility
// skill): it barely moves, and each recheck looks for a reason to leave: a
// target in reach, a team call, a threat, being outnumbered, a star to take.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QHiddenActionBase : public QGoapActionGold {
public:
    QHiddenActionBase() { AddEffect(QWorldState::DONE_REGION_JOB, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::DONE_REGION_JOB;
    }
    // Only an invisible bot hides.
    bool CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const override {
        return hero.HeroStats.IsInvisible;
    }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

protected:
    // A small step ahead and to one side, by the bot's index, keeps it in the bush.
    static void StayInCover(Frame& frame, Hero& hero, FP facingScale);
};
BOOST_DESCRIBE_STRUCT(QHiddenActionBase, (QGoapActionGold), ())

class QAssasinHiddenAction : public QHiddenActionBase {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QAssasinHiddenAction, (QHiddenActionBase), ())

class QMarksmanHiddenAction : public QHiddenActionBase {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QMarksmanHiddenAction, (QHiddenActionBase), ())

}  // namespace Lockstep
