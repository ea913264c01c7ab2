/*
 * Casts one skill of each listed kind in a small arena and checks what it does to an enemy, an
 * ally and the caster, what it leaves behind, and that it repeats exactly. AllKinds describes each
 * cast as data: a builder for the skill asset, the positions and the expected effects. Cast turns
 * one entry into a running arena, and the first three tests loop over the table, differing in how
 * they tick and what they compare. The last test casts nothing and asks two skill assets directly
 * for a bot's score.
 */
#include <gtest/gtest.h>

#include "kind_arena.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/skill_piece_rules.h"
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/skills/timed/strike_skill_kinds.h"

namespace Lockstep::test {
namespace {

// Every kind hurts enemies by 100 a hit and heals allies by a fifth.
template <typename T>
std::unique_ptr<T> Kind(SkillType type) {
    auto data = std::make_unique<T>();
    data->skillType = type;
    data->ActivationTime = FP::_1;
    data->Range = FP::FromInt(6);
    data->Radius = Fp(1.5);
    data->effectDataForEnemy = {Damage(100)};
    data->effectDataForMine = {Heal(Fp(0.2))};
    return data;
}

// Builds on Kind, so T needs bootTime and effectEndTime as well as the fields Kind fills; a type
// without them does not compile.
template <typename T>
std::unique_ptr<T> Timed(SkillType type) {
    auto data = Kind<T>(type);
    data->bootTime = Fp(0.1);
    data->effectEndTime = Fp(0.1);
    return data;
}

// A lasting area of radius 3 that acts every `interval` seconds.
template <typename T>
std::unique_ptr<T> Area(SkillType type, FP interval) {
    auto data = Timed<T>(type);
    data->interval_updateTime = interval;
    // Set after Timed returns, because Kind has already put 1.5 here.
    data->Radius = FP::FromInt(3);
    return data;
}

// The skill names its bullet by guid, so this builder takes the arena and registers the bullet
// there itself. The lookup keeps a second ball kind built in the same arena from adding that guid
// twice.
template <typename T>
std::unique_ptr<T> Ball(KindArena& arena, SkillType type) {
    auto data = Timed<T>(type);
    if (!arena.assets.FindByGuid<BulletData>("ball")) {
        auto ball = std::make_unique<BulletProjectile>();
        ball->isDestroyByTime = true;
        ball->TimeToTarget = Fp(0.3);
        ball->basicProjectileProperty.timeToTarget = Fp(0.3);
        ball->ShapeConfig = Shape2D::Circle(Fp(0.2));
        arena.Add(std::move(ball), "ball");
    }
    data->ballData.Guid = "ball";
    return data;
}

// Entries are filled by position, so a later field can be set only when the ones before it are
// written out too. An omitted position takes the default below, but an explicit {} gives a
// default-constructed vector instead, the same value Cast uses to place the caster. Neutron shield
// repeats the default positions for this reason: it has to get as far as enemyHurt.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<SkillData>(KindArena&)> make;
    FPVector2 posFire{};
    FPVector2 enemyAt{FP::_0, Fp(1.5)};
    // About 1.44 from the caster (0.64 + 1.44 = 2.08, whose root is 1.44), so inside the Radius of
    // 1.5 that Kind sets.
    FPVector2 allyAt{Fp(0.8), Fp(1.2)};
    bool enemyHurt = true;
    bool allyHealed = false;
    bool casterHealed = false;
};

std::vector<KindCase> AllKinds() {
    const FPVector2 aim{FP::_0, FP::FromInt(3)};
    // The enemy and the ally stand 0.6 to either side of the aimed point, both within Kind's
    // Radius of 1.5 of it, so a ball kind has to tell them apart by team and not by distance.
    const FPVector2 atBall{Fp(0.6), FP::FromInt(3)};
    const FPVector2 allyAtBall{Fp(-0.6), FP::FromInt(3)};
    return {
        {"damage area",
         [](KindArena&) {
             auto d = Kind<DamageArenaSkillData>(SkillType::ANGRY_SHOT);
             d->shapeConfig = Shape2D::Circle(FP::_1);
             // Matches the enemy's place at (0, 2). The ally at (0.8, 1.4) is exactly 1 from that
             // spot, as 0.64 + 0.36 = 1.
             d->distanceFromPlayer = FP::_2;
             d->listArenaAngle = {FP::_0};
             d->intervalEffectFromArenaToAnother = Fp(0.25);
             return d;
         },
         {},
         {FP::_0, FP::_2},
         {Fp(0.8), Fp(1.4)},
         true,
         false,
         true},
        {"dual area",
         [](KindArena& arena) {
             // The wall must be registered under the guid that pieceData names below, and once per
             // arena, like the ball.
             if (!arena.assets.FindByGuid<SkillPieceData>("wall")) {
                 auto wall = std::make_unique<SkillPieceDataNormal>();
                 wall->timeUpdate = Fp(0.1);
                 wall->isBlock = true;
                 wall->shape = Shape2D::Box({FP::_2, Fp(0.2)});
                 arena.Add(std::move(wall), "wall");
             }
             auto d = Kind<DualAreaSkillData>(SkillType::DUAL_ARENA);
             d->halfSquare = Fp(2.5);
             d->pieceData.Guid = "wall";
             d->arenaPolygonShape = Shape2D::Box({Fp(2.5), Fp(2.5)});
             d->TimeUpdateArenaEffect = Fp(0.25);
             d->angleSkillPiece = {FP::_0, FP::FromInt(90), FP::FromInt(180), FP::FromInt(270)};
             d->HP_PerCentRestore = Fp(0.1);
             return d;
         }},
        {"neutron shield",
         [](KindArena&) {
             auto d = Kind<NeutronShieldSkillData>(SkillType::NEUTRON_SHIELD);
             d->neutronShieldCollider = Shape2D::Box({FP::_1, Fp(0.2)});
             d->knockBackShape = Shape2D::Circle(FP::_2);
             d->knockBackSpeed = FP::FromInt(5);
             d->plusRange = FP::_1;
             d->armorFixed = FP::FromInt(1000);
             return d;
         },
         {},
         {FP::_0, Fp(1.5)},
         {Fp(0.8), Fp(1.2)},
         false},
        {"beyond god",
         [](KindArena&) { return Kind<BeyondGodBuffSkillData>(SkillType::BEYOND_GOD); },
         {},
         {},
         {},
         false,
         false,
         true},
        {"buff", [](KindArena&) { return Kind<BuffSkillData>(SkillType::SHIELD); }, {}, {}, {}, false, false, true},
        {"flame thrower",
         [](KindArena&) {
             auto d = Kind<FlameThrowerSkillData>(SkillType::FLAME_THROWER);
             d->colliderData = Shape2D::Box({Fp(0.5), Fp(1.5)});
             d->intervalAffect = Fp(0.25);
             return d;
         }},
        {"laser fan",
         [](KindArena&) {
             auto d = Kind<LazerFanSkillData>(SkillType::LAZER_FAN);
             d->colliderData = Shape2D::Box({FP::_1, FP::_1});
             d->speedRotation = FP::FromInt(90);
             d->intervalAffect = Fp(0.25);
             d->Radius = Fp(1.5);
             return d;
         }},
        {"laser (an ally in front does not stop it)",
         [](KindArena&) {
             // Ally and enemy stand on one line, at 1.2 and 2.5, both inside the Range of 6. A ray
             // that ended at the first hero would leave the enemy unhurt and fail the case.
             auto d = Kind<LazerSkillData>(SkillType::LASER);
             d->intervalAffect = Fp(0.25);
             d->updateRaycast = Fp(0.1);
             d->laserWidth = Fp(0.2);
             return d;
         },
         {},
         {FP::_0, Fp(2.5)},
         {FP::_0, Fp(1.2)}},
        {"area effect",
         [](KindArena&) { return Area<ArenaEffectSkillData>(SkillType::SYMPHONY_OF_ROCK, Fp(0.25)); },
         {},
         {},
         {},
         true,
         true,
         true},
        {"eye of tempest", [](KindArena&) { return Area<EyeOfTempestSkillData>(SkillType::EYE_OF_TEMPEST, Fp(0.25)); }},
        {"healing turret",
         [](KindArena&) { return Area<HealingTurretSkillData>(SkillType::HEALING_TURRET, Fp(0.25)); },
         {},
         {},
         {},
         true,
         true,
         true},
        {"toxic fluid", [](KindArena&) { return Area<ToxicFluidSkillData>(SkillType::REAPER_SALIVA, Fp(0.1)); }},
        {"black hole", [](KindArena& a) { return Ball<BlackHoleSkillData>(a, SkillType::BLACK_HOLE); }, aim, atBall,
         allyAtBall},
        {"ice ball", [](KindArena& a) { return Ball<IceBallSkillData>(a, SkillType::ICE_BALL); }, aim, atBall,
         allyAtBall},
        {"smoke bomb", [](KindArena& a) { return Ball<SmokeBombSKillData>(a, SkillType::SMOKE_BOMB); }, aim, atBall,
         allyAtBall},
        {"deadly beam",
         [](KindArena&) {
             auto d = Timed<DeadlyBeam>(SkillType::DEADLY_BEAM);
             d->colliderData = Shape2D::Box({Fp(0.5), FP::FromInt(3)});
             d->botDetectColliderData = d->colliderData;
             return d;
         },
         {},
         {},
         {Fp(0.3), Fp(3.5)}},
        {"timer bomb",
         [](KindArena&) {
             auto d = Timed<TimerBoom>(SkillType::TIMER_BOMB);
             d->colliderData = Shape2D::Circle(FP::_2);
             return d;
         }},
    };
}

// The builder runs first because it may add assets of its own; then the skill is added, the arena
// started, the heroes created and the skill cast. The pointers refer to objects held by the arena,
// so they are good only while this Cast lives.
struct Cast {
    KindArena arena;
    Hero* caster = nullptr;
    Hero* enemy = nullptr;
    Hero* ally = nullptr;
    Skill* skill = nullptr;

