// Drives the animator of one hero's skin: the run blend while moving, weapon fire and special fire, skill
// animations that end by themselves after their table time, devices the skin holds during a skill, and the
// victory or defeat pose at the end of a match. A parameter the skin's animator lacks is never written, so
// skins may leave out what they do not use. Movement freezes once the hero dies or the match is over; the
// fire and skill timers keep running.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/animator.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
class Object;
}

namespace Game {

struct HeroStats;
class ListAnimationParameter;
class HeroWeaponView;
class HeroDeviceController;
class HeroEffects;

// How the match ended for the heroes' animation (the battle-end result's numbering).
enum class BattleResult : int8_t { LOSE = -1, DRAW = 0, WIN = 1 };

class CharacterAnimationView {
public:
    // Seconds the run dust lingers after the hero stops.
    static constexpr float DelayTime = 0.6f;

    // The skin's animator and the length of its attack clip; collects the animator's parameter names.
    void OnStartGameplay(std::unique_ptr<Engine::Animator> animator, float attackClipSeconds);
    // Links kept for the whole life of the view; any of them may be null.
    void Link(HeroStats* stats, const ListAnimationParameter* table, HeroWeaponView* weapon,
              HeroDeviceController* devices, HeroEffects* effects);
    // A new match (or a pooled view reused): the end pose is cleared.
    void StartCharacter();

    void SetAnimatorParam(std::string_view param, bool value);
    void SetAnimatorParam(std::string_view param, float value);
    bool HasParameter(std::string_view param) const;

    void UpdateAnimationMove(bool canMove, float speed, float deltaTime);
    void PlayerWeaponFireAnimation();
    void PlayerWeaponFireSpecialAnimation();
    void FinishGunFire();
    void FinishGunFireSpecial();

    void PlayAnimOfSkill(Lockstep::SkillType skillType);
    void PlayNextStepAnimOfSkill(Lockstep::SkillType skillType);
    void StopAnimOfSkill(Lockstep::SkillType skillType);
    void AutoCheckEnd(Lockstep::SkillType skillType, float timeDelay);

    // `isEnemy`: the hero is not on the local team, so its device hides with it.
    void OnInvisble(bool isInvisible, bool isEnemy);
    void OnDie();
    void ResetAnim();
    // `onLocalTeam`: the hero fights beside the local player.
    void OnGameOver(BattleResult result, bool onLocalTeam);
    void SetSpecialMove();
    float GetCurentMoveSpeed() const;

    // Moves the animator on; call once a rendered frame after the updates above.
    void Advance(float deltaTime);
    Engine::Animator* GetAnimator() const { return animator_.get(); }
    bool IsPlayFireAnim() const { return isPlayFireAnim; }
    bool IsGameOver() const { return isGameOver; }
    Lockstep::SkillType AutoEndSkill() const { return skillTypeAutoEndCheck; }
    bool HoldsDevice() const { return currDeviceClone != nullptr; }

    float timeSpecialMoveAnimation = 1.2f;

private:
    void HoldDevice(Lockstep::SkillType type, bool hideAtOnce);
    void DestroyDevice();
    void RunDust(bool on);

    std::unique_ptr<Engine::Animator> animator_;
    HeroStats* heroStats = nullptr;
    const ListAnimationParameter* dicParamsConfig = nullptr;
    HeroWeaponView* weapon_ = nullptr;
    HeroDeviceController* devices_ = nullptr;
    HeroEffects* effects_ = nullptr;
    Engine::Object* currDeviceClone = nullptr;
    bool isPlayFireAnim = false;
    float atk_Clip_Duration = 0.0f;
    float temp_Atk_Dutation = 0.0f;
    float DelayTimerTemp = 0.0f;
    bool runDust_ = false;
    float timeAutoEnd = 0.0f;
    Lockstep::SkillType skillTypeAutoEndCheck = Lockstep::SkillType::NONE;
    std::vector<std::string> animationParamName;
    bool isGameOver = false;
    bool isHasSpecialFire = false;
    bool specialMove = false;
    float tempTimeSpecialMoveAnimation = 1.2f;
    int atkStep = -1;
    bool invisibleEnemy_ = false;
};

}  // namespace Game
