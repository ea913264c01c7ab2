/*
 * Gives planner actions their default finish step, which sets wasDone and never clears it.
 */
#include "sim/core/frame/assets/bot_data.h"

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

bool QGoapAction::FinishAction(QHeroBrain&, QGoapActionEntity& action, bool isDone) const {
    if (!isDone) return false;
    action.QGoapActionData.wasDone = true;
    return true;
}

}  // namespace Lockstep
