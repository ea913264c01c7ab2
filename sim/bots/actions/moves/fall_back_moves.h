// The platinum moves that pull a bot back while it should not press the
// attack: by role (the assassin covers a free lane and may dash on the way,
// the marksman keeps behind its team, the tank in front of it), escorting a
// team-mate who carries the super star, and the late star-mode moves around
// the carrier. They hand over to recovery, an attack or the super star.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/moves/attack_moves.h"

namespace Lockstep {

class QMoveFallBackBasic : public QMoveBasicPlat {
public:
    FP oneAndAHalf = FP::FromText("1.5");

    QMoveFallBackBasic() { AddEffect(QWorldState::MOVE_FALL_BACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_FALL_BACK;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // Escorts a team-mate carrying the super star; true when it set a destination.
    virtual bool DoMoveProtectPlayerHoldingLateGame(Frame& frame, QHeroBrain& brain, Hero& hero,
                                                    QGoapActionEntity& action, const Hero& enemy) const;

protected:
    // The far enemy, else the focus, kept in the action; false for none.
    static bool KeepTarget(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
    // A level-1 bot picks up the team's experience orb when no enemy covers it.
    static bool TakeSafeExp(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
    // The orb being picked up is gone.
    static bool ExpTaken(Frame& frame, const QGoapActionEntity& action);
};
BOOST_DESCRIBE_STRUCT(QMoveFallBackBasic, (QMoveBasicPlat), (oneAndAHalf))

class QMoveFallBackAssasin : public QMoveFallBackBasic {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Walks there; with enemies about and no attack wanted, a dash weapon
    // also fires that way, and the move returns true.
    bool UpdateDestination(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                           FPVector2 target) const override;
    // The first lane no team-mate covers (top, middle, bottom); (1, 1) when all are.
    static FPVector2 FindLaneShouldMove(Frame& frame, const QHeroBrain& brain, const Hero& hero);
};
BOOST_DESCRIBE_STRUCT(QMoveFallBackAssasin, (QMoveFallBackBasic), ())

class QMoveFallBackMarksMan : public QMoveFallBackBasic {
public:
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QMoveFallBackMarksMan, (QMoveFallBackBasic), ())

class QMoveFallBackTanker : public QMoveFallBackBasic {
public:
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QMoveFallBackTanker, (QMoveFallBackBasic), ())

// Once the super star is in play: escort a carrying team-mate, or hunt the
// carrier or the richest enemy.
class QMoveLateGame : public QMoveBasicPlat {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Attacks an enemy within reach, else goes for a fallen super star.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    void UpdateMoveWhenTeamHoldingSuperStar(Frame& frame, Hero& hero, Hero& holder, QHeroBrain& brain,
                                            QGoapActionEntity& action, Hero& enemy) const;
    void UpdateMoveWhenEnemyHoldingSuperStar(Frame& frame, Hero& hero, Hero& holder, QHeroBrain& brain,
                                             QGoapActionEntity& action, Hero& enemy) const;
    bool MoveNearTeam(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, QGoapActionEntity& action) const;
    // The first detectable enemy nearer the carrier than the agent is.
    static Hero* FindNearestEnemyWithTeamHoldingThanMine(Frame& frame, const Hero& hero, const Hero& holder,
                                                         const QHeroBrain& brain);
    // The detectable enemy carrying the most stars (the first on ties).
    static Hero* FindMaxStarCanDropEnemy(Frame& frame, const Hero& hero, const QHeroBrain& brain);

protected:
    static bool SuperStarInPlay(const Frame& frame, const QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QMoveLateGame, (QMoveBasicPlat), ())

class QMoveFallBackLateGame : public QMoveLateGame {
public:
    QMoveFallBackLateGame() {
        AddEffect(QWorldState::MOVE_FALL_BACK, true);
        cost = FP::FromInt(4);
    }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_FALL_BACK;
    }
    // A team-mate carries the super star.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QMoveFallBackLateGame, (QMoveLateGame), ())

class QMoveAttackLateGame : public QMoveLateGame {
public:
    QMoveAttackLateGame() {
        AddEffect(QWorldState::MOVE_ATTACK, true);
        cost = FP::FromInt(5);
    }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_ATTACK;
    }
    // The bot's team is not ahead.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QMoveAttackLateGame, (QMoveLateGame), ())

}  // namespace Lockstep
