/*
 * Checks skills that strike after a delay: a black hole that holds and pulls, an ice ball, a
 * deadly beam and a timer bomb. Besides the damage, the tests follow what a skill leaves on others
 * while it runs, namely holds on heroes and warnings to bots, and require both to be taken back
 * whether it runs out or is ended early. Allies are placed before enemies to show that skipping
 * one does not stop the search. HoleArena and BeamArena prepare the skill and a caster at the
 * origin.
 */
#include <gtest/gtest.h>

#include "kind_arena.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/skills/timed/strike_skill_kinds.h"

namespace Lockstep::test {
namespace {

// Centre of the hole. Heroes are placed relative to it, and the radius of 1.5 decides who is
// caught.
const FPVector2 kHole{FP::_0, FP::FromInt(3)};

// Arena with a black hole delivered by a ball that flies for 0.2 s. The hole then acts for 1 s
// before a blast of 100.
struct HoleArena : KindArena {
    const BlackHoleSkillData* hole = nullptr;
    Hero* caster = nullptr;

    HoleArena() {
        auto ball = std::make_unique<BulletProjectile>();
        ball->isDestroyByTime = true;
        ball->TimeToTarget = Fp(0.2);
        ball->basicProjectileProperty.timeToTarget = Fp(0.2);
        ball->ShapeConfig = Shape2D::Circle(Fp(0.2));
        Add(std::move(ball), "ball");
        auto data = std::make_unique<BlackHoleSkillData>();
        data->skillType = SkillType::BLACK_HOLE;
        // Has to equal the name the projectile was added under.
        data->ballData.Guid = "ball";
        data->ActivationTime = FP::_1;
        data->Radius = Fp(1.5);
        data->effectDataForEnemy = {Damage(100)};
        hole = &Add(std::move(data), "hole");
        Start();
        caster = &Dummy(TeamId::BLUE, {});
    }

