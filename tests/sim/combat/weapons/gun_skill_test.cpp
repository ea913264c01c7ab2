/*
 * Follows the bullet bookkeeping of gun skills: the total is set at the cast, the fired count
 * grows with each wave, and the destroyed count grows as bullets end. A skill stays live until its
 * bullets are accounted for, so the tests also cover bullets that are never fired, cannot be
 * created or are ended twice. Each test registers its assets, starts the arena, adds heroes, casts
 * and then ticks, at sixty ticks to the second.
 */
#include <gtest/gtest.h>

#include "../combat_fixture.h"
#include "sim/combat/skills/skill_entity.h"

namespace Lockstep::test {
namespace {

// Returns skill data the caller still owns, so a test can fill in its waves and angles before
// moving it into the arena. The guid matches the bullet that the fixture below registers.
template <typename T>
std::unique_ptr<T> GunSkill(SkillType type, FP range) {
    auto skill = std::make_unique<T>();
    skill->skillType = type;
    skill->Range = range;
    skill->bulletData.Guid = "bullet";
    return skill;
}

// Registers the shared bullet on construction but leaves Start to the test, which first has to add
// its own skill asset.
struct GunArena : CombatFixture {
    GunArena() { Add(StraightBullet(), "bullet"); }
};

TEST(GunSkill, GrapeShotFiresItsFirstWaveAtOnceAndTheNextAfterTheInterval) {
    GunArena arena;
    auto data = GunSkill<GrapShotSkillData>(SkillType::GRAPE_SHOT, FP::_2);
    data->ListAngleDiff = {FP::FromInt(-10), FP::_0, FP::FromInt(10)};
    // Three angles in each of two waves give 6 bullets. The interval of 0.25 s is 15 ticks: the
    // first wave leaves on tick 1, the count is still 3 after 11 ticks and reaches 6 by tick 21.
    data->waveInfo = {Fp(0.25), {FP::_0, FP::FromInt(5)}};
    const auto& grape = arena.Add(std::move(data), "grape");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, grape, {FP::_0, FP::_2});

    EXPECT_EQ(skill.Fields.totalBullet, 6);
    arena.Tick();
    EXPECT_EQ(skill.Fields.totalFiredBullet, 3);
    arena.Tick(10);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 3) << "0.18 s is short of the interval";
    arena.Tick(10);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 6);
    arena.Tick(40);
    EXPECT_EQ(arena.LiveSkills(), 0) << "every bullet has ended";
}

TEST(GunSkill, WaveWaitsOneIntervalBeforeEachWave) {
    GunArena arena;
    auto data = GunSkill<GunWaveNormalSkillData>(SkillType::MULTI_BIG_SHOT, FP::_2);
    // The interval of 0.1 s is 6 ticks and comes before the first wave too. Nothing has left after
    // 5 ticks, one bullet after 7, and all three after 21.
    data->waveInfo = {Fp(0.1), {FP::_0, FP::_0, FP::_0}};
    const auto& wave = arena.Add(std::move(data), "wave");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, wave, {FP::_0, FP::_2});

    arena.Tick(5);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 0);
    arena.Tick(2);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 1);
    arena.Tick(14);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 3);
}

TEST(GunSkill, GroupFiresEveryRingAtOnceFromAClosedPolygon) {
    GunArena arena;
    auto data = GunSkill<GunGroupSkillData>(SkillType::SPREAD_SHOT, FP::_2);
    data->TotalBullet = FP::FromInt(4);
    data->RadiusGun = Fp(0.5);
    // Two angles make two rings of four bullets, 8 in all. Indexes 0 to 3 belong to the first ring
    // and 4 to 7 to the second.
    data->ListAngleDiff = {FP::_0, FP::FromInt(180)};
    const auto& group = arena.Add(std::move(data), "group");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, group, {FP::_0, FP::_2});

    EXPECT_EQ(skill.Fields.totalBullet, 8);
    arena.Tick();
    EXPECT_EQ(skill.Fields.totalFiredBullet, 8);
    // Each bullet starts one ring side on from the previous one, so the
    // fourth of each ring is back at the muzzle.
    BulletIterator it = arena.frame->GetAllBullets(false);
    int checked = 0;
    while (it.Next()) {
        const FPVector2 at = it.Current->Transform2D.Position;
        const uint8_t index = it.Current->Fields.Index;
        if (index == 0 || index == 4) {
            EXPECT_NEAR(at.Y.AsDouble(), 0.5, 0.01) << int{index};
            ++checked;
        }
        if (index == 3 || index == 7) {
            EXPECT_NEAR(at.X.AsDouble(), 0.0, 0.01) << int{index};
            EXPECT_NEAR(at.Y.AsDouble(), 0.0, 0.01) << int{index};
            ++checked;
        }
    }
    // Indexes 0, 3, 4 and 7 must each have been seen; without this count, a missing bullet would
    // skip its checks unnoticed.
    EXPECT_EQ(checked, 4);
}

