/*
 * Follows run managers through their life: made on demand or found in the scene, initialised at
 * the first access, replaced once gone, and refused after the quit notice. Three small managers
 * differ in whether they register on creation and whether they outlive a scene load. The tests
 * reach them through RunManager, which makes one or throws, RunManagerOrNone, which can answer
 * null, and ExistingRunManager, which only reports what is registered. Registration is shared
 * beyond a single scene object, so the order of creating, destroying and running frames matters in
 * each case.
 */
#include "client/common/mono_singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/app/run_managers.h"
#include "platform/base/log_listener.h"

#include "platform/engine/device/app_notices.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/scene_load.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

class CountingManager : public Engine::Component, public MonoSingleton<CountingManager> {
public:
    static constexpr const char* kSingletonName = "CountingManager";
    // Static, so it counts over all instances and outlives each test; the fixture's constructor
    // sets it back to 0.
    static inline int initialized = 0;

protected:
    // Registering is not initialising: Initialize waits for the first access through RunManager.
    // When another instance is already registered, that one keeps its place.
    void OnCreated() override { Register(*this); }
    void Initialize() override { ++initialized; }
};

// A manager that waits to be asked for, as the ones the game places with their fields set.
class PlacedManager : public Engine::Component, public MonoSingleton<PlacedManager> {
public:
    // Without an OnCreated that registers, creating this manager leaves the registry empty, and
    // the first access has to look for it in the scene.
    static constexpr const char* kSingletonName = "PlacedManager";
};

// A manager that lives for the whole run.
class KeptManager : public Engine::Component, public MonoSingleton<KeptManager> {
public:
    static constexpr const char* kSingletonName = "KeptManager";
    // CountingManager lacks this flag, so one made on demand goes with its scene.
    static constexpr bool kKeepAcrossLoads = true;
};

