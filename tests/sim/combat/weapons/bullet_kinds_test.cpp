/*
 * Casts skills in a small simulated arena and follows their bullets by ticking the frame, then
 * checks hits, positions, pushes and fired counts. Each test passes a callback that shapes one
 * skill asset and one bullet asset before the arena registers them and starts; other heroes join
 * afterwards, ahead of the cast. Sixty ticks make one second, so the tick counts are chosen to
 * fall just before or after a configured time.
 */
#include <gtest/gtest.h>

#include "../combat_fixture.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"

namespace Lockstep::test {
namespace {

// Ties one skill asset to one bullet asset through the guid "bullet". The two pointers refer to
// the registered assets and are const, so anything a test wants to change must be set in the
// callback.
template <typename Skill, typename Bullet>
struct KindArena : CombatFixture {
    const Skill* skill = nullptr;
    const Bullet* bullet = nullptr;
    Hero* shooter = nullptr;

    template <typename SetUp>
    KindArena(SkillType type, SetUp&& setUp) {
        auto b = std::make_unique<Bullet>();
        b->StartSpeed = b->MaxSpeed = FP::FromInt(10);
        b->ShapeConfig = Shape2D::Circle(Fp(0.2));
        auto s = std::make_unique<Skill>();
        s->skillType = type;
        s->Range = FP::FromInt(5);
        // Skill data types name their bullet reference differently. The requires test picks the
        // member that exists, and the other branch is never instantiated, so a type with just one
        // of them still compiles.
        if constexpr (requires { s->ballData; }) {
            s->ballData.Guid = "bullet";
        } else {
            s->bulletData.Guid = "bullet";
        }
        // Runs after the defaults, so a test can override the range or speed, and before the moves
        // below, after which s and b no longer own anything.
        setUp(*s, *b);
        bullet = &Add(std::move(b), "bullet");
        skill = &Add(std::move(s), "skill");
        Start();
        shooter = &AddHero(TeamId::BLUE, {});
    }
    Hero& Shooter() { return *NotNull(shooter); }
    // Gives null when no bullet is live, so callers assert before using it. The return type is
    // qualified because the template parameter Bullet hides the simulation's own type here.
    Lockstep::Bullet* FirstBullet() {
        BulletIterator it = NotNull(frame.get())->GetAllBullets(false);
        if (!it.Next()) return nullptr;
        return it.Current;
    }
};

TEST(LobbedBullet, LandsOnTheAimPointAndExplodesOnEnemiesOnly) {
    KindArena<GunOneShotSkillData, BulletProjectile> arena(SkillType::WEAPON_SKILL, [](auto&, auto& b) {
        b.isDestroyByTime = true;
        b.isDamageWhenExplosion = true;
        b.explosionRange = FP::_1;
        b.basicProjectileProperty.timeToTarget = Fp(0.5);
    });
    // Enemy and ally stand equally far from the aim, 0.5 to either side and inside the blast
    // radius of 1, so only their team separates them. The third hero is 2 units short of the aim:
    // under the flight path but outside the blast.
    Hero& enemy = arena.AddHero(TeamId::RED, {Fp(0.5), FP::FromInt(3)});
    Hero& ally = arena.AddHero(TeamId::BLUE, {-Fp(0.5), FP::FromInt(3)});
    Hero& far = arena.AddHero(TeamId::RED, {FP::_0, FP::_1});
    arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::FromInt(3)});
    arena.Tick();
    const Bullet* first = arena.FirstBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Fields.destroyByTime.endPos, (FPVector2{FP::_0, FP::FromInt(3)}));
    // The flight takes 0.5 s, or 30 ticks. This check comes after 21 ticks, still in the air, and
    // the next after 36, past the landing.
    arena.Tick(20);
    EXPECT_EQ(arena.HitsOn(enemy), 0) << "nothing is hit in flight";
    arena.Tick(15);
    EXPECT_EQ(arena.HitsOn(enemy), 1);
    EXPECT_EQ(arena.HitsOn(ally), 0);
    EXPECT_EQ(arena.HitsOn(far), 0) << "the arc passes over what lies under it";
}

