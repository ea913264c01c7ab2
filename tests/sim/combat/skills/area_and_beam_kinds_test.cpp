/*
 * Casts area, turret, shield, timed and laser skills in a simulated arena and compares health,
 * positions, steps and live counts with values worked out by hand. A test fills in a skill data
 * object, hands it to Add under a name, calls Start, places heroes with Dummy and casts with
 * CastFacing; Tick and RunOut then move time on. The tests keep to that order: data goes in before
 * Start, heroes come after it. A hero starts with the health in Dummy's third argument, or 1000
 * when it is left out. Two fixtures hold the setup shared by the dual-area and laser tests.
 */
#include <gtest/gtest.h>

#include "kind_arena.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/skill_piece_rules.h"
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Lockstep::test {
namespace {

TEST(DamageArea, PlacesItsAreasAtTheAnglesInTurn) {
    KindArena arena;
    auto data = std::make_unique<DamageArenaSkillData>();
    data->skillType = SkillType::ANGRY_SHOT;
    data->shapeConfig = Shape2D::Circle(FP::_1);
    data->distanceFromPlayer = FP::_2;
    data->listArenaAngle = {FP::FromInt(10), FP::FromInt(20), FP::FromInt(30)};
    data->intervalEffectFromArenaToAnother = Fp(0.25);
    data->ActivationTime = Fp(1.1);
    const auto& areas = arena.Add(std::move(data), "areas");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Skill& skill = arena.CastFacing(caster, areas, {});
    std::vector<FP> placed;
    while (arena.LiveSkills() > 0) {
        arena.Tick();
        // Many ticks at one angle count once, yet the return to 10 after 30 is recorded again,
        // because the comparison is with the last entry alone. Liveness is tested first so that no
        // rotation is read from a skill that ended during this tick.
        if (skill._entity.IsLive() && (placed.empty() || placed.back() != skill.Transform2D.Rotation)) {
            placed.push_back(skill.Transform2D.Rotation);
        }
    }
    // The vectors are compared exactly, so a rotation that is off by a single raw unit fails the
    // test.
    const std::vector<FP> expected{DegToRad(FP::FromInt(10)), DegToRad(FP::FromInt(20)), DegToRad(FP::FromInt(30)),
                                   DegToRad(FP::FromInt(10)), DegToRad(FP::FromInt(20))};
    EXPECT_EQ(placed, expected);
}

// The cancel reaches the skill before any tick has run, so its own time cannot have ended it.
// RunOut then shows that the skill still expires normally and does not stay in the arena for good.
TEST(DamageArea, AsAWeaponItIsNotEndedByACancelledCasting) {
    KindArena arena;
    auto data = std::make_unique<DamageArenaSkillData>();
    data->skillType = SkillType::WEAPON_SKILL;
    data->ActivationTime = FP::_1;
    const auto& weapon = arena.Add(std::move(data), "weapon-area");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Skill& skill = arena.CastFacing(caster, weapon, {});
    DeActiveSkillByEffect(*arena.frame, skill);
    EXPECT_TRUE(skill._entity.IsLive());
    arena.RunOut();
    EXPECT_EQ(arena.LiveSkills(), 0);
}

// Arena with one dual-area skill, ready to cast. It pulses for 100 damage every 0.25 s over 2 s,
// and its two walls stand at 0 and 180 degrees.
struct DualArena : KindArena {
    const DualAreaSkillData* dual = nullptr;

    DualArena() {
        auto wall = std::make_unique<SkillPieceDataNormal>();
        wall->timeUpdate = Fp(0.1);
        wall->shape = Shape2D::Box({FP::_2, Fp(0.2)});
        Add(std::move(wall), "wall");
        auto data = std::make_unique<DualAreaSkillData>();
        data->skillType = SkillType::DUAL_ARENA;
        data->ActivationTime = FP::_2;
        data->halfSquare = FP::_2;
        // Must match the name given to Add above, since the skill finds its wall piece by this id.
        data->pieceData.Guid = "wall";
        data->arenaPolygonShape = Shape2D::Box({FP::_2, FP::_2});
        data->TimeUpdateArenaEffect = Fp(0.25);
        data->angleSkillPiece = {FP::_0, FP::FromInt(180)};
        data->HP_PerCentRestore = FP::_0_25;
        data->effectDataForEnemy = {Damage(100)};
        // The unique_ptr is empty after the move, so tests reach the data through the reference
        // that Add returns.
        dual = &Add(std::move(data), "dual");
        Start();
    }
};

// The skill runs for 2 s, long enough for several more pulse intervals after the death. A heal
// repeated at each of them would carry the caster past 750, which is why the health is read only
// after RunOut.
TEST(DualArea, AnEnemyThatDiesAfterAPulseHealsTheCasterOnce) {
    DualArena arena;
    Hero& caster = arena.Dummy(TeamId::BLUE, {}, 500);
    Hero& ally = arena.Dummy(TeamId::BLUE, {FP::_1, FP::_0}, 500);
    Hero& enemy = arena.Dummy(TeamId::RED, {FP::_0, FP::_1});
    arena.CastFacing(caster, *arena.dual, {});
    EXPECT_EQ(arena.LivePieces(), 2);
    // 0.3 s lies between the first pulse at 0.25 s and the second at 0.5 s, so exactly one hit of
    // 100 has landed.
    arena.Tick(arena.TicksFor(Fp(0.3)));
    ASSERT_EQ(KindArena::Health(enemy), 900) << "one pulse";
    // The death is staged by hand: the flag marks the hero dead and clearing Enabled takes its
    // body out of the physics. Health stays at 900, so the skill has to notice the death by
    // something other than zero health.
    enemy.HeroStats.IsDie = true;
    enemy.DynamicBody.Flags &= ~DynamicBody::Enabled;
    arena.RunOut();
    EXPECT_EQ(KindArena::Health(caster), 750) << "a quarter of 1000, once";
    EXPECT_EQ(KindArena::Health(ally), 500) << "an ally is neither pulsed nor counted";
    EXPECT_EQ(arena.LivePieces(), 0) << "the walls expire with the skill's time";
}

TEST(DualArea, StaysInsideTheMapAndASecondPressTakesItsWallsDown) {
    DualArena arena;
    Hero& caster = arena.Dummy(TeamId::BLUE, {FP::FromInt(10), FP::_0});
    Skill& skill = arena.CastFacing(caster, *arena.dual, {});
    // The caster stands at x = 10, but the area is not centred there. Its expected centre is 11
    // less halfSquare, which is 2, times the range constant.
    EXPECT_EQ(skill.Transform2D.Position.X, FP::FromInt(11) - FP::_2 * Constant::FP_DUAL_SKILL_RANGE);
    // The second press goes to the shared skill data, with the running cast passed in as an
    // argument. No tick follows, so walls and skill must be gone by the time the call returns.
    arena.dual->ActiveSkillInUsingState(*arena.frame, &caster, skill);
    EXPECT_EQ(arena.LivePieces(), 0);
    EXPECT_FALSE(skill._entity.IsLive());
}

TEST(NeutronShield, PushesOnlyTheEnemiesBetweenAndHalvesDamageAtArmour1000) {
    KindArena arena;
    auto pos = std::make_unique<HeroPosSkillData>();
    pos->posToCastSkill = {{SkillType::NEUTRON_SHIELD, {FP::_0, Fp(1.5)}, FP::_0}};
    const auto& cast = arena.Add(std::move(pos), "pos");
    auto data = std::make_unique<NeutronShieldSkillData>();
    data->skillType = SkillType::NEUTRON_SHIELD;
    data->ActivationTime = FP::_1;
    data->neutronShieldCollider = Shape2D::Box({FP::_1, Fp(0.2)});
    data->knockBackShape = Shape2D::Circle(FP::_2);
    data->knockBackSpeed = FP::FromInt(5);
    data->plusRange = FP::_1;
    data->armorFixed = FP::FromInt(1000);
    data->upgradeData.effectValue = Fp(0.1);
    const auto& shield = arena.Add(std::move(data), "shield");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    // The cast position is looked up through the hero, so this has to be set before CastFacing;
    // the offset of 1.5 checked below comes from that table.
    caster.Fields._posKillConfig = AssetRef<HeroPosSkillData>{cast.Id()};
    Hero& between = arena.Dummy(TeamId::RED, {FP::_0, FP::_1});
    Hero& beyond = arena.Dummy(TeamId::RED, {Fp(0.5), Fp(2.2)});
    Skill& skill = arena.CastFacing(caster, shield, {});

    EXPECT_EQ(skill.Transform2D.Position, (FPVector2{FP::_0, Fp(1.5)}));
    EXPECT_TRUE(skill.DynamicBody.IsTrigger());
    EXPECT_EQ(skill.DynamicBody.Layer, TagManager::Layer(TagManager::SKILL_NEUTRON));
    EXPECT_TRUE(between.ForceMove.IsSpecialMove);
    EXPECT_FALSE(beyond.ForceMove.IsSpecialMove);
    EXPECT_EQ(DeductDamageThroughSkill(*arena.frame, skill, FP::FromInt(10)), FP::FromInt(5));

    // This skill is created directly so that a level can be passed to CastingSkill. Its HeroRef is
    // filled in first, as no CastFacing call does the setup here.
    Skill& levelled = *NotNull(arena.frame->CreateSkill());
    levelled.Fields.HeroRef = RefCast<EntityRefHero>(caster._entity._ref);
    CastingSkill(*arena.frame, caster, shield, levelled, FP::FromInt(3));
    // Level 3 adds two steps of 0.1, so the armour is 1000 + 1000 * 0.2, about 1200. It is spelled
    // out as a product because the comparison is exact and 0.1 may be rounded in fixed point.
    EXPECT_EQ(levelled.Fields.armorFixed, FP::FromInt(1000) + FP::FromInt(1000) * (Fp(0.1) * FP::_2));
}

// Both heroes stand 1 away from the caster, well within the radius of 3, so only being dead sets
// them apart. The living hero's rise from 100 to 1000 proves that the healing ran, without which
// the zero would mean nothing.
TEST(AreaHeals, NeverReachADeadHero) {
    struct Case {
        const char* name;
        bool withEnemyEffects;
    };
    for (auto [name, withEnemyEffects] : {Case{"plain area", false}, Case{"turret with enemy effects", true}}) {
        KindArena arena;
        auto data = std::make_unique<HealingTurretSkillData>();
        data->skillType = SkillType::HEALING_TURRET;
        data->ActivationTime = Fp(0.5);
        data->interval_updateTime = Fp(0.1);
        data->Radius = FP::FromInt(3);
        data->effectDataForMine = {Heal(Fp(0.5))};
        // Enemy effects are the only difference between the two cases, so a dead hero must be
        // skipped whether or not the turret also deals damage.
        if (withEnemyEffects) data->effectDataForEnemy = {Damage(100)};
        const auto& turret = arena.Add(std::move(data), "turret");
        arena.Start();
        Hero& caster = arena.Dummy(TeamId::BLUE, {});
        Hero& living = arena.Dummy(TeamId::BLUE, {FP::_1, FP::_0}, 100);
        Hero& dead = arena.Dummy(TeamId::BLUE, {FP::_0, FP::_1}, 0);
        dead.HeroStats.IsDie = true;
        arena.CastFacing(caster, turret, {});
        arena.RunOut();
        EXPECT_EQ(KindArena::Health(living), 1000) << name;
        EXPECT_EQ(KindArena::Health(dead), 0) << name;
    }
}

// No durations are set on the data. The step is read once right after the cast and then after each
// of three ticks, which shows that phases are not skipped or merged within a tick; a fourth tick
// removes the skill.
TEST(TimedSkill, ZeroLengthPhasesStillTakeATickEach) {
    KindArena arena;
    auto data = std::make_unique<ExtraTimeSkillData>();
    data->skillType = SkillType::SYMPHONY_OF_ROCK;
    const auto& timed = arena.Add(std::move(data), "timed");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Skill& skill = arena.CastFacing(caster, timed, {});
    std::vector<StepSkill> steps{skill.Fields.stepSkill};
    for (int i = 0; i < 3; ++i) {
        arena.Tick();
        steps.push_back(skill.Fields.stepSkill);
    }
    EXPECT_EQ(steps, (std::vector<StepSkill>{StepSkill::NONE, StepSkill::BOOT_TIME, StepSkill::ACTIVE_SKILL,
                                             StepSkill::END_SKILL}));
    arena.Tick();
    EXPECT_EQ(arena.LiveSkills(), 0);
}

TEST(AreaEffect, FollowsTheCasterUnlessItStaysWhereItWasPut) {
    for (const bool stick : {false, true}) {
        KindArena arena;
        auto data = std::make_unique<ArenaEffectSkillData>();
        data->skillType = SkillType::SYMPHONY_OF_ROCK;
        data->ActivationTime = FP::_1;
        data->isStickPos = stick;
        const auto& area = arena.Add(std::move(data), "area");
        arena.Start();
        Hero& caster = arena.Dummy(TeamId::BLUE, {});
        Skill& skill = arena.CastFacing(caster, area, {});
        // The caster is moved by hand and one tick is run. An area that follows ends at x = 2,
        // while one that sticks stays at x = 0, where it was cast.
        caster.Transform2D.Position = {FP::_2, FP::_0};
        arena.Tick();
        EXPECT_EQ(skill.Transform2D.Position.X, stick ? FP::_0 : FP::_2) << "isStickPos " << stick;
    }
}

// The walker is inside for 0.5 s, outside for 0.3 s and back for the remaining 1.2 s. At an
// interval of 0.1 s both stays cover many updates, yet it loses 100 in total.
TEST(ToxicFluid, PoisonsEachEnemyOnceHoweverOftenItComesBack) {
    KindArena arena;
    auto data = std::make_unique<ToxicFluidSkillData>();
    data->skillType = SkillType::REAPER_SALIVA;
    data->ActivationTime = FP::_2;
    data->interval_updateTime = Fp(0.1);
    data->Radius = FP::_2;
    data->effectDataForEnemy = {Damage(100)};
    const auto& pool = arena.Add(std::move(data), "pool");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Hero& walker = arena.Dummy(TeamId::RED, {FP::_1, FP::_0});
    Hero& late = arena.Dummy(TeamId::RED, {FP::FromInt(6), FP::_0});
    arena.CastFacing(caster, pool, {});
    arena.Tick(arena.TicksFor(Fp(0.5)));
    walker.Transform2D.Position = {FP::FromInt(6), FP::_1};
    arena.Tick(arena.TicksFor(Fp(0.3)));
    walker.Transform2D.Position = {FP::_1, FP::_0};
    // The late hero enters for the first time at 0.8 s and must still be hit. This shows that the
    // pool remembers who was poisoned, and has not simply stopped working.
    late.Transform2D.Position = {FP::_0, FP::_1};
    arena.RunOut();
    EXPECT_EQ(KindArena::Health(walker), 900);
    EXPECT_EQ(KindArena::Health(late), 900);
}

// One second at 90 degrees a second should give -90, as the fan turns towards negative angles. The
// tolerance is two degrees.
TEST(LaserFan, TurnsAQuarterASecondAtNinetyDegreesASecond) {
    KindArena arena;
    auto data = std::make_unique<LazerFanSkillData>();
    data->skillType = SkillType::LAZER_FAN;
    data->ActivationTime = FP::_2;
    data->speedRotation = FP::FromInt(90);
    data->intervalAffect = FP::_1;
    const auto& fan = arena.Add(std::move(data), "fan");
    arena.Start();
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Skill& skill = arena.CastFacing(caster, fan, {});
    arena.Tick(arena.TicksFor(FP::_1));
    // The raw angle factors round the angle every tick, a little short of the exact turn.
    EXPECT_NEAR(RadToDeg(skill.Transform2D.Rotation).RawValue, FP::FromInt(-90).RawValue, FP::_2.RawValue);
}

// Arena with a laser of range 6 that hits for 100 every 0.25 s and lives 0.6 s. The shield data is
// there for tests that build a shield skill by hand, and the optional walls go straight to the
// base arena.
struct LaserArena : KindArena {
    const LazerSkillData* laser = nullptr;
    const NeutronShieldSkillData* shield = nullptr;

    explicit LaserArena(std::vector<StaticColliderData> walls = {}) : KindArena(std::move(walls)) {
        auto data = std::make_unique<LazerSkillData>();
        data->skillType = SkillType::LASER;
        data->ActivationTime = Fp(0.6);
        data->Range = FP::FromInt(6);
        data->intervalAffect = Fp(0.25);
        data->updateRaycast = Fp(0.25);
        data->laserWidth = Fp(0.2);
        data->effectDataForEnemy = {Damage(100)};
        laser = &Add(std::move(data), "laser");
        auto guard = std::make_unique<NeutronShieldSkillData>();
        guard->skillType = SkillType::NEUTRON_SHIELD;
        shield = &Add(std::move(guard), "shield");
        Start();
    }
};

// The owner stands at y = 4, within range, and would lose 100 to a direct hit. With the shield at
// y = 2 in the way it loses 50, so 950 rules out both a full hit and a blocked one.
TEST(Laser, AnEnemyShieldPassesHalfTheHitOnToItsOwnerAtArmour1000) {
    LaserArena arena;
    Hero& caster = arena.Dummy(TeamId::BLUE, {});
    Hero& owner = arena.Dummy(TeamId::RED, {FP::_0, FP::FromInt(4)});
    Skill& wall = *NotNull(arena.frame->CreateSkill());
    wall.Fields._SkillDataRef = AssetRef<SkillData>{arena.shield->Id()};
    wall.Fields.HeroRef = RefCast<EntityRefHero>(owner._entity._ref);
    wall.Fields.armorFixed = FP::FromInt(1000);
    wall.Transform2D.Position = {FP::_0, FP::_2};
    wall.DynamicBody.InitKinematic(Shape2D::Box({FP::_1, Fp(0.2)}));
    // Trigger flag and layer match what the NeutronShield test expects of a shield that was really
    // cast.
    wall.DynamicBody.Flags |= DynamicBody::Trigger;
    wall.DynamicBody.Layer = TagManager::Layer(TagManager::SKILL_NEUTRON);
    Skill& beam = arena.CastFacing(caster, *arena.laser, {});
    // One hit interval plus a spare tick: the first hit is in, the second is not due until 0.5 s,
    // and the beam is still live so its end point can be read.
    arena.Tick(arena.TicksFor(Fp(0.25)) + 1);
    EXPECT_EQ(KindArena::Health(owner), 950);
    EXPECT_NEAR(beam.Fields.posFire.X.RawValue, 0, FP::_0_01.RawValue) << "the beam ends at the shield";
    // The beam is expected to end at the shield's own position, y = 2, and not at the near face of
    // its box.
    EXPECT_NEAR(beam.Fields.posFire.Y.RawValue, FP::_2.RawValue, FP::_0_01.RawValue);
}

// With nothing in the way the beam reaches its range of 6. The wall is centred at y = 3 with a
// half-depth of 0.25, so the beam stops at its near face, 3 - 0.25 = 2.75, give or take 4 raw
// units.
TEST(Laser, EndsAtFullLengthWithNothingInRangeAndAtAWallOnItsSide) {
    struct Case {
        const char* name;
        std::vector<StaticColliderData> walls;
        FP endY;
    };
    const std::vector<Case> cases = {
        {"nothing in range", {}, FP::FromInt(6)},
        {"a wall across every ray", {Wall({FP::_0, FP::FromInt(3)}, {FP::_2, Fp(0.25)})}, Fp(2.75)},
    };
    for (const Case& c : cases) {
        LaserArena arena(c.walls);
        Hero& caster = arena.Dummy(TeamId::BLUE, {});
        Skill& beam = arena.CastFacing(caster, *arena.laser, {});
        arena.Tick(arena.TicksFor(Fp(0.25)) + 1);
        EXPECT_NEAR(beam.Fields.posFire.Y.RawValue, c.endY.RawValue, 4) << c.name;
        EXPECT_EQ(beam.Fields.currentIndex, 0) << c.name << ": no target";
    }
}

}  // namespace
}  // namespace Lockstep::test
