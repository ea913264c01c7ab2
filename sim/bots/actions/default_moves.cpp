/*
 * Provides the action that answers the NONE goal, at a cost that keeps it behind other plans. Its
 * start sets a one-second timer with a check time of zero, and each check sends the hero to a
 * newly drawn point beside it.
 */
#include "sim/bots/actions/default_moves.h"

#include "sim/bots/brain/tactical_queries.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// Dear enough that any other plan for the same goal wins.
constexpr FP kLastResortCost = FP::FromInt(20);
constexpr FP kStepAbout = FP::_0_50;

}  // namespace

QDefaultMoveWhenDontHaveAction::QDefaultMoveWhenDontHaveAction() {
    AddEffect(QWorldState::NONE, true);
    cost = kLastResortCost;
    ActionType = GoapActionType::NONE;
}

bool QDefaultMoveWhenDontHaveAction::InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = FP::_1;
    data.timeToCheck = FP::_0;
    return true;
}

bool QDefaultMoveWhenDontHaveAction::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                         QHeroBrain&) const {
    const FP degrees = FP::FromInt(frame.RNG().Next(0, 360));
    // At 90 degrees the step is (0, 0.5), so the new point lies half a unit from where the hero
    // stands now.
    const FPVector2 step = kStepAbout * FPVector2::Rotate(FPVector2::Right(), degrees * FP::Deg2Rad);
    action.QGoapActionData.cachedPosition = hero.Transform2D.Position + step;
    SetDestination(frame, hero, action.QGoapActionData.cachedPosition);
    return true;
}

}  // namespace Lockstep
