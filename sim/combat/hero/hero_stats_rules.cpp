/*
 * Derives a hero's working stats from its start values, level bonuses, temporary bonuses and
 * effect attributes, and handles regeneration, invisibility, outgoing and armoured damage, and
 * experience. The start values come from hero data and equipment; the update functions recompute
 * from them, so whoever changes a bonus must call the matching update afterwards. Experience feeds
 * the level, which raises the level bonuses and hands out skill points. Timers and random rolls
 * live in the frame, so the order of calls is part of the result.
 */
#include "sim/combat/hero/hero_stats_rules.h"

#include <fmt/format.h>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep::HeroStatsRules {

namespace {

constexpr FP kRegenPercent = FP::_0_10;
constexpr FP kDangerWithSuper = FP::_0_50;
constexpr FP kDanger = FP::_0_20;
constexpr FP kCrownSpeedFactor = FP::_0_75;

// Multiplies the raw value by the whole level, which needs no fixed-point rounding.
FP Percent(FP perLevel, int32_t level) { return FP::FromRaw(perLevel.RawValue * level); }

bool HoldsCrown(Frame& f, const Hero& hero) {
    return CurrentGameMode(f) == InGameMode::KING && hero.HeroScore.isHoldingSuper;
}

}  // namespace

// Fills just the start values and the critical, penetration and attack speed figures; the working
// stats change when they are copied or recomputed. With 0.05 damage per level, level 4 and a base
// of 100, DamageStart is 1.2 * 100 = 120.
void InitUpgradeEquipment(HeroStats& s, const HeroStatsData& data, const HeroUpgradeEquipment& eq, int32_t level) {
    s.DamageStart = (Percent(eq.PercentDamage, level) + FP::_1) * data.Damage;
    s.MaxHealthStart = (Percent(eq.PercentMaxHealth, level) + FP::_1) * data.MaxHealth;
    s.MoveSpeedStart = (Percent(eq.PercentMoveSpeed, level) + FP::_1) * data.MoveSpeed;
    s.ArmorStart = (Percent(eq.PercentArmor, level) + FP::_1) * data.Armor;
    s.CriticalChance = Percent(eq.PercentCriticalChance, level);
    s.ArmorPen = Percent(eq.PercentArmorPen, level);
    s.PercentAtkSpeedStart = Percent(eq.PercentAttackSpeed, level);
    // Added to the base instead of multiplying it, unlike the four start values above.
    s.CriticalDmg = data.CriticalDmg + Percent(eq.PercentCriticalDmg, level);
}

void Init(Hero& hero, const HeroStatsData& data, const HeroUpgradeEquipment& eq, int32_t level) {
    HeroStats& s = hero.HeroStats;
    s.BonusMaxHealthLV = s.BonusDamageLV = s.BonusMoveSpeedLV = s.BonusArmorLV = s.BonusAtkSpeedLV = FP::_0;
    s.tempBonus.Init();
    s.CurrentAutoRegen = HeroStats::timeToRegen;
    // Must precede the copies below, which read the start values it fills.
    InitUpgradeEquipment(s, data, eq, level);
    s.PercentRegen3s = kRegenPercent;
    hero.EntityHealthComponent.MaxHealth = s.MaxHealthStart;
    s.MoveSpeed = s.MoveSpeedStart;
    s.RotateSpeed = data.RotateSpeed;
    s.Armor = s.ArmorStart;
    s.Damage = s.DamageStart;
    hero.EntityHealthComponent.CurrentHealth = hero.EntityHealthComponent.MaxHealth;
    s.IsDie = false;
}