    explicit Cast(const KindCase& c) {
        auto data = c.make(arena);
        const SkillData& kind = arena.Add(std::move(data), "kind");
        arena.Start();
        // Starting at 500 leaves room for a heal to show, and gives the tests the mark they
        // compare with. The ally gets the same.
        caster = &arena.Dummy(TeamId::BLUE, {}, 500);
        enemy = &arena.Dummy(TeamId::RED, c.enemyAt);
        ally = &arena.Dummy(TeamId::BLUE, c.allyAt, 500);
        skill = &arena.CastFacing(*caster, kind, c.posFire);
    }
};

// RunOut comes before the first check, so the final state is what counts. Comparing each health
// test with a bool checks both directions: a kind that hurts an enemy it should spare fails just
// like one that misses.
TEST(SkillKinds, EachShowsItsOwnEffectAndGivesEverySlotBack) {
    for (const KindCase& c : AllKinds()) {
        Cast cast(c);
        cast.arena.RunOut();
        EXPECT_EQ(KindArena::Health(*cast.enemy) < 1000, c.enemyHurt) << c.name;
        EXPECT_EQ(KindArena::Health(*cast.ally) > 500, c.allyHealed) << c.name;
        EXPECT_GE(KindArena::Health(*cast.ally), 500) << c.name << ": an ally is never hurt";
        EXPECT_EQ(KindArena::Health(*cast.caster) > 500, c.casterHealed) << c.name;
        EXPECT_EQ(cast.arena.LiveSkills(), 0) << c.name;
        EXPECT_EQ(cast.arena.LiveBullets(), 0) << c.name;
        EXPECT_EQ(cast.arena.LivePieces(), 0) << c.name;
        EXPECT_FALSE(cast.enemy->HeroAttr.IsEfHold) << c.name;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(cast.arena.log.errors.empty()) << c.name << ": " << cast.arena.log.errors.front();
    }
}

// Death or a stun in the middle of any kind leaves the caster as it was once
// it has respawned or recovered.
TEST(SkillKinds, CasterKilledOrStunnedMidSkillIsNormalAfterwards) {
    for (const bool kill : {true, false}) {
        for (const KindCase& c : AllKinds()) {
            Cast cast(c);
            KindArena& arena = cast.arena;
            Hero& hero = *cast.caster;
            // 0.3 s is past the bootTime of 0.1 s and short of the ActivationTime of 1 s, so the
            // interruption falls in the middle of a timed kind's work.
            arena.Tick(arena.TicksFor(Fp(0.3)));
            if (kill) {
                // Death is written straight into the hero's state, flag and health together, with
                // no hit dealt, so the skill has to find it there.
                hero.HeroStats.IsDie = true;
                hero.EntityHealthComponent.CurrentHealth = FP::_0;
            } else {
                HeroAttrRules::SetStunEffect(*arena.frame, hero, true);
            }
            // The skill runs out while the hero is still dead or stunned. Recovery comes
            // afterwards, so the ending cannot depend on it.
            arena.RunOut();
            if (kill) {
                hero.HeroStats.IsDie = false;
                hero.EntityHealthComponent.CurrentHealth = hero.EntityHealthComponent.MaxHealth;
                HeroAttrRules::Init(*arena.frame, hero);
            } else {
                HeroAttrRules::SetStunEffect(*arena.frame, hero, false);
            }
            const std::string what = std::string(c.name) + (kill ? " / killed" : " / stunned");
            EXPECT_EQ(arena.LiveSkills(), 0) << what;
            EXPECT_EQ(arena.LivePieces(), 0) << what;
            EXPECT_TRUE(hero.HeroAttr.IsCanMove) << what;
            EXPECT_TRUE(hero.HeroAttr.IsCanFireBullet) << what;
            EXPECT_TRUE(hero.HeroAttr.IsCanUseSkill) << what;
            EXPECT_FALSE(hero.HeroAttr.IsEfHold) << what;
            EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive) << what;
            EXPECT_FALSE(hero.DynamicBody.IsTrigger()) << what;
            // The enemy gets no reset in this test, so a hold that outlived the skill would show
            // here.
            EXPECT_FALSE(cast.enemy->HeroAttr.IsEfHold) << what;
        }
    }
}