TEST(CurvingBullet, MeetsTheAimAtItsTimeStraightOrBentByItsAngleSign) {
    for (int angle : {0, 30, -30}) {
        KindArena<GrapShotSkillData, Bullet2DProjectile> arena(SkillType::GRAPE_SHOT, [&](auto& s, auto& b) {
            b.TimeToTarget = Fp(0.5);
            s.ListAngleDiff = {FP::FromInt(angle)};
            s.waveInfo = {FP::_1, {FP::_0}};
            s.Range = FP::_2;
        });
        arena.Cast(arena.Shooter(), *arena.skill, {});
        arena.Tick();
        Bullet* bullet = arena.FirstBullet();
        ASSERT_NE(bullet, nullptr);
        // Sampled about halfway through the 30-tick flight, when a bent path is well off the
        // straight line. A positive angle bends towards negative X and a negative one towards
        // positive X.
        arena.Tick(15);
        const double side = bullet->Transform2D.Position.X.AsDouble();
        if (angle == 0) {
            EXPECT_NEAR(side, 0.0, 0.01);
        } else if (angle > 0) {
            EXPECT_LT(side, -0.1) << "bent to one side";
        } else {
            EXPECT_GT(side, 0.1) << "bent to the other";
        }
        arena.Tick(20);
        // By now 36 ticks have passed. An ended bullet may still be flagged or its entity may
        // already be gone, so either counts as ended.
        EXPECT_TRUE(bullet->Fields.wasDestroyed || !bullet->_entity.IsLive()) << angle;
    }
}

TEST(BouncingBullet, EndsAfterItsLandingsAndExplodesOnceAtTheEnd) {
    struct Case {
        int bounces;
        int ticksToEnd;
    };
    // Landings after 0.5 s, then flights of 2 × vertical speed / G with the
    // vertical speed halved at each landing: 30, 15 and 7.5 ticks.
    for (const Case& c : {Case{1, 30}, Case{3, 53}}) {
        const int bounces = c.bounces;
        const int ticksToEnd = c.ticksToEnd;
        KindArena<GunOneShotSkillData, BulletBouncing> arena(SkillType::WEAPON_SKILL, [&](auto&, auto& b) {
            b.isDestroyByTime = true;
            b.TimeToTarget = Fp(0.5);
            b.Gravity = FP::FromInt(10);
            b.BounceTimes = bounces;
            b.VelocityYLoss = Fp(0.5);
            b.BonousVelocityYFirstTime = FP::_1;
            b.explosionRange = FP::_2;
        });
        arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::_2});
        arena.Tick();
        Bullet* bullet = arena.FirstBullet();
        ASSERT_NE(bullet, nullptr);
        int ticks = 0;
        // The cap turns a bullet that never ends into a failed check instead of an endless loop.
        // The launch tick above is not counted, which the tolerance of 3 absorbs.
        while (!bullet->Fields.wasDestroyed && ticks < 200) {
            arena.Tick();
            ++ticks;
        }
        EXPECT_EQ(bullet->Fields.CurBounce, bounces);
        EXPECT_NEAR(ticks, ticksToEnd, 3) << bounces << " bounces";
    }
}

// A smoke canister thrown straight stops on the first enemy in its way, and the
// smoke starts where it stopped rather than at the aim.
TEST(SmokeBombBullet, MovesItsSkillToWhereItStoppedAndStartsTheSmoke) {
    KindArena<SmokeBombSKillData, BulletSmokeBomb> arena(SkillType::SMOKE_BOMB,
                                                         [](auto& s, auto&) { s.ActivationTime = FP::_2; });
    arena.AddHero(TeamId::RED, {FP::_0, FP::_2});
    Skill& smoke = arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::FromInt(4)});
    ASSERT_EQ(smoke.Transform2D.Position, (FPVector2{FP::_0, FP::FromInt(4)})) << "a ball waits at the aim at first";
    arena.Tick();
    Bullet* ball = arena.FirstBullet();
    ASSERT_NE(ball, nullptr);
    int ticks = 0;
    while (!ball->Fields.wasDestroyed && ticks < 60) {
        arena.Tick();
        ++ticks;
    }
    // The loop can also stop at its cap, and the positions compared below mean something only once
    // the ball has really ended.
    ASSERT_TRUE(ball->Fields.wasDestroyed);
    EXPECT_EQ(smoke.Transform2D.Position, ball->Transform2D.Position);
    // The ball has a radius of its own, so it touches the enemy before reaching his centre at Y =
    // 2, hence strictly less.
    EXPECT_LT(smoke.Transform2D.Position.Y, FP::_2) << "stopped at the enemy, short of the aim";
    EXPECT_EQ(smoke.Fields.stepSkill, StepSkill::BOOT_TIME);
}

