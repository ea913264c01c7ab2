/*
 * Emits signals to handlers that throw, disconnect themselves, connect others or lose their owner,
 * then checks from counters and captured log lines which of them ran.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/base/log_listener.h"
#include "platform/engine/core/report.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/scene.h"

namespace {

TEST(CaughtReports, ReachTheGameLogWhereStrictRunsListen) {
    Base::LogCapture capture(Base::LogLevel::Error);
    Engine::Signal<int> signal;
    int after = 0;
    signal.Connect([](int) { throw std::runtime_error("handler broke"); });
    signal.Connect([&](int v) { after = v; });
    signal.Emit(7);
    EXPECT_EQ(after, 7) << "the other handlers still run";
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Lines()[0].caught);
    EXPECT_TRUE(capture.Contains("handler broke"));
}

TEST(Signals, OwnedHandlersEndWithTheirOwnerAndDisconnectWorksFromInside) {
    Engine::Scene scene;
    Engine::Signal<> signal;
    int owned = 0, once = 0;
    Engine::Object& owner = scene.Create("owner");
    signal.Connect(owner, [&] { ++owned; });
    Engine::Connection c;
    // The variable c exists before the call so the handler can capture it by reference and end its
    // own connection while it runs. The first emit brings the counter to 1 and leaves the inner
    // handler in its place, which brings it to 2 on the second emit.
    c = signal.Connect([&] {
        ++once;
        c.Disconnect();
        signal.Connect([&] { ++once; });  // waits for the next emit
    });
    signal.Emit();
    EXPECT_EQ(once, 1);
    scene.Destroy(owner);
    // The flush carries out the destruction asked for above, so it has to come before the next
    // emit for the owned handler to be gone.
    scene.FlushDestroyed();
    signal.Emit();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(once, 2);
    EXPECT_EQ(signal.HandlerCount(), 1u);
}

TEST(Signals, AScopedConnectionEndsWithItsHolderAndOnReplacement) {
    Engine::Signal<> signal;
    int first = 0, second = 0;
    {
        Engine::ScopedConnection held = signal.Connect([&] { ++first; });
        signal.Emit();
        // Assigning over a held connection ends the old one, so the next emit reaches only the
        // second handler.
        held = signal.Connect([&] { ++second; });
        signal.Emit();
        Engine::ScopedConnection moved = std::move(held);
        signal.Emit();
    }
    signal.Emit();
    EXPECT_EQ(first, 1) << "replaced after the first emit";
    EXPECT_EQ(second, 2) << "kept through the move, ended with the holder";
}

}  // namespace
