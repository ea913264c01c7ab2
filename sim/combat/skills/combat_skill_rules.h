// The skill rules the match runs: skill entities and skill pieces, on the hero
// services the combat code needs. Survival bombs belong to the map rules, so a
// match's rules derive from this and add the two bomb operations.
#pragma once

#include "sim/combat/weapons/hero_services.h"
#include "sim/core/systems/match_rules.h"

namespace Lockstep {

class CombatSkillRules : public SkillRules {
public:
    explicit CombatSkillRules(const HeroServices& heroes) : heroes_(&heroes) {}

    void CastingSkill(Frame& f, Hero& hero, const SkillData& data, Skill& skill, FP level) const override;
    void Update(Frame& f, Skill& skill) const override;
    void DeActiveSkill(Frame& f, Skill& skill) const override;
    void UpdatePiece(Frame& f, SkillPiece& piece) const override;

    const HeroServices& Heroes() const { return *heroes_; }

private:
    const HeroServices* heroes_;
};

}  // namespace Lockstep
