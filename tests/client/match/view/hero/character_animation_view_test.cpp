/*
 * Drives a CharacterAnimationView by hand and reads the results back from its Animator's
 * parameters, current state and state time. The view gets an Animator in OnStartGameplay and its
 * stats and parameter table in Link before shots, casts or movement are sent to it. Two clocks are
 * stepped separately: UpdateAnimationMove runs the view's timers, which end shots, skills and the
 * special run, while Advance moves the Animator through its states. Tests that look only at
 * parameters can therefore leave Advance out.
 */
#include <gtest/gtest.h>

#include "client/match/view/hero/animation/animation_parameters.h"
#include "client/match/view/hero/animation/character_animation_view.h"
#include "client/match/view/hero/hero_stats.h"
#include "client/match/view/hero_animator.h"

namespace Game {
namespace {

namespace P = AnimParameter;
using Lockstep::SkillType;

// The rig's clip names on a one-joint skeleton; the attack clip is 0.4 s as on the built heroes.
struct Rig {
    Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    std::vector<Engine::AnimationClip> clips;
    Rig() {
        // The timing tests depend on these lengths: 0.4 s for attack, 0.7 s for skill and 1 s for
        // the rest.
        for (const char* name : {"idle", "run", "attack", "charge", "skill", "death", "victory", "defeat"})
            clips.push_back({name,
                             std::string_view(name) == "attack"  ? 0.4f
                             : std::string_view(name) == "skill" ? 0.7f
                                                                 : 1.0f,
                             {}});
    }
    std::unique_ptr<Engine::Animator> Animator(Engine::AnimatorController controller = HeroAnimatorController({})) {
        return std::make_unique<Engine::Animator>(skeleton, clips, std::move(controller));
    }
};

class CharacterAnimationViewTest : public ::testing::Test {
protected:
    CharacterAnimationViewTest() {
        stats.Init(1000.0f, 4.0f);
        view.OnStartGameplay(rig.Animator(), 0.4f);
        view.Link(&stats, &table, nullptr, nullptr, nullptr);
        view.StartCharacter();
    }
    bool Bool(const char* p) const { return view.GetAnimator()->GetBool(p); }