// Copies the start values as they stand, so InitUpgradeEquipment has to run first for new
// equipment to count. Health keeps its missing amount: 600 of 1000 becomes 800 of 1200.
void ApplyUpgradeForLate(Hero& hero, const HeroUpgradeEquipment& eq, int32_t level) {
    HeroStats& s = hero.HeroStats;
    EntityHealthComponent& h = hero.EntityHealthComponent;
    const FP oldMax = h.MaxHealth;
    h.MaxHealth = s.MaxHealthStart;
    // A dead hero stays at 0 until it respawns.
    if (!s.IsDie) h.CurrentHealth = FPMath::Min(h.CurrentHealth + (s.MaxHealthStart - oldMax), s.MaxHealthStart);
    // Adds to the present share, so a second call would count the equipment twice.
    s.PercentRegen3s += Percent(eq.PercentRegen3s, level);
    s.MoveSpeed = s.MoveSpeedStart;
    s.Damage = s.DamageStart;
}

void Update(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    // While regeneration is barred the countdown pauses and later goes on from where it stood; a
    // hit is what restarts it.
    if (CanAutoRegen(f, hero)) {
        s.CurrentAutoRegen -= f.DeltaTime();
        if (s.CurrentAutoRegen <= FP::_0) {
            s.CurrentAutoRegen = HeroStats::timeToRegen;
            HealthRules::AddHPByPercent(f, s.PercentRegen3s, hero);
        }
    }
    UpdateTimeInvisible(f, hero);
}

bool CanAutoRegen(Frame& f, const Hero& hero) {
    const InGameMode mode = CurrentGameMode(f);
    if (IsSurvival(mode)) return false;
    // In KING mode neither the base zone nor holding the super star stops regeneration.
    if (mode == InGameMode::KING) return CanHeal(hero) && hero.HeroStats.IsCanUseSkill;
    return CanHeal(hero) && !hero.HeroAttr.IsInBaseZone && hero.HeroStats.IsCanUseSkill &&
           !hero.HeroScore.isHoldingSuper;
}

// Also true for a dead hero, whose health is 0; AddHPByPercent is what turns the dead away.
bool CanHeal(const Hero& hero) {
    return hero.EntityHealthComponent.CurrentHealth < hero.EntityHealthComponent.MaxHealth;
}

bool IsNormal(const HeroStats& s) { return !s.IsDie && !s.IsSpecialMove; }

// A super-star holder counts as in danger from half health down, others from a fifth. A maximum of
// 0 gives a share of 0 and so counts as danger.
bool IsInDanger(const Hero& hero) {
    const FP share = HealthRules::GetPercentHp(hero.EntityHealthComponent);
    return share <= (hero.HeroScore.isHoldingSuper ? kDangerWithSuper : kDanger);
}

void Reset(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    hero.EntityHealthComponent.CurrentHealth = hero.EntityHealthComponent.MaxHealth;
    s.IsDie = s.IsInvisible = s.IsSpecialMove = false;
    // Set outright, without consulting HeroAttr as SetSpecicalMove does.
    s.IsCanFire = s.IsCanUseSkill = s.IsCanMove = s.IsCanTakeItem = true;
    UpdateMaxHealth(f, hero);
    UpdateDamage(f, hero);
    UpdateArmor(f, hero);
    UpdateAttackSpeed(f, hero);
    UpdateMoveSpeed(f, hero);
}

// Rebuilds the maximum from the start value, so gains added straight to MaxHealth do not survive
// it. With a start of 1000 and a level bonus of 0.08, the whole bonus is 80 and the maximum 1080.
void UpdateMaxHealth(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    EntityHealthComponent& h = hero.EntityHealthComponent;
    FP bonus = FP::FromInt(FPMath::RoundToInt(s.MaxHealthStart * s.BonusMaxHealthLV));
    h.MaxHealth = s.MaxHealthStart;
    if (HoldsCrown(f, hero)) {
        h.MaxHealth = h.MaxHealth * s.tempBonus.TempBonusMaxHealth;
        bonus = FP::FromRaw(bonus.RawValue * FPMath::RoundToInt(s.tempBonus.TempBonusMaxHealth));
        h.CurrentHealth = h.CurrentHealth * s.tempBonus.TempBonusMaxHealth;
    }
    h.MaxHealth += bonus;
    // Every recomputation heals by the whole level bonus again, a dead hero's too: one that levels up while
    // it waits to respawn holds that much health, and its respawn fills it up in any case. Its body is off
    // while it is dead, so nothing can hit it meanwhile.
    h.CurrentHealth = FPMath::Min(h.CurrentHealth + bonus, h.MaxHealth);
}

