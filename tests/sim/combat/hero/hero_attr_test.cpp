/*
 * Checks the restriction flags by calling the HeroAttrRules setters directly, with no effect slot
 * or casting behind them. A setter changes its own flag in HeroAttr, and the move, fire and skill
 * permissions in HeroStats are worked out again from there, together with death and special moves.
 * The tests therefore compare the permissions after setting a flag and again after clearing it.
 */
#include <gtest/gtest.h>

#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

using Setter = void (*)(Frame&, Hero&, bool);

TEST(HeroAttributes, EachRestrictionBarsWhatItShould) {
    struct Case {
        const char* name;
        Setter set;
        bool move, fire, skill;
    };
    // The three columns say what stays allowed: exhaustion bars only skills, and holding the
    // player bars only movement.
    const Case cases[] = {
        {"exclusive", HeroAttrRules::SetUsingSkillExclusively, true, false, false},
        {"exhaust", HeroAttrRules::SetExhaustEffect, true, true, false},
        {"stun", HeroAttrRules::SetStunEffect, false, false, false},
        {"freeze", HeroAttrRules::SetFrezzeEffect, false, false, false},
        {"casting", HeroAttrRules::SetCastingNormal, false, false, false},
        {"skill move", HeroAttrRules::SetUseSkillMove, true, false, false},
        {"fixed move", HeroAttrRules::SetUseSkillFixedMove, false, false, false},
        {"fixed rotate", HeroAttrRules::SetUseSkillRotateOnly, true, false, false},
        {"hold", HeroAttrRules::SetHoldPlayer, false, true, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so a flag left over from one restriction cannot hide a
        // mistake in the next.
        HeroWorld w;
        Hero& hero = w.Spawn();
        c.set(w.f(), hero, true);
        EXPECT_EQ(hero.HeroStats.IsCanMove, c.move) << c.name;
        EXPECT_EQ(hero.HeroStats.IsCanFire, c.fire) << c.name;
        EXPECT_EQ(hero.HeroStats.IsCanUseSkill, c.skill) << c.name;
        c.set(w.f(), hero, false);
        EXPECT_TRUE(hero.HeroStats.IsCanMove && hero.HeroStats.IsCanFire && hero.HeroStats.IsCanUseSkill) << c.name;
    }
}

TEST(HeroAttributes, ADeadOrSpecialMovingHeroStaysBarred) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    hero.HeroStats.IsDie = true;
    // Clearing a flag recomputes the permissions. None of these three flags was set, so only IsDie
    // can keep the hero barred.
    HeroAttrRules::SetHoldPlayer(w.f(), hero, false);
    HeroAttrRules::SetUseSkillMove(w.f(), hero, false);
    HeroAttrRules::SetCastingNormal(w.f(), hero, false);
    EXPECT_FALSE(hero.HeroStats.IsCanMove || hero.HeroStats.IsCanFire || hero.HeroStats.IsCanUseSkill);
    // Death shows in HeroStats alone; HeroAttr still reports that no restriction holds the hero.
    EXPECT_TRUE(hero.HeroAttr.IsCanMove);

    Hero& mover = w.Spawn();
    HeroStatsRules::SetSpecicalMove(w.f(), mover, true);
    EXPECT_FALSE(mover.HeroStats.IsCanMove || mover.HeroStats.IsCanTakeItem);
    HeroStatsRules::SetSpecicalMove(w.f(), mover, false);
    EXPECT_TRUE(mover.HeroStats.IsCanMove && mover.HeroStats.IsCanTakeItem);
}

TEST(HeroAttributes, StunCutsTheWeaponsAim) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    HeroAttrRules::SetStunEffect(w.f(), hero, true);
    HeroAttrRules::SetFrezzeEffect(w.f(), hero, true);
    HeroAttrRules::SetStunEffect(w.f(), hero, false);
    // One cancel for each effect set. Lifting the stun adds none, and the freeze that remains
    // still counts as adverse.
    EXPECT_EQ(w.links.canclePrepares, 2);
    EXPECT_TRUE(HeroAttrRules::IsTakingAdverseEffect(hero));
}

}  // namespace
}  // namespace Lockstep::test