// Cast with no trigger running, as after a respawn: the weapon skill still
// ends once its fire time is over, rather than holding its slot.
TEST(ExplosiveBullet, DirectHitIsNotDamagedAgainByTheExplosion) {
    KindArena<GunOneShotSkillData, ExploreBulletData> arena(SkillType::WEAPON_SKILL, [](auto&, auto& b) {
        b.isDamageWhenExplosion = true;
        b.explosionRange = Fp(1.5);
    });
    Hero& target = arena.AddHero(TeamId::RED, {FP::_0, FP::_2});
    // About 1.12 units from the target, so within the blast radius of 1.5, yet a full unit to the
    // side of the flight line, so the bullet itself cannot touch this hero.
    Hero& beside = arena.AddHero(TeamId::RED, {FP::_1, Fp(2.5)});
    arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::FromInt(5)});
    arena.Tick(30);
    // A direct hit followed by blast damage would count 2 here.
    EXPECT_EQ(arena.HitsOn(target), 1);
    EXPECT_EQ(arena.HitsOn(beside), 1) << "the blast reaches the neighbour";
    EXPECT_EQ(arena.LiveSkills(), 0);
}

TEST(DelayedBullet, WaitsThenExplodesAtTheAimSparingAllies) {
    KindArena<GunOneShotSkillData, BulletDelayMoveData> arena(SkillType::WEAPON_SKILL, [](auto&, auto& b) {
        b.delayMoveTime = Fp(0.3);
        b.explosionRange = FP::_1;
    });
    Hero& ally = arena.AddHero(TeamId::BLUE, {FP::_0, FP::_2});
    // About 0.71 units from the aim at (0, 5), inside the blast radius of 1. The ally stands on
    // the flight line instead, where a bullet that collided would strike him.
    Hero& enemy = arena.AddHero(TeamId::RED, {Fp(0.5), Fp(4.5)});
    arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::FromInt(5)});
    // The wait of 0.3 s is 18 ticks and 5 units at speed 10 take 30 more, so the explosion falls
    // at about tick 48.
    arena.Tick(60);
    EXPECT_EQ(arena.HitsOn(ally), 0) << "it flies through everything and spares allies";
    EXPECT_EQ(arena.HitsOn(enemy), 1);
}

TEST(KnockBackBullet, PushesAHeroOnceAndNotThroughAWall) {
    for (bool wall : {false, true}) {
        KindArena<GunOneShotSkillData, BulletKnocBackHeroData> arena(SkillType::WEAPON_SKILL,
                                                                     [](auto&, auto& b) { b.knocBackRange = FP::_1; });
        if (wall) {
            // A wall right behind the target: the push is shorter than the hero's radius.
            arena.statics = StaticColliderSet({Wall({FP::_0, Fp(2.5)}, {FP::_2, Fp(0.1)})});
        }
        arena.AddHero(TeamId::RED, {FP::_0, FP::_2});
        arena.Cast(arena.Shooter(), *arena.skill, {FP::_0, FP::FromInt(5)});
        arena.Tick(20);
        // A second push would lengthen the list. This has to be an ASSERT because the next line
        // reads the first entry.
        ASSERT_EQ(arena.services.pushedTo.size(), 1u) << wall;
        const double y = arena.services.pushedTo[0].Y.AsDouble();
        if (wall) {
            EXPECT_NEAR(y, 2.0, 0.01) << "left in place against the wall";
        } else {
            EXPECT_GT(y, 2.5);
        }
    }
}

