// The ways a hurt bot recovers: walk to the health item its item sight chose,
// or walk home and wander in the base zone until health is back. Each comes
// for gold-and-up bots and for novices. A missing item fails the set-up; a
// missing focus enemy fails a home walk at its next recheck.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QEasyRegenTakeMiniHP : public QGoapActionGold {
public:
    QEasyRegenTakeMiniHP();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::RECOVERY_HP;
    }
    // The precondition: not for a bot in danger; a super-star carrier only for an item within two units.
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QEasyRegenTakeMiniHP, (QGoapActionGold), ())

class QEasyRegenTakeMiniHPNovice : public QGoapActionNovice {
public:
    QEasyRegenTakeMiniHPNovice();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::RECOVERY_HP;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    // The health fraction below which the item is worth the walk.
    FP miniPercentToTakeMiniHP = FP::_0_75;
};
BOOST_DESCRIBE_STRUCT(QEasyRegenTakeMiniHPNovice, (QGoapActionNovice), (miniPercentToTakeMiniHP))

class QRegenBaseHome : public QGoapActionGold {
public:
    QRegenBaseHome();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::RECOVERY_HP;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Waits out a dash shot before walking on; otherwise the timed loop.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    void UpdateDestination(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                           FPVector2 point) const;
    // A moving weapon's shot along a clear line carries the bot toward home.
    bool UseWeaponMoveToBaseHome(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                                 FPVector2 point) const;

    FP percent07 = FP::FromText("0.7");
};
BOOST_DESCRIBE_STRUCT(QRegenBaseHome, (QGoapActionGold), (percent07))

class QRegenBaseHomeNovice : public QGoapActionNovice {
public:
    QRegenBaseHomeNovice();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::RECOVERY_HP;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Queues a move skill or a dash shot toward home when the bot is away
    // from it and not winning the fight around it.
    void MoveToBase(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QRegenBaseHomeNovice, (QGoapActionNovice), ())

}  // namespace Lockstep
