// A hero's stats and level. Every stat is recomputed from its start value
// whenever one of its inputs changes (equipment, level bonuses, temporary
// multipliers, status-effect modifiers), never adjusted step by step. Level
// rises with experience and brings the mode's per-level percents; bush hiding
// and auto-regeneration run here too.
#pragma once

#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
class PhysicsScene;
}

namespace Lockstep::HeroStatsRules {

// Start values and equipment stats for equipment level L.
void InitUpgradeEquipment(HeroStats& s, const HeroStatsData& data, const HeroUpgradeEquipment& eq, int32_t level);
// At spawn: start values, the current stats from them, full health, alive.
void Init(Hero& hero, const HeroStatsData& data, const HeroUpgradeEquipment& eq, int32_t level);
// A hero spawned before its player's data arrived takes the start values now.
void ApplyUpgradeForLate(Hero& hero, const HeroUpgradeEquipment& eq, int32_t level);

// Per tick: auto-regeneration while the mode allows it, then the hiding countdown.
void Update(Frame& f, Hero& hero);
bool CanAutoRegen(Frame& f, const Hero& hero);
bool CanHeal(const Hero& hero);
// Alive and not in a special move.
bool IsNormal(const HeroStats& s);
bool IsInDanger(const Hero& hero);
inline FP BotGetDamageCanDeal(const HeroStats& s) { return s.Damage; }

// Spawn and respawn: full health, alive, every permission on, all stats recomputed.
void Reset(Frame& f, Hero& hero);

void UpdateMaxHealth(Frame& f, Hero& hero);
void UpdateDamage(Frame& f, Hero& hero);
void UpdateArmor(Frame& f, Hero& hero);
void UpdateAttackSpeed(Frame& f, Hero& hero);
void UpdateMoveSpeed(Frame& f, Hero& hero);

void UpdateCurrentMaxHealth(Frame& f, Hero& hero, FP percent);
void IncreaseTempBonusMaxHP(Frame& f, Hero& hero, FP value);
void IncreaseTempBonusAttkSpeed(Frame& f, Hero& hero, FP value);
void IncreaseTempBonusDamage(Frame& f, Hero& hero, FP value);
// Replaces the five temporary bonuses and recomputes what they feed.
void SetTempBonus(Frame& f, Hero& hero, const TempBonus& bonus);
void ResetAllTempBonus(Frame& f, Hero& hero);

// Adds the mode's per-level percents and recomputes.
void LevelUp(Frame& f, Hero& hero);

inline void ResetAutoRegen(HeroStats& s) { s.CurrentAutoRegen = HeroStats::timeToRegen; }
void SetSpecicalMove(Frame& f, Hero& hero, bool isSpecial);
// A hit or a shot bars hiding for a second.
void SetInvisibleWhenHit(Hero& hero);

// Bush hiding, run by the invisibility check every few ticks.
void UpdateTimeInvisible(Frame& f, Hero& hero);
// An enemy within reach keeps the hero from hiding.
void CheckSensor(Frame& f, Hero& hero, const PhysicsScene& physics);
// True while the hero hides in a bush or when its hidden state changed. Only
// standing bushes hide.
bool CheckInvisible(Frame& f, Hero& hero, const PhysicsScene& physics);

// The weapon's hit record of this hero; with a charge skill and bullet the charge bonus is added.
DamageDetail GetDamageDetail(Frame& f, const Hero& self, const Bullet* bullet, const Hero* heroFire,
                             const Skill* skill);
// The damage a hero target takes: critical draw (one random draw per call), then armour.
FP GetDamageDetailWithHeroArmor(Frame& f, const HeroStats& target, DamageDetail& detail);

}  // namespace Lockstep::HeroStatsRules

namespace Lockstep::HeroUpgradeRules {

void Init(HeroUpgrade& u);
// Nothing at the mode's top level; at most one level per call, the surplus dropped.
void AddExp(Frame& f, Hero& hero, FP exp, bool isTakenFromMap);
void LevelUp(Frame& f, Hero& hero);
void DoBotUpgradeSkill(Frame& f, Hero& hero);
void UpgradeFurrySKill(Frame& f, Hero& hero);
void UpgradeButtonSKill(Frame& f, Hero& hero, int32_t index);
// One level and one skill point without stat growth; a bot spends the point at once.
void GiveBonusLevel(Frame& f, Hero& hero);

}  // namespace Lockstep::HeroUpgradeRules
