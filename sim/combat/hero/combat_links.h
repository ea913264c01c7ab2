// What the hero rules need from their neighbours: the client events they raise,
// the death signal, and the few operations of weapons, skills, skill buttons,
// bot brains, boxes, bombs and base zones that a hit or an effect reaches.
// Those rules plug in by overriding; every default does what a match without
// that neighbour does: nothing, or the neutral answer said beside it.
#pragma once

#include <cstdint>

#include "platform/lockstep/math/fixed_point.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
struct Hero;
struct Skill;
struct BoxItem;
struct BoomEntity;
struct BaseZone;

class CombatLinks {
public:
    virtual ~CombatLinks() = default;

    // --- Events for the client ------------------------------------------------
    virtual void OnHeroTakeDamage(Frame&, EntityRefHero /*hero*/, FP /*damage*/, bool /*isCritical*/,
                                  uint8_t /*skillType*/, EntityRefHero /*attacker*/) {}
    virtual void OnShowEffect(Frame&, EntityRefHero, MyRobotFxType, bool /*isShow*/) {}
    virtual void OnForceMoveUp(Frame&, EntityRefHero, ForceType, FP /*timeMove*/, bool /*isForce*/) {}
    virtual void OnAddExp(Frame&, EntityRefHero, FP /*percent*/) {}
    virtual void OnLevelUp(Frame&, EntityRefHero, int32_t /*maxHealth*/, int32_t /*currentHealth*/) {}
    virtual void OnChangeHP(Frame&, EntityRefHero) {}
    virtual void OnBoxItemTakeDamage(Frame&, BoxItem&, FP /*damage*/, EntityRef /*source*/) {}
    virtual void OnBoomTakeDamage(Frame&, BoomEntity&, FP /*damage*/, EntityRef /*source*/) {}

    // --- Signals ----------------------------------------------------------------
    virtual void OnHeroDeath(Frame&, EntityRefHero /*hero*/, EntityRefHero /*killer*/) {}

    // --- Match controller: adds to a team's score and refreshes it ---------------------
    virtual void OnAddScore(Frame&, TeamId, FP /*score*/) {}
    virtual bool HasInteractiveObjectInMap(Frame&) { return false; }

    // --- Boxes and bombs ----------------------------------------------------------
    virtual void OnDestroyBoxItem(Frame&, BoxItem&) {}
    virtual void DestroyBoomEntity(Frame&, BoomEntity&, bool /*isExplode*/) {}

    // --- Base zones: whether the circle touches the zone (default: never) ------------
    virtual bool IsPlayerCollisionBase(Frame&, const BaseZone&, FPVector2 /*center*/, FP /*radius*/) { return false; }

    // --- Weapons --------------------------------------------------------------------
    virtual void CanclePrepare(Frame&, Hero&) {}
    virtual void UpdateByAttackSpeed(Frame&, Hero&, FP /*bonus*/) {}

    // --- Skills and skill buttons -------------------------------------------------------
    virtual void DeActiveSkillByEffect(Frame&, Skill&) {}
    // The skill's damage for `amount` at multiplier `deduct` (default: amount x deduct).
    virtual FP GetDamageAmount(Frame&, Skill&, FP amount, FP deduct) { return amount * deduct; }
    // The hit record of a skill's damage effect (default: the caster's, amount x deduct, no critical).
    virtual DamageDetail GetSkillDamageDetail(Frame& f, Skill& skill, FP amount, FP deduct);
    virtual void ReduceCoundownWhenDealDamage(Frame&, Hero& /*attacker*/, const DamageDetail&) {}
    // Upgrades button `index` (0 is the fury) when it exists.
    virtual void UpgradeSkill(Frame&, Hero&, int32_t /*index*/) {}
    // The index of a locked move skill or of any locked skill; 0 or less for none.
    virtual int32_t GetSkillMoveIsLock(Frame&, Hero&) { return -1; }
    virtual int32_t GetSkillIsLock(Frame&, Hero&) { return -1; }

    // --- Bot brains ---------------------------------------------------------------------
    virtual void NotifyEnemyHitDamaged(Frame&, EntityRefQHeroBrain, EntityRefHero /*attacker*/) {}
    virtual void NotifyEnemyIsUsingProtectSkillState(Frame&, Hero&, bool /*isUsingProtectSkill*/) {}
    virtual void NotifyTakeBleedEffect(Frame&, Hero&, bool /*isTaken*/) {}
    virtual void ResetFSM(Frame&, EntityRefQHeroBrain) {}
};

}  // namespace Lockstep
