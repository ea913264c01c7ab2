/*
 * Checks how timed effects occupy a hero's slots, change the hero's figures and flags, and give
 * both back when they end. Each test builds its own HeroWorld, adds effects through AddAttrEffect
 * and moves time on with RunTicks, where 60 ticks make one second. The results are read at three
 * levels that have to agree: the slots, the HeroAttr sums and flags, and the HeroStats values
 * derived from them. FP sums are compared exactly, so the expected values are built from the same
 * FP constants that were added.
 */
#include <gtest/gtest.h>

#include "sim/combat/hero/hero_health.h"
#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

using AttrEffectRules::AddAttrEffect;

// Counts by the IsActive flag over the whole slot array, so a slot left active by mistake shows up
// even when the hero's figures look right.
int ActiveSlots(const Hero& hero) {
    int n = 0;
    for (const AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) n += slot.IsActive ? 1 : 0;
    return n;
}

// Ticks only the given hero. Others in the same world, such as the caster of a bleed, stand still
// in time.
void RunTicks(HeroWorld& w, Hero& hero, int ticks) {
    for (int i = 0; i < ticks; ++i) w.Tick(hero);
}

TEST(StatusEffects, StackedDamageUpsAddAndExpireOneByOne) {
    HeroWorld w;
    Hero& hero = w.Spawn({.damage = 1000});
    // The two effects differ in both duration and amount, so the sum left after the first expiry
    // tells which one went: 0.2 for one second, 0.3 for two.
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_DAMAGE_UP, FP::_1, FP::_0_20, StackType::STACK));
    AddAttrEffect(w.f(), hero, nullptr,
                  Effect(AttrEffectType::EF_DAMAGE_UP, FP::FromInt(2), FP::FromText("0.3"), StackType::STACK));
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_20 + FP::FromText("0.3"));
    // One second is 60 ticks, and the extra tick puts the check clearly past the expiry. After 61
    // ticks the 0.2 is gone and 0.3 remains, so damage is 1000 * 1.3; after 121 the two-second
    // effect has ended as well.
    RunTicks(w, hero, 61);
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::FromText("0.3"));
    EXPECT_EQ(hero.HeroStats.Damage, FP::FromInt(1000) * (FP::_1 + FP::FromText("0.3")));
    RunTicks(w, hero, 60);
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0);
    EXPECT_EQ(ActiveSlots(hero), 0);
}

TEST(StatusEffects, AnEffectPastTheTwentySlotsIsDroppedAndReported) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    const AttrEffectData up = Effect(AttrEffectType::EF_DAMAGE_UP, FP::FromInt(5), FP::_0_05, StackType::STACK);
    for (int i = 0; i < EntityAttrEffects::AttrEffectsSize; ++i) AddAttrEffect(w.f(), hero, nullptr, up);
    EXPECT_EQ(ActiveSlots(hero), EntityAttrEffects::AttrEffectsSize);
    // Filling the last slot is still within the limit and must not be reported; only the add that
    // finds no slot is.
    EXPECT_TRUE(w.base.log.dry.empty());
    // The dropped effect must leave no trace in the sum either: 20 * 0.05 stays 1 and does not
    // become 1.05.
    AddAttrEffect(w.f(), hero, nullptr, up);
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_05 * FP::FromInt(EntityAttrEffects::AttrEffectsSize));
    EXPECT_EQ(w.base.log.dry, (std::vector<std::string>{"hero effect slot at 0"}));
}

TEST(StatusEffects, ANoStackEffectRefreshesOnlyForALongerDuration) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    AddAttrEffect(w.f(), hero, nullptr,
                  Effect(AttrEffectType::EF_DAMAGE_UP, FP::FromInt(2), FP::_0_20, StackType::NO_STACK));
    // The stronger amount does not matter here. One second is shorter than the two already
    // running, so the 0.5 is ignored and 0.2 stays.
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_DAMAGE_UP, FP::_1, FP::_0_50, StackType::NO_STACK));
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_20);
    EXPECT_EQ(ActiveSlots(hero), 1);

    // Forgets the looks raised by the earlier adds, so the count below covers the refresh alone.
    w.links.looks.clear();
    AddAttrEffect(w.f(), hero, nullptr,
                  Effect(AttrEffectType::EF_DAMAGE_UP, FP::FromInt(3), FP::_0_50, StackType::NO_STACK));
    // The longer effect replaces the amount in the same slot: 0.5, not 0.2 + 0.5. No tick has run,
    // so the expiry equals the new duration of 3.
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_50);
    EXPECT_EQ(ActiveSlots(hero), 1);
    EXPECT_EQ(AttrEffectRules::GetAttrEffectControllerByType(w.f(), hero, AttrEffectType::EF_DAMAGE_UP)->ExpireTime,
              FP::FromInt(3));
    // The old amount goes without a hide, the new one comes with its look.
    ASSERT_EQ(w.links.looks.size(), 1u);
    EXPECT_TRUE(w.links.looks[0].isShow);
}

