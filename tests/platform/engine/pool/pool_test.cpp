/*
 * Checks how pools lend out copies of a template object and take them back. The fixture defines
 * one pool, "bullets", whose objects carry a component that writes each lifecycle call to a shared
 * log, so the tests can tell a new copy from a reused one. Take reuses an idle object or makes a
 * copy, and Return switches the object off and parks it. Destruction and scene loads are checked
 * after a Frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class Bullet : public Engine::Component {
public:
    explicit Bullet(EngineTest::Log& log) : log_(&log) {}
    int damage = 10;
    // Noted in OnEnabled, since a component may look at its parent there: Take has to attach the
    // object before switching it on.
    bool parentSetWhenEnabled = false;

protected:
    void OnCreated() override { log_->push_back("created"); }
    void OnEnabled() override {
        parentSetWhenEnabled = Owner().Parent() && Owner().Parent()->Name() == "world";
        log_->push_back("enabled");
    }
    void OnDisabled() override { log_->push_back("disabled"); }

private:
    EngineTest::Log* log_;
};

class Pooling : public EngineTest::EngineFixture {
protected:
    Pooling() {
        Engine::Object& tmpl = scene.CreateTemplate("bullet", [&](Engine::Object& o) { o.Add<Bullet>(log); });
        scene.GetPools().Define("bullets", tmpl);
        world = &scene.Create("world");
    }
    Engine::Pools& pools() { return scene.GetPools(); }
    Engine::Object* world = nullptr;
};

TEST_F(Pooling, ReturnedObjectsComeBackAsTheyWereLeft) {
    Engine::Object& first = pools().Take("bullets", world);
    // One "created" in all: building the template and defining the pool logged nothing.
    EXPECT_EQ(log, (EngineTest::Log{"created", "enabled"}));
    EXPECT_TRUE(first.Require<Bullet>().parentSetWhenEnabled);
    first.Require<Bullet>().damage = 99;
    first.SetLocalPosition({3, 0, 0});
    pools().Return(first);
    EXPECT_FALSE(first.ActiveInHierarchy());
    EXPECT_EQ(pools().IdleCount("bullets"), 1u);

    Engine::Object& again = pools().Take("bullets", world);
    EXPECT_EQ(&again, &first);
    // Take resets no component fields, so whoever takes an object must set what matters. Here 99
    // survives, while the fresh copy below starts at 10.
    EXPECT_EQ(again.Require<Bullet>().damage, 99) << "fields are kept";
    EXPECT_EQ(again.Parent(), world);
    EXPECT_EQ(log, (EngineTest::Log{"created", "enabled", "disabled", "enabled"})) << "created once";

    Engine::Object& other = pools().Take("bullets", world);
    EXPECT_NE(&other, &first) << "an empty pool makes a new copy";
    EXPECT_EQ(other.Require<Bullet>().damage, 10);
}

TEST_F(Pooling, ReturningTwiceIsHarmless) {
    Engine::Object& b = pools().Take("bullets", world);
    pools().Return(b);
    pools().Return(b);
    // Were the object listed twice, two later Takes would hand the same one to two users.
    EXPECT_EQ(pools().IdleCount("bullets"), 1u);
    EXPECT_EQ(&pools().Take("bullets"), &b);
    EXPECT_EQ(pools().IdleCount("bullets"), 0u);
}

TEST_F(Pooling, PooledObjectDestroyedElsewhereIsNotHandedOutAgain) {
    Engine::Object& b = pools().Take("bullets", world);
    pools().Return(b);
    scene.Destroy(b);
    Frame();
    Engine::Object& fresh = pools().Take("bullets", world);
    // From the Frame on, b refers to a destroyed object. Comparing addresses would prove nothing,
    // as a new object may get the old one's memory.
    EXPECT_TRUE(fresh.ActiveInHierarchy());
    EXPECT_EQ(pools().IdleCount("bullets"), 0u);
}

TEST_F(Pooling, IdleObjectsSurviveASceneLoad) {
    scene.Define("menu", {.build = [](Engine::Scene& s) { s.Create("menu root"); }});
    Engine::Object& b = pools().Take("bullets", world);
    pools().Return(b);
    // A Ref tests false once its object is gone, so it can be asked after the load. The fixture's
    // world pointer cannot, because that object goes with the old scene.
    Engine::Ref<Engine::Object> idle(b);
    scene.Load("menu");
    Frame();
    EXPECT_TRUE(idle);
    EXPECT_EQ(scene.FindObject("world"), nullptr) << "the old scene is gone";
}

TEST_F(Pooling, ARemovedPoolLeavesNothingBehindAndFreesItsName) {
    Engine::Object& idle = pools().Take("bullets", world);
    Engine::Object& out = pools().Take("bullets", world);
    pools().Return(idle);
    Engine::Ref<Engine::Object> idleRef(idle), outRef(out);
    // Counted after the Return, so the parking root is included. The object still out hangs below
    // world and is not a root.
    const std::size_t roots = scene.Roots().size();
    pools().Remove("bullets");
    Frame();
    EXPECT_FALSE(idleRef) << "idle objects go with the pool";
    EXPECT_EQ(scene.Roots().size(), roots - 1) << "and so does its parking root";
    ASSERT_TRUE(outRef) << "an object still out is its user's until it comes back";
    pools().Return(out);
    Frame();
    EXPECT_FALSE(outRef) << "and then it is destroyed";
    EXPECT_FALSE(pools().Has("bullets"));
    EXPECT_THROW(pools().Take("bullets"), std::invalid_argument);
    // Define refuses a name in use, so its success here shows that the name was released.
    pools().Define("bullets", *world);
    EXPECT_TRUE(pools().Has("bullets"));
    pools().Remove("no such pool");
}

TEST_F(Pooling, BadRequestsAreClearErrors) {
    EXPECT_THROW(pools().Take("shells"), std::invalid_argument);
    EXPECT_THROW(pools().Return(*world), std::invalid_argument);
    EXPECT_THROW(pools().Define("bullets", *world), std::invalid_argument);
    Engine::Object& source = scene.Create("source");
    pools().Define("from live", source);
    // The pool does not keep its template alive: Define works with a live object, and Take fails
    // once that object is gone.
    scene.Destroy(source);
    Frame();
    EXPECT_THROW(pools().Take("from live"), std::logic_error);
}

}  // namespace
