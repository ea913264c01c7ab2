#include "platform/lockstep/events/event_dispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace Lockstep {

EventDispatcher::EventDispatcher() : listeners_(std::make_shared<Listeners>()) {}

EventDispatcher::~EventDispatcher() = default;

EventSubscription EventDispatcher::Subscribe(int32_t eventId, Handler handler) {
    const SubscriptionId id = listeners_->next++;
    listeners_->list.push_back({id, eventId, std::move(handler)});
    return EventSubscription(listeners_, id);
}

size_t EventDispatcher::ListenerCount() const { return listeners_->list.size(); }

void EventDispatcher::Listeners::Remove(SubscriptionId id) {
    std::erase_if(list, [id](const Listener& l) { return l.Id == id; });
}

bool EventDispatcher::Listeners::Has(SubscriptionId id) const {
    // Ids only grow and removal keeps the order, so the list is sorted by id.
    const auto it = std::lower_bound(list.begin(), list.end(), id,
                                     [](const Listener& l, SubscriptionId wanted) { return l.Id < wanted; });
    return it != list.end() && it->Id == id;
}

void EventDispatcher::Notify(int32_t eventId, const EventBase& event) {
    // Held for the delivery: a listener may end the dispatcher's owner while we walk.
    const std::shared_ptr<Listeners> listeners = listeners_;
    // A copy, so that listeners may subscribe and unsubscribe while we walk.
    std::vector<std::pair<SubscriptionId, Handler>> calls;
    for (const auto& l : listeners->list) {
        if (l.EventId == eventId) calls.emplace_back(l.Id, l.Call);
    }
    for (auto& [id, call] : calls) {
        if (!listeners->Has(id)) continue;  // removed by an earlier listener of this event
        try {
            call(event);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, fmt::format("event {} listener", eventId));
        } catch (...) {
            Base::ReportCaughtUnknown(fmt::format("event {} listener", eventId));
        }
    }
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void EventSubscription::Reset() {
    if (const std::shared_ptr<EventDispatcher::Listeners> listeners = listeners_.lock()) listeners->Remove(id_);
    listeners_.reset();
    id_ = 0;
}

bool EventSubscription::Active() const {
    const std::shared_ptr<EventDispatcher::Listeners> listeners = listeners_.lock();
    return listeners && listeners->Has(id_);
}

}  // namespace Lockstep