TEST(StatusEffects, StunAndFreezeDoNotStackAndEndOnTime) {
    for (AttrEffectType type : {AttrEffectType::EF_STUN, AttrEffectType::EF_FREEZE}) {
        HeroWorld w;
        Hero& hero = w.Spawn();
        AddAttrEffect(w.f(), hero, nullptr, Effect(type, FP::_1, FP::_0, StackType::NO_STACK));
        RunTicks(w, hero, 30);
        // Refreshing halfway separates the two possible end times: 60 ticks from the start if the
        // refresh were ignored, 90 if it counts.
        AddAttrEffect(w.f(), hero, nullptr, Effect(type, FP::_1, FP::_0, StackType::NO_STACK));
        EXPECT_EQ(ActiveSlots(hero), 1);
        EXPECT_FALSE(hero.HeroStats.IsCanMove);
        EXPECT_FALSE(hero.HeroStats.IsCanFire);
        EXPECT_FALSE(hero.HeroStats.IsCanUseSkill);
        // This is tick 89 in all, 29 past the first expiry, and the hold must still be on. Two
        // more ticks make 61 since the refresh and release it.
        RunTicks(w, hero, 59);
        EXPECT_FALSE(hero.HeroAttr.IsCanMove) << "the refreshed second counts from the refresh";
        RunTicks(w, hero, 2);
        // HeroAttr holds the flag as the effects leave it, and HeroStats holds the one the hero
        // acts on. Both must come back.
        EXPECT_TRUE(hero.HeroAttr.IsCanMove);
        EXPECT_TRUE(hero.HeroStats.IsCanMove);
        EXPECT_TRUE(hero.HeroStats.IsCanUseSkill);
    }
}

TEST(StatusEffects, TheContentCheckRefusesStackingControlEffects) {
    EXPECT_NE(AttrEffectRules::CheckEffectData(Effect(AttrEffectType::EF_STUN, FP::_1, FP::_0, StackType::STACK)), "");
    // Effect leaves the stack type at NONE here, which is refused for a control effect just as
    // STACK is. Of the types tried, only NO_STACK passes.
    EXPECT_NE(AttrEffectRules::CheckEffectData(Effect(AttrEffectType::EF_FREEZE, FP::_1)), "");
    EXPECT_EQ(AttrEffectRules::CheckEffectData(Effect(AttrEffectType::EF_STUN, FP::_1, FP::_0, StackType::NO_STACK)),
              "");
    // A slow is not held to that rule and may stack. It is refused on the next line for its
    // negative duration.
    EXPECT_EQ(AttrEffectRules::CheckEffectData(Effect(AttrEffectType::EF_SLOW, FP::_1, FP::_0, StackType::STACK)), "");
    EXPECT_NE(AttrEffectRules::CheckEffectData(Effect(AttrEffectType::EF_SLOW, -FP::_1)), "");
}

TEST(StatusEffects, ATwentyFirstEffectIsDropped) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    // Uses plain numbers instead of AttrEffectsSize, so a change to the slot count fails here even
    // though the test above would follow it.
    for (int i = 0; i < 21; ++i) {
        AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_DAMAGE_UP, FP::_1, FP::_0_01, StackType::STACK));
    }
    EXPECT_EQ(ActiveSlots(hero), 20);
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_01 * 20);
}

TEST(StatusEffects, ADeadHeroTakesNoEffect) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    // Only the health is set to zero and IsDie is left alone, so the refusal has to follow from
    // the health.
    hero.EntityHealthComponent.CurrentHealth = FP::_0;
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_STUN, FP::_1));
    EXPECT_EQ(ActiveSlots(hero), 0);
    EXPECT_FALSE(hero.HeroAttr.IsEfStun);
}

TEST(StatusEffects, AMissingEffectAssetIsLoggedAndTakesNoSlot) {
    HeroWorld w;
    // The position follows the order of the AddEffect calls in HeroWorld's constructor, where
    // damage-up comes third. Reordering those calls would remove another asset and break this
    // test.
    w.mode->arrSkillEffect.erase(w.mode->arrSkillEffect.begin() + 2);  // the damage-up asset
    Hero& hero = w.Spawn();
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_DAMAGE_UP, FP::_1, FP::_0_20));
    EXPECT_EQ(ActiveSlots(hero), 0);
    ASSERT_FALSE(w.base.log.errors.empty());
    EXPECT_NE(w.base.log.errors.back().find("NULL effectType"), std::string::npos);
}