// Level and effect bonuses multiply each other: a start of 100 with 0.1 and 0.2 gives 100 * 1.1 *
// 1.2 = 132, which the temporary factor then scales.
void UpdateDamage(Frame&, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    s.Damage = s.tempBonus.TempBonusDamage *
               ((s.DamageStart * (FP::_1 + s.BonusDamageLV)) * (FP::_1 + hero.HeroAttr.PercentDamage));
}

// HeroAttr.Armor is a flat amount outside the percentages. A start of 50, a level bonus of 0.2, a
// temporary factor of 1, 0.1 from effects and 5 flat give 50 * 1.2 * 1.1 + 5 = 71.
void UpdateArmor(Frame&, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    s.Armor = hero.HeroAttr.Armor + (s.ArmorStart * (FP::_1 + s.BonusArmorLV * s.tempBonus.TempBonusArmor)) *
                                        (FP::_1 + hero.HeroAttr.PercentArmorUp);
}

// The three shares add up before the temporary factor applies. No result is stored in HeroStats;
// the total goes straight to the combat side.
void UpdateAttackSpeed(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    const FP bonus =
        s.tempBonus.TempBonusAtkSpeed * (s.PercentAtkSpeedStart + hero.HeroAttr.PercentAtkSpeedUp + s.BonusAtkSpeedLV);
    f.Combat().UpdateByAttackSpeed(f, hero, bonus);
}

void UpdateMoveSpeed(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    const FP base = (FP::_1 + s.BonusMoveSpeedLV) * s.MoveSpeedStart;
    FP speed = base * (FP::_1 + hero.HeroAttr.PercentSpeed);
    if (HoldsCrown(f, hero)) speed = speed * kCrownSpeedFactor;
    // PercentSpeed below -1 would make the speed negative and drive the hero backwards, so it
    // stops at 0.
    s.MoveSpeed = FPMath::Max(speed, FP::_0);
}

// Takes its share from the present maximum, not the start value: 400 of 1000 with 0.1 becomes 500
// of 1100. A dead hero gets the larger maximum but no health.
void UpdateCurrentMaxHealth(Frame&, Hero& hero, FP percent) {
    EntityHealthComponent& h = hero.EntityHealthComponent;
    const FP gain = FP::FromInt(FPMath::RoundToInt(h.MaxHealth * percent));
    h.MaxHealth += gain;
    if (hero.HeroStats.IsDie || !HealthRules::IsAlive(h)) return;
    h.CurrentHealth = FPMath::Min(h.CurrentHealth + gain, h.MaxHealth);
}

void IncreaseTempBonusMaxHP(Frame& f, Hero& hero, FP value) {
    hero.HeroStats.tempBonus.TempBonusMaxHealth += value;
    UpdateCurrentMaxHealth(f, hero, value);
    // Comes last, so that the health is already changed when the call is made.
    f.Combat().OnChangeHP(f, HeroRefOf(hero));
}

void IncreaseTempBonusAttkSpeed(Frame& f, Hero& hero, FP value) {
    hero.HeroStats.tempBonus.TempBonusAtkSpeed += value;
    UpdateAttackSpeed(f, hero);
}

void IncreaseTempBonusDamage(Frame& f, Hero& hero, FP value) {
    hero.HeroStats.tempBonus.TempBonusDamage += value;
    UpdateDamage(f, hero);
}

// Replaces the whole set, then recomputes the stats that read it. Move speed is left out because
// UpdateMoveSpeed uses no temporary bonus.
void SetTempBonus(Frame& f, Hero& hero, const TempBonus& bonus) {
    hero.HeroStats.tempBonus = bonus;
    UpdateAttackSpeed(f, hero);
    UpdateDamage(f, hero);
    UpdateMaxHealth(f, hero);
    UpdateArmor(f, hero);
}

