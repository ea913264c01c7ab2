/*
 * Follows events from pool to listener: instances are taken from an EventPool and given back,
 * raised through an EventDispatcher, and heard by lambdas that live as long as their
 * EventSubscription handles. Two event types serve the tests, one derived from the other, so that
 * a single Raise can reach listeners under two ids. The listeners write to a local counter or
 * list, which the test compares with the deliveries it expects. The later tests end handles, or
 * the dispatcher itself, before or during a delivery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/log_listener.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "platform/lockstep/events/event_pool.h"

namespace Lockstep {
namespace {

constexpr int32_t kHeroEventId = 7;

struct HeroEvent : EventBase {
    static constexpr int32_t kId = kHeroEventId;
    HeroEvent() : EventBase(kId, false) {}
    int32_t Hero = 0;
    int32_t GetHashCode() const override { return Hero; }

protected:
    // Lets a derived event pass its own id and synced flag through to EventBase, while the public
    // constructor fixes both for a plain HeroEvent.
    HeroEvent(int32_t id, bool synced) : EventBase(id, synced) {}
};

// Derived events call their base's Raise first, so listeners of HeroEvent hear them too.
struct DeathEvent : HeroEvent {
    static constexpr int32_t kId = 11;
    DeathEvent() : HeroEvent(kId, true) {}
    int32_t Killer = 0;
    int32_t GetHashCode() const override { return Hero * 31 + Killer; }
    void Raise(EventDispatcher& d) const override {
        // Passes the whole event under the base id, so a hero listener still sees Id() 11 for a
        // death. The order of these two calls is what puts base listeners first.
        d.Notify(kHeroEventId, *this);
        EventBase::Raise(d);
    }
};

TEST(EventPool, ReusesReleasedInstancesWithFreshFields) {
    EventPool<DeathEvent> pool;
    DeathEvent& first = pool.Acquire();
    first.Killer = 5;
    DeathEvent& second = pool.Acquire();
    EXPECT_NE(&first, &second);
    first.Release();
    DeathEvent& again = pool.Acquire();
    // The free instance is used before a new one is made, so the capacity stays at two although
    // Acquire ran three times. Killer was 5 at release and has to be back at its default.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Killer, 0);
    EXPECT_EQ(again.Id(), DeathEvent::kId);
    EXPECT_TRUE(again.Synced());
    EXPECT_EQ(pool.Capacity(), 2u);
    again.Release();
    // Giving the same instance back twice is an error that throws; otherwise the pool could hand
    // one event to two users.
    EXPECT_THROW(again.Release(), std::logic_error);
}

TEST(EventPool, AReservedPoolHandsOutItsRoomBeforeGrowing) {
    EventPool<DeathEvent> pool;
    pool.Reserve(3);
    pool.Reserve(2);  // never shrinks
    EXPECT_EQ(pool.Capacity(), 3u);
    std::vector<DeathEvent*> taken;
    taken.reserve(3);
    for (int i = 0; i < 3; ++i) taken.push_back(&pool.Acquire());
    EXPECT_EQ(pool.Available(), 0u);
    EXPECT_EQ(pool.Capacity(), 3u);
    DeathEvent& fourth = pool.Acquire();  // past the room: one more
    EXPECT_EQ(pool.Capacity(), 4u);
    for (DeathEvent* e : taken) e->Release();
    // Released after the three others, so that the last check can tell last-in, first-out order
    // from any other.
    fourth.Release();
    EXPECT_EQ(pool.Available(), 4u);
    EXPECT_EQ(&pool.Acquire(), &fourth) << "the last one back goes out first";
}

TEST(EventDispatcher, CallsListenersInOrderBaseClassesFirstAndSurvivesAThrow) {
    EventDispatcher d;
    std::vector<std::string> heard;
    std::vector<EventSubscription> kept;
    kept.push_back(
        d.Subscribe(kHeroEventId, [&](const EventBase& e) { heard.push_back("hero " + std::to_string(e.Id())); }));
    // Subscribed between the others and ended before any event is raised, so its text must not
    // turn up. The second Reset shows that ending an ended handle does nothing.
    EventSubscription gone = d.Subscribe<DeathEvent>([&](const DeathEvent&) { heard.push_back("unsubscribed"); });
    // Stands ahead of the listener that records the killer, so hearing "death by 3" proves that
    // delivery went on after the throw.
    kept.push_back(
        d.Subscribe<DeathEvent>([&](const DeathEvent&) -> void { throw std::runtime_error("listener bug"); }));
    kept.push_back(
        d.Subscribe<DeathEvent>([&](const DeathEvent& e) { heard.push_back("death by " + std::to_string(e.Killer)); }));
    gone.Reset();
    gone.Reset();
    EXPECT_FALSE(gone.Active());

    DeathEvent death;
    death.Killer = 3;
    // Has to exist before the first Raise, since the failing listener is reported during it.
    Base::LogCapture log(Base::LogLevel::Error);
    death.Raise(d);
    HeroEvent hero;
    hero.Raise(d);
    // The death reaches the hero listener and then its own; the plain hero event reaches the hero
    // listener alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"hero 11", "death by 3", "hero 7"}));
    EXPECT_TRUE(log.Contains("listener bug")) << "a failing listener is reported";
    // The hero, throwing and recording listeners remain: a throw does not unsubscribe.
    EXPECT_EQ(d.ListenerCount(), 3u);
}

// A handle is its listener: moved, it keeps it; dropped or assigned over, it ends it.
TEST(EventDispatcher, ASubscriptionEndsWithItsHandle) {
    EventDispatcher d;
    int calls = 0;
    HeroEvent e;
    {
        EventSubscription first = d.Subscribe(kHeroEventId, [&](const EventBase&) { ++calls; });
        EventSubscription moved = std::move(first);
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(moved.Active());
        e.Raise(d);
        // The right side subscribes first, so two listeners exist for a moment until the
        // assignment ends the old one. The calls add up to 1 + 10 = 11, and the Raise after the
        // block adds nothing.
        moved = d.Subscribe(kHeroEventId, [&](const EventBase&) { calls += 10; });
        EXPECT_EQ(d.ListenerCount(), 1u) << "the listener assigned over is gone";
        e.Raise(d);
    }
    e.Raise(d);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(d.ListenerCount(), 0u);
}

// A component cloned from a template copies its bag of subscriptions: the copy starts with none, the original
// keeps its own, and clearing the bag ends them all.
TEST(EventDispatcher, ACopiedBagStartsEmptyAndClearEndsItsOwn) {
    EventDispatcher d;
    int calls = 0;
    EventSubscriptions kept;
    kept += d.Subscribe(kHeroEventId, [&](const EventBase&) { ++calls; });
    kept += d.Subscribe(kHeroEventId, [&](const EventBase&) { ++calls; });
    const EventSubscriptions copy = kept;
    EXPECT_EQ(copy.Count(), 0u);
    HeroEvent e;
    e.Raise(d);
    // Two calls and not four: copying the bag did not subscribe the listeners again.
    EXPECT_EQ(calls, 2);
    kept.Clear();
    e.Raise(d);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(d.ListenerCount(), 0u);
}

TEST(EventDispatcher, AHandleOutlivingItsDispatcherDoesNothing) {
    // Declared outside the block so that the dispatcher is destroyed first. The handle must notice
    // this by itself, and Reset must not reach for the dead dispatcher.
    EventSubscription left;
    {
        EventDispatcher d;
        left = d.Subscribe(kHeroEventId, [](const EventBase&) {});
        EXPECT_TRUE(left.Active());
    }
    EXPECT_FALSE(left.Active());
    left.Reset();
}

TEST(EventDispatcher, AListenerMayEndItsOwnHandleWhileCalled) {
    EventDispatcher d;
    int calls = 0;
    // Declared before it is assigned because the lambda captures it by reference and ends it from
    // inside the call.
    EventSubscription self;
    self = d.Subscribe(kHeroEventId, [&](const EventBase&) {
        ++calls;
        self.Reset();
    });
    HeroEvent e;
    e.Raise(d);
    e.Raise(d);
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, AListenerRemovedDuringDeliveryIsNotCalledAndOneAddedWaits) {
    EventDispatcher d;
    std::vector<std::string> heard;
    // Both handles start empty so that the first listener can name them, although view is
    // subscribed only after it.
    EventSubscription view, added;
    // The first listener despawns the view whose listener comes next, and adds another.
    const EventSubscription first = d.Subscribe(kHeroEventId, [&](const EventBase&) {
        heard.push_back("despawn");
        view.Reset();
        added = d.Subscribe(kHeroEventId, [&](const EventBase&) { heard.push_back("added"); });
    });
    view = d.Subscribe(kHeroEventId, [&](const EventBase&) { heard.push_back("view"); });
    const EventSubscription last = d.Subscribe(kHeroEventId, [&](const EventBase&) { heard.push_back("last"); });
    HeroEvent e;
    e.Raise(d);
    // "view" is missing because its handle ended before its turn, "added" because it joined while
    // this delivery was running. "last" shows that neither change made the loop skip a listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"despawn", "last"}));
}

// The owner of the dispatcher may go while its own listener is being called: the delivery ends without touching it.
TEST(EventDispatcher, ADispatcherEndedByItsListenerFinishesTheDelivery) {
    auto d = std::make_unique<EventDispatcher>();
    std::vector<std::string> heard;
    EventSubscription ending = d->Subscribe(kHeroEventId, [&](const EventBase&) {
        heard.push_back("ends it");
        d.reset();
    });
    EventSubscription after = d->Subscribe(kHeroEventId, [&](const EventBase&) { heard.push_back("after"); });
    HeroEvent e;
    e.Raise(*d);
    // Unlike a handle that is reset, a dispatcher that goes away does not cut short the delivery
    // in progress, so the second listener is still called. Its handle is inactive afterwards
    // without a Reset.
    EXPECT_EQ(heard, (std::vector<std::string>{"ends it", "after"}));
    EXPECT_FALSE(after.Active());
}

}  // namespace
}  // namespace Lockstep
