/*
 * Turns hero events into animator parameters and takes them back by countdown. Fire and skill
 * calls raise flags, UpdateAnimationMove counts the attack and skill timers down and lowers those
 * flags, and Advance then moves the animator on. A single skill countdown exists, and NONE in
 * skillTypeAutoEndCheck means it is idle. The move state lives in the linked HeroStats, so
 * movement flags are written when it changes, not every frame.
 */
#include "client/match/view/hero/animation/character_animation_view.h"

#include <algorithm>

#include "client/match/view/hero/animation/animation_parameters.h"
#include "client/match/view/hero/hero_stats.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/hero_animator.h"
#include "platform/engine/scene/object.h"

namespace Game {
namespace {

namespace P = AnimParameter;

// A shot during a shot starts the attack over, blending for this share of the clip.
constexpr float kRefireFadeShare = 0.1f;

}  // namespace

// The name list is rebuilt before the special-fire test because HasParameter searches it.
// isGameOver is left alone here; StartCharacter clears it.
void CharacterAnimationView::OnStartGameplay(std::unique_ptr<Engine::Animator> animator, float attackClipSeconds) {
    animator_ = std::move(animator);
    atk_Clip_Duration = temp_Atk_Dutation = attackClipSeconds;
    animationParamName = animator_ ? animator_->ParameterNames() : std::vector<std::string>{};
    isHasSpecialFire = HasParameter(P::IS_SHOOT_SPECIAL);
    isPlayFireAnim = false;
    // A pooled view dressed again puts down what its last hero held.
    DestroyDevice();
    skillTypeAutoEndCheck = Lockstep::SkillType::NONE;
    specialMove = false;
    atkStep = -1;
    runDust_ = false;
}

void CharacterAnimationView::Link(HeroStats* stats, const ListAnimationParameter* table, HeroWeaponView* weapon,
                                  HeroDeviceController* devices, HeroEffects* effects) {
    heroStats = stats;
    dicParamsConfig = table;
    weapon_ = weapon;
    devices_ = devices;
    effects_ = effects;
}

void CharacterAnimationView::StartCharacter() { isGameOver = false; }

bool CharacterAnimationView::HasParameter(std::string_view param) const {
    return std::find(animationParamName.begin(), animationParamName.end(), param) != animationParamName.end();
}

void CharacterAnimationView::SetAnimatorParam(std::string_view param, bool value) {
    if (animator_ && HasParameter(param)) animator_->SetBool(param, value);
}

// Floats are written whatever the skin: every rig the game builds has its speed and acceleration floats.
void CharacterAnimationView::SetAnimatorParam(std::string_view param, float value) {
    if (animator_ && animator_->HasParameter(param)) animator_->SetFloat(param, value);
}

// Callers ask every frame, but the effect is told only of a change.
void CharacterAnimationView::RunDust(bool on) {
    if (runDust_ == on) return;
    runDust_ = on;
    if (effects_) effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_RUN_DUST, on);
}

void CharacterAnimationView::UpdateAnimationMove(bool canMove, float speed, float deltaTime) {
    // Both timers run before the early return below, so a shot or skill begun just before death or
    // the end of the match still has its flags lowered.
    if (isPlayFireAnim) {
        temp_Atk_Dutation -= deltaTime;
        if (temp_Atk_Dutation <= 0.0f) FinishGunFire();
    }
    if (skillTypeAutoEndCheck != Lockstep::SkillType::NONE) {
        timeAutoEnd -= deltaTime;
        if (timeAutoEnd <= 0.0f) {
            const Lockstep::SkillType ending = skillTypeAutoEndCheck;
            // StopAnimOfSkill leaves the countdown alone, so it is cleared here; otherwise the
            // timer, already spent, would stop the skill again on every later frame.
            skillTypeAutoEndCheck = Lockstep::SkillType::NONE;
            StopAnimOfSkill(ending);
        }
    }
    if (!heroStats || heroStats->IsDie || isGameOver) return;
    // The frame of a change only switches the state and returns; speed, dust and the special move
    // are handled from the next frame on.
    if (canMove != heroStats->IsMoving) {
        SetAnimatorParam(P::IS_MOVE, canMove);
        heroStats->IsMoving = canMove;
        specialMove = false;
        SetAnimatorParam(P::ACCELERATION, canMove ? 1.0f : 0.0f);
        return;
    }
    if (canMove) {
        // A ratio to the base speed: 6 on a base of 4 writes 1.5. A base of 0 or less writes 1
        // instead of dividing by it.
        SetAnimatorParam(P::MOVE_SPEED, heroStats->BaseMoveSpeed > 0.0f ? speed / heroStats->BaseMoveSpeed : 1.0f);
        if (specialMove) {
            tempTimeSpecialMoveAnimation -= deltaTime;
            if (tempTimeSpecialMoveAnimation <= 0.0f) {
                specialMove = false;
                SetAnimatorParam(P::ACCELERATION, 1.0f);
            }
        }
        RunDust(true);
        // Refilled on each steady moving frame, so the dust delay is counted from the stop.
        DelayTimerTemp = DelayTime;
    } else {
        SetAnimatorParam(P::MOVE_SPEED, 1.0f);
        DelayTimerTemp -= deltaTime;
        if (DelayTimerTemp < 0.0f) RunDust(false);
    }
}

