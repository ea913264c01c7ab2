// The shipped grapple fury cast as a player casts it: a press on the fury
// button, through the skill system's signal. The grapple takes hold, and the
// caster is given back its body, its immunity and its skills however it ends.
#include <gtest/gtest.h>

#include <string>

#include "kind_arena.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Lockstep::test {
namespace {

// A caster at the origin with the grapple on its fury button, ready.
struct GrappleArena : KindArena {
    Hero* caster = nullptr;

    GrappleArena() {
        LoadShippedAssets();
        Start();
        caster = &Dummy(TeamId::BLUE, {});
        SkillButton& fury = caster->SkillButtonController.Skills0;
        const SkillData* data = assets.FindByGuid<SkillData>("fury-close-up");
        fury._SkillDataRef = AssetRef<SkillData>{NotNull(data)->Id()};
        fury.LevelUpgrade = FP::_2;
        fury.DamgeNeedForFurry = FP::FromInt(3000);
        fury.SkillState = SkillState::READY;
    }

    SkillButton& Fury() { return caster->SkillButtonController.Skills0; }
    void RunOut() {
        for (int i = 0; i < TicksFor(FP::_2) && LiveSkills() > 0; ++i) Step();
    }
    void Press(FPVector2 at) { ActiveButtonSkill(*frame, *caster, caster->SkillButtonController, 0, at); }
    // A tick with the buttons' own step, as the skill-button system runs it.
    void Step() {
        Tick();
        Lockstep::Update(*frame, Fury(), *caster);
    }
};

void ExpectReleased(const Hero& hero, const std::string& what) {
    EXPECT_FALSE(hero.HeroStats.IsSpecialMove) << what;
    EXPECT_FALSE(hero.HeroAttr.IsImmunity) << what;
    EXPECT_FALSE(hero.DynamicBody.IsTrigger()) << what;
    EXPECT_TRUE(hero.HeroStats.IsCanUseSkill) << what;
}

TEST(GrapplePress, APressFliesTheGrappleGrabsAndDashesThenFreesTheCaster) {
    GrappleArena arena;
    Hero& enemy = arena.Dummy(TeamId::RED, {FP::_0, FP::FromInt(4)});
    arena.Press(enemy.Transform2D.Position);
    ASSERT_EQ(arena.LiveSkills(), 1) << "the press cast the grapple";
    EXPECT_NE(arena.Fury().SkillState, SkillState::READY);
    EXPECT_TRUE(arena.caster->HeroStats.IsSpecialMove);
    EXPECT_TRUE(arena.caster->HeroAttr.IsImmunity);
    arena.RunOut();
    EXPECT_EQ(arena.LiveSkills(), 0);
    EXPECT_GT(arena.caster->Transform2D.Position.Y, FP::_2) << "the caster dashed to the enemy";
    EXPECT_LT(KindArena::Health(enemy), 1000) << "the arrival strike";
    ExpectReleased(*arena.caster, "after the dash");
    // The fury fills again before the next cast: its button is not ready the moment the grapple is done.
    EXPECT_EQ(arena.Fury().SkillState, SkillState::COOL_DOWN);
    EXPECT_GT(arena.Fury().TimeCurrent, FP::_2);
}

// Whatever becomes of the cast, the caster comes out of it free to move and cast again.
TEST(GrapplePress, EveryEndAndEveryRefusedPressLeavesTheCasterFree) {
    struct Case {
        const char* what;
        bool firing;  // the press comes while the weapon fires, and is refused
        bool dies;    // the caster dies in the flight
    };
    for (const Case c : {Case{"a grapple that meets nothing", false, false}, Case{"a refused press", true, false},
                         Case{"a caster killed in the flight", false, true}}) {
        GrappleArena arena;
        Hero& hero = *arena.caster;
        hero.Weapon.IsFiring = c.firing;
        arena.Press({FP::_0, FP::FromInt(4)});
        EXPECT_EQ(arena.LiveSkills(), c.firing ? 0 : 1) << c.what;
        EXPECT_EQ(arena.Fury().SkillState == SkillState::READY, c.firing) << c.what;
        hero.Weapon.IsFiring = false;
        arena.Step();
        if (c.dies) {
            hero.HeroStats.IsDie = true;
            hero.EntityHealthComponent.CurrentHealth = FP::_0;
        }
        arena.RunOut();
        EXPECT_EQ(arena.LiveSkills(), 0) << c.what;
        if (c.dies) {
            // Its body and immunity come back now; its skills with the respawn.
            EXPECT_FALSE(hero.HeroStats.IsSpecialMove) << c.what;
            EXPECT_FALSE(hero.HeroAttr.IsImmunity) << c.what;
            EXPECT_FALSE(hero.DynamicBody.IsTrigger()) << c.what;
            continue;
        }
        ExpectReleased(hero, c.what);
        EXPECT_LT(FPVector2::Distance(hero.Transform2D.Position, {}), Fp(0.01)) << c.what << ": the caster stayed";
    }
}

}  // namespace
}  // namespace Lockstep::test
