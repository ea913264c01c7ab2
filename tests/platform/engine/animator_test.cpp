#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/animator.h"
#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

// One joint; each clip holds it at its own height, so the pose tells which clip (or blend) plays.
struct Rig {
    Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {JointPose{}}};
    std::vector<AnimationClip> clips{Clip("stand", 0), Clip("walk", 1), Clip("jump", 2)};

    static AnimationClip Clip(const char* name, float height) {
        AnimationClip clip{name, 1.0f, {}};
        clip.channels.push_back({0, ChannelPath::Translation, {0, 1}, {{0, height, 0, 0}, {0, height, 0, 0}}});
        return clip;
    }
};

AnimatorController Controller() {
    using Test = AnimatorCondition::Test;
    AnimatorController c;
    c.parameters = {{"moving", ParameterKind::Bool}, {"speed", ParameterKind::Float}, {"hop", ParameterKind::Trigger}};
    c.states = {{"stand", "stand"}, {"walk", "walk", true, "speed"}, {"jump", "jump", false}};
    c.transitions = {
        {"stand", "walk", {{"moving", Test::IsTrue}}, 0.5f},
        {"walk", "stand", {{"moving", Test::IsFalse}}, 0.0f},
        {"", "jump", {{"hop", Test::IsTrue}}, 0.0f},
        {"jump", "stand", {}, 0.0f, true},
    };
    return c;
}

float Height(const Animator& a) { return a.CurrentPose()[0].translation.y; }

TEST(Animator, FollowsItsParametersAndCrossFades) {
    Rig rig;
    Animator a(rig.skeleton, rig.clips, Controller());
    a.Update(0.1f);
    EXPECT_EQ(a.CurrentState(), "stand");
    a.SetBool("moving", true);
    a.Update(0.25f);
    EXPECT_EQ(a.CurrentState(), "walk");
    EXPECT_TRUE(a.InTransition());
    EXPECT_NEAR(Height(a), 0.5f, 1e-4f);  // half way through the fade from stand to walk
    a.Update(0.3f);
    EXPECT_FLOAT_EQ(Height(a), 1.0f);

    // A float parameter sets the walking speed.
    a.SetFloat("speed", 2.0f);
    const float before = a.StateTime();
    a.Update(0.1f);
    EXPECT_NEAR(a.StateTime() - before, 0.2f, 1e-5f);

    // A trigger is spent by its transition; the jump plays out and returns by itself.
    a.SetTrigger("hop");
    a.Update(0.01f);
    EXPECT_EQ(a.CurrentState(), "jump");
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentState(), "jump") << "the trigger was spent, so the jump does not restart";
    a.Update(0.6f);
    a.Update(0.01f);
    EXPECT_EQ(a.CurrentState(), "stand");

    // Cross-fading on request, also into the state already playing, from part way in.
    a.CrossFade("jump", 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.5f);
    EXPECT_FLOAT_EQ(Height(a), 2.0f);
}

TEST(Animator, AbsentParametersAreHarmlessButOtherMistakesAreRefused) {
    Rig rig;
    Animator a(rig.skeleton, rig.clips, Controller());
    EXPECT_TRUE(a.HasParameter("moving"));
    EXPECT_FALSE(a.HasParameter("isShoot"));
    const std::string before = a.CurrentState();
    a.SetBool("isShoot", true);
    a.SetFloat("aimSpeed", 2.0f);
    a.SetTrigger("die");
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentState(), before) << "setting what the controller lacks changes nothing";
    EXPECT_FALSE(a.GetBool("isShoot"));
    EXPECT_EQ(a.GetFloat("aimSpeed"), 0.0f);
    EXPECT_THROW(a.SetFloat("moving", 1.0f), RenderError) << "a bool is no float";
    EXPECT_THROW(a.CrossFade("swim", 0.1f), RenderError);

    AnimatorController missingClip = Controller();
    missingClip.states.push_back({"swim", "swim"});
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, missingClip), RenderError);
    AnimatorController badTest = Controller();
    badTest.transitions.push_back({"stand", "jump", {{"flying"}}});
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, badTest), RenderError);
}

}  // namespace
}  // namespace Engine
