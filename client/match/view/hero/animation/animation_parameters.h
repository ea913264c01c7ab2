// The shared table of skill animations: for each skill type, the animator parameter that plays it, whether
// the animation ends by itself and after how long, and whether the weapon's muzzle shows. Lookups answer the
// first row of a type; a type without a row has no animation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/render/skeleton.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

struct MuzzleSkillConfig {
    bool isShowMuzzle = false;
    bool isSpecial = false;
};

struct AnimationParam {
    Lockstep::SkillType skillType = Lockstep::SkillType::NONE;
    std::string param;
    bool isAutoDestroy = false;
    bool isDestroyByTimeCustom = false;
    float timeDestroy = 0.0f;
    MuzzleSkillConfig muzzleConfig;
};

class ListAnimationParameter {
public:
    ListAnimationParameter() = default;
    explicit ListAnimationParameter(std::vector<AnimationParam> rows) : list_Animation_Param(std::move(rows)) {}

    // The rows of the shared hero rig, from a model's clips: a skill plays the cast motion of its kind and ends
    // with its clip; one whose motion the clips lack plays the plain skill clip. A beam (a laser, a flame, a
    // charged ray) holds its cast for as long as it acts, `acting` giving each skill's boot and activation
    // time in seconds, so the hero does not drop to idle while its beam still burns.
    static ListAnimationParameter ForHeroRig(const std::vector<Engine::AnimationClip>& clips,
                                             const std::map<Lockstep::SkillType, float>& acting = {});

    const std::string* GetParamBySkillType(Lockstep::SkillType type) const;
    float GetTimeDurationBySkillType(Lockstep::SkillType type) const;
    const AnimationParam* GetAnimationParamBySkillType(Lockstep::SkillType type) const;

    std::vector<AnimationParam> list_Animation_Param;
};

}  // namespace Game
