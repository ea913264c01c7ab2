/*
 * Checks who is called, and in what order, when a signal is emitted while its set of handlers
 * changes. Connect hands back a subscription that keeps the handler attached until it is cancelled
 * or destroyed. The difficult cases happen inside Emit: handlers cancel themselves or others, add
 * new ones, emit again, throw, or destroy the signal itself.
 */
#include "platform/base/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/log_listener.h"

namespace Base {
namespace {

// Destroying the object destroys subs, which disconnects the handler. The handler holds seen by
// reference, so the vector must outlive the connection.
struct Listener {
    explicit Listener(Signal<int>& signal, std::vector<int>& seen) {
        subs += signal.Connect([&seen](int v) { seen.push_back(v); });
    }
    Subscriptions subs;
};

TEST(Signal, CallsHandlersInOrderUntilTheirOwnerDies) {
    Signal<int> changed;
    std::vector<int> seen;
    auto first = changed.Connect([&](int v) { seen.push_back(v * 10); });
    auto owner = std::make_unique<Listener>(changed, seen);
    changed.Emit(1);
    EXPECT_EQ(seen, (std::vector<int>{10, 1}));
    owner.reset();
    first.Cancel();
    EXPECT_FALSE(first.Connected());
    changed.Emit(2);
    EXPECT_EQ(seen, (std::vector<int>{10, 1}));
    EXPECT_EQ(changed.Count(), 0u);
}

TEST(Signal, RemovedDuringDispatchIsNotCalledAndAddedWaitsForTheNext) {
    Signal<> fired;
    std::vector<std::string> calls;
    Subscription late, added;
    Subscription early = fired.Connect([&] {
        calls.push_back("early");
        late.Cancel();
        // The check keeps the second Emit from replacing the subscription that the first one made.
        if (!added.Connected()) added = fired.Connect([&] { calls.push_back("added"); });
    });
    // Declared before it is assigned, so that the lambda can capture it by reference and cancel
    // it.
    Subscription self;
    self = fired.Connect([&] {
        calls.push_back("self");
        self.Cancel();  // the running handler may end its own subscription
    });
    late = fired.Connect([&] { calls.push_back("late"); });

    fired.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "self"}));
    calls.clear();
    fired.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "added"}));
}

TEST(Signal, EitherSideMayOutliveTheOther) {
    Subscription orphan;
    {
        Signal<int> gone;
        orphan = gone.Connect([](int) {});
        EXPECT_TRUE(orphan.Connected());
    }
    EXPECT_FALSE(orphan.Connected());
    orphan.Cancel();

    // A handler that destroys the signal's owner in the middle of a dispatch.
    struct Owner {
        Signal<> died;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // The signal dies while its own Emit is running, yet b is still called. The dispatch therefore
    // cannot depend on the Signal object once a handler has run.
    auto a = owner->died.Connect([&] { owner.reset(); });
    auto b = owner->died.Connect([&] { ++after; });
    owner->died.Emit();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Signal, NestedDispatchAndThrowingHandlers) {
    Signal<int> count;
    std::vector<int> seen;
    LogCapture errors(LogLevel::Error);
    auto a = count.Connect([&](int v) {
        seen.push_back(v);
        // Emits before c has seen v, so the inner dispatches finish first: a records 2, 1, 0 and c
        // then records 100, 101, 102.
        if (v > 0) count.Emit(v - 1);
    });
    auto b = count.Connect([&](int v) {
        if (v == 1) throw std::runtime_error("one is bad");
    });
    auto c = count.Connect([&](int v) { seen.push_back(100 + v); });
    count.Emit(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 100, 101, 102}));
    // Only the dispatch of 1 throws. The exception is logged inside Emit, and c still gets its 1,
    // recorded as 101.
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(errors.Lines()[0].text, "signal handler: one is bad");
    count.DisconnectAll();
    EXPECT_FALSE(a.Connected());
    count.Emit(0);
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace Base
