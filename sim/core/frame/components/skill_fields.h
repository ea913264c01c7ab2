// A skill entity's fields: the cast's level, phase and timers, where it was
// fired, its bullets, and the entities it has already touched or damaged.
#pragma once

#include <stdexcept>

#include "sim/core/frame/components/attr_effects.h"
#include "sim/core/frame/components/move_path.h"
#include "sim/core/frame/components/skill_upgrade_level.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

// State of one cast, kept inline in fixed-size arrays so that the record owns no heap memory and
// copies as a whole. The hero and the skill data are reached through references, while the casting
// effect, upgrade percents and move path are the cast's own copies.
struct SkillFields {
    static constexpr int listEntityStickyExplosionSize = 12;
    static constexpr int listEntityTakenDamgeSize = 12;

    FP LevelSkill{};
    bool IsDoneSkill{};
    bool IsActiveSkill{};
    bool IsCastingSkill{};
    bool InUsingState{};
    FP CastingTime{};
    FP armorFixed{};
    FP CurrentInterval{};
    FP CurrentWave{};
    FPVector2 posOffset{};
    FP posOffsetHeight{};
    FPVector2 posFire{};
    FP ActivationTime{};
    StepSkill stepSkill{};
    FP TimeRemain{};
    // The three bullet counters are single bytes: they count to 255, and one more wraps to 0.
    uint8_t totalBullet{};
    uint8_t totalFiredBullet{};
    uint8_t totalDestroyedBullet{};
    EntityRefHero HeroRef{};
    AssetRefSkillData _SkillDataRef{};
    AttrEffectController CastingEffect{};
    // A copy by value, so a later change to the percents on the skill button does not reach a cast
    // already running.
    SkillUpgradeLevel SkillUpgrade{};
    Lockstep::MovePath MovePath{};
    uint8_t currentIndex{};
    // The trailing underscore keeps the array apart from its accessor of the same name. The record
    // list names the array; other code should go through the accessor for its range check.
    EntityRef listEntityStickyExplosion_[listEntityStickyExplosionSize]{};
    EntityRef listEntityTakenDamge_[listEntityTakenDamgeSize]{};
    uint8_t currentTakenDamageIndex{};
    int32_t LayerTrigger{};

    EntityRef& listEntityStickyExplosion(int i) {
        // Valid indexes are 0 to 11. An index of 12, as when a thirteenth entry is tried, throws
        // instead of writing over the fields behind the array.
        if (i < 0 || i >= listEntityStickyExplosionSize) throw std::out_of_range("listEntityStickyExplosion index");
        return listEntityStickyExplosion_[i];
    }
    // Returns a reference, so assigning to the result writes into the record. It does not move
    // currentTakenDamageIndex; the caller keeps that in step.
    EntityRef& listEntityTakenDamge(int i) {
        if (i < 0 || i >= listEntityTakenDamgeSize) throw std::out_of_range("listEntityTakenDamge index");
        return listEntityTakenDamge_[i];
    }

    LOCKSTEP_VALUES_FIRST_RECORD(SkillFields, 281, LevelSkill, IsDoneSkill, IsActiveSkill, IsCastingSkill, InUsingState,
                                 CastingTime, armorFixed, CurrentInterval, CurrentWave, posOffset, posOffsetHeight,
                                 posFire, ActivationTime, stepSkill, TimeRemain, totalBullet, totalFiredBullet,
                                 totalDestroyedBullet, HeroRef, _SkillDataRef, CastingEffect, SkillUpgrade, MovePath,
                                 currentIndex, listEntityStickyExplosion_, listEntityTakenDamge_,
                                 currentTakenDamageIndex, LayerTrigger)
};

// A piece holds its own damage and timers and finds the cast it belongs to through SkillRef.
struct SkillPieceFields {
    FP timeActive{};
    FP currentTime{};
    FP damage{};
    AssetRefSkillPieceData _SkillPieceDataRef{};
    EntityRefSkill SkillRef{};

    LOCKSTEP_RECORD(SkillPieceFields, 283, timeActive, currentTime, damage, _SkillPieceDataRef, SkillRef)
};

}  // namespace Lockstep
