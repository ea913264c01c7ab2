// The listeners of one running match, by event id. Each runner has its own, so
// that matches in one process never hear each other. A listener that throws is
// logged and the remaining listeners still run; subscribing or unsubscribing
// from inside a listener takes effect from the next event on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/lockstep/events/event_base.h"

namespace Lockstep {

class EventDispatcher {
public:
    using Handler = std::function<void(const EventBase&)>;
    using SubscriptionId = uint64_t;

    SubscriptionId Subscribe(int32_t eventId, Handler handler);
    // Typed form for event classes that name their id as T::kId.
    template <typename T>
    SubscriptionId Subscribe(std::function<void(const T&)> handler) {
        return Subscribe(T::kId, [h = std::move(handler)](const EventBase& e) { h(static_cast<const T&>(e)); });
    }
    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id);

    // Calls every listener of eventId, in subscription order.
    void Notify(int32_t eventId, const EventBase& event);

    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        SubscriptionId Id;
        int32_t EventId;
        Handler Call;
    };
    std::vector<Listener> listeners_;
    SubscriptionId next_ = 1;
};

}  // namespace Lockstep
