#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/match/view/hero/animation/animation_parameters.h"
#include "client/match/view/hero_animator.h"
#include "platform/base/enum_names.h"
#include "platform/engine/render/model_loader.h"

namespace Game {
namespace {

namespace P = AnimParameter;

// The rig's clip names, each a second long, on a one-joint skeleton.
struct Model {
    Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    std::vector<Engine::AnimationClip> clips;
    explicit Model(bool casts = false) {
        for (const char* name : {"idle", "run", "attack", "charge", "skill", "death", "victory", "defeat"})
            clips.push_back({name, 1.0f, {}});
        if (casts)
            for (const CastMotion& m : CastMotions()) clips.push_back({m.clip, 0.5f, {}});
    }
};

TEST(HeroAnimator, HasTheViewsParametersAndPlaysTheirStates) {
    Model model;
    Engine::Animator a(model.skeleton, model.clips, HeroAnimatorController(model.clips));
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
        Engine::Animator a(model.skeleton, model.clips, HeroAnimatorController(model.clips));
        a.SetBool(P::IS_MOVE, true);
        a.Update(0.1f);
        a.SetBool(victoryFirst ? P::IS_VICTORY : P::IS_DEFEAT, true);
        a.Update(0.1f);
        a.SetBool(victoryFirst ? P::IS_DEFEAT : P::IS_VICTORY, true);
        for (int i = 0; i < 10; ++i) a.Update(0.1f);
        EXPECT_EQ(a.CurrentState(), "victory");
    }
    Engine::Animator loser(model.skeleton, model.clips, HeroAnimatorController(model.clips));
    loser.SetBool(P::IS_DEFEAT, true);
    loser.Update(0.1f);
    EXPECT_EQ(loser.CurrentState(), "defeat");
}

// Casts a skill as the hero view does, from its table row, out of a run, and says where the animator went.
std::string CastFrom(const Model& model, const ListAnimationParameter& table, Lockstep::SkillType skill) {
    Engine::Animator a(model.skeleton, model.clips, HeroAnimatorController(model.clips));
    a.SetBool(P::IS_MOVE, true);
    a.Update(0.1f);
    a.SetBool(P::IS_USE_SKILL, true);
    a.SetBool(*table.GetParamBySkillType(skill), true);
    a.Update(1.0f / 60);
    return a.CurrentState();
}

TEST(HeroAnimator, EachSkillIsCastInItsOwnMotionOrThePlainSkillWithoutIt) {
    const Model withCasts(true), plain;
    const ListAnimationParameter castTable = ListAnimationParameter::ForHeroRig(withCasts.clips);
    const ListAnimationParameter plainTable = ListAnimationParameter::ForHeroRig(plain.clips);
    for (Lockstep::SkillType skill : {Lockstep::SkillType::ICE_BALL, Lockstep::SkillType::SHIELD,
                                      Lockstep::SkillType::METEOR_SLAM, Lockstep::SkillType::LASER}) {
        const CastMotion* motion = CastMotionOf(skill);
        ASSERT_NE(motion, nullptr) << Base::EnumToString(skill);
        EXPECT_EQ(CastFrom(withCasts, castTable, skill), motion->clip);
        EXPECT_EQ(castTable.GetTimeDurationBySkillType(skill), 0.5f) << "the row ends with its motion's clip";
        EXPECT_EQ(CastFrom(plain, plainTable, skill), kSkillState);
        EXPECT_EQ(plainTable.GetTimeDurationBySkillType(skill), 1.0f);
        // A model played with the other's table still casts, in the plain skill.
        EXPECT_EQ(CastFrom(plain, castTable, skill), kSkillState);
    }
    EXPECT_EQ(CastMotionOf(Lockstep::SkillType::WEAPON_SKILL), nullptr);
}

// A beam holds its cast while it acts, past its clip's end; other skills, however long they act, end with
// their clip, and a beam that acts for less than its clip keeps the clip's length.
TEST(HeroAnimator, ABeamHoldsItsCastWhileItActs) {
    using S = Lockstep::SkillType;
    const Model withCasts(true);
    const ListAnimationParameter table = ListAnimationParameter::ForHeroRig(
        withCasts.clips, {{S::FLAME_THROWER, 2.5f}, {S::LASER, 2.0f}, {S::DEADLY_BEAM, 0.2f}, {S::SHIELD, 3.0f}});
    EXPECT_EQ(table.GetTimeDurationBySkillType(S::FLAME_THROWER), 2.5f);
    EXPECT_EQ(table.GetTimeDurationBySkillType(S::LASER), 2.0f);
    EXPECT_EQ(table.GetTimeDurationBySkillType(S::DEADLY_BEAM), 0.5f);
    EXPECT_EQ(table.GetTimeDurationBySkillType(S::SHIELD), 0.5f) << "a guard is cast, then the hero moves on";
}

// The built heroes carry every motion, and every skill a hero casts in a match has one that moves its arms
// and body well away from where the plain skill clip has them.
TEST(HeroAnimator, TheBuiltHeroesCastEverySkillTheRosterHasInAMotionThatShows) {
    const Engine::SkinnedModel model = Engine::LoadSkinnedModel(FRACAS_BUILT_MODELS "/heroes/van_guard.glb");
    const ListAnimationParameter table = ListAnimationParameter::ForHeroRig(model.clips);
    std::set<std::string> motions;
    for (const auto& e : Base::EnumEntries<Lockstep::SkillType>()) {
        if (e.value == Lockstep::SkillType::NONE || e.value == Lockstep::SkillType::WEAPON_SKILL) continue;
        const CastMotion* motion = CastMotionOf(e.value);
        ASSERT_NE(motion, nullptr) << e.name << " has no cast motion";
        EXPECT_EQ(*table.GetParamBySkillType(e.value), motion->parameter) << e.name << ": the model lacks its clip";
        motions.insert(motion->clip);
    }
    EXPECT_EQ(motions.size(), CastMotions().size()) << "a motion no skill is cast in";

    // Where the hands and head are a third of the way into a clip, in model space.
    auto reach = [&](std::string_view clipName) {
        const auto& clip = *std::ranges::find_if(model.clips, [&](const auto& c) { return c.name == clipName; });
        const auto matrices = model.skeleton.JointMatrices(clip.Sample(model.skeleton, clip.duration / 3, false));
        std::vector<glm::vec3> points;
        // A hand half a unit below each shoulder, the top of the head and of the body.
        const std::pair<const char*, glm::vec3> marks[] = {
            {"arm_l", {0, -0.5f, 0}}, {"arm_r", {0, -0.5f, 0}}, {"head", {0, 0.5f, 0}}, {"body", {0, 0.5f, 0}}};
        for (const auto& [joint, offset] : marks) {
            const auto j =
                static_cast<std::size_t>(std::ranges::find(model.skeleton.names, joint) - model.skeleton.names.begin());
            const glm::vec3 at = glm::vec3(glm::inverse(model.skeleton.inverseBind[j]) * glm::vec4(0, 0, 0, 1));
            points.push_back(glm::vec3(matrices[j] * glm::vec4(at + offset, 1.0f)));
        }
        return points;
    };
    const auto plainPose = reach(kSkillState);
    for (const CastMotion& m : CastMotions()) {
        const auto pose = reach(m.clip);
        float moved = 0;
        for (std::size_t i = 0; i < pose.size(); ++i) moved = std::max(moved, glm::distance(pose[i], plainPose[i]));
        EXPECT_GT(moved, 0.3f) << m.clip << " looks like the plain skill";
    }
}

}  // namespace
}  // namespace Game
