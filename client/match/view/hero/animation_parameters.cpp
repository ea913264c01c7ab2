/*
 * Fills a default table with one row per skill and answers lookups by skill type. The three
 * getters share one scan, so a missing skill shows up as null, or as 0 for the duration.
 */
#include "client/match/view/hero/animation_parameters.h"

#include "client/match/view/hero_animator.h"
#include "platform/base/enum_names.h"

namespace Game {

ListAnimationParameter ListAnimationParameter::ForHeroRig(float skillClipSeconds) {
    ListAnimationParameter table;
    for (const auto& e : Base::EnumEntries<Lockstep::SkillType>()) {
        // These two get no row, so looking them up gives null.
        if (e.value == Lockstep::SkillType::NONE || e.value == Lockstep::SkillType::WEAPON_SKILL) continue;
        table.list_Animation_Param.push_back({.skillType = e.value,
                                              .param = AnimParameter::IS_USE_SKILL,
                                              .isAutoDestroy = true,
                                              .isDestroyByTimeCustom = true,
                                              .timeDestroy = skillClipSeconds,
                                              .muzzleConfig = {}});
    }
    return table;
}

// The first matching row wins. The pointer leads into the vector, so it must not be kept across a
// change to the list.
const AnimationParam* ListAnimationParameter::GetAnimationParamBySkillType(Lockstep::SkillType type) const {
    for (const AnimationParam& row : list_Animation_Param)
        if (row.skillType == type) return &row;
    return nullptr;
}

const std::string* ListAnimationParameter::GetParamBySkillType(Lockstep::SkillType type) const {
    const AnimationParam* row = GetAnimationParamBySkillType(type);
    return row ? &row->param : nullptr;
}

// A 0 can also be a row's own time; only the row lookup tells the two apart.
float ListAnimationParameter::GetTimeDurationBySkillType(Lockstep::SkillType type) const {
    const AnimationParam* row = GetAnimationParamBySkillType(type);
    return row ? row->timeDestroy : 0.0f;
}

}  // namespace Game