TEST(GunSkill, DoubleGunMirrorsItsMuzzleOnEveryOtherTrigger) {
    GunArena arena;
    auto data = GunSkill<DoubleGunGroupSkillData>(SkillType::WEAPON_SKILL, FP::_2);
    data->TotalBullet = FP::_1;
    data->ListAngleDiff = {FP::_0};
    const auto& guns = arena.Add(std::move(data), "guns");
    auto pos = std::make_unique<HeroPosSkillData>();
    // Places the weapon skill's muzzle 0.3 to one side. With a zero offset the mirrored positions
    // would be equal and the test could not tell them apart.
    pos->posToCastSkill.push_back({SkillType::WEAPON_SKILL, {Fp(0.3), FP::_0}, FP::_0});
    const auto& cast = arena.Add(std::move(pos), "pos");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    // Must be set before the first cast, because the skill's offset is read as soon as Cast
    // returns.
    hero.Fields._posKillConfig = AssetRef<HeroPosSkillData>{cast.Id()};
    std::vector<FP> sides;
    sides.reserve(4);
    for (int trigger = 0; trigger < 4; ++trigger) sides.push_back(arena.Cast(hero, guns, {}).Fields.posOffset.X);
    // The sign flips with each cast, starting on the configured side, and the hero's trigger
    // counter carries the alternation from one skill to the next.
    EXPECT_EQ(sides, (std::vector<FP>{Fp(0.3), -Fp(0.3), Fp(0.3), -Fp(0.3)}));
    EXPECT_EQ(hero.Weapon.CurrentTrigger, FP::FromInt(4));
}

TEST(GunSkill, CasterDyingMidVolleyCountsUnfiredBulletsAsEnded) {
    GunArena arena;
    auto data = GunSkill<GrapShotSkillData>(SkillType::GRAPE_SHOT, FP::_2);
    data->ListAngleDiff = {FP::_0};
    data->waveInfo = {Fp(0.5), {FP::_0, FP::_0, FP::_0}};
    const auto& grape = arena.Add(std::move(data), "grape");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, grape, {FP::_0, FP::_2});
    arena.Tick();
    ASSERT_EQ(skill.Fields.totalFiredBullet, 1);
    // One of three bullets is out when the caster dies. The two left over are added to both
    // counts, giving 3 fired and 2 destroyed, so the skill waits only for the one in flight.
    hero.HeroStats.IsDie = true;
    arena.Tick();
    EXPECT_TRUE(skill.Fields.IsDoneSkill);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 3);
    EXPECT_EQ(skill.Fields.totalDestroyedBullet, 2) << "the two bullets never fired";
    arena.Tick(30);
    EXPECT_EQ(arena.LiveSkills(), 0);
}

