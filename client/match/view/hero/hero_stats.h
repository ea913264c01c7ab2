// The hero view's own copy of what it shows about its hero: health, level and the states that decide what
// the hero may do and whether others may aim at it. It is filled from the simulation (set-up, events, the
// per-frame sync) and read by the controls, the targeting and the HUD; it never feeds back into the match.
#pragma once

#include <cstdint>
#include <functional>

namespace Game {

class PlayerEntity;

struct HeroStats {
    PlayerEntity* playerEntity = nullptr;
    bool IsStun = false;
    bool IsExhaust = false;
    bool IsFreeze = false;
    bool IsBlockUseSkillByCasting = false;
    float CurrentHealth = 0.0f;
    float MaxHealth = 0.0f;
    bool CanUseSkill = true;
    bool IsDie = false;
    float BaseMoveSpeed = 0.0f;
    bool IsMoving = false;
    int32_t Level = 1;
    bool HasSuperStar = false;
    bool IsWaitingRespawn = false;
    bool IsInvisible = false;
    bool IsBlind = false;
    bool IsSpecialMove = false;

    // Told whenever CanUseSkill is worked out again, so that the local controls lock or free their buttons.
    std::function<void(bool canUseSkill)> onSkillLock;

    void Init(float maxHeath, float baseMoveSpeed);
    // Every state flag off and health full again, as after a respawn.
    void Reset();
    // The crown makes a holder a target sooner, so danger starts at half health while holding it.
    bool IsInDanger() const;
    void UpdateCanUseSkill();
    bool CanFocus() const { return !IsDie && !IsInvisible; }
    float CurrentHpPercent() const { return MaxHealth > 0.0f ? CurrentHealth / MaxHealth : 0.0f; }
};

// The experience a hero has gathered in this life, halved at each death.
struct PlayerExpSetting {
    static constexpr int32_t DEFAULT_EXP_VALUES = 100;
    static constexpr int32_t MAX_LEVEL = 12;

    int32_t totalEXPTaked = DEFAULT_EXP_VALUES;
    int32_t totalExpReceive = 0;
    int32_t currEXPNeedLevelUp = 0;
    PlayerEntity* player = nullptr;

    // Only experience of type 0 (taken from the map) counts toward the total.
    void SetEXP(int32_t expReceive, int32_t type) {
        if (type == 0) totalEXPTaked += expReceive;
    }
    void OnPlayerDie() { totalEXPTaked /= 2; }
};

}  // namespace Game
