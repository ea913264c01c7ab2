// The listeners of one running match, by event id. Each runner has its own, so
// that matches in one process never hear each other. A listener that throws is
// logged and the remaining listeners still run. A listener subscribed from
// inside a listener first hears the next event; one unsubscribed from inside a
// listener is not called again, not even for the event being delivered, so a
// listener whose owner goes away during delivery is never called after it.
//
// A subscription is an EventSubscription its owner keeps (or an
// EventSubscriptions bag of them): the listener is heard as long as the handle
// lives, and goes with it. A handle outliving its dispatcher does nothing as it
// goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/lockstep/events/event_base.h"

namespace Lockstep {

class EventSubscription;

class EventDispatcher {
public:
    using Handler = std::function<void(const EventBase&)>;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    [[nodiscard]] EventSubscription Subscribe(int32_t eventId, Handler handler);
    // Typed form for event classes that name their id as T::kId.
    template <typename T>
    [[nodiscard]] EventSubscription Subscribe(std::function<void(const T&)> handler);

    // Calls every listener of eventId, in subscription order.
    void Notify(int32_t eventId, const EventBase& event);

    size_t ListenerCount() const;

private:
    friend class EventSubscription;
    using SubscriptionId = uint64_t;
    struct Listener {
        SubscriptionId Id;
        int32_t EventId;
        Handler Call;
    };
    // The listeners live apart from the dispatcher, so that a handle can tell whether they are still there.
    struct Listeners {
        std::vector<Listener> list;
        SubscriptionId next = 1;

        bool Has(SubscriptionId id) const;
        void Remove(SubscriptionId id);
    };
    std::shared_ptr<Listeners> listeners_;
};

// One listener of a dispatcher, heard until the handle goes or is reset. Move-only.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    // Stops the listener; a second call, or one after the dispatcher went, does nothing.
    void Reset();
    // The listener is still heard.
    bool Active() const;

private:
    friend class EventDispatcher;
    EventSubscription(std::weak_ptr<EventDispatcher::Listeners> listeners, EventDispatcher::SubscriptionId id)
        : listeners_(std::move(listeners)), id_(id) {}

    std::weak_ptr<EventDispatcher::Listeners> listeners_;
    EventDispatcher::SubscriptionId id_ = 0;
};

// The subscriptions one owner keeps together: they end with it, or all at once at Clear. A copy of the owner
// starts with none of its own (a component cloned from a template listens once it subscribes), and an assignment
// keeps the ones the owner had.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions& /*other*/) {}
    EventSubscriptions& operator=(const EventSubscriptions& /*other*/) { return *this; }
    EventSubscriptions(EventSubscriptions&&) noexcept = default;
    EventSubscriptions& operator=(EventSubscriptions&&) noexcept = default;
    ~EventSubscriptions() = default;

    EventSubscriptions& operator+=(EventSubscription subscription) {
        list_.push_back(std::move(subscription));
        return *this;
    }
    void Clear() { list_.clear(); }
    std::size_t Count() const { return list_.size(); }

private:
    std::vector<EventSubscription> list_;
};

template <typename T>
EventSubscription EventDispatcher::Subscribe(std::function<void(const T&)> handler) {
    return Subscribe(T::kId, [h = std::move(handler)](const EventBase& e) { h(static_cast<const T&>(e)); });
}

}  // namespace Lockstep
