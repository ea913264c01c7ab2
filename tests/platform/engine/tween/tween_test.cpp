/*
 * Steps a scene by chosen frame lengths and compares objects and components with values worked out
 * for that moment. Tweens are made by free functions on a target, set up through chained calls,
 * and then advanced by the scene's frames; a Sequence takes tweens in and plays them on its own
 * timeline. Handles stay usable after their tween has ended, which several tests rely on.
 * Callbacks write to locals or to the fixture's log, whose order shows the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using EngineTest::Log;

// A component with an alpha of its own, as a sprite or a label has.
class Faded : public Engine::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1.0f;
};

// This one has no alpha of its own, so a fade has to work on the fourth part of its colour and
// leave the other three alone.
class Tinted : public Engine::Component {
public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 c) { color = c; }
    glm::vec4 color{1.0f};
};

class Tweening : public EngineTest::EngineFixture {
protected:
    Tweening() {
        scene.GetTime().SetMaxDelta(10.0);  // long frames keep the arithmetic of these tests short
        Frame();                            // the first frame has no length
    }
    Engine::Object& Thing(const char* name = "thing") { return scene.Create(name); }
};

TEST_F(Tweening, MoveReachesItsEndAndReadsItsStartWhenTheDelayEnds) {
    Engine::Object& o = Thing();
    bool done = false;
    // The two frames of 0.1 use up the delay, and only then is the start read. Half a second later
    // x is 2 + 8 * 0.5 = 6; a start read at creation would give 5.
    Engine::Move(o, {10, 0, 0}, 1.0).SetDelay(0.2).SetEase(Engine::Ease::Linear).OnComplete([&] { done = true; });
    Frame(0.1);
    o.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    Frame(0.1);
    Frame(0.5);
    EXPECT_NEAR(o.Position().x, 2.0f + 8.0f * 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    // This reaches 1.3 seconds, past the end at 1.2, and the position must still land exactly on
    // the target.
    Frame(0.6);
    EXPECT_EQ(o.Position(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(done);
    EXPECT_EQ(scene.GetTweens().Active(), 0u);
}

TEST_F(Tweening, UpdateInCreationOrder) {
    Engine::Object& o = Thing();
    // The names are in neither alphabetical nor reverse order, so sorting by name or walking
    // backwards would both show. `name` is captured by value because the loop variable is gone by
    // the time a frame calls the setter.
    for (const char* name : {"c", "a", "b"})
        Engine::Value<float>(o, 0.0f, 1.0f, 1.0, [&log = log, name](const float&) { log.push_back(name); });
    Frame();
    EXPECT_EQ(log, (Log{"c", "a", "b"}));
}

TEST_F(Tweening, DelayedCallWaitsGameTimeAndDiesWithItsOwner) {
    Engine::Object& kept = Thing("kept");
    Engine::Object& gone = Thing("gone");
    // Two default frames must stay short of 0.3 seconds and four must reach it, so this test
    // depends on the default frame length of the fixture.
    Engine::DelayedCall(kept, 0.3, [&] { log.push_back("kept"); });
    Engine::DelayedCall(gone, 0.3, [&] { log.push_back("gone"); });
    scene.Destroy(gone);
    Frames(2);
    EXPECT_TRUE(log.empty());
    Frames(2);
    EXPECT_EQ(log, (Log{"kept"}));
}

TEST_F(Tweening, ZeroDurationStillCompletes) {
    Engine::Object& o = Thing();
    int completions = 0;
    Engine::Scale(o, {2, 2, 2}, 0.0).OnComplete([&] { ++completions; });
    Frame();
    EXPECT_EQ(o.LocalScale(), glm::vec3(2.0f));
    // A second frame shows that the completion is not repeated.
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, FinishJumpsToTheEndAndCompletesButKillDoesNot) {
    Engine::Object& o = Thing();
    int finished = 0, killed = 0;
    Engine::Tween a = Engine::MoveLocal(o, {4, 0, 0}, 1.0).OnComplete([&] { ++finished; });
    Engine::Tween b = Engine::Scale(o, {3, 3, 3}, 1.0).SetEase(Engine::Ease::Linear).OnComplete([&] { ++killed; });
    Frame(0.5);
    // Finish and Kill both act at once, with no frame in between. The scale was halfway from 1 to
    // 3, so the killed tween leaves it at 2.
    a.Finish();
    b.Kill();
    EXPECT_EQ(o.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(finished, 1);
    const glm::vec3 halfway = o.LocalScale();
    EXPECT_NEAR(halfway.x, 2.0f, 1e-4f);
    Frames(20);
    a.Finish();  // finishing twice does nothing
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(o.LocalScale(), halfway) << "a killed tween stays where it was";
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

// Every tween of a target stops, also one played inside another owner's sequence; the rest play on.
TEST_F(Tweening, KillTweensStopsEveryTweenOfItsTargetAndNoOther) {
    Engine::Object& o = Thing();
    Engine::Object& other = Thing("other");
    int completions = 0;
    auto count = [&] { ++completions; };
    Engine::MoveLocal(o, {4, 0, 0}, 1.0).SetEase(Engine::Ease::Linear).OnComplete(count);
    Engine::Scale(o, {3, 3, 3}, 1.0).SetEase(Engine::Ease::Linear).OnComplete(count);
    Engine::Sequence seq(other);
    seq.Append(Engine::Rotate(o, glm::angleAxis(1.0f, glm::vec3(0, 0, 1)), 1.0))
        .Join(Engine::MoveLocal(other, {2, 0, 0}, 1.0).SetEase(Engine::Ease::Linear))
        .OnComplete(count);
    Frame(0.5);
    const glm::quat turned = o.LocalRotation();
    // The three are the move, the scale and the rotation inside the sequence. The sequence's other
    // move has `other` as its target, so it is neither counted nor stopped.
    EXPECT_EQ(Engine::KillTweens(o), 3u);
    EXPECT_EQ(Engine::KillTweens(o), 0u) << "nothing is left to stop";
    // This takes the sequence to 1.5 seconds, past its length of 1, so its own completion is due
    // while the stopped tweens report none.
    Frame(1.0);
    EXPECT_NEAR(o.LocalPosition().x, 2.0f, 1e-4f) << "stopped where it was";
    EXPECT_NEAR(o.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(o.LocalRotation(), turned);
    EXPECT_EQ(other.LocalPosition(), glm::vec3(2, 0, 0)) << "the sequence played on without it";
    EXPECT_EQ(completions, 1) << "only the sequence's own completion";
}

TEST_F(Tweening, LoopsYoyoAndRestart) {
    struct Case {
        Engine::LoopType type;
        int loops;
        double at;
        float expected;
    };
    // Halfway through the second pass both kinds stand at 5, one going down and the other up, so
    // the finished cases tell them apart. Yoyo ends at the start value after an even number of
    // passes and at the end value after an odd one; Restart ends at the end value.
    for (const Case& c : {Case{Engine::LoopType::Yoyo, 2, 1.5, 5.0f}, Case{Engine::LoopType::Yoyo, 2, 3.0, 0.0f},
                          Case{Engine::LoopType::Yoyo, 3, 3.0, 10.0f}, Case{Engine::LoopType::Restart, 2, 1.5, 5.0f},
                          Case{Engine::LoopType::Restart, 2, 3.0, 10.0f}}) {
        float value = -1.0f;
        Engine::Object& o = Thing();
        Engine::Value<float>(o, 0.0f, 10.0f, 1.0, [&](const float& v) { value = v; })
            .SetEase(Engine::Ease::Linear)
            .SetLoops(c.loops, c.type);
        // A case at 1.5 takes six frames of 0.25 and one at 3.0 takes twelve, which is past the
        // end for two passes and exactly at it for three.
        for (double t = 0.0; t + 1e-9 < c.at; t += 0.25) Frame(0.25);
        EXPECT_NEAR(value, c.expected, 1e-4f)
            << (c.type == Engine::LoopType::Yoyo ? "yoyo" : "restart") << " x" << c.loops << " at " << c.at;
        // The setter holds a reference to this pass's `value`. Destroying the target ends a tween
        // that is still under way, so later frames do not write through it.
        scene.Destroy(o);
    }
}

TEST_F(Tweening, RestartAndRewindGoBackToTheStartValues) {
    Engine::Object& o = Thing();
    o.SetLocalPosition({1, 0, 0});
    Engine::Tween t = Engine::MoveLocal(o, {3, 0, 0}, 1.0).SetEase(Engine::Ease::Linear);
    Frame(0.5);
    // The position goes back at once, to the 1 that the object had when the tween began and not to
    // zero.
    t.Rewind();
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 0, 0));
    Frame(0.5);
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 0, 0)) << "rewound means paused";
    t.Play();
    // One and a half seconds carry the tween past its end, so the restart below is of a completed
    // tween. Half a second after it, x is 1 + 2 * 0.5 = 2.
    Frames(3, 0.5);
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 0, 0));
    Frame(0.5);
    EXPECT_NEAR(o.LocalPosition().x, 2.0f, 1e-4f) << "a completed tween plays again after a restart";
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    Engine::Object& o = Thing();
    float scaled = 0, unscaled = 0;
    Engine::Value<float>(o, 0.0f, 1.0f, 1.0, [&](const float& v) { scaled = v; }).SetEase(Engine::Ease::Linear);
    Engine::Value<float>(o, 0.0f, 1.0f, 1.0, [&](const float& v) { unscaled = v; })
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled();
    // With a scale of zero, game time stands still while the frame still has its real length of
    // 0.5, which is what the unscaled tween counts.
    scene.GetTime().SetScale(0.0);
    Frame(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(Tweening, DeadTargetEndsTheTweenSilently) {
    Engine::Object& o = Thing();
    int completions = 0;
    Engine::Tween t = Engine::Move(o, {5, 5, 5}, 1.0).OnComplete([&] { ++completions; });
    Frame();
    scene.Destroy(o);
    Frames(3);
    // Finish and Restart through a handle whose target is gone do nothing: no completion, no
    // exception, and the tween does not come back.
    t.Finish();
    t.Restart();
    Frames(12);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(caught.empty());
    EXPECT_EQ(scene.GetTweens().Active(), 0u);
}

TEST_F(Tweening, OwnerDestroyedInsideItsOwnCompletionHandler) {
    Engine::Object& o = Thing();
    bool later = false;
    Engine::Sequence seq(o);
    // The first callback is due at time zero and destroys the owner while the sequence is running.
    // The five frames cover 0.25 seconds, well past the second callback at 0.1, so it would have
    // run had the sequence lived on.
    seq.AppendCallback([&] { scene.Destroy(o); }).AppendInterval(0.1).AppendCallback([&] { later = true; });
    Frames(5, 0.05);
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_FALSE(later) << "the sequence ended with its owner";
}

TEST_F(Tweening, SequenceChainsJoinsWaitsAndCallsBack) {
    Engine::Object& o = Thing();
    Engine::Sequence seq(o);
    // The timeline: move and scale together from 0 to 0.5, the callback at 0.5, the wait until
    // 1.0, the second move until 1.5. A joined tween starts with the one before it, so it adds
    // nothing to the length here.
    seq.Append(Engine::MoveLocal(o, {1, 0, 0}, 0.5).SetEase(Engine::Ease::Linear))
        .Join(Engine::Scale(o, {2, 2, 2}, 0.5).SetEase(Engine::Ease::Linear))
        .AppendCallback([&] { log.push_back("halfway at x=" + std::to_string(static_cast<int>(o.LocalPosition().x))); })
        .AppendInterval(0.5)
        .Append(Engine::MoveLocal(o, {1, 3, 0}, 0.5).SetEase(Engine::Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
    Frame(0.25);
    EXPECT_NEAR(o.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(o.LocalScale().x, 1.5f, 1e-4f);
    // The frame jumps from 0.25 to 0.75, over the callback at 0.5. The log must still say x=1, so
    // the first move is brought to its end before the callback runs.
    Frame(0.5);
    EXPECT_EQ(log, (Log{"halfway at x=1"}));
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 0, 0)) << "the last move starts after the interval";
    // At 1.25 the second move is halfway, so y is 3 * 0.5 = 1.5.
    Frame(0.5);
    EXPECT_NEAR(o.LocalPosition().y, 1.5f, 1e-4f);
    Frame(0.5);
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 3, 0));
    EXPECT_EQ(log, (Log{"halfway at x=1", "done"}));
}

TEST_F(Tweening, LoopedSequenceFiresItsCallbacksEveryLoop) {
    Engine::Object& o = Thing();
    int calls = 0;
    Engine::Sequence seq(o);
    // One pass lasts 0.4, so the calls fall due at 0.3, 0.7 and 1.1 and the whole ends at 1.2. The
    // frames end at 0.35, 0.7, 1.05, 1.4 and 1.75; the last lies wholly past the end and must not
    // add a call.
    seq.AppendInterval(0.3).AppendCallback([&] { ++calls; }).AppendInterval(0.1);
    seq.SetLoops(3);
    Frames(5, 0.35);  // frames step over the callback's moment
    EXPECT_EQ(calls, 3);
}

TEST_F(Tweening, FadeAndColourDriveComponentsThatHaveThem) {
    Engine::Object& o = Thing();
    Faded& f = o.Add<Faded>();
    Tinted& c = o.Add<Tinted>();
    Engine::Fade(f, 0.0f, 1.0).SetEase(Engine::Ease::Linear);
    Engine::Fade(c, 0.5f, 1.0).SetEase(Engine::Ease::Linear);
    // The delay ends just as the fade does, and the start is read then: alpha 0.5. A start read at
    // creation would be alpha 1 and give 0.75 halfway, not the 0.5 checked at the end.
    Engine::Colour(c, glm::vec4(0, 0, 1, 0.5f), 2.0).SetDelay(1.0).SetEase(Engine::Ease::Linear);
    Frame(0.5);
    EXPECT_NEAR(f.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(c.color.a, 0.75f, 1e-5f);
    Frame(0.5);
    EXPECT_EQ(c.color, glm::vec4(1, 1, 1, 0.5f));
    Frame(1.0);
    EXPECT_NEAR(c.color.r, 0.5f, 1e-5f) << "the colour starts from what the fade left";
    EXPECT_NEAR(c.color.a, 0.5f, 1e-5f);
}

TEST_F(Tweening, JumpShakeAndPunchEndWhereTheyShould) {
    Engine::Object& jumper = Thing("jumper");
    Engine::Object& shaker = Thing("shaker");
    Engine::Object& puncher = Thing("puncher");
    shaker.SetLocalPosition({1, 1, 1});
    Engine::Jump(jumper, {4, 0, 0}, 2.0f, 2, 1.0);
    Engine::Shake(shaker, 1.0, {0.5f, 0.5f, 0.0f});
    Engine::PunchScale(puncher, {1, 1, 1}, 1.0);
    Frame(0.05);
    // Two hops in one second last 0.5 each, so 0.05 is a tenth of the first. The arc 4 * height *
    // p * (1 - p) gives 4 * 2 * 0.1 * 0.9 = 0.72.
    EXPECT_NEAR(jumper.Position().y, 2.0f * 4.0f * 0.1f * 0.9f, 1e-4f);
    EXPECT_NE(shaker.LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_NEAR(shaker.LocalPosition().z, 1.0f, 1e-6f) << "no strength, no shake on z";
    EXPECT_LE(glm::abs(shaker.LocalPosition().x - 1.0f), 0.5f);
    EXPECT_GT(puncher.LocalScale().x, 1.0f);
    Frame(0.45);
    EXPECT_NEAR(jumper.Position().y, 0.0f, 1e-4f) << "between two hops";
    // Four frames of 0.125 complete the second. Shake and punch must then be back exactly where
    // they began, with no remainder left on the object.
    Frames(4, 0.125);
    EXPECT_EQ(jumper.Position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(shaker.LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(puncher.LocalScale(), glm::vec3(1, 1, 1));
}

TEST(Eases, StartAtZeroEndAtOneAndOvershootOnlyWhereThatIsTheirNature) {
    // The loop counts through the enum's values, so InOutBounce has to stay the last of them; an
    // ease placed after it would go untested.
    for (int i = 0; i <= static_cast<int>(Engine::Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Engine::Ease>(i);
        EXPECT_EQ(Engine::Evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Engine::Evaluate(ease, 1.0f), 1.0f) << i;
        // The two exact checks would pass even if a curve jumped at its last step; a point just
        // before the end shows that it does not.
        EXPECT_NEAR(Engine::Evaluate(ease, 0.999f), 1.0f, 0.05f) << "continuous at the end, ease " << i;
    }
    EXPECT_GT(Engine::Evaluate(Engine::Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Engine::Evaluate(Engine::Ease::InBack, 0.2f), 0.0f);
    EXPECT_NEAR(Engine::Evaluate(Engine::Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(Engine::Evaluate(Engine::Ease::InQuad, 0.5f), Engine::Evaluate(Engine::Ease::OutQuad, 0.5f));
}

TEST_F(Tweening, BadSettingsAreRefused) {
    Engine::Object& o = Thing();
    EXPECT_THROW(Engine::Move(o, {}, -1.0), std::invalid_argument);
    Engine::Tween t = Engine::Move(o, {}, 1.0);
    EXPECT_THROW(t.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(t.SetDelay(-0.5), std::invalid_argument);
    Engine::Sequence seq(o);
    // An endless tween has no end after which a sequence could place its next step.
    EXPECT_THROW(seq.Append(Engine::Move(o, {}, 1.0).SetLoops(Engine::kEndless)), std::invalid_argument);
    // This frame is what starts t; before it, t could still have been appended.
    Frame();
    EXPECT_THROW(seq.Append(t), std::invalid_argument) << "t has begun";
    // A handle that never had a tween throws, unlike one whose tween has ended, where Finish does
    // nothing.
    EXPECT_THROW(Engine::Tween().Finish(), std::logic_error);
}

}  // namespace
