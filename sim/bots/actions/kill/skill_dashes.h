// The dashes at an enemy with a movement skill: into weapon range, into the
// range of an attack skill, and the platinum approach that follows its dash
// with an area skill. The dash is a cast; the action waits while the hero's
// special move lasts.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QUseSkillMoveAction : public QGoapActionGold {
public:
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Waits while the dash runs, two seconds at most, then ends done.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A failed dash forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;

protected:
    // The target, the move button and its dash length (kept in timeToCheck);
    // false for a gone target, no button, a carrying agent, a target it may
    // not attack, or anyone but an enemy carrier of the super star.
    static bool PlanDash(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
    // Presses the move button: at the target when a position skill reaches
    // it, else the dash length toward it.
    static void Dash(Frame& frame, Hero& hero, const Hero& target, int32_t button, FP length);
};
BOOST_DESCRIBE_STRUCT(QUseSkillMoveAction, (QGoapActionGold), ())

class QUseSkillMoveAttk : public QUseSkillMoveAction {
public:
    QUseSkillMoveAttk() { AddEffect(QWorldState::ENEMY_IN_RANGE, true); }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QUseSkillMoveAttk, (QUseSkillMoveAction), ())

class QUseSkillMoveSkill : public QUseSkillMoveAction {
public:
    QUseSkillMoveSkill() { AddEffect(QWorldState::ENEMY_IN_RANGE_SKILL, true); }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QUseSkillMoveSkill, (QUseSkillMoveAction), ())

class QUseSkillMoveAttkPlatinum : public QUseSkillMoveAction {
public:
    QUseSkillMoveAttkPlatinum() {
        AddEffect(QWorldState::USESKILLMOVE_TOAPPROACH, true);
        AddPrecondition(QWorldState::ENEMY_IN_RANGE, true);
    }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::USESKILLMOVE_TOAPPROACH;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Every ending forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    // Lands with an area skill when it catches two enemies or a healthy one.
    bool OnDoneUseSkillMove(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QUseSkillMoveAttkPlatinum, (QUseSkillMoveAction), ())

}  // namespace Lockstep
