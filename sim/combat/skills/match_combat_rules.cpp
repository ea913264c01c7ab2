/*
 * Forwards virtual calls made on heroes, weapons and skills to the free functions and rule classes
 * that do the work. MatchHeroServices carries requests from weapon and skill code into the hero
 * rules, MatchHeroRules carries hero updates into the weapon and button functions, and
 * MatchWeaponLinks covers the calls the hero rules make back into weapons and skills. The classes
 * declare no fields, so what a call changes lives in the objects passed in. Where a method does
 * more than forward, it picks hero.Weapon or a button slot, supplies a result for a skill that has
 * no data, or tests an index.
 */
#include "sim/combat/skills/match_combat_rules.h"

#include "sim/combat/hero/force_move_rules.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

// --- Hero services ---------------------------------------------------------

bool MatchHeroServices::IsEnemyTeam(const Hero& self, const Hero& other) const {
    return HeroEntityRules::IsEnemyTeam(self, other);
}

// The same hero fills two parameters, once by reference and once by pointer, so no second hero can
// be named through this call.
DamageDetail MatchHeroServices::GetDamageDetail(Frame& f, Bullet* bullet, Hero& hero, Skill* skill) const {
    return HeroStatsRules::GetDamageDetail(f, hero, bullet, &hero, skill);
}

// The detail is a mutable reference, so a caller that reads it afterwards may find it changed.
void MatchHeroServices::TakeDamageDetail(Frame& f, DamageDetail& detail, Entity& entity, uint8_t skillType) const {
    HealthRules::TakeDamageDetail(f, detail, entity, skillType);
}

void MatchHeroServices::TakeDamageFromWeaponSkill(Frame& f, Hero& hero, uint8_t skillType, Entity& target,
                                                  Bullet* bullet, Skill* skill) const {
    HealthRules::TakeDamageFromWeaponSkill(f, hero, skillType, target, bullet, skill);
}

void MatchHeroServices::ApplyEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effect,
                                             FP deduct) const {
    HealthRules::ApplyEffectForEntity(f, entity, skill, effect, deduct);
}

void MatchHeroServices::AddCasting(Frame& f, Hero& hero, EntityRefSkill skill, const CastingEffectData& data) const {
    HeroAttrRules::AddCasting(f, hero, skill, data);
}

// Calls come in pairs: the ghost fade turns this on when its return starts and off when the walk
// ends.
void MatchHeroServices::SetSpecicalMove(Frame& f, Hero& hero, bool on) const {
    HeroStatsRules::SetSpecicalMove(f, hero, on);
}

void MatchHeroServices::ResetAutoRegen(Frame&, Hero& hero) const { HeroStatsRules::ResetAutoRegen(hero.HeroStats); }

void MatchHeroServices::UpdateMoveSpeed(Frame& f, Hero& hero) const { HeroStatsRules::UpdateMoveSpeed(f, hero); }

// Both from and to are absolute points, not a start and an offset; the skills that push a hero
// pass from + direction * length as to.
void MatchHeroServices::SetUpMove2D(Frame&, Hero& hero, FPVector2 from, FPVector2 to, FP speed) const {
    ForceMoveRules::SetUpMove2D(hero, from, to, speed);
}

// --- Hero rules: weapon and skill buttons -----------------------------------

void MatchHeroRules::WeaponInit(Frame& f, Hero& hero) const { Lockstep::WeaponInit(f, hero.Weapon); }
// The Lockstep:: prefix is required: inside the class the bare name finds this member first, which
// hides the free function.
void MatchHeroRules::WeaponReset(Frame& f, Hero& hero) const { Lockstep::WeaponReset(f, hero.Weapon); }
void MatchHeroRules::WeaponUpdate(Frame& f, Hero& hero) const { Lockstep::WeaponUpdate(f, hero.Weapon); }
void MatchHeroRules::PrepareFire(Frame& f, Hero& hero) const { Lockstep::PrepareFire(f, hero); }
void MatchHeroRules::PlayerFireBullet(Frame& f, Hero& hero, FPVector2 point) const {
    Lockstep::PlayerFireBullet(f, hero, point);
}
void MatchHeroRules::CanclePrepare(Frame& f, Hero& hero) const { Lockstep::CanclePrepare(f, hero); }
void MatchHeroRules::FinishOneTrigger(Frame& f, Hero& hero) const { OnFinishOneTrigger(f, hero.Weapon); }

