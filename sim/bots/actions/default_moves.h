// The last-resort move of every goal list: a bot with nothing better to do
// steps about its own spot for a second and then plans again. It shows the
// shape of an action: a constructor that sets effect, cost and kind, a goal
// test, and the few checks its base leaves open.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QDefaultMoveWhenDontHaveAction : public QGoapActionGold {
public:
    QDefaultMoveWhenDontHaveAction();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QDefaultMoveWhenDontHaveAction, (QGoapActionGold), ())

}  // namespace Lockstep
