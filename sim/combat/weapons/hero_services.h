// What the weapon, bullet and skill rules ask of the hero rules: teams, the
// damage path, castings and the stats that a shot or a cast changes. The hero
// rules implement it and the combat skill rules hand it to every rule through
// the match (HeroServicesOf); tests give their own.
#pragma once

#include <cstdint>

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
struct AttrEffectData;
struct Bullet;
struct CastingEffectData;
struct Entity;
struct Hero;
struct Skill;

class HeroServices {
public:
    virtual ~HeroServices() = default;

    // Never the hero itself; heroes of team NONE are enemies of everyone.
    virtual bool IsEnemyTeam(const Hero& self, const Hero& other) const = 0;
    // The weapon damage of a hit, from the firing hero's stats; bullet and skill may be null.
    virtual DamageDetail GetDamageDetail(Frame& f, Bullet* bullet, Hero& firingHero, Skill* skill) const = 0;
    // The damage path of an entity with a health component.
    virtual void TakeDamageDetail(Frame& f, DamageDetail& detail, Entity& entity, uint8_t skillType) const = 0;
    virtual void TakeDamageFromWeaponSkill(Frame& f, Hero& firingHero, uint8_t skillType, Entity& target,
                                           Bullet* bullet, Skill* skill) const = 0;
    virtual void ApplyEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effect,
                                      FP deduct) const = 0;
    virtual void AddCasting(Frame& f, Hero& hero, EntityRefSkill skill, const CastingEffectData& data) const = 0;
    virtual void SetSpecicalMove(Frame& f, Hero& hero, bool on) const = 0;
    virtual void ResetAutoRegen(Frame& f, Hero& hero) const = 0;
    // Recomputes the move speed from its inputs after PercentSpeed changed.
    virtual void UpdateMoveSpeed(Frame& f, Hero& hero) const = 0;
    // A forced move in the ground plane from one point to another at a speed.
    virtual void SetUpMove2D(Frame& f, Hero& hero, FPVector2 from, FPVector2 to, FP speed) const = 0;
};

// The services of the match's combat skill rules; std::logic_error when the
// match's skill rules are not the combat ones.
const HeroServices& HeroServicesOf(const Frame& f);

}  // namespace Lockstep
