#include "sim/bots/actions/goap_action_bases.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

bool QGoapActionGold::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    if (data.timeToCheck < FP::_0) {
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        data.timeToCheck = logic ? logic->timeToRecheck : FP::_0;
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    if (data.currentTime >= FP::_0) return true;
    return FinishAction(brain, action, CheckEndAction(frame, hero, action, brain));
}

bool QGoapActionGold::CheckByBotClass(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    if (static_cast<int>(hero.Fields.botLevel) < static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        return CheckProceduralPrecondionNormalAgent(frame, hero, action, brain);
    }
    return CheckProceduralPrecondionSelfDecideGoalAgent(frame, hero, action, brain);
}

}  // namespace Lockstep