// Two runs of the same cast agree on the whole frame at every tick, so no
// kind reads anything outside the frame, its assets and the tick.
TEST(SkillKinds, TheSameCastGivesTheSameFrames) {
    for (const KindCase& c : AllKinds()) {
        Cast first(c);
        Cast second(c);
        // Two seconds outlast boot, activation and end times together (0.1 + 1 + 0.1 = 1.2 s), so
        // ticks after that are compared as well.
        for (int i = 0; i < first.arena.TicksFor(FP::_2); ++i) {
            first.arena.Tick();
            second.arena.Tick();
            if (i % 6 != 0) continue;  // a checksum covers every pool and costs a little
            // Stops the whole test at the first difference, since later frames are built on this
            // one and would most likely differ too.
            ASSERT_EQ(first.arena.frame->CalculateChecksum(), second.arena.frame->CalculateChecksum())
                << c.name << " at tick " << i;
        }
    }
}

// A bot scores an area skill by the hits it can expect on a target in reach,
// and nothing for a target past it.
TEST(SkillKinds, BotsScoreTheTempestAndTheDamageArenaOnlyForTargetsInReach) {
    KindArena arena;
    arena.Start();
    Hero& bot = arena.Dummy(TeamId::BLUE, {});
    auto tempest = Timed<EyeOfTempestSkillData>(SkillType::EYE_OF_TEMPEST);
    tempest->ActivationTime = FP::_2;
    tempest->interval_updateTime = Fp(0.25);
    auto damageArena = Kind<DamageArenaSkillData>(SkillType::DUAL_ARENA);
    damageArena->BotSkillInfo.timeFixedUseSkill = FP::FromInt(3);
    damageArena->intervalEffectFromArenaToAnother = Fp(0.5);
    // The assets are asked directly and not added to the arena, so the two unique_ptrs above must
    // outlive this table of raw pointers.
    const std::pair<const SkillData*, FP> cases[] = {{tempest.get(), FP::FromInt(8)},
                                                     {damageArena.get(), FP::FromInt(6)}};
    for (const auto& [data, hits] : cases) {
        EXPECT_EQ(data->PercentBonusDamage(*arena.frame, bot, FP::FromInt(5), true), hits)
            << static_cast<int>(data->skillType);
        EXPECT_EQ(data->PercentBonusDamage(*arena.frame, bot, FP::FromInt(7), true), FP::_0)
            << static_cast<int>(data->skillType);
        EXPECT_EQ(data->PercentBonusDamage(*arena.frame, bot, FP::FromInt(7), false), hits)
            << static_cast<int>(data->skillType);
    }
}

}  // namespace
}  // namespace Lockstep::test
