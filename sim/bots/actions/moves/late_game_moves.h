// The default moves of the late star-mode game, once the super star is in
// play: the carrier circles home, the others take places around the star,
// its carrier, their spawn point or a team-mate by how the score stands, and
// may jump there with a move skill. A move lives a second at most.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class DefaultMoveLateGame : public QGoapActionGold {
public:
    DefaultMoveLateGame();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::NONE; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Chooses the place once, with no jump or shot pending until the logic asks for one.
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Releases a prepared jump or shot, else the timed loop.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    virtual bool DoLogicWhenHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QGoapActionEntity& action,
                                          QHeroBrain& brain) const;
    virtual bool DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy,
                                              QGoapActionEntity& action, QHeroBrain& brain) const;

    // Prepares a move-skill jump to the target; false when none is worth it.
    bool MoveToTargetUseSkillMarkman(Frame& frame, Hero& hero, FPVector2 target, QGoapActionEntity& action,
                                     QHeroBrain& brain) const;
    void MoveToMyTeam(Frame& frame, Hero& hero, Hero& team, FP safeDistance) const;

protected:
    // Toward the fallen super star: a prepared jump, else two units of the way; false while none lies there.
    bool StepToFallenSuperStar(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
    // A prepared jump, or a walk there.
    bool SkillMoveOrGo(Frame& frame, Hero& hero, FPVector2 target, QGoapActionEntity& action, QHeroBrain& brain) const;
    // The team's signed lead on score.
    static FP Result(const Frame& frame, const Hero& hero);
    // The planning cost: doubled while the bot stands in its own base.
    static void CostByBase(QGoapActionEntity& action, const QHeroBrain& brain, FP assetCost);
};
BOOST_DESCRIBE_STRUCT(DefaultMoveLateGame, (QGoapActionGold), ())

class DefaultMoveLateGameLose : public DefaultMoveLateGame {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QGoapActionEntity& action,
                                      QHeroBrain& brain) const override;

protected:
    bool Fallback(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(DefaultMoveLateGameLose, (DefaultMoveLateGame), ())

class DefaultMoveLateGameTakerWin : public DefaultMoveLateGame {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QGoapActionEntity& action,
                                      QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(DefaultMoveLateGameTakerWin, (DefaultMoveLateGame), ())

class DefaultMoveLateGameTankerLose : public DefaultMoveLateGameLose {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool DoLogicWhenDontHaveSuperStar(Frame& frame, Hero& hero, Hero& team, Hero& enemy, QGoapActionEntity& action,
                                      QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(DefaultMoveLateGameTankerLose, (DefaultMoveLateGameLose), ())

class DefaultMoveLateGameWin : public DefaultMoveLateGame {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(DefaultMoveLateGameWin, (DefaultMoveLateGame), ())

}  // namespace Lockstep
