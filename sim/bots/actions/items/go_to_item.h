// The walks to an item: the EXP orb and the star the item sight chose, and
// the super star its carrier dropped. On the way a bot shoots an enemy in
// range, breaks off for a fight when a team-mate already goes for the same
// item, and closes the last stretch with a moving weapon or a move skill.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QGoToExp : public QGoapActionGold {
public:
    QGoToExp();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    // Cheap for a young assassin; from hero level 3 only now and then.
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QGoToExp, (QGoapActionGold), ())

class QGoToNormalStar : public QGoapActionGold {
public:
    QGoToNormalStar();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QGoToNormalStar, (QGoapActionGold), ())

class QGoToSuperStar : public QGoapActionGold {
public:
    QGoToSuperStar();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Prepares a move-skill jump or a moving-weapon shot at the target.
    bool MoveToTargetUseSkill(Frame& frame, QHeroBrain& brain, Hero& hero, FPVector2 target,
                              QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QGoToSuperStar, (QGoapActionGold), ())

class QGoToSuperStarAssasinPlatinum : public QGoapActionGold {
public:
    QGoToSuperStarAssasinPlatinum();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool MoveToTargetUseSkill(Frame& frame, Hero& hero, FPVector2 target, QGoapActionEntity& action,
                              QHeroBrain& brain) const;
    // A clear line lets a moving weapon's shot carry the bot to the target.
    static bool UseWeaponMoveToCollect(Frame& frame, Hero& hero, FPVector2 target, QGoapActionEntity& action,
                                       QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QGoToSuperStarAssasinPlatinum, (QGoapActionGold), ())

// A living team-mate nearer the item than the agent and walking straight at it.
Hero* FindTeamFocusItem(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 itemFocusPos);

}  // namespace Lockstep
