/*
 * Checks the castings that hold a hero while a skill winds up or runs: what they bar, when the
 * skill fires, and what ends them early. Cast makes a skill entity and hands its reference to
 * HeroAttrRules::AddCasting; HeroAttrRules::Update then carries the casting to the fire and on to
 * its end. A hero has a single CastingEffect, and skills ended before their time are collected in
 * links.cancelledSkills. Several tests call Update directly instead of Tick, so that one call is
 * exactly one casting step.
 */
#include <gtest/gtest.h>

#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

// The time runs up to the fire, and the delay holds the hero after it. With time 0 and delay 1 the
// first update fires the skill while the restriction stays on.
CastingEffectData Casting(AttrCastingEffectType type, TypeCasting phase, FP time, FP delay) {
    CastingEffectData data;
    data.type = type;
    data.typeCasting = phase;
    data.expireTime = time;
    data.castingDelay = delay;
    return data;
}

struct CastFixture : HeroWorld {
    // Initialized after the HeroWorld base is built, so the asset database it is added to already
    // exists.
    const InertSkill& plain = AddSkillData("skill-plain", SkillType::LASER);

    EntityRefSkill Cast(Hero& hero, const CastingEffectData& data) {
        Skill& skill = MakeSkill(hero, plain);
        // Index and version are copied out before the casting starts. The reference can still be
        // compared after the skill has been destroyed by a cancel.
        const EntityRefSkill ref{skill._entity._ref._index, skill._entity._ref._version};
        HeroAttrRules::AddCasting(f(), hero, ref, data);
        return ref;
    }
};

TEST(Casting, APhaseRuleStaysWithItsHeroAndNeverInTheSharedAsset) {
    CastFixture w;
    Hero& prepare = w.Spawn();
    Hero& useSkill = w.Spawn();
    const AttrCastingEffect* asset = w.mode->GetCastingEffect(w.f(), AttrCastingEffectType::EF_CASTING_NORMAL);
    const TypeCasting before = asset->type;

    const EntityRefSkill a = w.Cast(
        prepare, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_PREPARE, FP::_1, FP::_0));
    // The second hero uses the same casting kind with another phase. If the phase were kept in the
    // asset, this call would turn the first hero's wind-up into a use-skill casting, and the stun
    // below would no longer cancel it.
    const EntityRefSkill b = w.Cast(
        useSkill, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_USE_SKILL, FP::_1, FP::_0));
    EXPECT_EQ(asset->type, before);

    // The earlier hero's wind-up is still a wind-up: a stun ends it and its skill.
    AttrEffectRules::AddAttrEffect(w.f(), prepare, nullptr, Effect(AttrEffectType::EF_STUN, FP::_1));
    EXPECT_FALSE(prepare.HeroAttr.CastingEffect.IsActive);
    EXPECT_EQ(w.links.cancelledSkills, std::vector<EntityRefSkill>{a});

    // A use-skill casting whose skill does not allow it survives the stun.
    AttrEffectRules::AddAttrEffect(w.f(), useSkill, nullptr, Effect(AttrEffectType::EF_STUN, FP::_1));
    EXPECT_TRUE(useSkill.HeroAttr.CastingEffect.IsActive);
    EXPECT_EQ(w.links.cancelledSkills.size(), 1u);
    EXPECT_NE(w.links.cancelledSkills[0], b);
    // Each stun cancels the weapon's prepare once, also for the hero whose casting goes on.
    EXPECT_EQ(w.links.canclePrepares, 2);
}

TEST(Casting, AZeroCastingFiresOnTheFirstUpdateAndEndsOnTheSecond) {
    CastFixture w;
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_PREPARE, FP::_0, FP::_0));
    EXPECT_FALSE(hero.HeroStats.IsCanMove);
    EXPECT_FALSE(hero.HeroStats.IsCanUseSkill);
    EXPECT_TRUE(w.links.looks.back().isShow);
    EXPECT_EQ(w.links.looks.back().fx, MyRobotFxType::FX_BLOCK_USE_SKILL);
    HeroAttrRules::Update(w.f(), hero);
    // Fire and end take one update each, even with both times at zero, so the hero is still held
    // on the update in which the skill fires.
    EXPECT_TRUE(hero.HeroAttr.CastingEffect.IsDoneFireSkill);
    EXPECT_TRUE(hero.HeroAttr.CastingEffect.IsActive);
    HeroAttrRules::Update(w.f(), hero);
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive);
    EXPECT_TRUE(hero.HeroStats.IsCanMove);
    EXPECT_TRUE(hero.HeroStats.IsCanUseSkill);
    EXPECT_FALSE(w.links.looks.back().isShow);
    // A casting that runs its course does not count as a cancel, so its skill is left alone.
    EXPECT_TRUE(w.links.cancelledSkills.empty());
}