TEST(StatusEffects, CleanseEndsAdverseEffectsAndKeepsBuffsAndBaseEffects) {
    HeroWorld w;
    Hero& hero = w.Spawn({.moveSpeed = 4});
    for (AttrEffectType adverse : {AttrEffectType::EF_STUN, AttrEffectType::EF_FREEZE, AttrEffectType::EF_SLOW,
                                   AttrEffectType::EF_ARMOR_DOWN, AttrEffectType::EF_EXHAUST, AttrEffectType::EF_BLIND,
                                   AttrEffectType::EF_USE_SKILL_EXCLUSIVELY, AttrEffectType::EF_BLEED_SKILL}) {
        // Eight adverse effects and the two added below take ten slots, so none is dropped for
        // lack of room and the count after the cleanse can be trusted.
        AddAttrEffect(w.f(), hero, nullptr, Effect(adverse, FP::FromInt(5), FP::_0_20));
    }
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_DAMAGE_UP, FP::FromInt(5), FP::_0_20));
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_AUTO_HEAL_HQ, FP::FromInt(5), FP::_0_10));
    EXPECT_TRUE(hero.HeroAttr.IsBlind);
    // Shows that the slow really bites before the cleanse; otherwise the return to 4 further down
    // would prove nothing.
    EXPECT_LT(hero.HeroStats.MoveSpeed, FP::FromInt(4));

    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_CLEANSE, FP::FromInt(2)));
    EXPECT_EQ(ActiveSlots(hero), 3);  // damage-up, base heal, cleanse
    EXPECT_FALSE(hero.HeroAttr.IsEfStun || hero.HeroAttr.IsEfFreeze || hero.HeroAttr.IsEfExhaust ||
                 hero.HeroAttr.IsBlind || hero.HeroAttr.IsEfUseSkillExclusively);
    EXPECT_EQ(hero.HeroStats.MoveSpeed, FP::FromInt(4));
    EXPECT_EQ(hero.HeroAttr.PercentDamage, FP::_0_20);

    // While cleansed a stun takes its slot but not its hold.
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_STUN, FP::_1));
    EXPECT_FALSE(hero.HeroAttr.IsEfStun);
    EXPECT_TRUE(hero.HeroStats.IsCanMove);
}

TEST(StatusEffects, SkillBleedingGoesThroughArmourAtEachInterval) {
    HeroWorld w;
    Hero& caster = w.Spawn({.team = TeamId::RED});
    Hero& target = w.Spawn({.maxHealth = 1000, .armor = 1000});
    const InertSkill& data = w.AddSkillData("skill-saliva", SkillType::REAPER_SALIVA);
    // The skill's HeroRef is what links the bleed to the caster, and the hits are checked for that
    // hero and for the skill's type.
    Skill& skill = w.MakeSkill(caster, data);
    AddAttrEffect(w.f(), target, &skill, Effect(AttrEffectType::EF_BLEED_SKILL, FP::FromInt(3), FP::FromInt(10)));
    // Nothing may be taken before a full interval of 60 ticks has passed, not even when the effect
    // is added.
    RunTicks(w, target, 59);
    EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::FromInt(1000));
    RunTicks(w, target, 2);
    // The amount is 10, and armour of 1000 halves it, so one interval takes 5 from the 1000.
    EXPECT_EQ(target.EntityHealthComponent.CurrentHealth, FP::FromInt(995));
    EXPECT_EQ(w.links.hits.back().attacker, HeroRefOf(caster));
    EXPECT_EQ(w.links.hits.back().skillType, static_cast<uint8_t>(SkillType::REAPER_SALIVA));
}

TEST(StatusEffects, BaseZoneEffectsNeverRunOut) {
    HeroWorld w;
    Hero& hero = w.Spawn({.maxHealth = 1000});
    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(100);
    // The duration of 0.1 seconds would run out after about six ticks if it counted for this kind.
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_AUTO_HEAL_HQ, FP::_0_10, FP::_0_10));
    RunTicks(w, hero, 5 * 60 + 1);
    EXPECT_EQ(ActiveSlots(hero), 1);
    // Five full seconds give five heals of a tenth of the maximum health, from 100 to about 600.
    // The slot is still active afterwards and goes only with Reset.
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(100) + FP::FromInt(1000) * FP::_0_10 * 5);
    AttrEffectRules::Reset(w.f(), hero);
    EXPECT_EQ(ActiveSlots(hero), 0);
}

TEST(StatusEffects, AHitBreaksTheInvisibleEffect) {
    HeroWorld w;
    Hero& attacker = w.Spawn({.team = TeamId::RED});
    Hero& hero = w.Spawn();
    AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_INVISIBLE, FP::FromInt(5)));
    EXPECT_TRUE(hero.HeroStats.IsInvisible);
    DamageDetail hit = Hit(&attacker, 10);
    // No tick runs after the hit, so the effect must end within the damage call itself, taking its
    // slot and all three flags with it.
    HealthRules::TakeDamageDetail(w.f(), hit, hero._entity, 254);
    EXPECT_FALSE(hero.HeroStats.IsInvisible);
    EXPECT_FALSE(hero.HeroAttr.IsEfInvisible);
    EXPECT_FALSE(hero.HeroStats.canInvisible);
    EXPECT_EQ(ActiveSlots(hero), 0);
}

}  // namespace
}  // namespace Lockstep::test
