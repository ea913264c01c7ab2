#include "platform/lockstep/events/event_dispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace Lockstep {

EventDispatcher::SubscriptionId EventDispatcher::Subscribe(int32_t eventId, Handler handler) {
    const SubscriptionId id = next_++;
    listeners_.push_back({id, eventId, std::move(handler)});
    return id;
}

void EventDispatcher::Unsubscribe(SubscriptionId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.Id == id; });
}

bool EventDispatcher::IsSubscribed(SubscriptionId id) const {
    // Ids only grow and removal keeps the order, so the list is sorted by id.
    const auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                                     [](const Listener& l, SubscriptionId wanted) { return l.Id < wanted; });
    return it != listeners_.end() && it->Id == id;
}

void EventDispatcher::Notify(int32_t eventId, const EventBase& event) {
    // A copy, so that listeners may subscribe and unsubscribe while we walk.
    std::vector<std::pair<SubscriptionId, Handler>> calls;
    for (const auto& l : listeners_) {
        if (l.EventId == eventId) calls.emplace_back(l.Id, l.Call);
    }
    for (auto& [id, call] : calls) {
        if (!IsSubscribed(id)) continue;  // removed by an earlier listener of this event
        try {
            call(event);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, fmt::format("event {} listener", eventId));
        } catch (...) {
            Base::ReportCaughtUnknown(fmt::format("event {} listener", eventId));
        }
    }
}

}  // namespace Lockstep
