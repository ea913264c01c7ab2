// A hero's attribute flags: active effects, casting restrictions and the
// derived permissions (may move, fire, use skills, take adverse effects), with
// the casting in progress.
#pragma once

#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct CastingEffectController {
    FP ExpireTime{};
    FP DelayTime{};
    bool IsActive{};
    bool IsBlockUseSkill{};
    bool IsDoneFireSkill{};
    AssetRefAttrCastingEffect _AttrCastingEffectRef{};
    EntityRefSkill SkillRef{};
    // The phase rule of the running casting, taken from the skill's data: the
    // casting assets are shared by every hero and never written.
    TypeCasting typeCasting{};

    LOCKSTEP_HASHED_RECORD(CastingEffectController, 151, ExpireTime, DelayTime, IsActive, IsBlockUseSkill,
                           IsDoneFireSkill, _AttrCastingEffectRef, SkillRef, typeCasting)

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, ExpireTime, DelayTime, IsActive, IsBlockUseSkill, IsDoneFireSkill, _AttrCastingEffectRef,
                        SkillRef);
        SerializeAs<int32_t>(s, typeCasting);
    }
};

struct HeroAttr {
    FP PercentDamage{};
    FP Armor{};
    FP PercentArmorUp{};
    FP PercentAtkSpeedUp{};
    FP PercentSpeed{};
    bool IsEfInvisible{};
    bool IsEfStun{};
    bool IsEfFreeze{};
    bool IsEfSleep{};
    bool IsEfHold{};
    bool IsEfCastingNormal{};
    bool IsEfExhaust{};
    bool IsEfUseSkillFixedMove{};
    bool IsEfUseSkillFixedRotate{};
    bool IsEfUseSkillMove{};
    bool IsEfUseSkillExclusively{};
    bool IsEfSpecialMove{};
    bool IsBlind{};
    bool IsImmunity{};
    bool IsEfCleanse{};
    bool IsCanMove{};
    bool IsCanFireBullet{};
    bool IsCanUseSkill{};
    bool IsCanTakeAdverseEffect{};
    bool IsCanTakeItem{};
    bool IsInBaseZone{};
    EntityRefHero HeroRef{};
    CastingEffectController CastingEffect{};

    LOCKSTEP_RECORD(HeroAttr, 163, PercentDamage, Armor, PercentArmorUp, PercentAtkSpeedUp, PercentSpeed, IsEfInvisible,
                    IsEfStun, IsEfFreeze, IsEfSleep, IsEfHold, IsEfCastingNormal, IsEfExhaust, IsEfUseSkillFixedMove,
                    IsEfUseSkillFixedRotate, IsEfUseSkillMove, IsEfUseSkillExclusively, IsEfSpecialMove, IsBlind,
                    IsImmunity, IsEfCleanse, IsCanMove, IsCanFireBullet, IsCanUseSkill, IsCanTakeAdverseEffect,
                    IsCanTakeItem, IsInBaseZone, HeroRef, CastingEffect)
};

}  // namespace Lockstep
