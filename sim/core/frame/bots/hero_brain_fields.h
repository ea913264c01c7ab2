// A brain's own fields: sight radii and counts, its timers, what it knows of
// its weapon and skills, the hero it drives and the focuses it chose.
#pragma once

#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct QHeroBrainFields {
    FP CloseSightRadius{};
    FP FarSightRadius{};
    // The four sight counts are unsigned bytes, so a decrement at 0 gives 255 rather than -1.
    uint8_t enemiesInCloseSight{};
    uint8_t enemiesInFarSight{};
    uint8_t teamInCloseSight{};
    uint8_t teamInFarSight{};
    // Each timer has its own field, so resetting one leaves the progress of the others alone.
    FP currentTimeUpdateHero{};
    FP currentTimeUpdateItem{};
    FP currentTimeToFindPlan{};
    FP WPRange{};
    FP currentTimeUseRaycast{};
    FP currentTimeToNextKillGoal{};
    bool wasInit{};
    bool IsProjectileAttack{};
    bool IsMoveWeapon{};
    bool IsAttackInRangeOnly{};
    bool IsNeedToGoSpecifyGoal{};
    bool HasSkillBreakObstacles{};
    bool HasSkillCancleOtherCastingSkills{};
    FP rangeCanAttk{};
    // The initialiser gives 0, so a fresh record does not yet hold the -1 marker; it has to be
    // stored explicitly before the index is read.
    int16_t currentGoalIndex{};  // -1 before the first goal
    QHeroLane HeroLane{};
    EntityRefHero playerInControl{};
    // The hero focuses are separate references, so writing tempFocusEnemy or forceFocusEnemy
    // leaves enemyFocus as it was. QGoapActionData has its own enemyFocus and teamFocus, which do
    // not follow a change made here.
    EntityRefHero enemyFocus{};
    EntityRefHero teamFocus{};
    EntityRefHero tempFocusEnemy{};
    EntityRefHero forceFocusEnemy{};
    EntityRef expFocus{};
    EntityRef starFocus{};
    EntityRef miniHPFocus{};
    EntityRef boxFocus{};
    bool isBoxWasBlocked{};
    // Starts at 0 as well, so none must be written as -1. Test for a negative value before using
    // it as an index.
    int16_t nextSkillIndex{};  // -1 for none
    AssetRefQBotBrainLogic botBrainLogic{};
    AssetRefQAIHeroGoalLists currentGoalList{};

    // Names the fields in declaration order; a new field must be added here too, since the macro
    // sees nothing else.
    LOCKSTEP_VALUES_FIRST_RECORD(QHeroBrainFields, 379, CloseSightRadius, FarSightRadius, enemiesInCloseSight,
                                 enemiesInFarSight, teamInCloseSight, teamInFarSight, currentTimeUpdateHero,
                                 currentTimeUpdateItem, currentTimeToFindPlan, WPRange, currentTimeUseRaycast,
                                 currentTimeToNextKillGoal, wasInit, IsProjectileAttack, IsMoveWeapon,
                                 IsAttackInRangeOnly, IsNeedToGoSpecifyGoal, HasSkillBreakObstacles,
                                 HasSkillCancleOtherCastingSkills, rangeCanAttk, currentGoalIndex, HeroLane,
                                 playerInControl, enemyFocus, teamFocus, tempFocusEnemy, forceFocusEnemy, expFocus,
                                 starFocus, miniHPFocus, boxFocus, isBoxWasBlocked, nextSkillIndex, botBrainLogic,
                                 currentGoalList)
};

}  // namespace Lockstep
