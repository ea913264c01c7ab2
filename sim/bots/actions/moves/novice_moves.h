// The default moves of the novice lists and of the marksman: each picks one
// destination, walks there for about a second and ends early when something
// worth a new plan comes up. The novice and idle-player moves set themselves
// up inside Perform; the marksman moves hold a flank or keep behind the team.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QDefaultMoveNovice : public QGoapActionNovice {
public:
    QDefaultMoveNovice();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    // Dearer while the focused enemy stands in its base.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

protected:
    FPVector2 ChooseDestination(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QDefaultMoveNovice, (QGoapActionNovice), ())

// A bot that took over an idle player's hero: it waits out the start of the
// match, then walks toward the weakest marksman, the star or the fight.
class QDefaultMoveAFK : public QDefaultMoveNovice {
public:
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    static Hero* findEnemyByRole(Frame& frame, QHeroBrain& brain, const Hero& agent, HeroRole role);
};
BOOST_DESCRIBE_STRUCT(QDefaultMoveAFK, (QDefaultMoveNovice), ())

class QDefaultMoveMarkAttack : public QGoapActionGold {
public:
    FP safeDistance = FP::FromInt(3);

    QDefaultMoveMarkAttack();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Done once any enemy comes into sight.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

protected:
    virtual bool WantsAttack() const { return true; }
    virtual void UpdateMove(Frame& frame, Hero& hero, Hero& enemy, Hero& team, QHeroBrain& brain) const;
    void MoveRandonToFlanker(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QDefaultMoveMarkAttack, (QGoapActionGold), (safeDistance))

class QDefaultMoveMarkDefendsive : public QDefaultMoveMarkAttack {
protected:
    bool WantsAttack() const override { return false; }
    void UpdateMove(Frame& frame, Hero& hero, Hero& enemy, Hero& team, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QDefaultMoveMarkDefendsive, (QDefaultMoveMarkAttack), ())

}  // namespace Lockstep