    // Ticks until the hole has caught what is in its circle.
    Skill& CastAndCatch() {
        // Heroes to be caught must already be in place, because the catch happens inside this
        // call.
        Skill& skill = CastFacing(*caster, *hole, kHole);
        while (skill.Fields.stepSkill != StepSkill::ACTIVE_SKILL) Tick();
        // The step becomes active at the end of one tick and the catch is made in the next, so
        // this extra tick is needed before any hold can be checked.
        Tick();
        return skill;
    }
};

// All three heroes start inside the circle, 0.6, 0.6 and 0.8 from its centre. The immune one is
// left out, so currentIndex, the number of heroes held, is 2.
TEST(BlackHole, HoldsOnTheFirstTickPullsFromTheSecondAndLetsGoOfLeavers) {
    HoleArena arena;
    Hero& a = arena.Dummy(TeamId::RED, {Fp(0.6), FP::FromInt(3)});
    Hero& b = arena.Dummy(TeamId::RED, {Fp(-0.6), FP::FromInt(3)});
    Hero& immune = arena.Dummy(TeamId::RED, {FP::_0, Fp(3.8)});
    HeroAttrRules::SetImmunity(*arena.frame, immune, true);
    Skill& skill = arena.CastAndCatch();
    EXPECT_TRUE(a.HeroAttr.IsEfHold);
    EXPECT_TRUE(b.HeroAttr.IsEfHold);
    EXPECT_FALSE(immune.HeroAttr.IsEfHold) << "an immune hero is not caught";
    EXPECT_EQ(skill.Fields.currentIndex, 2);
    // An exact comparison, so even a pull of one raw unit on the catching tick would fail.
    EXPECT_EQ(a.Transform2D.Position.X, Fp(0.6)) << "held, not yet pulled";

    arena.Tick();
    EXPECT_LT(a.Transform2D.Position.X, Fp(0.6)) << "pulled towards the centre";
    EXPECT_GT(b.Transform2D.Position.X, Fp(-0.6));

    // This puts the hero 5 from the centre, far outside the radius of 1.5. The next tick has to
    // release it and close the gap in the list, which leaves the other hero at index 0 and a count
    // of 1.
    a.Transform2D.Position = {FP::FromInt(5), FP::FromInt(3)};
    arena.Tick();
    EXPECT_FALSE(a.HeroAttr.IsEfHold) << "out of the circle, out of the hold";
    EXPECT_EQ(skill.Fields.currentIndex, 1);
    EXPECT_EQ(skill.Fields.listEntityStickyExplosion(0), b._entity._ref) << "the later entries move down";
    ASSERT_FALSE(arena.log.infos.empty());
    EXPECT_EQ(arena.log.infos.front(), "IsImmunity");
    EXPECT_TRUE(arena.log.errors.empty()) << "an immune hero in the circle is normal play, not an error";
}

// The ally stands at the very centre and was created before the enemy, so a search that stopped at
// the first unsuitable hero would leave the enemy at 1000.
TEST(BlackHole, AnAllyInTheBlastIsPassedOverAndTheWarningWithdrawn) {
    HoleArena arena;
    Hero& ally = arena.Dummy(TeamId::BLUE, kHole, 500);
    Hero& enemy = arena.Dummy(TeamId::RED, {Fp(0.6), FP::FromInt(3)});
    QHeroBrain& brain = arena.MakeBot(enemy);
    Skill& skill = arena.CastFacing(*arena.caster, *arena.hole, kHole);
    // No tick has run yet: the bot is warned by the cast itself, while the ball is still to fly.
    EXPECT_TRUE(KindArena::Warned(brain, skill));
    arena.RunOut();
    EXPECT_EQ(KindArena::Health(enemy), 900) << "the enemy after the ally is still hit";
    EXPECT_EQ(KindArena::Health(ally), 500);
    EXPECT_FALSE(KindArena::Warned(brain, skill));
    EXPECT_FALSE(enemy.HeroAttr.IsEfHold);
}

TEST(BlackHole, RemovedBeforeItsBlastItLetsGoOfItsHeroes) {
    HoleArena arena;
    Hero& enemy = arena.Dummy(TeamId::RED, {Fp(0.6), FP::FromInt(3)});
    QHeroBrain& brain = arena.MakeBot(enemy);
    Skill& skill = arena.CastAndCatch();
    ASSERT_TRUE(enemy.HeroAttr.IsEfHold);
    // Ending the skill by hand bypasses its blast, so the hold and the warning must be undone in
    // this call; nothing later would free the hero.
    DeActiveSkill(*arena.frame, skill);
    EXPECT_FALSE(enemy.HeroAttr.IsEfHold);
    EXPECT_TRUE(enemy.HeroAttr.IsCanMove);
    EXPECT_FALSE(KindArena::Warned(brain, skill));
    // Running on past the time when the blast was due shows that none is still pending.
    arena.RunOut();
    EXPECT_EQ(KindArena::Health(enemy), 1000) << "no blast after the end";
    EXPECT_EQ(arena.LiveSkills(), 0);
}

// The aim is y = 4, but a wall centred at y = 2 with a half-depth of 0.25 lies between. The
// landing point becomes its near face, 2 - 0.25 = 1.75, and posFire must agree with it.
TEST(BallSkill, ABallAimedAcrossAWallLandsAtTheWall) {
    KindArena arena({Wall({FP::_0, FP::_2}, {FP::_2, Fp(0.25)})});
    auto data = std::make_unique<IceBallSkillData>();
    data->skillType = SkillType::ICE_BALL;
    const auto& ice = arena.Add(std::move(data), "ice");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Skill& skill = arena.CastFacing(caster, ice, {FP::_0, FP::FromInt(4)});
    EXPECT_EQ(skill.Transform2D.Position.Y, Fp(1.75));
    EXPECT_EQ(skill.Fields.posFire, skill.Transform2D.Position);
}

// Arena with a beam that strikes once for 100 after 0.5 s. The same box serves for the strike and
// for detecting bots.
struct BeamArena : KindArena {
    const DeadlyBeam* beam = nullptr;
    Hero* caster = nullptr;