void ResetAllTempBonus(Frame& f, Hero& hero) {
    hero.HeroStats.tempBonus.Init();
    UpdateAttackSpeed(f, hero);
    UpdateDamage(f, hero);
    UpdateMaxHealth(f, hero);
    UpdateArmor(f, hero);
}

void LevelUp(Frame& f, Hero& hero) {
    const BaseGameData* mode = GameModeData(f);
    if (!mode) return;
    HeroStats& s = hero.HeroStats;
    // The bonuses add up over the levels, so they must be raised before the updates below read
    // them.
    s.BonusMaxHealthLV += mode->percentBonusMaxHealth;
    s.BonusDamageLV += mode->percentBonusDmg;
    s.BonusMoveSpeedLV += mode->percentUpgradeMoveSpeed;
    s.BonusArmorLV += mode->percentUpgradeArmor;
    UpdateMaxHealth(f, hero);
    UpdateDamage(f, hero);
    UpdateMoveSpeed(f, hero);
    UpdateArmor(f, hero);
}

void SetSpecicalMove(Frame&, Hero& hero, bool isSpecial) {
    HeroStats& s = hero.HeroStats;
    s.IsSpecialMove = isSpecial;
    if (s.IsDie || isSpecial) {
        s.IsCanMove = s.IsCanFire = s.IsCanUseSkill = s.IsCanTakeItem = false;
        return;
    }
    // Takes the permissions from HeroAttr instead of setting them to true, so a restriction still
    // in force there outlasts the special move.
    s.IsCanMove = hero.HeroAttr.IsCanMove;
    s.IsCanFire = hero.HeroAttr.IsCanFireBullet;
    s.IsCanUseSkill = hero.HeroAttr.IsCanUseSkill;
    s.IsCanTakeItem = hero.HeroAttr.IsCanTakeItem;
}

void SetInvisibleWhenHit(Hero& hero) {
    HeroStats& s = hero.HeroStats;
    s.canInvisible = false;
    s.currentTimeInvisible = HeroStats::timeToInvisible;
    s.IsInvisible = false;
}

void UpdateTimeInvisible(Frame& f, Hero& hero) {
    HeroStats& s = hero.HeroStats;
    if (s.canInvisible) return;
    s.currentTimeInvisible -= f.DeltaTime();
    // Strictly below 0, so a countdown that lands exactly on 0 waits one more tick. The timer is
    // refilled here for the next time invisibility is lost.
    if (s.currentTimeInvisible < FP::_0) {
        s.currentTimeInvisible = HeroStats::timeToInvisible;
        s.canInvisible = true;
    }
}

// Works on the others, not on this hero: an enemy within the radius may not hide, and its wait
// starts over with every check that finds it. The query uses layerEnemy, which may also return
// interactive objects, hence the hero test.
void CheckSensor(Frame& f, Hero& hero, const PhysicsScene& physics) {
    HitBuffer hits;
    physics.OverlapCircle(hero.Transform2D.Position, HeroStats::radiusSensor, hero.Fields.layerEnemy, hits,
                          HitDynamics);
    for (const PhysicsHit& hit : hits) {
        if (hit.IsStatic()) continue;
        Entity* header = f.Bodies().Header(hit.Body);
        Hero* other = header && header->IsLive() ? HeroOf(f, header->EntityRef()) : nullptr;
        if (!other || other == &hero) continue;
        if (!HeroEntityRules::IsEnemyTeam(hero, *other) || other->HeroAttr.IsEfInvisible) continue;
        // IsInvisible is left as it is; the enemy's own CheckInvisible clears it on seeing
        // canInvisible false.
        other->HeroStats.canInvisible = false;
        other->HeroStats.currentTimeInvisible = HeroStats::timeToInvisible;
    }
}

