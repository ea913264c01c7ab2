// Holds for trying the planner alone: the bot stands for up to a second and
// gives up its turn early, at a recheck, as soon as it sees an enemy or could
// fight. The forward variant first walks behind its team-mate, away from the
// enemy; without both it stays put. They serve only the empty goal and never
// fail.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QTestMove : public QGoapAction {
public:
    QTestMove();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QTestMove, (QGoapAction), ())

class QTestMoveForward : public QTestMove {
public:
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QTestMoveForward, (QTestMove), ())

}  // namespace Lockstep
