/*
 * Pins down when the scene calls component hooks: at once, inside calls such as Create, Add or
 * SetActive, or later, during a Frame(). Probes placed on the tested objects append their hooks to
 * one shared log, which the tests then compare with the expected sequence. Clearing the log
 * between steps limits a comparison to what the latest step caused. An exception thrown by a hook
 * ends up as text in caught, while one thrown by a build callback comes out of Create itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/scene/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using EngineTest::Log;

// Writes every hook it receives as "<label>.<hook>".
class Probe : public Engine::Component {
public:
    // Keeps a pointer to the caller's log, so the log must outlive the component.
    Probe(Log& log, std::string label) : log_(&log), label_(std::move(label)) {}

    std::string data;  // set by the creator between creation and start
    bool parentSeenAtCreation = false;
    std::string dataAtStart;

protected:
    void OnCreated() override {
        parentSeenAtCreation = Owner().Parent() != nullptr;
        Write("created");
    }
    void OnEnabled() override { Write("enabled"); }
    void OnStart() override {
        // Copies data as it stands now, so a test can tell whether a value set after Create
        // arrived in time for start.
        dataAtStart = data;
        Write("start");
    }
    void OnUpdate() override { Write("update"); }
    void OnLateUpdate() override { Write("late"); }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }

private:
    void Write(const char* hook) { log_->push_back(label_ + "." + hook); }
    Log* log_;
    std::string label_;
};

using SceneHooks = EngineTest::EngineFixture;

TEST_F(SceneHooks, RunInLifeOrderAroundFrames) {
    Engine::Object& parent = scene.Create("parent");
    Probe* probe = nullptr;
    // The hooks wait until this callback has returned, then run hook by hook across the
    // components: both created calls come before the first enabled.
    scene.Create("child", &parent, [&](Engine::Object& o) {
        probe = &o.Add<Probe>(log, "a");
        o.Add<Probe>(log, "b");
    });
    EXPECT_EQ(log, (Log{"a.created", "b.created", "a.enabled", "b.enabled"})) << "creation runs inside Create";
    EXPECT_TRUE(probe->parentSeenAtCreation);
    // Create has already run created and enabled, but start waits for the first frame, so this
    // value still reaches it.
    probe->data = "set after creation";

    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    EXPECT_EQ(probe->dataAtStart, "set after creation");

    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"a.update", "b.update", "a.late", "b.late"})) << "start runs once";

    log.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    // The child goes with its parent, so it is held through a Ref, which turns false once it is
    // gone; a plain reference would dangle after the next frame.
    Engine::Ref<Engine::Object> child(parent.Child(0));
    Frame();
    EXPECT_EQ(log, (Log{"a.disabled", "b.disabled", "a.destroyed", "b.destroyed"}))
        << "an object marked for destruction is no longer updated";
    EXPECT_FALSE(child);
}

TEST_F(SceneHooks, DeactivationDisablesAndReactivationEnablesWithoutNewStart) {
    Engine::Object& o = scene.Create("o", nullptr, [&](Engine::Object& obj) { obj.Add<Probe>(log, "p"); });
    Frame();
    log.clear();
    o.SetActive(false);
    // Adds nothing to the log, since an inactive object gets no update.
    Frame();
    o.SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"p.disabled", "p.enabled", "p.update", "p.late"}));
}

TEST_F(SceneHooks, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Engine::Object& o = scene.Create("o", nullptr, [&](Engine::Object& obj) {
        // Deactivating inside the callback holds back even the created hook, whereas a component
        // that is merely disabled is still created.
        obj.SetActive(false);
        obj.Add<Probe>(log, "p");
    });
    Frame();
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    // No frame has run since SetActive, so both hooks ran inside that call.
    EXPECT_EQ(log, (Log{"p.created", "p.enabled"}));
}

TEST_F(SceneHooks, ComponentAddedAtRunTimeStartsNextUpdate) {
    Engine::Object& o = scene.Create("o");
    Frame();
    o.Add<Probe>(log, "late");
    EXPECT_EQ(log, (Log{"late.created", "late.enabled"}));
    Frame();
    // Entries 0 and 1 are created and enabled, which ran inside Add, so start is the first thing
    // the next frame logs.
    EXPECT_EQ(log.at(2), "late.start");
}

TEST_F(SceneHooks, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    Probe* p = nullptr;
    scene.Create("o", nullptr, [&](Engine::Object& obj) {
        p = &obj.Add<Probe>(log, "p");
        p->SetEnabled(false);
    });
    Frame();
    EXPECT_EQ(log, (Log{"p.created"}));
    p->SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (Log{"p.created", "p.enabled", "p.start", "p.update", "p.late"}));
}

class Thrower : public Engine::Component {
protected:
    void OnUpdate() override { throw std::runtime_error("broken handler"); }
};

TEST_F(SceneHooks, ThrowingHookIsReportedAndTheFrameGoesOn) {
    scene.Create("bad", nullptr, [](Engine::Object& o) { o.Add<Thrower>(); });
    scene.Create("good", nullptr, [&](Engine::Object& o) { o.Add<Probe>(log, "good"); });
    Frame();
    // Must be an ASSERT, because the next lines index caught[0].
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("Thrower.OnUpdate on 'bad'"), std::string::npos) << caught[0];
    EXPECT_NE(caught[0].find("broken handler"), std::string::npos);
    // Late update follows update, so this entry shows that the frame got past the throw.
    EXPECT_NE(std::find(log.begin(), log.end(), "good.late"), log.end());
}

TEST_F(SceneHooks, FailedBuildLeavesNothingBehind) {
    EXPECT_THROW(scene.Create("o", nullptr,
                              [&](Engine::Object& obj) {
                                  // Added before the throw: if hooks ran inside Add here, the log
                                  // would hold entries for an object that was never finished.
                                  obj.Add<Probe>(log, "p");
                                  throw std::runtime_error("bad layout");
                              }),
                 std::runtime_error);
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_TRUE(log.empty()) << "no hook ran for the half-built object";
    // The frame itself must get through with nothing left over from the failed build.
    Frame();
}

// Destroys its own object from inside a hook, then keeps using itself for the rest of the frame.
class SelfDestroyer : public Engine::Component {
public:
    int updates = 0;

protected:
    void OnUpdate() override {
        ++updates;
        // Destroy marks the object for the end of the frame, so Owner() on the next line still
        // refers to a live object.
        GetScene().Destroy(Owner());
        Owner().SetName("still here");
    }
};

TEST_F(SceneHooks, DestroyingOwnerInsideItsHandlerIsDeferred) {
    Engine::Ref<SelfDestroyer> c;
    scene.Create("o", nullptr, [&](Engine::Object& obj) { c = &obj.Add<SelfDestroyer>(); });
    Frame();
    EXPECT_FALSE(c);
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_TRUE(caught.empty());
}

}  // namespace