// The result is true while hidden and also on the call where the state changes. Leaving a bush
// thus returns true once and false afterwards, so it does not simply tell whether the hero is
// hidden.
bool CheckInvisible(Frame& f, Hero& hero, const PhysicsScene& physics) {
    HeroStats& s = hero.HeroStats;
    if (!s.canInvisible) {
        s.IsInvisible = false;
        return false;
    }
    HitBuffer hits;
    physics.OverlapCircle(hero.Transform2D.Position, hero.DynamicBody.Shape.CircleRadius,
                          TagManager::Mask(TagManager::GRASS), hits, HitStatics);
    int standing = 0;
    for (const PhysicsHit& hit : hits) {
        if (!hit.IsStatic()) continue;
        // A grass collider that no entity stands for always hides; one whose
        // bush was cut down hides no longer.
        const EntityRef owner = f.Global().EnvirArrayManager.staticStatus(hit.StaticColliderId);
        if (owner._type == EntityTypes::None || GeometryRules::GetEntityFromStaticData(f, hit.StaticColliderId)) {
            ++standing;
        }
    }
    const bool inBush = standing >= 1;
    if (inBush == s.IsInvisible) return inBush;
    s.IsInvisible = inBush;
    return true;
}

DamageDetail GetDamageDetail(Frame& f, const Hero& self, const Bullet* bullet, const Hero* heroFire,
                             const Skill* skill) {
    const HeroStats& s = self.HeroStats;
    FP damage = s.Damage;
    // The charge bonus needs the skill, the bullet and the firing hero together; lacking one, the
    // plain damage stands. A damage of 100 with a share of 0.5 becomes 150.
    if (skill && bullet && heroFire) {
        if (const SkillData* data = f.FindAsset(skill->Fields._SkillDataRef)) {
            damage += damage * data->PercentDamageOnCharge(*heroFire, bullet->Fields.Level);
        }
    }
    DamageDetail detail{};
    detail.SetData(self.EntityRef(), damage, s.CriticalChance, s.CriticalDmg, s.ArmorPen, FP::_1);
    return detail;
}

// Returns the reduced damage and records the critical in `detail`, whose Damage stays unreduced.
// Armour equal to EFFECTIVE_ARMOR halves a hit: 101 becomes 50.5 and rounds up to 51, so a
// positive hit takes at least 1.
FP GetDamageDetailWithHeroArmor(Frame& f, const HeroStats& target, DamageDetail& detail) {
    // Drawn even when the critical chance is 0; skipping it would shift the later draws from the
    // frame's generator.
    const int32_t roll = f.RNG().Next(0, 100);
    FP damage = detail.Damage;
    detail.IsCritical = FP::FromInt(roll) < detail.CriticalChance * 100;
    if (detail.IsCritical) damage = FP::FromInt(FPMath::CeilToInt(detail.Damage * detail.CriticalDamage));
    // Penetration takes a share of the armour: 80 with 0.25 leaves 60. The floor keeps a
    // penetration above 1 from turning armour into extra damage.
    const FP armor = FPMath::Max(target.Armor * (FP::_1 - detail.ArmorPen), FP::_0);
    const FP effective = Constant::EFFECTIVE_ARMOR;
    const FP q = (effective * damage) / (effective + armor);
    return FP::FromInt(FPMath::CeilToInt(q));
}

}  // namespace Lockstep::HeroStatsRules

