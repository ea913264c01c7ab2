#include "platform/lockstep/events/event_dispatcher.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace Lockstep {

EventDispatcher::SubscriptionId EventDispatcher::Subscribe(int32_t eventId, Handler handler) {
    const SubscriptionId id = next_++;
    listeners_.push_back({id, eventId, std::move(handler)});
    return id;
}

void EventDispatcher::Unsubscribe(SubscriptionId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.Id == id; });
}

void EventDispatcher::Notify(int32_t eventId, const EventBase& event) {
    // A copy, so that listeners may subscribe and unsubscribe while we walk.
    std::vector<Handler> calls;
    for (const auto& l : listeners_) {
        if (l.EventId == eventId) calls.push_back(l.Call);
    }
    for (auto& call : calls) {
        try {
            call(event);
        } catch (const std::exception& e) {
            spdlog::error("event {} listener failed: {}", eventId, e.what());
        } catch (...) {
            spdlog::error("event {} listener failed", eventId);
        }
    }
}

}  // namespace Lockstep
