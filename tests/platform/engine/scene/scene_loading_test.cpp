/*
 * Checks how named scenes are loaded, unloaded and searched. A scene is first defined with a build
 * callback and, if wanted, a prepare callback that reports a fraction; Load builds it at once,
 * while LoadInBackground moves it along frame by frame through a handle. Objects of a replaced
 * scene stay in memory until the frame ends, which is why the tests call Frame() before some
 * checks and leave it out before others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class SceneLoading : public EngineTest::EngineFixture {
protected:
    // Defining a scene just stores its callbacks; no root object exists until a test loads the
    // scene.
    SceneLoading() {
        scene.Define("menu", {.build = [](Engine::Scene& s) { s.Create("menu root"); }});
        scene.Define("hud", {.build = [](Engine::Scene& s) { s.Create("hud root"); }});
        // Successive calls return 1/3, 2/3 and 1, so the preparation takes three steps.
        scene.Define("match", {.build = [](Engine::Scene& s) { s.Create("arena"); },
                               .prepare = [this] { return (preparedSteps += 1) / 3.0; }});
    }
    bool Has(const char* name) { return scene.FindObject(name) != nullptr; }
    int preparedSteps = 0;
};

TEST_F(SceneLoading, SingleLoadReplacesAllButKeptObjectsAndAdditiveAdds) {
    scene.Load("menu");
    Engine::Object& music = scene.Create("music");
    scene.KeepAcrossLoads(music);
    // An additive load leaves the active scene as it was, so "menu" stays active.
    scene.Load("hud", Engine::LoadMode::Additive);
    EXPECT_TRUE(Has("menu root") && Has("hud root"));
    EXPECT_EQ(scene.ActiveSceneName(), "menu");
    EXPECT_EQ(scene.FindObject("hud root")->SceneName(), "hud");

    scene.SetActiveScene("hud");
    // New objects belong to the active scene, which is why unloading "hud" below takes this one
    // too.
    EXPECT_EQ(scene.Create("made now").SceneName(), "hud");
    EXPECT_THROW(scene.SetActiveScene("match"), std::invalid_argument) << "not loaded";
    // Unloading the active scene hands the active role back to "menu", the one still loaded.
    scene.Unload("hud");
    Frame();
    EXPECT_EQ(scene.FindObject("made now"), nullptr);
    EXPECT_EQ(scene.ActiveSceneName(), "menu");
    EXPECT_FALSE(Has("hud root"));
    EXPECT_TRUE(Has("menu root"));

    scene.Load("hud");
    EXPECT_TRUE(Has("hud root")) << "loading is at once";
    Frame();
    EXPECT_FALSE(Has("menu root"));
    EXPECT_TRUE(Has("music"));
    EXPECT_EQ(scene.ActiveSceneName(), "hud");
    EXPECT_THROW(scene.Load("nowhere"), std::invalid_argument);
    // The new object is a child of a kept root, yet asking to keep the child itself is refused.
    EXPECT_THROW(scene.KeepAcrossLoads(scene.Create("child", &music)), std::invalid_argument);
}

TEST_F(SceneLoading, HeldBackLoadStaysBelowNinetyTenthsThenExactlyThereUntilAllowed) {
    auto load = scene.LoadInBackground("match");
    load->AllowActivation(false);
    // The first reading is taken before any frame has run.
    std::vector<double> seen{load->Progress()};
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(load->Progress());
    }
    // Preparation fills the first nine tenths: the fractions 1/3, 2/3 and 1 show as 0.3, 0.6 and
    // 0.9. The last three frames change nothing, because activation is still forbidden.
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.3, 0.6, 0.9, 0.9, 0.9, 0.9}));
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(Has("arena"));
    // Permission alone does not build the scene; the next frame does.
    load->AllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0);
    EXPECT_TRUE(Has("arena"));
}

TEST_F(SceneLoading, LoadWithNothingToPrepareStillShowsProgressBelowTheMarkFirst) {
    auto load = scene.LoadInBackground("menu");
    load->AllowActivation(false);
    EXPECT_LT(load->Progress(), 0.9);
    Frame();
    EXPECT_EQ(load->Progress(), 0.9);

    load->AllowActivation(true);
    Frame();
    ASSERT_TRUE(load->IsDone());

    // Asked for by an update, the load is still below the mark when that frame ends, and reaches it next.
    std::shared_ptr<Engine::SceneLoad> fromUpdate;
    auto asking = loop.On(Engine::Phase::Update, [&] {
        // The callback runs again in the second frame, and without this guard it would replace the
        // handle with a fresh load.
        if (fromUpdate) return;
        fromUpdate = scene.LoadInBackground("hud", Engine::LoadMode::Additive);
        fromUpdate->AllowActivation(false);
    });
    Frame();
    ASSERT_TRUE(fromUpdate);
    EXPECT_LT(fromUpdate->Progress(), 0.9);
    Frame();
    EXPECT_EQ(fromUpdate->Progress(), 0.9);
    EXPECT_FALSE(Has("hud root"));
}

// Has no behaviour; it is a type for the searches to look for.
class Singleton : public Engine::Component {};

// Until the end of the frame the old scene's objects are still there, but no search finds them.
TEST_F(SceneLoading, SearchesAfterASingleLoadFindTheNewSceneNotTheDoomedOne) {
    // The component sits on a child, so searches by type, by path, downwards and upwards can all
    // be tried on the same tree.
    scene.Define("shop", {.build = [](Engine::Scene& s) {
                     Engine::Object& root = s.Create("shop root");
                     s.Create("keeper", &root, [](Engine::Object& o) { o.Add<Singleton>(); });
                 }});
    scene.Load("shop");
    // These references stay usable to the end of the test because no frame runs in it.
    Engine::Object& oldRoot = *scene.FindObject("shop root");
    Engine::Object& oldKeeper = *scene.FindObject("shop root/keeper");
    Singleton* old = scene.Find<Singleton>();
    ASSERT_NE(old, nullptr);
    // Loads the same scene again, so old and new objects share their names and can be told apart
    // by address alone.
    scene.Load("shop");
    Singleton* found = scene.Find<Singleton>();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, old);
    EXPECT_EQ(scene.FindAll<Singleton>(), std::vector<Singleton*>{found});
    // Passing true includes inactive objects, so the null result cannot come from the old ones
    // merely counting as inactive.
    EXPECT_EQ(oldRoot.GetInChildren<Singleton>(true), nullptr);
    EXPECT_TRUE(oldRoot.GetAllInChildren<Singleton>(true).empty());
    EXPECT_EQ(oldKeeper.GetInParents<Singleton>(true), nullptr);
    EXPECT_EQ(oldKeeper.Get<Singleton>(), old) << "its own components still find one another while they go";
    EXPECT_EQ(scene.FindObject("shop root/keeper")->Get<Singleton>(), found);
}

TEST_F(SceneLoading, BackgroundLoadsRunOneAtATimeAndAFailedPreparationIsReported) {
    // The lambda needs its explicit return type, since a body that just throws would be deduced as
    // void.
    scene.Define("broken", {.build = [](Engine::Scene&) {},
                            .prepare = []() -> double { throw std::runtime_error("bundle missing"); }});
    auto broken = scene.LoadInBackground("broken");
    // Queued behind the failing load, yet done after the same single frame.
    auto menu = scene.LoadInBackground("menu", Engine::LoadMode::Additive);
    Frame();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("bundle missing"), std::string::npos);
    EXPECT_TRUE(menu->IsDone()) << "the next load goes on once the failed one is out of the way";
    EXPECT_TRUE(Has("menu root"));
}

}  // namespace
