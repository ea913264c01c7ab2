/*
 * Passes the match's skill calls on to the free functions that do the work, and gives combat code
 * a way to reach the hero services held by the rules.
 */
#include "sim/combat/skills/combat_skill_rules.h"

#include <stdexcept>

#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_piece_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void CombatSkillRules::CastingSkill(Frame& f, Hero& hero, const SkillData& data, Skill& skill, FP level) const {
    // Without the qualifier the call would find this member and recurse.
    Lockstep::CastingSkill(f, hero, data, skill, level);
}

void CombatSkillRules::Update(Frame& f, Skill& skill) const { UpdateSkill(f, skill); }

void CombatSkillRules::DeActiveSkill(Frame& f, Skill& skill) const { Lockstep::DeActiveSkill(f, skill); }

void CombatSkillRules::UpdatePiece(Frame& f, SkillPiece& piece) const { OnUpdate(f, piece); }

const HeroServices& HeroServicesOf(const Frame& f) {
    const auto* rules = dynamic_cast<const CombatSkillRules*>(&SkillRulesOf(f));
    // Callers get a reference, so there is no null to return on a mismatch.
    if (!rules) throw std::logic_error("the match's skill rules are not the combat skill rules");
    return rules->Heroes();
}

}  // namespace Lockstep
