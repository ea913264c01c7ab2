/*
 * Sets a hero's displayed stats at set-up and on reset, and derives from them whether health is
 * low and whether skills may be used.
 */
#include "client/match/view/hero/hero_stats.h"

namespace Game {
namespace {

constexpr float kDangerShare = 0.3f;
constexpr float kDangerShareWithCrown = 0.5f;

}  // namespace

void HeroStats::Init(float maxHeath, float baseMoveSpeed) {
    CurrentHealth = MaxHealth = maxHeath;
    Level = 1;
    CanUseSkill = true;
    IsStun = IsExhaust = IsFreeze = IsBlockUseSkillByCasting = false;
    IsDie = IsMoving = HasSuperStar = IsWaitingRespawn = IsInvisible = IsBlind = IsSpecialMove = false;
    BaseMoveSpeed = baseMoveSpeed;
}

void HeroStats::Reset() {
    IsStun = IsExhaust = IsFreeze = false;
    IsDie = IsWaitingRespawn = IsInvisible = IsBlind = IsSpecialMove = false;
    CurrentHealth = MaxHealth;
}

bool HeroStats::IsInDanger() const {
    // At 400 of 1000 health the hero is in danger only while HasSuperStar is set: the limit is
    // then 500, otherwise 300.
    return CurrentHealth < MaxHealth * (HasSuperStar ? kDangerShareWithCrown : kDangerShare);
}

void HeroStats::UpdateCanUseSkill() {
    // One block is enough to lock skills. Changing a flag does not run this by itself.
    CanUseSkill = !IsStun && !IsExhaust && !IsFreeze && !IsBlockUseSkillByCasting;
    if (onSkillLock) onSkillLock(CanUseSkill);
}

}  // namespace Game
