/*
 * Forwards an event to a dispatcher or its pool.
 */
#include "platform/lockstep/events/event_base.h"

#include "platform/lockstep/events/event_dispatcher.h"
#include "platform/lockstep/events/event_pool.h"

namespace Lockstep {

void EventBase::Raise(EventDispatcher& dispatcher) const { dispatcher.Notify(id_, *this); }

void EventBase::Release() {
    // pool_ stays null until EventPoolBase::Adopt sets it.
    if (pool_) pool_->Return(*this);
}

}  // namespace Lockstep
