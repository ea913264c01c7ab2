/*
 * Runs frames on a virtual clock and checks the order of the phases, the handling of exceptions
 * and owners, and the number of fixed steps. Hooks and components write to one shared log, and
 * comparing it whole shows both the order and any entry too many. The clock moves only when a test
 * advances it, so the times are exact inputs and do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using EngineTest::Log;

// Writes each lifecycle call to the test's log. The using declaration makes Start public here, so
// that a test can start a routine on the component from outside.
class Recorder : public Engine::Component {
public:
    explicit Recorder(Log& log) : log_(&log) {}
    using Component::Start;

protected:
    void OnStart() override { log_->push_back("start"); }
    void OnUpdate() override { log_->push_back("component update"); }
    void OnLateUpdate() override { log_->push_back("component late update"); }
    void OnDestroyed() override { log_->push_back("destroyed"); }

private:
    Log* log_;
};

using FrameLoopOrder = EngineTest::EngineFixture;

TEST_F(FrameLoopOrder, PhasesRunInTheirFixedOrder) {
    using Engine::Phase;
    // Added out of order on purpose: the phase decides, not the order of registration.
    loop.On(Phase::Draw, [&] { log.push_back("draw"); });
    loop.On(Phase::EndOfFrame, [&] { log.push_back("end of frame"); });
    // Stays null during the first frame, in which the late update hook already runs, hence the
    // check there.
    Recorder* recorder = nullptr;
    loop.On(Phase::LateUpdate, [&] {
        log.push_back("late update hook");
        // Destruction is asked for during late update but carried out at the end of the frame:
        // "destroyed" is the last entry, after drawing and the end of frame handlers.
        if (recorder) scene.Destroy(recorder->Owner());
    });
    loop.On(Phase::Routines, [&] { log.push_back("routines hook"); });
    loop.On(Phase::Update, [&] { log.push_back("update hook"); });
    loop.On(Phase::View, [&] { log.push_back("view"); });
    loop.On(Phase::Simulation, [&] { log.push_back("simulation"); });
    loop.On(Phase::FixedStep, [&] { log.push_back("fixed step"); });
    loop.On(Phase::Network, [&] { log.push_back("network"); });
    loop.On(Phase::Input, [&] { log.push_back("input"); });
    loop.SetFixedStep(0.1);
    Frame();  // the first frame has no length, so it runs no fixed step
    // Drops the entries of the first frame, which served only to give the next one a length.
    log.clear();

    scene.Create("r", nullptr, [&](Engine::Object& o) { recorder = &o.Add<Recorder>(log); });
    auto routine = [&]() -> Engine::Routine {
        co_await Engine::NextFrame();
        log.push_back("routine");
        co_await Engine::EndOfFrame();
        log.push_back("end of frame routine");
    };
    // Started between frames, so the part after NextFrame runs in the frame below. The part after
    // EndOfFrame runs in that same frame, before the hook of the phase.
    recorder->Start(routine());
    Engine::Value<float>(*recorder, 0.0f, 1.0f, 1.0, [&](const float&) { log.push_back("tween"); });

    Frame(0.1);
    // Within a phase the engine's own work comes before the hooks: components update before the
    // update hook, and routines and tweens run before the routines hook.
    EXPECT_EQ(log, (Log{"input", "network", "fixed step", "simulation", "view", "start", "component update",
                        "update hook", "routine", "tween", "routines hook", "component late update", "late update hook",
                        "draw", "end of frame routine", "end of frame", "destroyed"}));
}

TEST_F(FrameLoopOrder, ThrowingPhaseHandlerDoesNotStopTheFrame) {
    loop.On(Engine::Phase::Input, [] { throw std::runtime_error("bad input device"); });
    loop.On(Engine::Phase::Input, [&] { log.push_back("second input handler"); });
    loop.On(Engine::Phase::Draw, [&] { log.push_back("draw"); });
    // The exception is caught around the single handler, so the second handler of the same phase
    // and the later phases still run, and the fixture collects one report.
    Frame();
    EXPECT_EQ(log, (Log{"second input handler", "draw"}));
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("bad input device"), std::string::npos);
}

TEST_F(FrameLoopOrder, HandlerWithAnOwnerEndsWithIt) {
    Engine::Object& owner = scene.Create("owner");
    Engine::Connection c = loop.On(Engine::Phase::Draw, owner, [&] { log.push_back("draw"); });
    Frame();
    // The owner lives until the end of the next frame, so that frame draws once more and the one
    // after it does not: two entries from three frames.
    scene.Destroy(owner);
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"draw", "draw"})) << "still drawn in the frame it was destroyed in";
    EXPECT_FALSE(c.Connected());
}

TEST_F(FrameLoopOrder, FixedStepsFollowScaledTimeAndAreCapped) {
    int steps = 0;
    loop.On(Engine::Phase::FixedStep, [&] { ++steps; });
    loop.SetFixedStep(0.02);
    // The first frame has a length of zero and gives no steps; the next one, of 0.1 s, holds five
    // steps of 0.02 s.
    Frame();
    Frame(0.1);
    EXPECT_EQ(steps, 5);
    scene.GetTime().SetScale(0.5);
    Frame(0.1);
    EXPECT_EQ(steps, 5 + 2);  // 0.05 s: two steps, a remainder of 0.01 carried on
    // The 0.01 s carried over and the new 0.05 s make 0.06 s, which is three steps.
    Frame(0.1);
    EXPECT_EQ(steps, 5 + 2 + 3);
    scene.GetTime().SetScale(1.0);
    loop.SetMaxFixedSteps(4);
    // At full scale 0.3 s could hold 15 steps of 0.02 s, but the cap allows 4.
    Frame(0.3);
    EXPECT_EQ(steps, 10 + 4) << "a long frame runs at most the capped number of steps";
}

TEST(Time, ScalesCapsAndCountsFromOneClock) {
    Engine::VirtualClock clock(Engine::UtcTime{} + std::chrono::hours(24));
    Engine::Time time;
    time.BeginFrame(clock);
    EXPECT_EQ(time.Frame(), 1);
    EXPECT_EQ(time.Delta(), 0.0) << "the first frame has no previous one";
    clock.Advance(0.1);
    // Set before BeginFrame, so it already applies to the 0.1 s just passed and gives a delta of
    // 0.2.
    time.SetScale(2.0);
    time.BeginFrame(clock);
    EXPECT_DOUBLE_EQ(time.Delta(), 0.2);
    EXPECT_DOUBLE_EQ(time.UnscaledDelta(), 0.1);
    clock.Advance(5.0);  // a stall
    time.BeginFrame(clock);
    // The cap is applied before the scale, so the largest scaled delta is twice the maximum here.
    // Unscaled and real time are not capped and show the full 5 s.
    EXPECT_DOUBLE_EQ(time.Delta(), 2.0 * time.MaxDelta());
    EXPECT_DOUBLE_EQ(time.UnscaledDelta(), 5.0);
    EXPECT_DOUBLE_EQ(time.RealTime(), 5.1);
    // Game time is the sum of the scaled and capped deltas, so it falls behind real time after a
    // stall.
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.2 + 2.0 * time.MaxDelta());
    EXPECT_EQ(time.Utc(), clock.Utc());
    // The clock began 24 hours after the epoch and moved on by 0.1 s and 5 s, which makes
    // 86,405,100 ms.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(time.Utc() - Engine::UtcTime{}).count(),
              24 * 3600 * 1000 + 5100);
    EXPECT_THROW(time.SetScale(-1.0), std::invalid_argument);
    EXPECT_THROW(clock.Advance(-0.1), std::invalid_argument);
}

}  // namespace