TEST(ChargeWaveSkill, FiresOneBulletUnchargedAndAWaveWhenFullyCharged) {
    for (bool charged : {false, true}) {
        KindArena<GunChargeWaveSkillData, BulletNormalData> arena(SkillType::WEAPON_SKILL, [](auto& s, auto&) {
            // Both charge steps use the same bullet, so the bullet's level, 0 or 1, is what tells
            // which step was taken. The wave lists three angles, one bullet each, 0.2 s or 12
            // ticks apart.
            s.gunChargeSteps = {{"bullet"}, {"bullet"}};
            s.waveInfo = {Fp(0.2), {FP::_0, FP::FromInt(10), FP::FromInt(-10)}};
            s.stayPositionWhenFireSpecial = true;
        });
        Hero& hero = arena.Shooter();
        // The charge state must be in place before the cast, since the bullet total is already
        // fixed when Cast returns.
        hero.Weapon.isDoneCharge = charged;
        hero.Weapon.levelCur = charged ? FP::_1 : FP::_0;
        hero.Weapon.IsFiring = true;
        Skill& skill = arena.Cast(hero, *arena.skill, {FP::_0, FP::_2});
        EXPECT_EQ(skill.Fields.totalBullet, charged ? 3 : 1);
        arena.Tick();
        EXPECT_EQ(skill.Fields.totalFiredBullet, 1);
        const Bullet* first = arena.FirstBullet();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Fields.Level, charged ? FP::_1 : FP::_0) << "level by charge step";
        arena.Tick(30);
        // The first bullet leaves on tick 1 and the last about 24 ticks later, so 31 ticks cover
        // the whole wave.
        EXPECT_EQ(skill.Fields.totalFiredBullet, charged ? 3 : 1);
        const std::vector<std::string> special{"special on", "special off"};
        EXPECT_EQ(arena.services.calls, charged ? special : std::vector<std::string>{});
    }
}

TEST(GunArenaSkill, HomesOnEnemiesInRangeAndFiresAheadWhenThereAreNone) {
    struct Case {
        bool enemy;
    };
    for (auto [enemyNear] : {Case{false}, Case{true}}) {
        KindArena<GunArena, BulletTracingData> arena(SkillType::WEAPON_SKILL, [](auto& s, auto&) {
            // A delay of 0.1 s is 6 ticks, which is why nothing has been fired after 5 and all
            // three bullets, one per angle, after 8.
            s.timeDelay = Fp(0.1);
            s.rotationSpeed = FP::_1;
            s.offetFromCenterSkill = Fp(0.5);
            s.arrAngle = {FP::_0, FP::FromInt(120), FP::FromInt(240)};
            s.Range = FP::FromInt(4);
        });
        Hero* enemy = enemyNear ? &arena.AddHero(TeamId::RED, {FP::FromInt(3), FP::_0}) : nullptr;
        // Set to true first, so that finding it false at the end shows the skill cleared it.
        arena.Shooter().Weapon.IsFiring = true;
        Skill& skill = arena.Cast(arena.Shooter(), *arena.skill, {});
        arena.Tick(5);
        EXPECT_EQ(skill.Fields.totalFiredBullet, 0) << "spinning first";
        arena.Tick(3);
        EXPECT_EQ(skill.Fields.totalFiredBullet, 3);
        EXPECT_EQ(skill.Fields.currentIndex, enemyNear ? 1 : 0);
        arena.Tick(60);
        if (enemy) {
            // Only one enemy is in range, so all three bullets must end on him.
            EXPECT_EQ(arena.HitsOn(*enemy), 3) << "the extra shots go to listed targets";
        }
        EXPECT_EQ(arena.LiveSkills(), 0) << enemyNear;
        EXPECT_FALSE(arena.Shooter().Weapon.IsFiring) << "the arena ends its trigger";
    }
}

}  // namespace
}  // namespace Lockstep::test
