/*
 * Checks how a hero's stats come about and change: from asset values and equipment levels, through
 * effects and level bonuses, to healing over time, the danger mark and hiding in bushes. The stats
 * are recomputed from stored start values, so a test sets an attribute, calls the matching update
 * and compares the result. Current health is the exception: it builds on its former value, which
 * makes the number and order of recomputations matter. The bush tests add a physics scene, since
 * hiding and sensing ask it what is near the hero.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/combat/hero/hero_health.h"
#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

TEST(HeroStatsStart, EquipmentLevelsScaleFromTheAssetValues) {
    HeroStatsData data;
    data.MaxHealth = FP::FromInt(3000);
    data.Damage = FP::FromInt(600);
    data.Armor = FP::FromInt(200);
    data.MoveSpeed = FP::FromInt(4);
    data.CriticalDmg = FP::FromText("1.5");
    HeroUpgradeEquipment eq;
    eq.PercentMaxHealth = eq.PercentDamage = eq.PercentArmor = FP::_0_10;
    eq.PercentCriticalChance = FP::_0_01;
    eq.PercentArmorPen = FP::_0_02;

    HeroStats base{};
    // At level 0 the asset values come through unchanged, while critical chance and armor
    // penetration are 0 because only the equipment supplies them here.
    HeroStatsRules::InitUpgradeEquipment(base, data, eq, 0);
    EXPECT_EQ(base.MaxHealthStart, data.MaxHealth);
    EXPECT_EQ(base.DamageStart, data.Damage);
    EXPECT_EQ(base.ArmorStart, data.Armor);
    EXPECT_EQ(base.CriticalDmg, data.CriticalDmg);
    EXPECT_EQ(base.CriticalChance, FP::_0);
    EXPECT_EQ(base.ArmorPen, FP::_0);

    HeroStats upgraded{};
    HeroStatsRules::InitUpgradeEquipment(upgraded, data, eq, 3);
    // 0.1 is stored as 6553/65536, slightly too small, and the level multiplies that error. The
    // factor is 1 + 19659/65536, so the health is a little under 3900; a plain 3900 would not
    // match exactly.
    EXPECT_EQ(upgraded.MaxHealthStart, (FP::FromRaw(6553 * 3) + FP::_1) * data.MaxHealth);
    // The percentage itself is added up over the levels (655 is 0.01 in raw form), where health
    // scales an asset value.
    EXPECT_EQ(upgraded.CriticalChance, FP::FromRaw(655 * 3));
    EXPECT_EQ(upgraded.ArmorPen, FP::FromRaw(1310 * 3));
}

TEST(HeroStatsRecompute, EffectsChangeStatsFromTheirStartValues) {
    HeroWorld w;
    Hero& hero = w.Spawn({.armor = 200, .damage = 600, .moveSpeed = 4});
    hero.HeroAttr.PercentArmorUp = FP::Minus_1;
    hero.HeroAttr.Armor = FP::FromInt(50);
    HeroStatsRules::UpdateArmor(w.f(), hero);
    // 200 * (1 - 1) + 50 = 50: the percentage acts on the start value and the flat armor is added
    // afterwards.
    EXPECT_EQ(hero.HeroStats.Armor, FP::FromInt(50));  // the flat part remains

    hero.HeroAttr.PercentSpeed = FP::FromInt(-2);
    HeroStatsRules::UpdateMoveSpeed(w.f(), hero);
    // 4 * (1 - 2) would be -4. The speed stops at 0, so a strong slow cannot turn the movement
    // round.
    EXPECT_EQ(hero.HeroStats.MoveSpeed, FP::_0);

    // Applying the same bonus twice through recomputation does not compound.
    hero.HeroAttr.PercentDamage = FP::_0_50;
    HeroStatsRules::UpdateDamage(w.f(), hero);
    HeroStatsRules::UpdateDamage(w.f(), hero);
    // 600 * 1.5 = 900. Working from the current damage instead of the start value would give 1350
    // on the second call.
    EXPECT_EQ(hero.HeroStats.Damage, FP::FromInt(900));
}

TEST(HeroLevel, LevelUpAddsTheModeBonusAndHealsByIt) {
    HeroWorld w;
    Hero& full = w.Spawn({.maxHealth = 2000});
    HeroUpgradeRules::LevelUp(w.f(), full);
    EXPECT_EQ(full.EntityHealthComponent.MaxHealth, FP::FromInt(2200));
    EXPECT_EQ(full.EntityHealthComponent.CurrentHealth, FP::FromInt(2200));
    EXPECT_EQ(full.HeroUpgrade.Level, FP::FromInt(2));
    EXPECT_EQ(full.HeroUpgrade.UpgradeSkillPoint, FP::_1);
    EXPECT_EQ(w.links.levelUps, std::vector<int32_t>{2200});

    // Below full, each recomputation adds the whole (new) bonus, capped at the maximum.
    Hero& hurt = w.Spawn({.maxHealth = 2000});
    hurt.EntityHealthComponent.CurrentHealth = FP::FromInt(1000);
    HeroUpgradeRules::LevelUp(w.f(), hurt);
    EXPECT_EQ(hurt.EntityHealthComponent.CurrentHealth, FP::FromInt(1200));
    // At level 3 the bonus is 400 in total, not another 200, and all of it is healed: 1200 + 400 =
    // 1600.
    HeroUpgradeRules::LevelUp(w.f(), hurt);
    EXPECT_EQ(hurt.EntityHealthComponent.MaxHealth, FP::FromInt(2400));
    EXPECT_EQ(hurt.EntityHealthComponent.CurrentHealth, FP::FromInt(1600));
    // The highest level of any hero counts: this one is at 3, the first one stayed at 2.
    EXPECT_EQ(w.f().Global().gameController.MaxHeroLevelInMap, 3);
}

// A hero that levels up while it waits to respawn (its team's kill reward) is healed by the bonus as any
// other; it stays dead, and its respawn fills it up.
TEST(HeroLevel, ADeadHeroThatLevelsUpIsHealedByTheBonusAndStaysDead) {
    HeroWorld w;
    Hero& hero = w.Spawn({.maxHealth = 2000});
    hero.EntityHealthComponent.CurrentHealth = FP::_0;
    hero.HeroStats.IsDie = true;
    HeroUpgradeRules::LevelUp(w.f(), hero);
    EXPECT_EQ(hero.EntityHealthComponent.MaxHealth, FP::FromInt(2200));
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(200));
    // The reported number is the new maximum. The hero's current health is only 200 here.
    EXPECT_EQ(w.links.levelUps, std::vector<int32_t>{2200});
    EXPECT_TRUE(hero.HeroStats.IsDie);

    // A temporary boost does not heal it; the next recomputation adds the whole level bonus again.
    HeroStatsRules::IncreaseTempBonusMaxHP(w.f(), hero, FP::_0_50);
    // (2000 + 200) * 1.5 = 3300: the boost also scales the level bonus.
    EXPECT_EQ(hero.EntityHealthComponent.MaxHealth, FP::FromInt(3300));
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(200));
    HeroStatsRules::ResetAllTempBonus(w.f(), hero);
    EXPECT_EQ(hero.EntityHealthComponent.MaxHealth, FP::FromInt(2200));
    // Taking the boost away is a recomputation too, so it heals: 200 + 200 = 400.
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(400));

    // With the crown the health is scaled by its bonus and the level bonus by its whole multiple.
    w.mode->gameMode = InGameMode::KING;
    hero.HeroScore.isHoldingSuper = true;
    hero.HeroStats.tempBonus.TempBonusMaxHealth = FP::FromRaw(98304);  // 1.5
    HeroStatsRules::UpdateMaxHealth(w.f(), hero);
    EXPECT_EQ(hero.EntityHealthComponent.MaxHealth, FP::FromInt(3400));
    // The health rises from 400 to 1000, so this one recomputation heals by 600 rather than by the
    // plain level bonus of 200.
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(1000));

    // Respawn refills it.
    hero.HeroScore.isHoldingSuper = false;
    // Crown and boost are taken off by hand first, so that the refill is measured against the
    // ordinary maximum.
    hero.HeroStats.tempBonus.Init();
    HeroStatsRules::Reset(w.f(), hero);
    EXPECT_FALSE(hero.HeroStats.IsDie);
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, hero.EntityHealthComponent.MaxHealth);
}

TEST(HeroLevel, ExperienceGivesAtMostOneLevelACall) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    HeroUpgradeRules::AddExp(w.f(), hero, FP::FromInt(50), true);
    EXPECT_EQ(hero.HeroUpgrade.Exp, FP::FromInt(50));
    EXPECT_EQ(hero.HeroUpgrade.takenFromMap, FP::FromInt(150));
    // The reported share is the experience over the threshold of the current level, which is 320
    // at level 1.
    EXPECT_EQ(w.links.expPercents.back(), FP::FromInt(50) / FP::FromInt(320));

    HeroUpgradeRules::AddExp(w.f(), hero, FP::FromInt(700), false);
    EXPECT_EQ(hero.HeroUpgrade.Level, FP::FromInt(2));
    // 50 + 700 passes the threshold of 320 by 430. The surplus is dropped, not carried over to
    // level 2.
    EXPECT_EQ(hero.HeroUpgrade.Exp, FP::_0);
    EXPECT_EQ(w.links.expPercents.back(), FP::_0);

    hero.HeroUpgrade.Level = w.mode->HeroMaxLevel;
    HeroUpgradeRules::AddExp(w.f(), hero, FP::FromInt(50), false);
    // At the highest level new experience is not kept.
    EXPECT_EQ(hero.HeroUpgrade.Exp, FP::_0);
}

TEST(HeroLevel, ALevelWithoutAThresholdIsAnErrorOfTheModeData) {
    HeroWorld w;
    w.mode->ExpLevel.resize(2);
    Hero& hero = w.Spawn();
    hero.HeroUpgrade.Level = FP::FromInt(3);
    // Two thresholds are left and the hero is at level 3, so the lookup has no entry for it. The
    // gain is dropped and the error is logged.
    HeroUpgradeRules::AddExp(w.f(), hero, FP::FromInt(50), false);
    EXPECT_EQ(hero.HeroUpgrade.Exp, FP::_0);
    // ASSERT ends the test here if the list is empty, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(w.base.log.errors.empty());
    EXPECT_NE(w.base.log.errors.back().find("ExpLevel"), std::string::npos);
}

TEST(HeroRegen, FollowsTheModeRules) {
    struct Case {
        InGameMode mode;
        bool heals;
    };
    for (auto [mode, heals] : {Case{InGameMode::TEAM_COLLECT_STAR, true}, Case{InGameMode::KING, true},
                               Case{InGameMode::SOLO_SURVIVAL, false}, Case{InGameMode::SQUAD_SURVIVAL, false}}) {
        // A new world for each mode, so that neither health nor timers carry over from the case
        // before.
        HeroWorld w;
        w.mode->gameMode = mode;
        Hero& hero = w.Spawn({.maxHealth = 1000});
        hero.EntityHealthComponent.CurrentHealth = FP::FromInt(500);
        // Three seconds are 180 ticks. The extra one makes up for the rounding of 1/60, and the
        // span is short enough for a single heal.
        for (int tick = 0; tick < 3 * 60 + 1; ++tick) HeroStatsRules::Update(w.f(), hero);
        const FP regen = FP::FromInt(1000) * FP::_0_10;
        EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(500) + (heals ? regen : FP::_0))
            << "mode " << static_cast<int>(mode);
    }
}

TEST(HeroStatsDanger, TwentyPercentIsDangerAndFiftyWithTheSuperStar) {
    HeroWorld w;
    Hero& hero = w.Spawn({.maxHealth = 1000});
    // Exactly a fifth of the maximum, which shows that the limit itself still counts as danger.
    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(200);
    EXPECT_TRUE(HeroStatsRules::IsInDanger(hero));
    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(400);
    EXPECT_FALSE(HeroStatsRules::IsInDanger(hero));
    hero.HeroScore.isHoldingSuper = true;
    EXPECT_TRUE(HeroStatsRules::IsInDanger(hero));
}

// A bush map: one grass collider at the origin, standing for the bush entity `bush`.
struct BushField {
    StaticColliderSet statics;
    PhysicsLayers layers;
    // Built from the two members above and declared after them, so it is destroyed before they
    // are.
    std::unique_ptr<PhysicsScene> scene;

    explicit BushField(Frame& f) {
        std::vector<StaticColliderData> colliders(1);
        colliders[0].Name = "bush";
        colliders[0].Shape = Shape2D::Circle(FP::_1);
        colliders[0].Layer = TagManager::Layer(TagManager::GRASS);
        statics = StaticColliderSet(colliders);
        // The names come from TagManager, as does the GRASS layer of the collider, so scene and
        // collider use the same set of layers.
        std::vector<std::string> names(TagManager::Names.begin(), TagManager::Names.end());
        layers = PhysicsLayers(names);
        scene = std::make_unique<PhysicsScene>(statics, layers, f.Bodies());
    }
};

TEST(HeroBushHiding, OnlyStandingBushesHide) {
    HeroWorld w;
    BushField field(w.f());
    EnvirObject& bush = *NotNull(w.f().CreateEnvirObject());
    // The only collider of the field is matched with slot 1 of the table, not slot 0.
    w.f().Global().EnvirArrayManager.staticStatus(1) = bush.EntityRef();
    Hero& hero = w.Spawn();
    hero.HeroStats.canInvisible = true;

    EXPECT_TRUE(HeroStatsRules::CheckInvisible(w.f(), hero, *field.scene));
    EXPECT_TRUE(hero.HeroStats.IsInvisible);
    EXPECT_TRUE(HeroStatsRules::CheckInvisible(w.f(), hero, *field.scene));  // still hidden
    EXPECT_TRUE(hero.HeroStats.IsInvisible);

    bush.Fields.isDestroy = true;
    // The return value and the flag say different things: the check still answers true, yet the
    // hero is visible because its bush is gone.
    EXPECT_TRUE(HeroStatsRules::CheckInvisible(w.f(), hero, *field.scene));
    EXPECT_FALSE(hero.HeroStats.IsInvisible);

    // Hit while hiding: no hiding for a second.
    bush.Fields.isDestroy = false;
    HeroStatsRules::SetInvisibleWhenHit(hero);
    EXPECT_FALSE(HeroStatsRules::CheckInvisible(w.f(), hero, *field.scene));
    EXPECT_FALSE(hero.HeroStats.IsInvisible);
    // This makes 61 calls, one more than a second has ticks, so that rounding leaves nothing of
    // the delay.
    for (int tick = 0; tick <= 60; ++tick) HeroStatsRules::UpdateTimeInvisible(w.f(), hero);
    EXPECT_TRUE(HeroStatsRules::CheckInvisible(w.f(), hero, *field.scene));
}

TEST(HeroBushHiding, AnEnemyWithinReachKeepsTheHeroFromHiding) {
    HeroWorld w;
    BushField field(w.f());
    Hero& hider = w.Spawn({.team = TeamId::BLUE});
    Hero& ally = w.Spawn({.team = TeamId::BLUE});
    Hero& enemy = w.Spawn({.team = TeamId::RED});
    const int32_t player = TagManager::Layer(TagManager::PLAYER);
    for (Hero* h : {&hider, &ally, &enemy}) {
        h->DynamicBody.Layer = player;
        h->HeroStats.canInvisible = true;
    }
    ally.Transform2D.Position = {FP::_0_50, FP::_0};
    enemy.Transform2D.Position = {-FP::_0_50, FP::_0};
    // The call acts on the others around the given hero, not on that hero. Seen from the enemy at
    // x = -0.5, the two blue heroes are 0.5 and 1 away and both lose the right to hide.
    HeroStatsRules::CheckSensor(w.f(), enemy, *field.scene);
    EXPECT_FALSE(hider.HeroStats.canInvisible);
    EXPECT_FALSE(ally.HeroStats.canInvisible);
    EXPECT_TRUE(enemy.HeroStats.canInvisible);

    enemy.HeroStats.canInvisible = true;
    // The first call cleared these two, so they are set again before looking from the other side.
    hider.HeroStats.canInvisible = ally.HeroStats.canInvisible = true;
    HeroStatsRules::CheckSensor(w.f(), hider, *field.scene);
    EXPECT_TRUE(ally.HeroStats.canInvisible);
    EXPECT_FALSE(enemy.HeroStats.canInvisible);
}

}  // namespace
}  // namespace Lockstep::test
