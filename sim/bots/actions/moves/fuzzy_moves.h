// The moves of the bots whose brain logic scores the match by fuzzy inputs:
// the attack move answers the input that weighed least for attacking, the
// fall-back move the one that weighed most for retreating, and both hand
// over as the chosen state changes. Also the survival hunt for the nearest
// (preferably real) enemy player, and a move that is never needed.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/moves/attack_moves.h"

namespace Lockstep {

class MoveAttackFuzzyLogic : public QMoveBasicPlat {
public:
    MoveAttackFuzzyLogic() { AddEffect(QWorldState::MOVE_ATTACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_ATTACK;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // True when the weakest attack input chose a move.
    virtual bool DoChooseActionForAttack(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                         QGoapActionEntity& action) const;
    void UpdateMoveAttack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, QGoapActionEntity& action) const;
    void UpdateMoveAttackDefault(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                 QGoapActionEntity& action) const;
    bool HPAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, QGoapActionEntity& action) const;
    bool TeamAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, QGoapActionEntity& action) const;
    bool DistanceWithEnemyAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                       QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(MoveAttackFuzzyLogic, (QMoveBasicPlat), ())

class MoveFallBackFuzzy : public QMoveBasicPlat {
public:
    MoveFallBackFuzzy() { AddEffect(QWorldState::MOVE_FALL_BACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_FALL_BACK;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // True when the strongest retreat input chose a move.
    virtual bool DoChooseActionForRetreat(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                          QGoapActionEntity& action) const;
    bool UpdateMoveFallBack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, QGoapActionEntity& action) const;
    bool HPRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, QGoapActionEntity& action) const;
    bool TeamRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, QGoapActionEntity& action) const;
    bool LevelRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, QGoapActionEntity& action) const;
    bool NearestBaseAction(Frame& frame, QHeroBrain& brain, Hero& hero, QGoapActionEntity& action) const;
    // Sends the bot for an experience orb no team-mate heads for.
    bool ChangeCollectExp(Frame& frame, QHeroBrain& brain, Hero& hero, QGoapActionEntity& action) const;
    // The first takeable orb of the team at more than about 45 degrees, seen
    // from the own base, from the given orb.
    static BaseItem* FindDifferExpNearest(Frame& frame, const Hero& hero, FPVector2 orb);
    // The first takeable orb of the team within 3 of the bot.
    static BaseItem* FindDifferNearest(Frame& frame, const Hero& hero);
};
BOOST_DESCRIBE_STRUCT(MoveFallBackFuzzy, (QMoveBasicPlat), ())

// Survival: hunts the nearest real enemy player, else the nearest enemy the
// bot's score says it can take, waiting in a bush while its skills reload.
class MoveToNearestPlayerFocus : public QGoapActionGold {
public:
    MoveToNearestPlayerFocus() { AddEffect(QWorldState::DONE_MOVE_FLANKER_FIND_TARGET, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::DONE_MOVE_FLANKER_FIND_TARGET;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    Hero* UpdateMoveToPlayer(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(MoveToNearestPlayerFocus, (QGoapActionGold), ())

// Has no effect, so no goal needs it; planned anyway it ends at once.
class QMoveToTeamPlatinum : public QMoveBasicPlat {
public:
    bool PreCheckProceduralPrecondition(QWorldState) const override { return true; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QMoveToTeamPlatinum, (QMoveBasicPlat), ())

}  // namespace Lockstep
