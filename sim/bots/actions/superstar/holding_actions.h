// The carriers of the super star that fight or flee around the nearest
// enemy: the gold carrier and the platinum one, which also hides in bushes
// and behind obstacles. Both run while the hero carries the star, walk only
// inside the leash SetDestination keeps around the base, dash with a moving
// weapon and hand over to an attack, a dodge or a star pickup by naming it.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/actions/moves/attack_moves.h"

namespace Lockstep {

// The steps every holding action shares.
namespace HoldingSteps {

// The tick of a carrier's timed walk: fails once the star is lost, rechecks
// once the interval runs out (false aborts), done at the walk's end.
bool CarryTick(const QGoapActionGold& self, Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
// The nearest enemy, or the sight's focus when none is near.
Hero* NearestEnemyOrFocus(Frame& frame, Hero& hero, QHeroBrain& brain);
// The weapon can fire or aims, or a skill is ready.
bool CanAttackNow(const Frame& frame, const Hero& hero);
// A ghost fade of button 1 or 2 in use while the bot's side does not lead
// around it: queue its second press 0.1 s on. True when it queued.
bool StartGhostFade(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
// The queued move cast, once its wait runs out: reach is the skill's move
// range (or its range, for the weapon-move carrier); ends the action done.
void UseQueuedSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, bool byRange);
// An enemy that sees the bot only from far faces it: true, with step set
// and the point 3 units along y out of its aim unless that passes the y
// limit.
bool SidestepFacingEnemy(const QHeroBrain& brain, const Hero& hero, const Hero& enemy, bool& step,
                         FPVector2& destination);
// The enemy whose reach the carrier stands in, when it is out of its base
// line, and the point 20 to 49 degrees off the line from it toward home.
bool RetreatPoint(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2& destination);

}  // namespace HoldingSteps

class QHoldingSuperStar : public QGoapActionGold {
public:
    QHoldingSuperStar();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    // Carrying, and self-deciding or facing a living enemy.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // Chooses and sets the next move; false without any enemy, or when it
    // named another goal.
    bool UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
    bool MoveoutRangeEnemy(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain, const Hero& enemy,
                           FP reach) const;
    // Walks there, dashing first with a ready moving weapon near an enemy.
    bool UpdateMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                    FPVector2 destination) const;

    // Kept for the content; no rule reads them.
    FP SafeDistanceWithBase = FP::FromText("6.5");
    FP BasezoneRadius = Constant::FP_2_5;
};
BOOST_DESCRIBE_STRUCT(QHoldingSuperStar, (QGoapActionGold), (SafeDistanceWithBase, BasezoneRadius))

class QHoldingSuperStarPlat : public QMoveAttackBasic {
public:
    QHoldingSuperStarPlat();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    bool UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
    bool UpdateMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                    FPVector2 destination) const;
    // With no enemy left: the bot is its side's living hero nearest the star.
    static bool CheckCanChangeToCollectStarGoal(Frame& frame, const Hero& hero, const QHeroBrain& brain);
    // No enemy it can see stands within max(5, weapon range + 0.5).
    static bool CheckCanHideOnBush(Frame& frame, const Hero& hero, const QHeroBrain& brain);
    // The remembered bush on the half away from the enemy's lane nearest the
    // own base; false when no remembered bush lies there (empty slots are
    // no bushes).
    static bool UpdateMoveHideOnBush(const Frame& frame, const Hero& hero, const QHeroBrain& brain, const Hero& enemy,
                                     FPVector2& bush);
};
BOOST_DESCRIBE_STRUCT(QHoldingSuperStarPlat, (QMoveAttackBasic), ())

}  // namespace Lockstep
