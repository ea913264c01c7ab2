// The combat rules a running match is assembled from: the hero rules
// completed with the weapon and skill-button operations, the hero services
// the weapon, bullet and skill rules ask for, and the combat links through
// which the hero rules reach weapons, skills and skill buttons.
//
// A match sets up MatchRules{&heroes, &skills, ...} with a MatchHeroRules and
// a CombatSkillRules (derived with the map's bomb operations) built on a
// MatchHeroServices, and gives each frame a MatchWeaponLinks.
#pragma once

#include "sim/combat/hero/match_hero_rules.h"
#include "sim/combat/skills/combat_skill_rules.h"

namespace Lockstep {

class MatchHeroServices final : public HeroServices {
public:
    bool IsEnemyTeam(const Hero& self, const Hero& other) const override;
    DamageDetail GetDamageDetail(Frame& f, Bullet* bullet, Hero& firingHero, Skill* skill) const override;
    void TakeDamageDetail(Frame& f, DamageDetail& detail, Entity& entity, uint8_t skillType) const override;
    void TakeDamageFromWeaponSkill(Frame& f, Hero& firingHero, uint8_t skillType, Entity& target, Bullet* bullet,
                                   Skill* skill) const override;
    void ApplyEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effect,
                              FP deduct) const override;
    void AddCasting(Frame& f, Hero& hero, EntityRefSkill skill, const CastingEffectData& data) const override;
    void SetSpecicalMove(Frame& f, Hero& hero, bool on) const override;
    void ResetAutoRegen(Frame& f, Hero& hero) const override;
    void UpdateMoveSpeed(Frame& f, Hero& hero) const override;
    void SetUpMove2D(Frame& f, Hero& hero, FPVector2 from, FPVector2 to, FP speed) const override;
};

class MatchHeroRules : public HeroPartRules {
public:
    void WeaponInit(Frame& f, Hero& hero) const override;
    void WeaponReset(Frame& f, Hero& hero) const override;
    void WeaponUpdate(Frame& f, Hero& hero) const override;
    void PrepareFire(Frame& f, Hero& hero) const override;
    void PlayerFireBullet(Frame& f, Hero& hero, FPVector2 point) const override;
    void CanclePrepare(Frame& f, Hero& hero) const override;
    void FinishOneTrigger(Frame& f, Hero& hero) const override;

    void SkillButtonsInit(Frame& f, Hero& hero, SkillType skill1, SkillType skill2, uint8_t skill1Level,
                          uint8_t skill2Level) const override;
    void InitFurry(Frame& f, Hero& hero, const FuryInfo& fury, uint8_t heroLevel) const override;
    void SkillButtonUpdate(Frame& f, Hero& hero, int32_t button) const override;
    void ActiveButtonSkill(Frame& f, Hero& hero, int32_t button, FPVector2 point) const override;
    void RefreshSkill(Frame& f, Hero& hero, int32_t button) const override;
    void OnGameStartFurySkill(Frame& f, Hero& hero) const override;
};

class MatchWeaponLinks : public MatchCombatLinks {
public:
    void UpdateByAttackSpeed(Frame& f, Hero& hero, FP bonus) override;
    void DeActiveSkillByEffect(Frame& f, Skill& skill) override;
    FP GetDamageAmount(Frame& f, Skill& skill, FP amount, FP deduct) override;
    DamageDetail GetSkillDamageDetail(Frame& f, Skill& skill, FP amount, FP deduct) override;
    void ReduceCoundownWhenDealDamage(Frame& f, Hero& attacker, const DamageDetail& detail) override;
    void UpgradeSkill(Frame& f, Hero& hero, int32_t index) override;
};

}  // namespace Lockstep