    BeamArena() {
        auto data = std::make_unique<DeadlyBeam>();
        data->skillType = SkillType::DEADLY_BEAM;
        data->ActivationTime = Fp(0.5);
        data->colliderData = Shape2D::Box({Fp(0.5), FP::FromInt(3)});
        data->botDetectColliderData = data->colliderData;
        data->effectDataForEnemy = {Damage(100)};
        beam = &Add(std::move(data), "beam");
        Start();
        caster = &Dummy(TeamId::BLUE, {});
    }
};

// Along the beam stand the ally at y = 1, then enemies at y = 2 and y = 4, with a further enemy
// off to the side at x = 3. Two kinds of warning are told apart: a danger area for the bot beside
// the path and a dodge order for the first bot on it.
TEST(DeadlyBeam, AnAllyOnThePathIsPassedOverAndEveryWarningWithdrawn) {
    BeamArena arena;
    Hero& ally = arena.Dummy(TeamId::BLUE, {FP::_0, FP::_1}, 500);
    Hero& near = arena.Dummy(TeamId::RED, {FP::FromInt(3), FP::FromInt(3)});
    Hero& onPath = arena.Dummy(TeamId::RED, {Fp(0.3), FP::_2});
    Hero& later = arena.Dummy(TeamId::RED, {FP::_0, FP::FromInt(4)});
    QHeroBrain& nearBrain = arena.MakeBot(near);
    QHeroBrain& pathBrain = arena.MakeBot(onPath);
    QHeroBrain& laterBrain = arena.MakeBot(later);
    Skill& skill = arena.CastFacing(*arena.caster, *arena.beam, {FP::_0, FP::FromInt(5)});

    EXPECT_TRUE(KindArena::Warned(nearBrain, skill)) << "near the beam, off its path: a danger area";
    EXPECT_EQ(pathBrain.SkillDodgeInfo.skillToDodge, RefCast<EntityRefSkill>(skill._entity._ref));
    // The bot stands at (0.3, 2) and the beam runs along x = 0, so the nearest point on its axis
    // is (0, 2). Y gets a small tolerance for rounding in the projection.
    EXPECT_EQ(pathBrain.SkillDodgeInfo.posToDodge.X, FP::_0) << "its projection on the beam's axis";
    EXPECT_NEAR(pathBrain.SkillDodgeInfo.posToDodge.Y.RawValue, FP::_2.RawValue, 4);
    EXPECT_FALSE(pathBrain.QGoapAgent.isHasPlan);
    EXPECT_FALSE(KindArena::Warned(laterBrain, skill)) << "only the first bot on the path is told";
    // A default reference means that there is nothing to dodge. The same value is expected of the
    // first bot once the beam is over.
    EXPECT_EQ(laterBrain.SkillDodgeInfo.skillToDodge, EntityRefSkill{});

    arena.RunOut();
    EXPECT_EQ(KindArena::Health(ally), 500);
    EXPECT_EQ(KindArena::Health(onPath), 900);
    EXPECT_EQ(KindArena::Health(later), 900) << "the strike goes on past the ally";
    EXPECT_EQ(KindArena::Health(near), 1000);
    EXPECT_FALSE(KindArena::Warned(nearBrain, skill));
    EXPECT_EQ(pathBrain.SkillDodgeInfo.skillToDodge, EntityRefSkill{});
}

// The enemy is 1 away, inside the circle of radius 2, so a strike would bring it to 900. Ending
// the bomb before the first tick must clear the warning at once and must not set the strike off
// early.
TEST(TimerBomb, EndedEarlyItWithdrawsItsWarningAndStrikesNothing) {
    KindArena arena;
    auto data = std::make_unique<TimerBoom>();
    data->skillType = SkillType::TIMER_BOMB;
    data->ActivationTime = FP::_1;
    data->colliderData = Shape2D::Circle(FP::_2);
    data->effectDataForEnemy = {Damage(100)};
    const auto& bomb = arena.Add(std::move(data), "bomb");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Hero& enemy = arena.Dummy(TeamId::RED, {FP::_1, FP::_0});
    QHeroBrain& brain = arena.MakeBot(enemy);
    Skill& skill = arena.CastFacing(caster, bomb, {});
    EXPECT_TRUE(KindArena::Warned(brain, skill));
    DeActiveSkill(*arena.frame, skill);
    EXPECT_FALSE(KindArena::Warned(brain, skill));
    EXPECT_EQ(KindArena::Health(enemy), 1000);
}

}  // namespace
}  // namespace Lockstep::test