// The hero system ends a skill whose data says so when its caster dies; a gun
// skill then still has pellets in the air, and they must find it to report to.
TEST(GunSkill, SkillEndedWithBulletsInFlightStaysUntilTheyHaveEnded) {
    GunArena arena;
    auto data = GunSkill<GrapShotSkillData>(SkillType::GRAPE_SHOT, FP::FromInt(4));
    data->ListAngleDiff = {FP::_0, FP::FromInt(10)};
    data->waveInfo = {Fp(0.5), {FP::_0, FP::_0}};
    data->IsDeactiveWhenDead = true;
    const auto& grape = arena.Add(std::move(data), "grape");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, grape, {FP::_0, FP::FromInt(4)});
    arena.Tick();
    ASSERT_EQ(skill.Fields.totalFiredBullet, 2);
    ASSERT_EQ(arena.LiveBullets(), 2);

    // Two waves of two make 4 bullets, of which 2 are flying. Ending the skill books the other 2
    // as fired and destroyed, and the skill stays live because 2 destroyed is short of 4.
    DeActiveSkill(*arena.frame, skill);
    EXPECT_EQ(arena.LiveSkills(), 1) << "two pellets still fly";
    EXPECT_TRUE(skill.Fields.IsDoneSkill);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 4);
    EXPECT_EQ(skill.Fields.totalDestroyedBullet, 2) << "the wave never fired counts as ended";
    arena.Tick(3);
    EXPECT_EQ(arena.LiveSkills(), 1);
    EXPECT_EQ(skill.Fields.totalFiredBullet, 4) << "a stopped volley fires no more";

    // Goes beyond the 30 ticks at which the second wave would have been due, and long enough for
    // the flying pellets to reach their range.
    arena.Tick(60);
    EXPECT_EQ(arena.LiveBullets(), 0);
    EXPECT_EQ(arena.LiveSkills(), 0) << "the skill goes once its last pellet has ended";
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(arena.log.errors.empty()) << arena.log.errors.front();

    // With nothing in flight the skill goes at once.
    Skill& again = arena.Cast(hero, grape, {FP::_0, FP::FromInt(4)});
    DeActiveSkill(*arena.frame, again);
    EXPECT_EQ(arena.LiveSkills(), 0);
}

TEST(GunSkill, BulletThePoolCannotGiveCountsAsEndedSoTheSkillEnds) {
    GunArena arena;
    const auto& one = arena.Add(GunSkill<GunOneShotSkillData>(SkillType::SUPER_ROCKET, FP::_2), "one");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    // Takes bullets until the pool returns none, so the skill's own request must fail. This has to
    // happen before the tick that fires.
    while (arena.frame->CreateBullet()) {
    }
    Skill& skill = arena.Cast(hero, one, {FP::_0, FP::_2});
    arena.Tick();
    // The failed shot counts as fired and as destroyed in the same tick. With 1 of 1 accounted
    // for, the skill can leave on the next one.
    EXPECT_EQ(skill.Fields.totalFiredBullet, 1);
    EXPECT_EQ(skill.Fields.totalDestroyedBullet, 1);
    arena.Tick();
    EXPECT_EQ(arena.LiveSkills(), 0) << "the skill must not hold its pool slot for good";
}

TEST(Bullet, EndingABulletTwiceCountsItOnce) {
    GunArena arena;
    const auto& one = arena.Add(GunSkill<GunOneShotSkillData>(SkillType::SUPER_ROCKET, FP::FromInt(5)), "one");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    Skill& skill = arena.Cast(hero, one, {FP::_0, FP::FromInt(5)});
    // One tick fires the bullet, and the range of 5 keeps it in flight, so the first DestroyBullet
    // below is what ends it.
    arena.Tick();
    BulletIterator it = arena.frame->GetAllBullets(false);
    ASSERT_TRUE(it.Next());
    Bullet& bullet = *it.Current;
    const BulletData& data = *arena.frame->FindAsset(bullet.Fields._BulletData);
    data.DestroyBullet(*arena.frame, bullet);
    data.DestroyBullet(*arena.frame, bullet);
    // A second count would exceed the skill's single bullet and break the comparison that decides
    // when a skill is finished.
    EXPECT_EQ(skill.Fields.totalDestroyedBullet, 1);
}