    // The order matters: table is built from rig.clips, so rig comes first, and the view, which is
    // given pointers to stats and table, comes last and is destroyed first.
    Rig rig;
    HeroStats stats;
    ListAnimationParameter table = ListAnimationParameter::ForHeroRig(rig.clips);
    CharacterAnimationView view;
};

TEST_F(CharacterAnimationViewTest, ASkinWithoutSpecialFireShowsItAsAShot) {
    Engine::AnimatorController plain = HeroAnimatorController(rig.clips);
    std::erase_if(plain.parameters, [](const Engine::AnimatorParameter& p) { return p.name == P::IS_SHOOT_SPECIAL; });
    // The transitions go along with the parameter, since one left behind would test a parameter
    // the controller no longer declares.
    std::erase_if(plain.transitions, [](const Engine::AnimatorTransition& t) {
        return std::ranges::any_of(t.when, [](const auto& c) { return c.parameter == P::IS_SHOOT_SPECIAL; });
    });
    view.OnStartGameplay(rig.Animator(plain), 0.4f);
    view.PlayerWeaponFireSpecialAnimation();
    EXPECT_TRUE(Bool(P::IS_SHOOT));
    view.FinishGunFireSpecial();  // nothing to clear, and no throw for the missing parameter
    EXPECT_FALSE(view.HasParameter(P::IS_SHOOT_SPECIAL));
}

TEST_F(CharacterAnimationViewTest, AShotDuringAShotStartsTheAttackOverAndFireEndsWithTheClip) {
    view.PlayerWeaponFireAnimation();
    view.UpdateAnimationMove(false, 0.0f, 0.05f);
    view.Advance(0.25f);
    ASSERT_EQ(view.GetAnimator()->CurrentState(), P::ATTACK_STATE);
    // The shot must be well under way, past 0.2 s of its 0.4 s, or a state time below 0.05 s after
    // the second shot would not prove a restart.
    ASSERT_GT(view.GetAnimator()->StateTime(), 0.2f);
    view.PlayerWeaponFireAnimation();
    view.Advance(0.01f);
    EXPECT_LT(view.GetAnimator()->StateTime(), 0.05f) << "the attack restarted rather than ran on";
    // Ten steps of 0.05 s make 0.5 s, longer than the 0.4 s attack, so the second shot runs out
    // although only the view's timers move here.
    for (int i = 0; i < 10; ++i) view.UpdateAnimationMove(false, 0.0f, 0.05f);
    EXPECT_FALSE(view.IsPlayFireAnim());
    EXPECT_FALSE(Bool(P::IS_SHOOT));
}

TEST_F(CharacterAnimationViewTest, ASkillEndsAFireAndStopsByItselfAfterItsTableTime) {
    view.PlayerWeaponFireAnimation();
    // The cast cuts the shot short in the call itself, before any time has passed.
    view.PlayAnimOfSkill(SkillType::SHIELD);
    EXPECT_FALSE(view.IsPlayFireAnim());
    EXPECT_FALSE(Bool(P::IS_SHOOT));
    EXPECT_TRUE(Bool(P::IS_USE_SKILL));
    view.UpdateAnimationMove(false, 0.0f, 0.6f);
    EXPECT_TRUE(Bool(P::IS_USE_SKILL)) << "0.6 s of a 0.7 s skill";
    // 0.6 + 0.15 = 0.75 s passes the skill's 0.7 s, so the view clears the flag and AutoEndSkill
    // returns to NONE.
    view.UpdateAnimationMove(false, 0.0f, 0.15f);
    EXPECT_FALSE(Bool(P::IS_USE_SKILL));
    EXPECT_EQ(view.AutoEndSkill(), SkillType::NONE);
    // A skill without a row plays nothing.
    view.PlayAnimOfSkill(SkillType::WEAPON_SKILL);
    EXPECT_FALSE(Bool(P::IS_USE_SKILL));
}

// Two skills cast in quick succession: the second is seen at once in its own motion.
TEST(CharacterAnimationViewCasts, ASecondCastEndsTheFirstAndPlaysItsOwnMotion) {
    Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    std::vector<Engine::AnimationClip> clips;
    for (const char* name : {"idle", "run", "attack", "charge", "skill", "death", "victory", "defeat"})
        clips.push_back({name, 1.0f, {}});
    // The cast clips must be in the list before the table and the controller are built from it;
    // each of the two skills cast below then has a state named after its own clip.
    for (const CastMotion& m : CastMotions()) clips.push_back({m.clip, 0.8f, {}});
    HeroStats stats;
    stats.Init(1000.0f, 4.0f);
    ListAnimationParameter table = ListAnimationParameter::ForHeroRig(clips);
    CharacterAnimationView view;
    view.OnStartGameplay(std::make_unique<Engine::Animator>(skeleton, clips, HeroAnimatorController(clips)), 0.4f);
    view.Link(&stats, &table, nullptr, nullptr, nullptr);
    view.StartCharacter();

    // One frame on both clocks: the view's timers first, then the Animator, whose CurrentState the
    // checks read.
    auto step = [&view](float seconds) {
        view.UpdateAnimationMove(false, 0.0f, seconds);
        view.Advance(seconds);
    };
    const CastMotion& ice = *CastMotionOf(SkillType::ICE_BALL);
    const CastMotion& shield = *CastMotionOf(SkillType::SHIELD);
    view.PlayAnimOfSkill(SkillType::ICE_BALL);
    step(0.1f);
    EXPECT_EQ(view.GetAnimator()->CurrentState(), ice.clip);
    view.PlayAnimOfSkill(SkillType::SHIELD);
    step(0.1f);
    EXPECT_EQ(view.GetAnimator()->CurrentState(), shield.clip);
    EXPECT_FALSE(view.GetAnimator()->GetBool(ice.parameter));
    EXPECT_EQ(view.AutoEndSkill(), SkillType::SHIELD);
    // With the 0.1 s already played this makes 1.1 s, past the 0.8 s of the shield clip.
    for (int i = 0; i < 10; ++i) step(0.1f);
    EXPECT_EQ(view.GetAnimator()->CurrentState(), "idle") << "the second ends with its own clip";
}

TEST_F(CharacterAnimationViewTest, MovementFollowsTheHeroUntilItDiesThenFreezes) {
    view.UpdateAnimationMove(true, 4.0f, 0.016f);
    EXPECT_TRUE(Bool(P::IS_MOVE));
    EXPECT_TRUE(stats.IsMoving);
    // The 4 given to Init is the speed the run is measured against, so moving at 6 sets MOVE_SPEED
    // to 6 / 4 = 1.5.
    view.UpdateAnimationMove(true, 6.0f, 0.016f);
    EXPECT_FLOAT_EQ(view.GetAnimator()->GetFloat(P::MOVE_SPEED), 1.5f);
    EXPECT_FLOAT_EQ(view.GetCurentMoveSpeed(), 6.0f);
    stats.IsDie = true;
    view.OnDie();
    view.UpdateAnimationMove(false, 0.0f, 0.016f);
    EXPECT_TRUE(Bool(P::IS_MOVE)) << "a dead hero's run is not touched";
}

// The special run: only while running, at twice the acceleration for its time, then the plain run again.
TEST_F(CharacterAnimationViewTest, ASpecialRunSpeedsTheRunForItsTimeOnly) {
    auto acceleration = [this] { return view.GetAnimator()->GetFloat(P::ACCELERATION); };
    view.SetSpecialMove();
    EXPECT_EQ(acceleration(), 0.0f) << "not while standing";
    view.UpdateAnimationMove(true, 4.0f, 0.016f);
    ASSERT_EQ(acceleration(), 1.0f);
    view.SetSpecialMove();
    EXPECT_EQ(acceleration(), 2.0f);
    // This stops 0.1 s short of the special run's time; the next 0.2 s overshoots it by 0.1 s and
    // brings the acceleration from 2 back to 1.
    view.UpdateAnimationMove(true, 4.0f, view.timeSpecialMoveAnimation - 0.1f);
    EXPECT_EQ(acceleration(), 2.0f);
    view.UpdateAnimationMove(true, 4.0f, 0.2f);
    EXPECT_EQ(acceleration(), 1.0f) << "its time is over";
}

TEST_F(CharacterAnimationViewTest, AtGameOverEveryoneIsDefeatedAndTheWinnersAlsoVictorious) {
    struct Case {
        BattleResult result;
        bool onLocalTeam, victory;
    };
    // The result is the local team's, so LOSE makes the other side the winner and a DRAW has none.
    // The first entry names Case, and the braced ones after it take that type.
    for (const Case& c : {Case{BattleResult::WIN, true, true},
                          {BattleResult::WIN, false, false},
                          {BattleResult::DRAW, true, false},
                          {BattleResult::DRAW, false, false},
                          {BattleResult::LOSE, true, false},
                          {BattleResult::LOSE, false, true}}) {
        CharacterAnimationView hero;
        HeroStats s;
        s.Init(100.0f, 4.0f);
        hero.OnStartGameplay(rig.Animator(), 0.4f);
        hero.Link(&s, &table, nullptr, nullptr, nullptr);
        // The hero is set running first, so that a false IS_MOVE afterwards shows that OnGameOver
        // cleared it.
        hero.UpdateAnimationMove(true, 4.0f, 0.016f);
        hero.OnGameOver(c.result, c.onLocalTeam);
        const auto& a = *hero.GetAnimator();
        EXPECT_TRUE(a.GetBool(P::IS_DEFEAT)) << static_cast<int>(c.result) << c.onLocalTeam;
        EXPECT_EQ(a.GetBool(P::IS_VICTORY), c.victory) << static_cast<int>(c.result) << c.onLocalTeam;
        EXPECT_FALSE(a.GetBool(P::IS_MOVE));
        EXPECT_TRUE(hero.IsGameOver());
    }
}

}  // namespace
}  // namespace Game
