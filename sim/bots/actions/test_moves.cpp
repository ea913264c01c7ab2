/*
 * Counts down two timers in Perform, one for the whole hold and one for rechecks, and sets wasDone
 * when either gives a reason; the forward variant sets a destination once and leaves the rest to
 * the base.
 */
#include "sim/bots/actions/test_moves.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

QTestMove::QTestMove() {
    AddEffect(QWorldState::NONE, true);
    ActionType = GoapActionType::NONE;
}

bool QTestMove::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // The first call only starts the timers, so no time is taken off in that step.
    if (!data.wasInit) {
        data.wasInit = true;
        data.currentTime = Constant::TIME_TO_DO_MEDIUM_ACTION;
        data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
        return true;
    }
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    bool done = data.currentTime <= FP::_0;
    if (data.timeToCheck <= FP::_0) {
        data.timeToCheck = Constant::TIME_TO_RELEASE_ACTION;
        // Looked at only when the short timer runs out, so a sighting between two rechecks waits
        // for the next.
        const bool sees = brain.Fields.enemiesInCloseSight + brain.Fields.enemiesInFarSight > 0;
        if (sees || WeaponCanFireAndPrepare(hero.Weapon) || GetAvaiableSkill(frame, hero) != -1) done = true;
    }
    if (done) data.wasDone = true;
    return true;
}

bool QTestMoveForward::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // Must run before the base call, which sets wasInit; after it this block would never be
    // entered.
    if (!action.QGoapActionData.wasInit) {
        const Hero* team = LivingHero(frame, brain.Fields.teamFocus);
        const Hero* enemy = LivingHero(frame, brain.Fields.enemyFocus);
        if (team && enemy) SetDestination(frame, hero, GetPosBehindMyTeam(frame, hero, *team, *enemy, FP::_2, 50));
    }
    return QTestMove::Perform(frame, hero, action, brain);
}

}  // namespace Lockstep
