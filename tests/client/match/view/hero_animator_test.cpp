#include <gtest/gtest.h>

#include "client/match/view/hero_animator.h"

namespace Game {
namespace {

namespace P = AnimParameter;

// The rig's clip names, each a second long, on a one-joint skeleton.
struct Model {
    Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    std::vector<Engine::AnimationClip> clips;
    Model() {
        for (const char* name : {"idle", "run", "attack", "charge", "skill", "death", "victory", "defeat"})
            clips.push_back({name, 1.0f, {}});
    }
};

TEST(HeroAnimator, HasTheViewsParametersAndPlaysTheirStates) {
    Model model;
    Engine::Animator a(model.skeleton, model.clips, HeroAnimatorController());
    for (const char* name : {P::IS_MOVE, P::IS_SHOOT, P::IS_SHOOT_SPECIAL, P::DIRECT_SHOOT, P::ACCELERATION,
                             P::IS_SPECIAL_MOVE, P::SkILLSTEP, P::ACCELERATION_SKILL, P::IS_USE_SKILL, P::STEP_ATTACK,
                             P::IS_CHARGING, P::MOVE_SPEED, P::IS_VICTORY, P::IS_DEFEAT})
        EXPECT_TRUE(a.HasParameter(name)) << name;

    struct Step {
        const char* parameter;
        bool value;
        const char* state;
    };
    const Step steps[] = {
        {P::IS_MOVE, true, "run"},           {P::IS_SHOOT, true, P::ATTACK_STATE},
        {P::IS_SHOOT, false, "run"},         {P::IS_SHOOT_SPECIAL, true, P::ATTACK_STATE},
        {P::IS_SHOOT_SPECIAL, false, "run"}, {P::IS_CHARGING, true, "charge"},
        {P::IS_CHARGING, false, "run"},      {P::IS_USE_SKILL, true, "skill"},
        {P::IS_MOVE, false, "skill"},        {P::IS_USE_SKILL, false, "idle"},
    };
    for (const Step& s : steps) {
        a.SetBool(s.parameter, s.value);
        a.Update(1.0f / 60);
        EXPECT_EQ(a.CurrentState(), s.state) << s.parameter << " " << s.value;
    }
}

TEST(HeroAnimator, VictoryWinsOverDefeatWhateverTheOrder) {
    Model model;
    for (bool victoryFirst : {true, false}) {
        Engine::Animator a(model.skeleton, model.clips, HeroAnimatorController());
        a.SetBool(P::IS_MOVE, true);
        a.Update(0.1f);
        a.SetBool(victoryFirst ? P::IS_VICTORY : P::IS_DEFEAT, true);
        a.Update(0.1f);
        a.SetBool(victoryFirst ? P::IS_DEFEAT : P::IS_VICTORY, true);
        for (int i = 0; i < 10; ++i) a.Update(0.1f);
        EXPECT_EQ(a.CurrentState(), "victory");
    }
    Engine::Animator loser(model.skeleton, model.clips, HeroAnimatorController());
    loser.SetBool(P::IS_DEFEAT, true);
    loser.Update(0.1f);
    EXPECT_EQ(loser.CurrentState(), "defeat");
}

}  // namespace
}  // namespace Game
