// The one damage path of a match and the heals. A hit becomes a DamageDetail
// that TakeDamageDetail passes through armour (for heroes), reports (event, bot
// brain, fury, invisibility, assists) and subtracts; zero health hands the
// death on: a hero's as the death signal, a bomb explodes, a box breaks.
// Nothing here revives: only respawn refills a dead hero, and no heal reaches one.
#pragma once

#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep::HealthRules {

// An entity counts as alive while it has at least one raw unit of health.
inline bool IsAlive(const EntityHealthComponent& h) { return h.CurrentHealth >= FP::FromRaw(1); }

// True when this took the health to 0.
bool SubHealth(EntityHealthComponent& h, FP amount);
void AddHealth(EntityHealthComponent& h, FP amount);
// 0 when the maximum is 0.
FP GetPercentHp(const EntityHealthComponent& h);

// The health component of a hero, bomb or box; null for anything else.
EntityHealthComponent* HealthOf(Frame& f, Entity& entity);

// `skillType` is reported with the hit: a skill's type, 254 for weapons and bombs, 222 for percent damage.
// A hero hit's source must be a hero or none (InvalidCastError otherwise).
void TakeDamageDetail(Frame& f, DamageDetail& detail, Entity& entity, uint8_t skillType);
void TakeDamageFromWeaponSkill(Frame& f, Hero& playerFired, uint8_t skillType, Entity& entityTakeDamage,
                               const Bullet* bullet, const Skill* skillSource);
// Environment damage of a share of the maximum health; the entity is its own source.
void DealDamageByMaxHealthPercent(Frame& f, FP amount, Entity& entity);

// Heals a share of the maximum health and tells the client; nothing for a
// dead hero or one at full health.
void AddHPByPercent(Frame& f, FP percent, Hero& hero);
// Restores `amount` to a living hero below its maximum and shows it as a heal.
void Heal(Frame& f, Hero& hero, FP amount);

// One effect of a skill on an entity: damage through the damage path, the rest as status effects or heals.
void ApplyEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effectData, FP deduct);
void ApplyDamagedEffectForEntity(Frame& f, Skill& skill, Entity& entity, FP deduct, FP amount);
void ApplyNotDamagedEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effectData);

}  // namespace Lockstep::HealthRules