namespace Lockstep::HeroUpgradeRules {

void Init(HeroUpgrade& u) {
    u.threshHoldEXP = FP::FromInt(HeroUpgrade::BaseEXPNeed);
    u.takenFromMap = FP::FromInt(HeroUpgrade::DefaultTakenExp);
    u.Exp = FP::_0;
    u.Level = FP::_1;
    u.UpgradeSkillPoint = FP::_0;
}

void AddExp(Frame& f, Hero& hero, FP exp, bool isTakenFromMap) {
    const BaseGameData* mode = GameModeData(f);
    if (!mode) return;
    HeroUpgrade& u = hero.HeroUpgrade;
    if (u.Level >= mode->HeroMaxLevel) return;
    // Levels start at 1 and the table at 0, so level 1 reads entry 0.
    const int32_t index = FPMath::FloorToInt(u.Level) - 1;
    if (index < 0 || index >= static_cast<int32_t>(mode->ExpLevel.size())) {
        f.LogError(fmt::format("ExpLevel has no entry for level {}", index + 1));
        return;
    }
    const FP need = mode->ExpLevel[static_cast<size_t>(index)];
    // Also protects the division at the end of the function.
    if (need <= FP::_0) {
        f.LogError(fmt::format("ExpLevel of level {} is not above 0", index + 1));
        return;
    }
    if (isTakenFromMap) u.takenFromMap += exp;
    u.Exp += exp;
    if (u.Exp >= need) {
        LevelUp(f, hero);
        // Experience beyond the need is dropped, and a call raises one level at most: 90 plus 50
        // against a need of 100 levels up and leaves 0.
        u.Exp = FP::_0;
    }
    f.Combat().OnAddExp(f, HeroRefOf(hero), u.Exp / need);
}

void LevelUp(Frame& f, Hero& hero) {
    HeroUpgrade& u = hero.HeroUpgrade;
    // Runs before the level and point are raised, so the bot chooses by the level it is leaving
    // and spends a point it already had.
    if (hero.Fields.IsBot) DoBotUpgradeSkill(f, hero);
    u.Level += FP::_1;
    const int32_t level = FPMath::FloorToInt(u.Level);
    uint8_t& highest = f.Global().gameController.MaxHeroLevelInMap;
    if (highest < level) highest = static_cast<uint8_t>(level);
    u.UpgradeSkillPoint += FP::_1;
    HeroStatsRules::LevelUp(f, hero);
    // Sent after the stats are raised, so it carries the new health; rounding up keeps a sliver of
    // health from showing as 0.
    f.Combat().OnLevelUp(f, HeroRefOf(hero), FPMath::CeilToInt(hero.EntityHealthComponent.MaxHealth),
                         FPMath::CeilToInt(hero.EntityHealthComponent.CurrentHealth));
}

void DoBotUpgradeSkill(Frame& f, Hero& hero) {
    const int32_t level = FPMath::FloorToInt(hero.HeroUpgrade.Level);
    // These levels go to index 0; the others choose a button skill.
    if (level == 4 || level == 8 || level == 12) {
        UpgradeFurrySKill(f, hero);
        return;
    }
    int32_t k = 0;
    if (level == 1) k = f.Combat().GetSkillMoveIsLock(f, hero);
    if (level == 2) k = f.Combat().GetSkillIsLock(f, hero);
    // Reached when neither lookup gave a positive index; the random draw is made just in that
    // case.
    if (k <= 0) k = f.RNG().Next(1, 3);
    UpgradeButtonSKill(f, hero, k);
}

// Raises the level and the point but neither the stat bonuses nor MaxHeroLevelInMap. The bot
// chooses after the raise here, so it sees the new level and can spend the new point.
void GiveBonusLevel(Frame& f, Hero& hero) {
    HeroUpgrade& u = hero.HeroUpgrade;
    u.Level += FP::_1;
    u.UpgradeSkillPoint += FP::_1;
    if (hero.Fields.IsBot) DoBotUpgradeSkill(f, hero);
    f.Combat().OnLevelUp(f, HeroRefOf(hero), FPMath::CeilToInt(hero.EntityHealthComponent.MaxHealth),
                         FPMath::CeilToInt(hero.EntityHealthComponent.CurrentHealth));
}

void UpgradeFurrySKill(Frame& f, Hero& hero) { UpgradeButtonSKill(f, hero, 0); }

void UpgradeButtonSKill(Frame& f, Hero& hero, int32_t index) {
    HeroUpgrade& u = hero.HeroUpgrade;
    // Points are handed out in whole ones, so a balance above 0 covers the one taken below.
    // Without a point the call does nothing.
    if (u.UpgradeSkillPoint < FP::FromRaw(1)) return;
    u.UpgradeSkillPoint -= FP::_1;
    f.Combat().UpgradeSkill(f, hero, index);
}

}  // namespace Lockstep::HeroUpgradeRules
