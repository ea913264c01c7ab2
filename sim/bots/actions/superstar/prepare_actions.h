// Super-star play around the carrier: before the star spawns each role waits
// near its spawn point (the assassin and the marksman closer the nearer the
// spawn, the tank between the centre and its own side); once it lies on the
// map the bots that are not their side's taker escort the one that is; and
// in king mode the crown holder keeps away from the enemies.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

namespace PrepareSteps {

// The wait before the super star spawns, and the waiting distance: the
// weapon range from 30 s out, shrinking to 1 unit at the spawn.
FP TimeToSuperStar(const Frame& frame);
FP WaitingDistance(const Frame& frame, const QHeroBrain& brain);
FPVector2 SpawnerPosition(const Frame& frame);

}  // namespace PrepareSteps

class QPrepareSuperStarBase : public QGoapActionGold {
public:
    QPrepareSuperStarBase() {
        AddEffect(QWorldState::TAKE_SUPER_STAR, true);
        ActionType = GoapActionType::NONE;
        cost = FP::_1;
    }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QPrepareSuperStarBase, (QGoapActionGold), ())

// Waits in the last 32 s, healthy, unless it strays from the enemy base
// while fighting; ends at the first shot it can take.
class QPrepareSuperStarAssasin : public QPrepareSuperStarBase {
public:
    LOCKSTEP_ACTION_STEPS();
    // Round the far-sighted focus at weapon range, else round the star's spawn.
    void UpdateMovePrepare(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QPrepareSuperStarAssasin, (QPrepareSuperStarBase), ())

// Waits in the last 31 s while out of danger and with no enemy close.
class QPrepareSuperStarMarkman : public QPrepareSuperStarBase {
public:
    LOCKSTEP_ACTION_STEPS();
    // The brain logic's shooting point against the far-sighted focus, else round the star's spawn.
    void UpdateMovePrepare(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QPrepareSuperStarMarkman, (QPrepareSuperStarBase), ())

// Holds a point between the centre and its own side, chosen once.
class QPrepareSuperStarTanker : public QPrepareSuperStarBase {
public:
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QPrepareSuperStarTanker, (QPrepareSuperStarBase), ())

// While the star lies on the map and a team-mate is the side's taker:
// stop the enemy nearest the star, or walk beside the taker.
class QProtectPlayerToGetSuperStar : public QPrepareSuperStarBase {
public:
    QProtectPlayerToGetSuperStar() { cost = FP::_2; }
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QProtectPlayerToGetSuperStar, (QPrepareSuperStarBase), ())

// The crown holder runs from the enemies' middle in 2 s slices, each of
// which ends by failing so that the bot thinks again.
class QActionWhenIsKing : public QPrepareSuperStarBase {
public:
    QActionWhenIsKing() { ActionType = GoapActionType::HOLDING_SUPERSTAR; }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return false; }
    // 28 units from the running middle of the living enemies, on the bot's side of it.
    static FPVector2 getPosMoveOutRange(Frame& frame, const Hero& hero, const QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QActionWhenIsKing, (QPrepareSuperStarBase), ())

}  // namespace Lockstep