TEST(Bullet, EndsExactlyAtItsRangeWithoutTestingTheLastPiece) {
    GunArena arena;
    // The aim lies at 2, beyond the range of 1.05, so the range decides where the bullet ends. The
    // tolerance of 0.001 leaves no room for a last step that overshoots.
    const auto& one = arena.Add(GunSkill<GunOneShotSkillData>(SkillType::SUPER_ROCKET, Fp(1.05)), "one");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    arena.Cast(hero, one, {FP::_0, FP::_2});
    arena.Tick();
    BulletIterator it = arena.frame->GetAllBullets(false);
    ASSERT_TRUE(it.Next());
    Bullet& bullet = *it.Current;
    while (!bullet.Fields.wasDestroyed) arena.Tick();
    EXPECT_NEAR(bullet.Transform2D.Position.Y.AsDouble(), 1.05, 0.001);
}

TEST(Bullet, SkillBulletAppliesItsEnemyEffectsToTheEnemyBeyondAnAlly) {
    GunArena arena;
    auto data = GunSkill<GunOneShotSkillData>(SkillType::SUPER_ROCKET, FP::FromInt(5));
    AttrEffectData damage{};
    damage.type = AttrEffectType::EF_DAMAGED;
    damage.amount = FP::FromInt(300);
    data->effectDataForEnemy = {damage};
    const auto& one = arena.Add(std::move(data), "one");
    arena.Start();
    Hero& hero = arena.AddHero(TeamId::BLUE, {});
    // Stands on the flight line in front of the enemy, so the bullet has to pass through him to
    // reach its target.
    Hero& ally = arena.AddHero(TeamId::BLUE, {FP::_0, FP::_1});
    Hero& enemy = arena.AddHero(TeamId::RED, {FP::_0, FP::_2});
    arena.Cast(hero, one, {FP::_0, FP::FromInt(5)});
    arena.Tick(30);
    // Comparing the whole list also rules out a second effect, whether on the ally or repeated on
    // the enemy.
    EXPECT_EQ(arena.services.calls, std::vector<std::string>{"effect"}) << "one effect, on the enemy";
    EXPECT_EQ(arena.HitsOn(ally), 0);
    EXPECT_EQ(arena.HitsOn(enemy), 0) << "a skill's damage is among its effects, not weapon damage";
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

TEST(GunSkill, ExplodeInPositionStartsEachWaveItsDistanceAheadAndEndsWithAShortList) {
    // Runs with one distance for each of the three waves, then with a single distance for all
    // three. The arena is rebuilt each time, so logged errors do not carry over.
    for (size_t distances : {3u, 1u}) {
        CombatFixture arena;
        auto bullet = StraightBullet();
        arena.Add(std::move(bullet), "bullet");
        auto data = std::make_unique<GunWaveExploxeInPosition>();
        data->skillType = SkillType::HAM_THROW;
        data->Range = FP::FromInt(4);
        data->bulletData.Guid = "bullet";
        data->waveInfo = {Fp(0.05), {FP::_0, FP::_0, FP::_0}};
        data->distanceStartFromPlayer = std::vector<FP>(distances, FP::_1);
        const auto& wave = arena.Add(std::move(data), "wave");
        arena.Start();
        Hero& hero = arena.AddHero(TeamId::BLUE, {});
        Skill& skill = arena.Cast(hero, wave, {FP::_0, FP::FromInt(3)});
        EXPECT_EQ(skill.Transform2D.Position, (FPVector2{FP::_0, FP::FromInt(3)})) << "the skill stands at the aim";
        // The interval of 0.05 s is 3 ticks, so the first wave is out after 4.
        arena.Tick(4);
        BulletIterator it = arena.frame->GetAllBullets(false);
        ASSERT_TRUE(it.Next());
        // The bullet is near Y = 1 although the skill stands at 3, so the distance is measured
        // from the hero. The tolerance of 0.2 allows for a little flight.
        EXPECT_NEAR(it.Current->Transform2D.Position.Y.AsDouble(), 1.0, 0.2) << "one unit ahead of the hero";
        arena.Tick(60);
        // The skill must finish even when the list runs out; the short list differs only in
        // leaving an error in the log.
        EXPECT_EQ(arena.LiveSkills(), 0) << distances << " distances";
        EXPECT_EQ(arena.log.errors.empty(), distances == 3) << "a list shorter than the waves is reported";
    }
}

}  // namespace
}  // namespace Lockstep::test
