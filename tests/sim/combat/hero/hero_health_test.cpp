/*
 * Checks the way from a hit or heal to the hero's health and the events raised on it. Damage goes
 * in through TakeDamageDetail, or through helpers for percent damage and for skills; it is cut by
 * armour, taken from CurrentHealth and recorded by the fixture's links along with its attacker.
 * Heals take the same event with a negative amount. Death is the boundary that matters most: it is
 * raised once, and neither later hits nor heals may act on a dead hero.
 */
#include <gtest/gtest.h>

#include "sim/combat/hero/hero_health.h"
#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

using HealthRules::TakeDamageDetail;

TEST(HeroDamage, ArmourAndPenetrationWithDiminishingReturns) {
    struct Case {
        int armor;
        FP damage, armorPen;
        int taken;
    };
    // The rows fit damage * 1000 / (1000 + armour): 600 against 500 armour is 600 / 1.5 = 400.
    // Penetration of 0.5 makes 1000 armour count as 500, so 10 becomes 6.67 and is taken as 7. The
    // first row shows that a small raw damage still costs a full point.
    for (auto [armor, damage, pen, taken] :
         {Case{0, FP::FromRaw(26214), FP::_0, 1}, Case{1000, FP::FromInt(10), FP::_0, 5},
          Case{1000, FP::FromInt(10), FP::_0_50, 7}, Case{500, FP::FromInt(600), FP::_0, 400},
          Case{1000, FP::FromInt(600), FP::_0, 300}}) {
        HeroWorld w;
        Hero& attacker = w.Spawn({.team = TeamId::RED});
        Hero& target = w.Spawn({.armor = armor});
        DamageDetail detail{};
        detail.SetData(attacker.EntityRef(), damage, FP::_0, FP::_0, pen, FP::_1);
        TakeDamageDetail(w.f(), detail, target._entity, 254);
        EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::FromInt(3000 - taken)) << "armor " << armor;
        ASSERT_EQ(w.links.hits.size(), 1u);
        EXPECT_EQ(w.links.hits[0].damage, FP::FromInt(taken));
        EXPECT_EQ(w.links.hits[0].attacker, HeroRefOf(attacker));
    }
}

TEST(HeroDamage, EveryHeroHitDrawsOnceWhetherCriticalOrDeadOrNot) {
    HeroWorld w;
    Hero& attacker = w.Spawn({.team = TeamId::RED});
    Hero& target = w.Spawn();

    // A copy of the generator. Advancing it by one draw gives the state the frame must have after
    // one hit. The number of draws may not depend on the outcome, or all later random results
    // would shift.
    RNGSession expected = w.f().RNG();
    DamageDetail never = Hit(&attacker, 100, FP::_0);
    TakeDamageDetail(w.f(), never, target._entity, 254);
    // One draw is expected even though a chance of zero can never be critical.
    expected.Next(0, 100);
    EXPECT_EQ(w.f().RNG().State, expected.State);
    EXPECT_FALSE(never.IsCritical);

    DamageDetail always = Hit(&attacker, 100, FP::_1);
    TakeDamageDetail(w.f(), always, target._entity, 254);
    EXPECT_TRUE(always.IsCritical);
    EXPECT_EQ(always.Damage, FP::FromInt(200));  // critical damage x2
    EXPECT_TRUE(w.links.hits.back().isCritical);

    // A dead hero still draws, but nothing else happens.
    target.EntityHealthComponent.CurrentHealth = FP::_0;
    const size_t hits = w.links.hits.size();
    // Copied again, because the critical hit above moved the frame's generator on and the old copy
    // was not advanced with it.
    expected = w.f().RNG();
    DamageDetail late = Hit(&attacker, 100);
    TakeDamageDetail(w.f(), late, target._entity, 254);
    expected.Next(0, 100);
    // The draw comes before the check for a dead target, so the state moves on while no hit or
    // death is recorded.
    EXPECT_EQ(w.f().RNG().State, expected.State);
    EXPECT_EQ(w.links.hits.size(), hits);
    EXPECT_TRUE(w.links.deaths.empty());
}

TEST(HeroDamage, ExactlyZeroHealthKillsOnceAndNamesTheKiller) {
    HeroWorld w;
    Hero& attacker = w.Spawn({.team = TeamId::RED});
    Hero& target = w.Spawn({.maxHealth = 1000});

    // Leaves exactly one point, so the next hit of 1 lands on zero and not below it. A comparison
    // with less than zero would miss that death.
    DamageDetail first = Hit(&attacker, 999);
    TakeDamageDetail(w.f(), first, target._entity, 254);
    EXPECT_TRUE(w.links.deaths.empty());
    EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::_1);

    DamageDetail last = Hit(&attacker, 1);
    TakeDamageDetail(w.f(), last, target._entity, 254);
    ASSERT_EQ(w.links.deaths.size(), 1u);
    EXPECT_EQ(w.links.deaths[0].first, HeroRefOf(target));
    EXPECT_EQ(w.links.deaths[0].second, HeroRefOf(attacker));

    // The hero is already at zero health, and a further hit must not raise the death a second
    // time.
    DamageDetail overkill = Hit(&attacker, 500);
    TakeDamageDetail(w.f(), overkill, target._entity, 254);
    EXPECT_EQ(w.links.deaths.size(), 1u);
}

TEST(HeroDamage, ASourceThatIsNoHeroIsRefusedForAHeroTarget) {
    HeroWorld w;
    Hero& target = w.Spawn();
    Skill& skill = *NotNull(w.f().CreateSkill());
    DamageDetail detail{};
    // The source is a live entity but a skill, not a hero. Damage to a hero needs a hero as
    // attacker, and this breaks that rule with an exception instead of recording a wrong one.
    detail.SetData(skill.EntityRef(), FP::FromInt(100), FP::_0, FP::_0, FP::_0, FP::_1);
    EXPECT_THROW(TakeDamageDetail(w.f(), detail, target._entity, 254), std::exception);
}