void CharacterAnimationView::PlayerWeaponFireAnimation() {
    SetAnimatorParam(P::IS_SHOOT, true);
    if (isPlayFireAnim) {
        // IS_SHOOT is already true during a shot, so setting it again cannot restart the motion;
        // the cross-fade does. A 0.5 s clip gives a fade of 0.05.
        if (animator_) animator_->CrossFade(P::ATTACK_STATE, kRefireFadeShare * atk_Clip_Duration, 0.0f);
    } else {
        isPlayFireAnim = true;
    }
    // Every shot refills the countdown, so rapid fire keeps the attack flag up until a whole clip
    // length passes without a shot.
    temp_Atk_Dutation = atk_Clip_Duration;
    // -1 stands for no attack step; the animator's step parameter then keeps its last value.
    atkStep = weapon_ ? weapon_->AttackStep() : -1;
    if (atkStep != -1) SetAnimatorParam(P::STEP_ATTACK, static_cast<float>(atkStep));
}

void CharacterAnimationView::FinishGunFire() {
    SetAnimatorParam(P::IS_SHOOT, false);
    isPlayFireAnim = false;
    temp_Atk_Dutation = atk_Clip_Duration;
}

void CharacterAnimationView::PlayerWeaponFireSpecialAnimation() {
    SetAnimatorParam(isHasSpecialFire ? P::IS_SHOOT_SPECIAL : P::IS_SHOOT, true);
}

void CharacterAnimationView::FinishGunFireSpecial() {
    if (isHasSpecialFire) SetAnimatorParam(P::IS_SHOOT_SPECIAL, false);
}

// A type without a row returns before anything changes, so a running shot or skill goes on.
// Casting the running type again skips the stop and, if its row ends by itself, restarts the
// countdown.
void CharacterAnimationView::PlayAnimOfSkill(Lockstep::SkillType skillType) {
    if (!dicParamsConfig) return;
    const std::string* param = dicParamsConfig->GetParamBySkillType(skillType);
    if (!param) return;
    if (isPlayFireAnim) FinishGunFire();
    // One skill animation plays at a time: a cast before the last one has ended itself ends it, or its
    // parameter would stay set and hold the model in the old motion.
    if (skillTypeAutoEndCheck != Lockstep::SkillType::NONE && skillTypeAutoEndCheck != skillType) {
        const Lockstep::SkillType ending = skillTypeAutoEndCheck;
        skillTypeAutoEndCheck = Lockstep::SkillType::NONE;
        StopAnimOfSkill(ending);
    }
    // Raised only after the old skill was stopped: StopAnimOfSkill lowers this shared flag and
    // drops the held device, so in the other order the new cast would lose both.
    SetAnimatorParam(P::IS_USE_SKILL, true);
    if (devices_ && devices_->SkillHasDevice(skillType)) HoldDevice(skillType, invisibleEnemy_);
    SetAnimatorParam(*param, true);
    const AnimationParam* row = dicParamsConfig->GetAnimationParamBySkillType(skillType);
    if (row && row->isAutoDestroy) {
        // With no custom time and no animator the length is 0, and the next UpdateAnimationMove
        // ends the skill.
        const float length = row->isDestroyByTimeCustom
                                 ? row->timeDestroy
                                 : (animator_ ? animator_->StateLength(animator_->CurrentState()) : 0.0f);
        AutoCheckEnd(skillType, length);
    }
}

void CharacterAnimationView::PlayNextStepAnimOfSkill(Lockstep::SkillType skillType) {
    if (dicParamsConfig && dicParamsConfig->GetParamBySkillType(skillType)) SetAnimatorParam(P::SkILLSTEP, true);
}

