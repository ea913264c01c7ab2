#include "client/match/view/weapons/weapon_entity.h"

#include <algorithm>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/hero/animation/player_pos_spawn_effect.h"
#include "platform/engine/scene/object.h"
#include "sim/combat/skills/moves/move_weapon_skill_data.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/combat/weapons/weapon_kinds.h"
#include "sim/core/frame/components/weapon.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

constexpr float kMuzzleReach = 0.6f;  // in front of the hero
constexpr float kMuzzleHeight = 0.8f;
constexpr float kSpecialMuzzleReach = 0.45f;  // a special muzzle's middle ahead of the barrel

}  // namespace

WeaponKind WeaponKindFor(Lockstep::HeroType hero, const Lockstep::WeaponData& data, const Lockstep::SkillData* skill) {
    // The long rifle's full draw fires its volley with a muzzle of its own, and shows nothing while drawn.
    if (hero == Lockstep::HeroType::YSOLDE_3a) return WeaponKind::GunSpecial;
    if (dynamic_cast<const Lockstep::WeaponChargeStepData*>(&data)) return WeaponKind::GunCharge;
    if (dynamic_cast<const Lockstep::WeaponMoveChargeStepData*>(&data)) return WeaponKind::MoveCharge;
    if (dynamic_cast<const Lockstep::DoubleGunGroupSkillData*>(skill)) return WeaponKind::DoubleGun;
    if (dynamic_cast<const Lockstep::MoveWeaponSkillData*>(skill)) return WeaponKind::Combo;
    return WeaponKind::Gun;
}

void WeaponEntity::InitWeapon(const Lockstep::Weapon& weapon, const Lockstep::Frame& frame, Lockstep::HeroType hero) {
    if (initialised_) return;
    initialised_ = true;
    const Lockstep::WeaponData* data = frame.FindAsset(weapon._WeaponDataRef);
    if (!data) return;
    const Lockstep::SkillData* skill = frame.Assets() ? data->skillWeapon.Instance(*frame.Assets()) : nullptr;
    kind = WeaponKindFor(hero, *data, skill);
    if (kind == WeaponKind::GunCharge) {
        const auto& charged = dynamic_cast<const Lockstep::WeaponChargeStepData&>(*data);
        listChargeStepTime.clear();
        for (Lockstep::FP step : charged.gunChargeSteps) listChargeStepTime.push_back(step.AsFloat());
    } else if (kind == WeaponKind::MoveCharge) {
        const auto& moving = dynamic_cast<const Lockstep::WeaponMoveChargeStepData&>(*data);
        timeToNextState = moving.timeToNextStateSkill.AsFloat();
        listChargeStepTime = {timeToNextState};
        // The simulation stretches the lunge from the move skill's least reach to its whole range over the
        // weapon's charge time, counted from the first press.
        if (const Lockstep::SkillData* move =
                frame.Assets() ? moving.skillMoveWeapon.Instance(*frame.Assets()) : nullptr) {
            const auto* growing = dynamic_cast<const Lockstep::MoveWeaponChargeSkillData*>(move);
            maxRange = move->Range.AsFloat();
            const float least = growing ? growing->minRange.AsFloat() : maxRange;
            const float total = moving.eCharge.timeCharge.AsFloat();
            const float taken = total > 0.0f ? std::clamp(timeToNextState / total, 0.0f, 1.0f) : 1.0f;
            minRange = least + (maxRange - least) * taken;
            timeMaxRange = std::max(0.0f, total - timeToNextState);
        }
    }
}

void WeaponEntity::Sync(const Lockstep::Weapon& weapon, float deltaTime) {
    flare = std::max(0.0f, flare - deltaTime);
    specialMuzzle = std::max(0.0f, specialMuzzle - deltaTime);
    if (tempTimeAtk_ > 0.0f) tempTimeAtk_ -= deltaTime;
    if (tempTimeAtk_ <= 0.0f) stepAtk_ = 0;
    // Only the charged kinds answer the simulated weapon's special fire; a gun shows nothing while held.
    const bool charging = Charges() && weapon.IsSpecialFire;
    if (!charging) timeCharge = curTimeCharge_ = 0.0f, level = 0;
    isCharging = charging;
    if (charging) {
        timeCharge += deltaTime;
        curTimeCharge_ += deltaTime;
        // Each level is reached once, at the first frame past its time.
        while (level < static_cast<int>(listChargeStepTime.size()) &&
               timeCharge > listChargeStepTime[static_cast<std::size_t>(level)]) {
            ++level;
            curTimeCharge_ = 0.0f;
        }
    }
    const float total = weapon.totalChargeTime.AsFloat();
    charge = charging && total > 0 ? std::clamp(weapon.timeChargeCurrent.AsFloat() / total, 0.0f, 1.0f) : 0.0f;
    if (charging && total <= 0 && !listChargeStepTime.empty())
        charge = static_cast<float>(level) / static_cast<float>(listChargeStepTime.size());
}