class MonoSingletonTest : public ::testing::Test {
protected:
    MonoSingletonTest() { CountingManager::initialized = 0; }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    // Declared last because it is built from the scene and the clock; members are destroyed in
    // reverse, so the loop also goes before them.
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(MonoSingletonTest, AManagerMadeOnDemandIsInitialisedOnceAndADuplicateLeavesItInPlace) {
    EXPECT_EQ(ExistingRunManager<CountingManager>(), nullptr);
    CountingManager& first = RunManager<CountingManager>(scene);
    EXPECT_EQ(&RunManager<CountingManager>(scene), &first);
    EXPECT_EQ(CountingManager::initialized, 1) << "made on the first access and initialised once";
    EXPECT_EQ(first.Owner().Name(), "CountingManager (Singleton)");

    // A second manager made later does not take the place of the first, and its going leaves the first.
    Engine::Object& duplicate = scene.Create("duplicate", nullptr, [](Engine::Object& o) { o.Add<CountingManager>(); });
    EXPECT_EQ(&RunManager<CountingManager>(scene), &first);
    scene.Destroy(duplicate);
    loop.RunFrame();
    EXPECT_EQ(ExistingRunManager<CountingManager>(), &first);
    EXPECT_EQ(&RunManager<CountingManager>(scene), &first);
    EXPECT_EQ(CountingManager::initialized, 1);

    // Once the registered one is gone, the next access makes a new one and initialises it.
    scene.Destroy(first.Owner());
    loop.RunFrame();
    // From here on first refers to a destroyed component and must not be used; only the registry
    // is asked.
    EXPECT_EQ(ExistingRunManager<CountingManager>(), nullptr);
    CountingManager& second = RunManager<CountingManager>(scene);
    EXPECT_TRUE(second.IsInitialized());
    EXPECT_EQ(CountingManager::initialized, 2);
}

// At the quit notice a live manager writes its warning and is still given after it, and none is made: the notice lasts
// for the run, so the case runs in a process of its own.
TEST_F(MonoSingletonTest, AfterTheQuitNoticeNoManagerIsMade) {
    // Expectations that fail in the child process would not reach the parent's results. The
    // findings are therefore gathered in bools and become the exit code, 0 only when all four
    // hold.
    EXPECT_EXIT(
        {
            CountingManager& live = RunManager<CountingManager>(scene);
            Base::LogCapture log(Base::LogLevel::Warn);
            Engine::App().NotifyQuit();
            const bool warned = log.Contains("(Singleton) OnApplicationQuit");
            const bool kept = &RunManager<CountingManager>(scene) == &live;
            const bool noneMade =
                RunManagerOrNone<PlacedManager>(scene) == nullptr && scene.FindAll<PlacedManager>(true).empty();
            bool threw = false;
            try {
                // RunManager returns a reference and has no null to give, so where
                // RunManagerOrNone answers null it must throw.
                RunManager<KeptManager>(scene);
            } catch (const std::logic_error&) {
                threw = true;
            }
            std::exit(warned && kept && noneMade && threw ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MonoSingletonTest, AManagerMadeOnDemandGoesWithItsSceneUnlessItIsKeptForTheRun) {
    Engine::SceneDefinition next;
    next.build = [](Engine::Scene&) {};
    scene.Define("next", std::move(next));
    // This access makes the count 1; the one after the load has to make and initialise a new
    // manager, which takes it to 2.
    RunManager<CountingManager>(scene);
    KeptManager& kept = RunManager<KeptManager>(scene);
    scene.Load("next");
    loop.RunFrame();
    EXPECT_EQ(ExistingRunManager<CountingManager>(), nullptr);
    EXPECT_TRUE(RunManager<CountingManager>(scene).Owner().ActiveInHierarchy()) << "the next access makes another";
    EXPECT_EQ(CountingManager::initialized, 2);
    EXPECT_EQ(ExistingRunManager<KeptManager>(), &kept);
}

TEST_F(MonoSingletonTest, AManagerPutInTheSceneIsTheOneFoundAndInitialisedAtFirstAccess) {
    // Registers through OnCreated, so the access below must give this very component and not make
    // another beside it.
    Engine::Object& placed = scene.Create("placed", nullptr, [](Engine::Object& o) { o.Add<CountingManager>(); });
    EXPECT_EQ(CountingManager::initialized, 0) << "set up at the first access, not when made";
    EXPECT_EQ(&RunManager<CountingManager>(scene), placed.Get<CountingManager>());
    EXPECT_EQ(CountingManager::initialized, 1);
}

TEST_F(MonoSingletonTest, TwoUnregisteredManagersInTheSceneGiveNoneWithAnErrorNamingBoth) {
    Engine::Object& a = scene.Create("first", nullptr, [](Engine::Object& o) { o.Add<PlacedManager>(); });
    scene.Create("second", nullptr, [](Engine::Object& o) { o.Add<PlacedManager>(); });
    std::vector<std::string> errors;
    // The capture is a reference to the vector declared just above, which therefore outlives the
    // listener.
    Base::LogListener listen([&errors](const Base::LogLine& line) { errors.push_back(line.text); },
                             Base::LogLevel::Error);
    EXPECT_EQ(RunManagerOrNone<PlacedManager>(scene), nullptr);
    EXPECT_THROW(RunManager<PlacedManager>(scene), std::logic_error);
    ASSERT_FALSE(errors.empty());
    // Only the first line is compared, since two accesses have been refused by now. The message
    // ends with the names of the owning objects, joined by a bar.
    EXPECT_EQ(errors.front(),
              "Something went really wrong - there should never be more than 1 singleton! Reopening the "
              "scene might fix it.first | second");
    EXPECT_EQ(ExistingRunManager<PlacedManager>(), nullptr) << "nothing is registered";

    // Once one is gone the other is the manager.
    scene.Destroy(a);
    loop.RunFrame();
    // The refused accesses registered nothing, so this one searches again, finds a single
    // candidate, and registers and initialises it.
    PlacedManager* left = RunManagerOrNone<PlacedManager>(scene);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Owner().Name(), "second");
    EXPECT_TRUE(left->IsInitialized());
}

}  // namespace
}  // namespace Game