void CharacterAnimationView::StopAnimOfSkill(Lockstep::SkillType skillType) {
    if (!dicParamsConfig) return;
    const std::string* param = dicParamsConfig->GetParamBySkillType(skillType);
    if (!param) return;
    if (skillType == Lockstep::SkillType::ANGRY_SHOT && weapon_) weapon_->HideFuryMuzzle();
    DestroyDevice();
    SetAnimatorParam(P::IS_USE_SKILL, false);
    SetAnimatorParam(*param, false);
    SetAnimatorParam(P::SkILLSTEP, false);
}

void CharacterAnimationView::AutoCheckEnd(Lockstep::SkillType skillType, float timeDelay) {
    skillTypeAutoEndCheck = skillType;
    timeAutoEnd = timeDelay;
}

// Needs a non-null devices_, which PlayAnimOfSkill checks before calling. The old device goes back
// first, so at most one is held; a null answer from SpawnDevice leaves none.
void CharacterAnimationView::HoldDevice(Lockstep::SkillType type, bool hideAtOnce) {
    DestroyDevice();
    currDeviceClone = devices_->SpawnDevice(type);
    if (currDeviceClone && hideAtOnce) currDeviceClone->SetActive(false);
}

// Does nothing when no device is held, so callers need not check. Clearing the pointer keeps a
// device from being handed back twice.
void CharacterAnimationView::DestroyDevice() {
    if (!currDeviceClone) return;
    if (devices_) devices_->DeSpawnDevice(*currDeviceClone);
    currDeviceClone = nullptr;
}

void CharacterAnimationView::OnInvisble(bool isInvisible, bool isEnemy) {
    // Remembered for devices taken later: an enemy's skill cast while invisible brings its device
    // out inactive, and the call that ends the invisibility activates it.
    invisibleEnemy_ = isInvisible && isEnemy;
    if (isEnemy && currDeviceClone) currDeviceClone->SetActive(!isInvisible);
}

void CharacterAnimationView::OnDie() {
    FinishGunFire();
    DestroyDevice();
    RunDust(false);
}

void CharacterAnimationView::ResetAnim() {
    SetAnimatorParam(P::IS_MOVE, false);
    SetAnimatorParam(P::IS_CHARGING, false);
    SetAnimatorParam(P::DIRECT_SHOOT, false);
    FinishGunFire();
    DestroyDevice();
    if (!dicParamsConfig) return;
    for (const AnimationParam& row : dicParamsConfig->list_Animation_Param) SetAnimatorParam(row.param, false);
}

void CharacterAnimationView::OnGameOver(BattleResult result, bool onLocalTeam) {
    // Each pose first resets the hero; the end flags are never reset, so they gather.
    auto pose = [this](const char* flag) {
        ResetAnim();
        SetAnimatorParam(flag, true);
    };
    // The result is read from the local team's side: on LOSE a hero of the other team is on the
    // winning side, on DRAW nobody is.
    const bool winnerSide =
        (result == BattleResult::WIN && onLocalTeam) || (result == BattleResult::LOSE && !onLocalTeam);
    if (winnerSide) {
        pose(onLocalTeam ? P::IS_VICTORY : P::IS_DEFEAT);
        pose(onLocalTeam ? P::IS_DEFEAT : P::IS_VICTORY);
    } else {
        pose(P::IS_DEFEAT);
        pose(P::IS_DEFEAT);
        if (result == BattleResult::DRAW) pose(P::IS_DEFEAT);
    }
    RunDust(false);
    isGameOver = true;
}

// Acts only on a hero already moving. Acceleration 2 lasts timeSpecialMoveAnimation seconds, then
// UpdateAnimationMove writes 1 again; a stop ends it early with 0, and another call restarts the
// time.
void CharacterAnimationView::SetSpecialMove() {
    if (!heroStats || !heroStats->IsMoving) return;
    specialMove = true;
    SetAnimatorParam(P::IS_MOVE, true);
    SetAnimatorParam(P::ACCELERATION, 2.0f);
    tempTimeSpecialMoveAnimation = timeSpecialMoveAnimation;
}

// Undoes the ratio written by UpdateAnimationMove: 1.5 on a base of 4 gives 6. Without that float
// it answers the base speed, and without stats 0.
float CharacterAnimationView::GetCurentMoveSpeed() const {
    const float base = heroStats ? heroStats->BaseMoveSpeed : 0.0f;
    return animator_ && animator_->HasParameter(P::MOVE_SPEED) ? animator_->GetFloat(P::MOVE_SPEED) * base : base;
}

void CharacterAnimationView::Advance(float deltaTime) {
    if (animator_) animator_->Update(deltaTime);
}

}  // namespace Game
