/*
 * Checks the state machine that picks and blends animation clips (Animator) and the simpler player
 * that runs clips by name (ClipPlayer). All tests share a one-joint rig whose clips each hold a
 * constant height, so the joint's y tells which clip plays or how far a blend has come. A test
 * sets parameters, calls Update with a time step and reads the state, time or pose. Controllers
 * are checked when an Animator is built, so faulty ones throw there and not while playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/animator.h"
#include "platform/engine/render/clip_player.h"
#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

// One joint; each clip holds it at its own height, so the pose tells which clip (or blend) plays.
struct Rig {
    Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {JointPose{}}};
    std::vector<AnimationClip> clips{Clip("stand", 0), Clip("walk", 1), Clip("jump", 2)};

    static AnimationClip Clip(const char* name, float height) {
        AnimationClip clip{name, 1.0f, {}};
        // Both keys, at 0 and 1 second, carry the same height, so the pose does not depend on the
        // time within the clip.
        clip.channels.push_back({0, ChannelPath::Translation, {0, 1}, {{0, height, 0, 0}, {0, height, 0, 0}}});
        return clip;
    }
};

AnimatorController Controller() {
    using Test = AnimatorCondition::Test;
    AnimatorController c;
    c.parameters = {{"moving", ParameterKind::Bool}, {"speed", ParameterKind::Float}, {"hop", ParameterKind::Trigger}};
    // A state names its clip, whether it loops (jump does not) and a float parameter that scales
    // its playing time (walk uses "speed").
    c.states = {{"stand", "stand"}, {"walk", "walk", true, "speed"}, {"jump", "jump", false}};
    // Each entry gives the state to leave, the one to enter, the conditions and the fade in
    // seconds. An empty first name matches whatever state is playing, and the final true makes
    // jump wait for the end of its clip.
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
    // The transition starts at the beginning of this update and its fade uses the same step: 0.25
    // of 0.5 seconds is half, giving height 0.5.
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
    // The jump has now had 0.01 + 0.5 + 0.6 = 1.11 seconds, past its 1 second clip. The next
    // update sees the end and moves to stand. It makes just that one move, although "moving" is
    // still true and would lead on to walk.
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
    // The starting state is set on construction, before any Update.
    const std::string before = a.CurrentState();
    a.SetBool("isShoot", true);
    a.SetFloat("aimSpeed", 2.0f);
    a.SetTrigger("die");
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentState(), before) << "setting what the controller lacks changes nothing";
    EXPECT_FALSE(a.GetBool("isShoot"));
    EXPECT_EQ(a.GetFloat("aimSpeed"), 0.0f);
    // One of another kind is as harmless as an absent one.
    a.SetFloat("moving", 1.0f);
    a.SetBool("speed", true);
    a.SetTrigger("moving");
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentState(), before) << "a bool set as a float or a trigger is left alone";
    EXPECT_EQ(a.GetFloat("moving"), 0.0f);
    EXPECT_FALSE(a.GetBool("speed"));
    // Unlike an unknown parameter, an unknown state is an error.
    EXPECT_THROW(a.CrossFade("swim", 0.1f), RenderError);

    AnimatorController missingClip = Controller();
    missingClip.states.push_back({"swim", "swim"});
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, missingClip), RenderError);
    AnimatorController badTest = Controller();
    // The condition tests a parameter that the controller never declares.
    badTest.transitions.push_back({"stand", "jump", {{"flying"}}});
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, badTest), RenderError);
}

// The overall speed scales the states' playing time and their fades alike; 0 holds the pose.
TEST(Animator, OverallSpeedScalesPlayingAndFading) {
    Rig rig;
    Animator a(rig.skeleton, rig.clips, Controller());
    a.SetFloat("speed", 2.0f);
    a.SetSpeed(0.5f);
    a.SetBool("moving", true);
    // The state gains 0.5 x 0.5 x 2 = 0.5 seconds. The fade ignores the state's own speed and
    // gains 0.5 x 0.5 = 0.25 of its 0.5 seconds.
    a.Update(0.5f);
    EXPECT_EQ(a.CurrentState(), "walk");
    EXPECT_NEAR(a.StateTime(), 0.5f, 1e-5f) << "half of the state's own double speed";
    EXPECT_TRUE(a.InTransition()) << "the half-second fade is half done";
    EXPECT_NEAR(Height(a), 0.5f, 1e-4f);
    a.SetSpeed(0.0f);
    a.Update(1.0f);
    EXPECT_NEAR(a.StateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Height(a), 0.5f, 1e-4f) << "a speed of 0 holds the pose";
    a.SetSpeed(-3.0f);
    // Negative speeds are clamped to 0, so clips do not run backwards.
    EXPECT_EQ(a.Speed(), 0.0f);
    a.SetSpeed(1.0f);
    // The fade kept its 0.25 seconds while the speed was 0, and this step completes it.
    a.Update(0.25f);
    EXPECT_FALSE(a.InTransition());
    EXPECT_FLOAT_EQ(Height(a), 1.0f);
}

// A move state blending stand (0), walk (1) and a run (height 3, half a second long) along "speed".
AnimatorController Blended() {
    AnimatorController c;
    c.parameters = {{"speed", ParameterKind::Float}};
    AnimatorState move{.name = "move"};
    move.blendParameter = "speed";
    // Each motion sits at a value of the parameter, and the values must rise, as the swapped list
    // at the end of the next test shows.
    move.motions = {{"stand", 0.0f}, {"walk", 2.0f}, {"run", 6.0f}};
    c.states = {move};
    return c;
}

TEST(Animator, AOneDimensionalBlendMixesTheTwoMotionsAroundItsValue) {
    Rig rig;
    AnimationClip run = Rig::Clip("run", 3);
    run.duration = 0.5f;
    rig.clips.push_back(run);
    Animator a(rig.skeleton, rig.clips, Blended());
    struct Case {
        float speed, height, length;
    };
    // Length blends like height: speed 4 lies half way between walk at 2 and run at 6, giving
    // height (1 + 3) / 2 = 2 and length (1 + 0.5) / 2 = 0.75. Values beyond either end, -1 and 9,
    // use the end motion alone.
    for (auto [speed, height, length] :
         {Case{-1, 0, 1}, {0, 0, 1}, {1, 0.5f, 1}, {2, 1, 1}, {4, 2, 0.75f}, {6, 3, 0.5f}, {9, 3, 0.5f}}) {
        a.SetFloat("speed", speed);
        // Read without an Update, so the pose follows the parameter directly.
        EXPECT_NEAR(Height(a), height, 1e-5f) << "speed " << speed;
        EXPECT_NEAR(a.StateLength("move"), length, 1e-5f) << "speed " << speed;
    }
    // Changing the value keeps the place in the cycle, whatever the mix's length becomes.
    a.SetFloat("speed", 2.0f);
    a.Update(0.25f);
    EXPECT_NEAR(a.NormalisedTime(), 0.25f, 1e-5f);
    a.SetFloat("speed", 6.0f);
    // At speed 6 a cycle lasts 0.5 seconds, so 0.125 adds a quarter to the 0.25 already played.
    // Keeping seconds instead would give 0.375 / 0.5 = 0.75.
    a.Update(0.125f);
    EXPECT_NEAR(a.NormalisedTime(), 0.5f, 1e-5f);

    AnimatorController noFloat = Blended();
    noFloat.states[0].blendParameter = "missing";
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, noFloat), RenderError);
    AnimatorController falling = Blended();
    std::swap(falling.states[0].motions[0], falling.states[0].motions[2]);
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, falling), RenderError);
}

TEST(Animator, EventsFireOncePerLoopAndAtTheEndOfAClipPlayedOnce) {
    Rig rig;
    AnimatorController c = Controller();
    c.states[1].events = {{0.0f, "step-left"}, {0.5f, "step-right"}};
    c.states[2].events = {{0.25f, "take-off"}, {1.0f, "land"}};
    Animator a(rig.skeleton, rig.clips, c);
    Tracked owner;
    std::vector<std::string> heard;
    a.clipEvent.Connect(owner, [&](const std::string& name) { heard.push_back(name); });

    // Without this the first Update would take the transition from walk back to stand.
    a.SetBool("moving", true);
    a.SetFloat("speed", 1.0f);
    a.CrossFade("walk", 0.0f);
    for (int i = 0; i < 10; ++i) a.Update(0.25f);  // two and a half loops
    // An update covers its start time but not its end. The tenth stops exactly at 2.5 loops, so
    // the "step-right" due there is left to the next update and opens the list below.
    EXPECT_EQ(heard, (std::vector<std::string>{"step-left", "step-right", "step-left", "step-right", "step-left"}));
    heard.clear();
    a.Update(2.0f);  // a long frame passes two of each, in order
    EXPECT_EQ(heard, (std::vector<std::string>{"step-right", "step-left", "step-right", "step-left"}));

    heard.clear();
    a.CrossFade("jump", 0.0f);
    a.Update(0.1f);
    // Runs past the end of the clip. An event placed at 1.0 still fires, although no later step of
    // a clip played once would cover it.
    a.Update(2.0f);
    a.Update(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"take-off", "land"})) << "a clip played once ends once";

    AnimatorController outside = Controller();
    // Event times must lie within the clip, from 0 to 1.
    outside.states[0].events = {{1.5f, "late"}};
    EXPECT_THROW(Animator(rig.skeleton, rig.clips, outside), RenderError);
}

TEST(ClipPlayer, PlaysByNameOnceOrLoopingAndCrossFades) {
    Rig rig;
    ClipPlayer player(rig.skeleton, rig.clips);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Current(), "");
    EXPECT_EQ(player.CurrentPose()[0].translation, glm::vec3(0)) << "the rest pose before anything plays";

    player.Play("jump");
    EXPECT_TRUE(player.IsPlaying("jump"));
    player.Update(1.5f);
    EXPECT_FALSE(player.IsPlaying()) << "played once, it has ended";
    // The time stops at the clip's length, 1, rather than running on to 1.5.
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);
    EXPECT_FLOAT_EQ(player.CurrentPose()[0].translation.y, 2.0f) << "and holds its last pose";

    player.Play("walk", true, 0.5f);
    player.Update(0.25f);
    // The fade starts from the held pose: half of 2 plus half of 1 is 1.5.
    EXPECT_NEAR(player.CurrentPose()[0].translation.y, 1.5f, 1e-5f) << "half way from the jump's pose";
    player.Update(5.0f);
    EXPECT_TRUE(player.IsPlaying("walk")) << "a loop plays on";
    EXPECT_FLOAT_EQ(player.CurrentPose()[0].translation.y, 1.0f);

    EXPECT_THROW(player.Play("swim"), RenderError);
    EXPECT_TRUE(player.IsPlaying("walk")) << "a refused clip changes nothing";
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Stop goes back to the rest pose, whereas a clip that ends by itself holds its last one.
    EXPECT_EQ(player.CurrentPose()[0].translation, glm::vec3(0));
}

}  // namespace
}  // namespace Engine