void WeaponEntity::OnFireWeapon(bool isSpecial) {
    switch (kind) {
        case WeaponKind::GunCharge:
        case WeaponKind::MoveCharge:
            // The hold's glow gives way to the muzzle, even on a hidden hero: the shot gives it away anyway.
            flare = kFlareSeconds;
            break;
        case WeaponKind::GunSpecial:
            if (isSpecial && effectsVisible_) specialMuzzle = kSpecialMuzzleSeconds;
            break;
        case WeaponKind::Combo:
            if (tempTimeAtk_ > 0.0f) stepAtk_ = stepAtk_ + 1 > maxStep ? 0 : stepAtk_ + 1;
            tempTimeAtk_ = kComboWindow;
            break;
        default:
            break;
    }
}

std::optional<float> WeaponEntity::ChargedReach() const {
    if (kind != WeaponKind::MoveCharge || !isCharging || level < 1) return std::nullopt;
    const float grown = timeMaxRange > 0.0f ? std::clamp(curTimeCharge_ / timeMaxRange, 0.0f, 1.0f) : 1.0f;
    return minRange + (maxRange - minRange) * grown;
}

int WeaponEntity::GetStepAtk() const {
    switch (kind) {
        case WeaponKind::DoubleGun:
            return curentMagazine_ % 2;
        case WeaponKind::Combo:
            return stepAtk_;
        default:
            return -1;
    }
}

void WeaponEntity::ResetWeapon() {
    isCharging = false;
    charge = flare = specialMuzzle = timeCharge = curTimeCharge_ = 0.0f;
    level = 0;
    furyMuzzle = false;
}

void WeaponEntity::Draw(const EffectPainter& p, bool dead, bool hiddenEnemy) const {
    if (dead) return;
    const bool seen = effectsVisible_ && !hiddenEnemy;
    const bool holding = seen && isCharging;
    if (!holding && flare <= 0.0f && !(seen && (furyMuzzle || specialMuzzle > 0.0f))) return;
    // At the skin's muzzle; a view without one glows a little ahead of the hero.
    const auto* spawnPoints = Owner().Get<PlayerPosSpawnEffect>();
    glm::vec3 muzzle = spawnPoints ? spawnPoints->GetSkillPos(Lockstep::SkillType::WEAPON_SKILL) : glm::vec3(0.0f);
    const glm::vec3 forward = Owner().Rotation() * glm::vec3(0, 0, 1);
    if (muzzle == glm::vec3(0.0f))
        muzzle = Owner().Position() + forward * kMuzzleReach + glm::vec3(0, kMuzzleHeight, 0);
    if (holding) {
        p.Glow(muzzle, 0.35f + 0.65f * charge + 0.15f * static_cast<float>(level),
               EffectPainter::Tone(side, 0.5f + 0.5f * charge));
        p.Glow(muzzle, 0.2f + 0.3f * charge, EffectPainter::Core(side));
        if (charge >= 1.0f) p.Star(muzzle, 0.9f, EffectPainter::Core(side), 0.0f);
    }
    if (flare > 0.0f)
        p.Star(muzzle, 1.4f * flare / kFlareSeconds + 0.3f, EffectPainter::Core(side, flare / kFlareSeconds));
    if (seen && specialMuzzle > 0.0f) {
        // The full draw's muzzle, just clear of the barrel so that the body hides none of it: a wide crossed
        // star over a glow, and a ring thrown forward along the shot.
        const float left = specialMuzzle / kSpecialMuzzleSeconds, grown = 1.0f - left;
        const glm::vec3 ground(forward.x, 0.0f, forward.z);
        const glm::vec3 at = muzzle + ground * kSpecialMuzzleReach + glm::vec3(0.0f, 0.15f, 0.0f);
        p.Glow(at, 1.6f + 0.8f * grown, EffectPainter::Tone(side, left));
        p.Star(at, 2.2f + 1.0f * grown, EffectPainter::Core(side, left), 0.0f);
        p.Star(at, 1.5f + 0.6f * grown, EffectPainter::Core(side, left), 45.0f);
        const glm::vec3 ahead = muzzle + ground * (0.6f + 1.6f * grown);
        p.Ring({ahead.x, kGroundLift, ahead.z}, 0.45f + 0.7f * grown, EffectPainter::Tone(side, left));
        p.Ring({ahead.x, kGroundLift, ahead.z}, 0.3f + 0.5f * grown, EffectPainter::Core(side, 0.7f * left));
    }
    if (seen && furyMuzzle) p.Glow(muzzle, 0.8f, EffectPainter::Tone(side, 0.8f));
}

}  // namespace Game