TEST(HeroDamage, EnvironmentDamageIsItsOwnAttacker) {
    HeroWorld w;
    Hero& hero = w.Spawn({.maxHealth = 2000});
    // A tenth of the 2000 maximum is 200, which leaves 1800. The call takes no attacker, so the
    // hero is entered as the dealer in its own damage list.
    HealthRules::DealDamageByMaxHealthPercent(w.f(), FP::_0_10, hero._entity);
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(1800));
    ASSERT_EQ(hero.HeroScore.damageIndex, 1);
    EXPECT_EQ(hero.HeroScore.listHeroDmgDealler(0).HeroA, HeroRefOf(hero));
    EXPECT_EQ(w.links.hits.back().skillType, 222);
}

TEST(HeroHeal, PercentHealsNeverReachADeadHero) {
    HeroWorld w;
    Hero& hero = w.Spawn({.maxHealth = 1000});
    const InertSkill& data = w.AddSkillData("skill-heal", SkillType::SHIELD);
    Skill& skill = w.MakeSkill(hero, data);

    // At full health: nothing, not even an event.
    HealthRules::AddHPByPercent(w.f(), FP::_0_50, hero);
    EXPECT_TRUE(w.links.hits.empty());

    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(200);
    HealthRules::AddHPByPercent(w.f(), FP::_0_50, hero);
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(700));
    // Half of the maximum of 1000 is healed, not half of what is missing: 200 + 500 = 700.
    EXPECT_EQ(w.links.hits.back().damage, FP::FromInt(-500));

    // Dead: neither the heal nor a skill's heal effect revives it.
    hero.EntityHealthComponent.CurrentHealth = FP::_0;
    hero.HeroStats.IsDie = true;
    const size_t events = w.links.hits.size();
    HealthRules::AddHPByPercent(w.f(), FP::_0_50, hero);
    // An amount of 1 would restore the full health, so a revival by mistake could not go
    // unnoticed.
    HealthRules::ApplyEffectForEntity(w.f(), hero._entity, skill, Effect(AttrEffectType::EF_HEAL_HP, FP::_0, FP::_1),
                                      FP::_1);
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::_0);
    EXPECT_EQ(w.links.hits.size(), events);
}

TEST(HeroHeal, AUniqueHealLetsOnlyItsOwnersSkillHeal) {
    HeroWorld w;
    Hero& owner = w.Spawn();
    Hero& other = w.Spawn();
    Hero& target = w.Spawn({.maxHealth = 1000});
    const InertSkill& turret = w.AddSkillData("skill-turret", SkillType::HEALING_TURRET);
    Skill& ownSkill = w.MakeSkill(owner, turret);
    // Both skills share one data asset and so one skill type. Only the owner differs, and that
    // alone must decide which heal gets through.
    Skill& otherSkill = w.MakeSkill(other, turret);
    target.EntityHealthComponent.CurrentHealth = FP::FromInt(100);
    AttrEffectRules::AddAttrEffect(w.f(), target, nullptr, Effect(AttrEffectType::EF_HEAL_UNIQUE, FP::FromInt(10)));
    // The heal-unique effect has to be running first; this call then ties it to one hero and one
    // skill type.
    AttrEffectRules::ForceChangeUniqueEffect(w.f(), target, HeroRefOf(owner),
                                             static_cast<uint8_t>(SkillType::HEALING_TURRET), true);

    const AttrEffectData heal = Effect(AttrEffectType::EF_HEAL_HP, FP::_0, FP::_0_10);
    HealthRules::ApplyEffectForEntity(w.f(), target._entity, otherSkill, heal, FP::_1);
    EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::FromInt(100));
    HealthRules::ApplyEffectForEntity(w.f(), target._entity, ownSkill, heal, FP::_1);
    // A tenth of 1000 is added, about 100, and only by the second call.
    EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::FromInt(100) + FP::FromInt(1000) * FP::_0_10);
}

TEST(HeroDamage, AOneTimeSkillHitsEachEntityOnce) {
    HeroWorld w;
    Hero& caster = w.Spawn({.team = TeamId::RED});
    Hero& a = w.Spawn();
    Hero& b = w.Spawn();
    // Built by hand because AddSkillData has no way to set isDamageOneTime, and the flag must be
    // set before the asset is moved into the database.
    auto data = std::make_unique<InertSkill>();
    data->skillType = SkillType::METEOR_SLAM;
    data->isDamageOneTime = true;
    const InertSkill& slam = AddAsset(w.base.assets, std::move(data), "skill-slam");
    Skill& skill = w.MakeSkill(caster, slam);
    // Three rounds over two targets. Without the rule each would lose 300 and stand at 2700; a
    // single mark on the skill would let the first hit on a block the one on b. The skill must
    // therefore remember each entity it has hit.
    for (int i = 0; i < 3; ++i) {
        HealthRules::ApplyDamagedEffectForEntity(w.f(), skill, a._entity, FP::_1, FP::FromInt(100));
        HealthRules::ApplyDamagedEffectForEntity(w.f(), skill, b._entity, FP::_1, FP::FromInt(100));
    }
    EXPECT_EQ(a.EntityHealthComponent.CurrentHealth, FP::FromInt(2900));
    EXPECT_EQ(b.EntityHealthComponent.CurrentHealth, FP::FromInt(2900));
}

}  // namespace
}  // namespace Lockstep::test