// The two skill types share one type and so do the two levels, so arguments swapped within a pair
// would still compile.
void MatchHeroRules::SkillButtonsInit(Frame& f, Hero& hero, SkillType skill1, SkillType skill2, uint8_t skill1Level,
                                      uint8_t skill2Level) const {
    InitButtons(f, hero.SkillButtonController, skill1, skill2, skill1Level, skill2Level, hero);
}

void MatchHeroRules::InitFurry(Frame& f, Hero& hero, const FuryInfo& fury, uint8_t heroLevel) const {
    Lockstep::InitFurry(f, hero.SkillButtonController, fury, heroLevel, hero);
}

// The index goes to Skills() as given, so callers keep it from 0 to SkillsSize - 1.
void MatchHeroRules::SkillButtonUpdate(Frame& f, Hero& hero, int32_t button) const {
    Update(f, hero.SkillButtonController.Skills(button), hero);
}

void MatchHeroRules::ActiveButtonSkill(Frame& f, Hero& hero, int32_t button, FPVector2 point) const {
    Lockstep::ActiveButtonSkill(f, hero, hero.SkillButtonController, button, point);
}

void MatchHeroRules::RefreshSkill(Frame&, Hero& hero, int32_t button) const {
    Lockstep::RefreshSkill(hero.SkillButtonController.Skills(button));
}

// Takes no index because the fury skill sits in slot Skills0, the same slot
// ReduceCoundownWhenDealDamage passes on.
void MatchHeroRules::OnGameStartFurySkill(Frame& f, Hero& hero) const {
    Lockstep::OnGameStartFurySkill(f, hero.SkillButtonController.Skills0);
}

// --- Links from the hero rules ------------------------------------------------

void MatchWeaponLinks::UpdateByAttackSpeed(Frame& f, Hero& hero, FP bonus) {
    Lockstep::UpdateByAttackSpeed(f, hero.Weapon, bonus);
}

void MatchWeaponLinks::DeActiveSkillByEffect(Frame& f, Skill& skill) { Lockstep::DeActiveSkillByEffect(f, skill); }

// Here deduct is a factor, not a subtraction: without skill data an amount of 50 with a deduct of
// 0.5 gives 25.
FP MatchWeaponLinks::GetDamageAmount(Frame& f, Skill& skill, FP amount, FP deduct) {
    const SkillData* data = SkillDataOf(f, skill);
    return data ? Lockstep::GetDamageAmount(*data, skill, amount, deduct) : amount * deduct;
}

DamageDetail MatchWeaponLinks::GetSkillDamageDetail(Frame& f, Skill& skill, FP amount, FP deduct) {
    const SkillData* data = SkillDataOf(f, skill);
    // Naming CombatLinks makes the fallback a non-virtual call; an unqualified call would enter
    // this override again without end.
    return data ? Lockstep::GetDamageDetail(*data, skill, amount, deduct)
                : CombatLinks::GetSkillDamageDetail(f, skill, amount, deduct);
}

void MatchWeaponLinks::ReduceCoundownWhenDealDamage(Frame& f, Hero& attacker, const DamageDetail& detail) {
    Lockstep::ReduceCoundownWhenDealDamage(f, attacker.SkillButtonController.Skills0, detail);
}

void MatchWeaponLinks::UpgradeSkill(Frame& f, Hero& hero, int32_t index) {
    // An index out of range is ignored and leaves the hero unchanged: -1 and SkillsSize both
    // return here, before Skills() is asked for a slot.
    if (index < 0 || index >= SkillButtonController::SkillsSize) return;
    Lockstep::UpgradeSkill(f, hero.SkillButtonController.Skills(index), hero);
}

}  // namespace Lockstep