TEST(Casting, ASecondCastingIsRefusedWhileOneRuns) {
    CastFixture w;
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_FIXED, TypeCasting::CASTING_PREPARE, FP::_1, FP::_0));
    // The two kinds set different flags, which shows which casting holds the hero: the first one's
    // flag stays and the second one's is not set.
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_MOVE, TypeCasting::CASTING_PREPARE, FP::_1, FP::_0));
    EXPECT_TRUE(hero.HeroAttr.IsEfUseSkillFixedMove);
    EXPECT_FALSE(hero.HeroAttr.IsEfUseSkillMove);
    // A refused casting is ordinary play, noted for developers, not a fault.
    EXPECT_TRUE(w.base.log.errors.empty());
    ASSERT_FALSE(w.base.log.infos.empty());
    EXPECT_NE(w.base.log.infos.back().find("still remaining"), std::string::npos);
}

TEST(Casting, AStunAfterTheFireEndsOnlyTheRestriction) {
    CastFixture w;
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_PREPARE, FP::_0, FP::_1));
    // This update fires the skill at once, and the delay of one second keeps the casting running
    // until the stun arrives.
    HeroAttrRules::Update(w.f(), hero);
    AttrEffectRules::AddAttrEffect(w.f(), hero, nullptr, Effect(AttrEffectType::EF_STUN, FP::_1));
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive);
    EXPECT_FALSE(hero.HeroAttr.IsEfCastingNormal);
    // The phase is the same wind-up that loses its skill to a stun in the first test. Here the
    // skill has already fired, so it is kept.
    EXPECT_TRUE(w.links.cancelledSkills.empty());
}

TEST(Casting, ChangingExhaustionEndsTheCasting) {
    CastFixture w;
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_EXCLUSIVE, TypeCasting::CASTING_USE_SKILL, FP::_1, FP::_1));
    // No update has run, so the skill has not fired and is cancelled along with the casting.
    HeroAttrRules::SetExhaustEffect(w.f(), hero, true);
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive);
    EXPECT_FALSE(hero.HeroAttr.IsEfUseSkillExclusively);
    EXPECT_EQ(w.links.cancelledSkills.size(), 1u);
}

TEST(Casting, ACastingKindTheModeLacksIsLoggedAndLeavesTheHeroFree) {
    CastFixture w;
    // The list is emptied before the cast, so the lookup of the kind fails. The restriction must
    // not be in place by then, because no casting would exist to lift it.
    w.mode->arrCastingEffect.clear();
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_PREPARE, FP::_1, FP::_0));
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive);
    EXPECT_TRUE(hero.HeroStats.IsCanUseSkill);
    ASSERT_FALSE(w.base.log.errors.empty());
    EXPECT_NE(w.base.log.errors.back().find("Missing casting effect"), std::string::npos);
}

TEST(Casting, RespawnForgetsTheCastingAndItsLook) {
    CastFixture w;
    Hero& hero = w.Spawn();
    w.Cast(hero, Casting(AttrCastingEffectType::EF_CASTING_NORMAL, TypeCasting::CASTING_PREPARE, FP::_1, FP::_1));
    // The same two calls, in the same order, that Spawn uses to set up a new hero. The casting
    // still has its full second to run, so only these calls can end it.
    HeroAttrRules::Init(w.f(), hero);
    HeroStatsRules::Reset(w.f(), hero);
    EXPECT_FALSE(hero.HeroAttr.CastingEffect.IsActive);
    // The look has to be taken down by an event of its own, since no update will come to end the
    // casting.
    EXPECT_FALSE(w.links.looks.back().isShow);
    EXPECT_TRUE(hero.HeroStats.IsCanMove && hero.HeroStats.IsCanFire && hero.HeroStats.IsCanUseSkill);
}

}  // namespace
}  // namespace Lockstep::test
