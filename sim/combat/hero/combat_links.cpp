#include "sim/combat/hero/combat_links.h"

#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

DamageDetail CombatLinks::GetSkillDamageDetail(Frame& f, Skill& skill, FP amount, FP deduct) {
    DamageDetail detail{};
    const SkillData* data = f.FindAsset(skill.Fields._SkillDataRef);
    detail.SetData(skill.Fields.HeroRef, GetDamageAmount(f, skill, amount, deduct), FP::_0, FP::_0, FP::_0,
                   data ? data->DmgRateForFurry : FP::_0);
    return detail;
}

// The links of a frame made without any: every operation at its default.
CombatLinks& NoCombatLinks() {
    // Stateless, so one instance serves every frame and match.
    static CombatLinks none;
    return none;
}

}  // namespace Lockstep
