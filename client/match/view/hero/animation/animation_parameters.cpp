/*
 * Builds one row per skill type by matching the clip name of its cast motion against the model's
 * clips, then answers lookups with a linear scan over those rows. The getters share that one scan,
 * so they agree on which row counts when a type occurs twice. The pointers they return lead into
 * the row vector and hold only until it changes.
 */
#include "client/match/view/hero/animation/animation_parameters.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include "client/match/view/hero_animator.h"

#include "platform/base/enum_names.h"

namespace Game {

ListAnimationParameter ListAnimationParameter::ForHeroRig(const std::vector<Engine::AnimationClip>& clips,
                                                          const std::map<Lockstep::SkillType, float>& acting) {
    auto length = [&clips](std::string_view name) -> std::optional<float> {
        for (const Engine::AnimationClip& clip : clips)
            if (clip.name == name) return clip.duration;
        return std::nullopt;
    };
    // Without the plain clip this is 0, and a row falling back to it ends at the first timer step
    // after its cast.
    const float plain = length(kSkillState).value_or(0.0f);
    ListAnimationParameter table;
    for (const auto& e : Base::EnumEntries<Lockstep::SkillType>()) {
        if (e.value == Lockstep::SkillType::NONE || e.value == Lockstep::SkillType::WEAPON_SKILL) continue;
        const CastMotion* motion = CastMotionOf(e.value);
        const std::optional<float> own = motion ? length(motion->clip) : std::nullopt;
        float time = own.value_or(plain);
        // The longer time wins: a 0.8 s clip with 2.5 s of acting gives 2.5, with 0.5 s it stays
        // 0.8. The test reads the motion, not the clip, so a beam that fell back to the plain clip
        // is stretched too.
        if (motion && motion->parameter == std::string_view("isSkillBeam"))
            if (auto it = acting.find(e.value); it != acting.end()) time = std::max(time, it->second);
        table.list_Animation_Param.push_back({.skillType = e.value,
                                              .param = own ? motion->parameter : AnimParameter::IS_USE_SKILL,
                                              .isAutoDestroy = true,
                                              .isDestroyByTimeCustom = true,
                                              .timeDestroy = time,
                                              .muzzleConfig = {}});
    }
    return table;
}

const AnimationParam* ListAnimationParameter::GetAnimationParamBySkillType(Lockstep::SkillType type) const {
    for (const AnimationParam& row : list_Animation_Param)
        if (row.skillType == type) return &row;
    return nullptr;
}

const std::string* ListAnimationParameter::GetParamBySkillType(Lockstep::SkillType type) const {
    const AnimationParam* row = GetAnimationParamBySkillType(type);
    return row ? &row->param : nullptr;
}

float ListAnimationParameter::GetTimeDurationBySkillType(Lockstep::SkillType type) const {
    const AnimationParam* row = GetAnimationParamBySkillType(type);
    return row ? row->timeDestroy : 0.0f;
}

}  // namespace Game
