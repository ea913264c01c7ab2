/*
 * Pins down when coroutine routines run, wait, fail and end inside the engine's frame loop. A
 * component starts a routine, which runs at once to its first wait; the scene then resumes it at
 * the point in a later frame that its wait names. Routines, components and loop phases write to
 * one shared log, and the tests compare its exact order. Errors that no routine catches are
 * gathered in the fixture's caught list. The later groups cover a scene torn down around waiting
 * routines and a countdown that switches its own object off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using EngineTest::Log;

// Hosts routines written in the tests, and logs its updates.
class Host : public Engine::Component {
public:
    // Keeps a pointer, so the log must outlive the component. The using declaration below makes
    // Start public, which lets a test start routines from outside.
    explicit Host(Log& log) : log_(&log) {}
    using Component::Start;

protected:
    // These two entries mark the frame's stages, so that a routine's own entries can be placed
    // between them.
    void OnUpdate() override { log_->push_back("update"); }
    void OnLateUpdate() override { log_->push_back("late"); }

private:
    Log* log_;
};

// Notes in the log when the routine's frame is destroyed, whether it ended or was stopped.
struct Witness {
    Log* log;
    std::string name;
    ~Witness() { log->push_back(name + " gone"); }
};

class Routines : public EngineTest::EngineFixture {
protected:
    // The component is added in the callback, which has to run before Create returns, since the
    // pointer it fills is dereferenced right after. The scene owns the host; the reference is good
    // only while the object exists.
    Host& MakeHost(const char* name = "host") {
        Host* h = nullptr;
        scene.Create(name, nullptr, [&](Engine::Object& o) { h = &o.Add<Host>(log); });
        return *h;
    }

    // Logs once per step and once more at its end, so two steps take the start and two frames: b0,
    // b1, b end. The name is taken by value because the coroutine's frame must own it; a reference
    // to the caller's temporary would dangle after the first wait.
    Engine::Routine Steps(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back(name + std::to_string(i));
            co_await Engine::NextFrame();
        }
        log.push_back(name + " end");
    }
};

TEST_F(Routines, RunAtOnceThenResumeInStartOrderBetweenUpdateAndLateUpdate) {
    Host& host = MakeHost();
    Frame();
    log.clear();
    // b is started before a so that start order and alphabetical order differ.
    host.Start(Steps("b", 2));
    host.Start(Steps("a", 2));
    EXPECT_EQ(log, (Log{"b0", "a0"})) << "a routine runs at once up to its first wait";
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "b1", "a1", "late"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "b end", "a end", "late"}));
}

TEST_F(Routines, EndedNestedRoutineResumesItsParentBeforeOtherRoutines) {
    Host& host = MakeHost();
    // The lambda has a name because a coroutine lambda's captures stay in the closure object and
    // are not copied into the coroutine's frame. A temporary closure would be gone by the time the
    // routine resumes.
    auto parent = [&]() -> Engine::Routine {
        co_await Steps("child", 1);
        log.push_back("parent after child");
        co_await Engine::NextFrame();
        log.push_back("parent end");
    };
    host.Start(parent());
    host.Start(Steps("other", 2));
    log.clear();
    Frame();
    // The parent goes on in the same frame in which its child ends, and ahead of other1, although
    // the other routine was already waiting.
    EXPECT_EQ(log, (Log{"update", "child end", "parent after child", "other1", "late"}));
}

TEST_F(Routines, NestedRoutineThatNeverWaitsStillCostsItsParentAFrame) {
    Host& host = MakeHost();
    auto instant = [&]() -> Engine::Routine {
        log.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Engine::Routine {
        // The child finishes inside the co_await, yet the parent is resumed only in the next
        // frame's routine pass. Code after such an await can't count on running in the same frame.
        co_await instant();
        log.push_back("parent resumed");
    };
    host.Start(parent());
    EXPECT_EQ(log, (Log{"instant"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "parent resumed", "late"}));
}

TEST_F(Routines, WaitKindsResumeWhereTheirTimeSays) {
    Host& host = MakeHost();
    scene.GetTime().SetScale(0.5);
    auto waiter = [&](std::string name, Engine::Wait wait) -> Engine::Routine {
        // The wait is moved from the coroutine's own parameter, so one waiter serves all the kinds
        // tried below.
        co_await std::move(wait);
        log.push_back(name + " at frame " + std::to_string(scene.GetTime().Frame()));
    };
    bool flag = false;
    // Frame 1 is the first frame: its delta is zero, each later frame is 0.1 s of real time.
    Frame();
    log.clear();
    // At scale 0.5 a frame of 0.1 s adds 0.05 game seconds, so 0.2 is reached after 4 frames, in
    // frame 5. The real-time wait ignores the scale and is over after 2, in frame 3.
    host.Start(waiter("seconds", Engine::Seconds(0.2)));   // 0.05 game seconds a frame: 4 frames
    host.Start(waiter("real", Engine::RealSeconds(0.2)));  // 2 frames
    host.Start(waiter("zero", Engine::Seconds(0)));        // still a frame
    host.Start(waiter("until", Engine::Until([&] { return flag; })));
    host.Start(waiter("while", Engine::While([&] { return !flag; })));
    host.Start(waiter("ready", Engine::Until([] { return true; })));  // does not wait at all
    EXPECT_EQ(log, (Log{"ready at frame 1"}));
    log.clear();
    // Runs frames 2 and 3. The flag changes between frames, so both conditions first see it in
    // frame 4.
    Frames(2);
    flag = true;
    Frames(3);
    // The host's own entries are dropped to leave only the order in which the waits ended.
    std::erase(log, "update");
    std::erase(log, "late");
    EXPECT_EQ(
        log, (Log{"zero at frame 2", "real at frame 3", "until at frame 4", "while at frame 4", "seconds at frame 5"}));
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
    Host& host = MakeHost();
    // A frame of 0.1 s holds two steps of 0.05 s, hence the two fixed entries below. The first
    // frame has no elapsed time, so it is run before the routines start.
    loop.SetFixedStep(0.05);
    loop.On(Engine::Phase::Draw, [&] { log.push_back("draw"); });
    loop.On(Engine::Phase::FixedStep, [&] { log.push_back("fixed"); });
    auto endOfFrame = [&]() -> Engine::Routine {
        co_await Engine::EndOfFrame();
        log.push_back("end of frame");
        // Awaited at the end of a frame, this waits for the end of the next one and does not
        // complete again in the same frame.
        co_await Engine::EndOfFrame();
        log.push_back("end of next frame");
    };
    auto fixed = [&]() -> Engine::Routine {
        co_await Engine::FixedStep();
        log.push_back("after fixed");
    };
    Frame();
    host.Start(endOfFrame());
    host.Start(fixed());
    log.clear();
    Frame();
    // The fixed wait resumes right after the first step's handlers and before the second step, not
    // once all the frame's steps are done.
    EXPECT_EQ(log, (Log{"fixed", "after fixed", "fixed", "update", "late", "draw", "end of frame"}));
    log.clear();
    Frame();
    EXPECT_EQ(log.back(), "end of next frame");
}

TEST_F(Routines, StopByHandleFromOutsideAndFromInside) {
    Host& host = MakeHost();
    auto forever = [&](std::string name) -> Engine::Routine {
        Witness w{&log, name};
        for (;;) co_await Engine::NextFrame();
    };
    Engine::RoutineHandle outer = host.Start(forever("outer"));
    // Declared ahead of the lambda that captures it and filled only when Start returns. Start
    // already runs the routine to its first wait, so the routine must wait once before it can use
    // the handle.
    Engine::RoutineHandle self;
    auto selfStopper = [&]() -> Engine::Routine {
        Witness w{&log, "self"};
        co_await Engine::NextFrame();
        // A running coroutine can't have its frame destroyed under it. The stop takes effect at
        // the next wait, where the witness goes, while IsRunning is already checked as false after
        // the frame.
        self.Stop();
        log.push_back("runs on to its next wait");
        co_await Engine::NextFrame();
        log.push_back("never");
    };
    self = host.Start(selfStopper());
    Frame();
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(log, (Log{"update", "runs on to its next wait", "self gone", "late"}));
    ASSERT_TRUE(outer.IsRunning());
    // This routine is suspended, so its frame is destroyed before Stop returns and the witness's
    // entry is there at once.
    outer.Stop();
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(log.back(), "outer gone");
    EXPECT_EQ(scene.Routines().Running(), 0u);
}

TEST_F(Routines, StoppingAParentEndsTheNestedRoutineItWaitsOn) {
    Host& host = MakeHost();
    auto child = [&]() -> Engine::Routine {
        Witness w{&log, "child"};
        co_await Engine::Seconds(100);
    };
    auto parent = [&]() -> Engine::Routine {
        Witness w{&log, "parent"};
        co_await child();
        log.push_back("never");
    };
    Engine::RoutineHandle h = host.Start(parent());
    Frame();
    h.Stop();
    // The parent's frame holds what the child may refer to, so the child has to go first, as in
    // ordinary stack unwinding.
    EXPECT_EQ(log, (Log{"update", "late", "child gone", "parent gone"})) << "inner frames go first";
    auto awaitsTwice = [&]() -> Engine::Routine {
        // Kept in a local so that it can be awaited twice. One frame is enough: inner ends in it,
        // the parent resumes, and the second co_await fails.
        Engine::Routine inner = Steps("inner", 1);
        co_await inner;
        co_await inner;
    };
    log.clear();
    host.Start(awaitsTwice());
    Frame();
    ASSERT_EQ(caught.size(), 1u) << "awaiting a finished routine again is refused";
    EXPECT_NE(caught[0].find("not started yet"), std::string::npos) << caught[0];
}

TEST_F(Routines, DieWhenTheHostIsDeactivatedEvenFromInside) {
    Host& host = MakeHost();
    auto switchOff = [&]() -> Engine::Routine {
        Witness w{&log, "routine"};
        co_await Engine::NextFrame();
        host.SetActive(false);  // as a countdown does when it is over
        log.push_back("after switching off");
        co_await Engine::NextFrame();
        log.push_back("never");
    };
    // Started before its sibling, so the host is already off when the sibling's turn comes and
    // sibling1 is never logged. The log has no late entry either, because the inactive host gets
    // no late update.
    host.Start(switchOff());
    host.Start(Steps("sibling", 5));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "after switching off", "routine gone"}));
    EXPECT_EQ(scene.Routines().Running(), 0u) << "the sibling routine of the same host ended too";
    host.SetActive(true);
    Frame();
    EXPECT_EQ(scene.Routines().Running(), 0u) << "routines do not come back with their host";
}

TEST_F(Routines, DestroyingTheOwnerMidRoutineEndsItCleanly) {
    Host& host = MakeHost();
    auto holder = std::make_shared<int>(7);
    auto routine = [&](std::shared_ptr<int> held) -> Engine::Routine {
        Witness w{&log, "routine"};
        co_await Engine::NextFrame();
        // Destruction is deferred: the object lives on for the rest of this step, and the routine
        // runs to its next wait before its frame is freed. After the Frame call below, the host
        // reference must not be used.
        scene.Destroy(host.Owner());
        log.push_back(std::to_string(*held) + " after destroy");  // the owner is still there this frame
        co_await Engine::Seconds(10);
        log.push_back("never");
    };
    host.Start(routine(holder));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "7 after destroy", "routine gone"}));
    // The routine's parameter is a second owner of the number, held in the coroutine's frame. A
    // count of 1 shows that the frame itself was released and not merely left suspended.
    EXPECT_EQ(holder.use_count(), 1) << "the routine's frame is freed with its owner";
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Routines, FailureOfNestedRoutineReachesItsParentAndAnUncaughtOneIsReported) {
    Host& host = MakeHost();
    auto failing = [&]() -> Engine::Routine {
        co_await Engine::NextFrame();
        throw std::runtime_error("no reply");
    };
    auto careful = [&]() -> Engine::Routine {
        try {
            // The child fails a frame later, after it has been suspended, and its exception still
            // comes out of this co_await.
            co_await failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    };
    auto careless = [&]() -> Engine::Routine { co_await failing(); };
    host.Start(careful());
    host.Start(careless());
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update", "caught no reply", "late"}));
    // Only the careless routine's failure is reported; the one its parent caught leaves no trace
    // here.
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("no reply"), std::string::npos);
}

TEST_F(Routines, ThrowingWaitConditionEndsOnlyItsRoutine) {
    Host& host = MakeHost();
    bool armed = false;
    auto fragile = [&]() -> Engine::Routine {
        Witness w{&log, "fragile"};
        co_await Engine::Until([&]() -> bool {
            if (armed) throw std::runtime_error("condition broke");
            return false;
        });
    };
    host.Start(fragile());
    host.Start(Steps("steady", 3));
    // The condition is tried once when the wait begins, so it must not throw until both routines
    // have been started. The next frame's check then fails.
    armed = true;
    log.clear();
    Frame();
    // The error ends the fragile routine in its turn, and the pass still goes on to the steady
    // one.
    EXPECT_EQ(log, (Log{"update", "fragile gone", "steady1", "late"}));
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("condition broke"), std::string::npos);
}

TEST_F(Routines, StartingIsRefusedOnAnInactiveHostAndTwice) {
    Host& host = MakeHost();
    host.SetActive(false);
    // Calling Steps only creates the coroutine; its body begins in Start. That is why the log can
    // still be empty at the end, with no x0 in it.
    EXPECT_THROW(host.Start(Steps("x", 1)), std::logic_error);
    host.SetActive(true);
    // A default-constructed Routine holds no coroutine to run. Unlike the inactive host, which is
    // a matter of state, it is reported as a bad argument.
    EXPECT_THROW(host.Start(Engine::Routine()), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(Engine::Seconds(std::nan(""))), std::invalid_argument);
    EXPECT_TRUE(log.empty()) << "a refused routine never ran";
}

}  // namespace

namespace {

// Starts its routine as soon as it is created; the routine's locals look at the owner when they go.
class EagerHost : public Engine::Component {
public:
    explicit EagerHost(EngineTest::Log& log) : log_(&log) {}

protected:
    // Runs while Create is still at work, so the greeting is logged before Create returns and
    // without any frame.
    void OnCreated() override { Start(Greet()); }

private:
    struct TouchesOwner {
        EagerHost* self;
        // Reads the component and its owner, so both must still be alive when the routine's frame
        // is destroyed. This is the order of teardown that the test depends on.
        ~TouchesOwner() { self->log_->push_back(self->Owner().Name() + " routine gone"); }
    };
    Engine::Routine Greet() {
        TouchesOwner guard{this};
        log_->push_back("greeting " + Owner().Name());
        for (;;) co_await Engine::Seconds(60);
    }
    EngineTest::Log* log_;
};

TEST(RoutineTeardown, SceneGoesWhileRoutinesWaitAndTheirLocalsStillSeeTheirOwner) {
    // Lives outside the inner block because the routines' locals write to it while the scene is
    // being destroyed.
    EngineTest::Log log;
    {
        Engine::Scene scene;
        scene.Create("eager", nullptr, [&](Engine::Object& o) { o.Add<EagerHost>(log); });
        scene.Create("parent").SetName("parent");
        // A child object is included so that the teardown is also checked below the root level.
        scene.Create("nested", scene.FindObject("parent"), [&](Engine::Object& o) { o.Add<EagerHost>(log); });
    }
    EXPECT_EQ(log, (EngineTest::Log{"greeting eager", "greeting nested", "eager routine gone", "nested routine gone"}));
}

}  // namespace

namespace {

// The usual shape of a flow across frames: a public call starts a routine that switches its object off at the end.
class RespawnCountdown : public Engine::Component {
public:
    void Show(int seconds) { Start(CountDown(seconds)); }
    std::vector<int> shown;

private:
    // The parameter is the coroutine's own copy and serves as the counter. With zero or less the
    // loop is skipped, and the object is switched off before Show returns.
    Engine::Routine CountDown(int seconds) {
        for (; seconds > 0; --seconds) {
            shown.push_back(seconds);
            co_await Engine::Seconds(1);
        }
        // Switching the object off also ends the routines of this component, so it has to be the
        // last step; after a further wait nothing would run.
        SetActive(false);
    }
    Engine::Ref<Engine::Object> icon;
    ENGINE_FIELDS(RespawnCountdown, icon)
};

using Countdown = EngineTest::EngineFixture;

TEST_F(Countdown, CountsDownInGameSecondsAndSwitchesItsObjectOff) {
    Engine::Object& hud = scene.Create("hud", nullptr, [](Engine::Object& o) { o.Add<RespawnCountdown>(); });
    RespawnCountdown& countdown = hud.Require<RespawnCountdown>();
    Frame();
    countdown.Show(3);
    // The 3 is shown at once, the 2 after 10 frames of 0.1 s and the 1 after 20. The last second
    // ends with frame 30, so after 29 the object is still on.
    Frames(29, 0.1);
    EXPECT_EQ(countdown.shown, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(hud.ActiveSelf());
    Frame(0.1);
    EXPECT_FALSE(hud.ActiveSelf());
    EXPECT_EQ(scene.Routines().Running(), 0u);
}

}  // namespace
