/*
 * Finds the goal list for a bot and moves the brain's position through it. The plan lookup reduces
 * mode and level to a level class, then matches level, phase and role in turn. The index functions
 * work around currentGoalIndex: RefreshingGoal parks it before the first goal and GetNextGoal
 * steps it, while the other index lookups leave it alone.
 */
#include "sim/bots/planner/goal_lists.h"

#include <stdexcept>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

bool HeroTypeIn(const Hero& hero, std::initializer_list<HeroType> types) {
    for (HeroType type : types) {
        if (hero.Fields.HeroType == static_cast<uint8_t>(type)) return true;
    }
    return false;
}

InGameMode ModeOf(const Frame& frame) {
    const AssetRefBaseGameData ref = frame.Global().gameController._gameData;
    const BaseGameData* data = ref.IsNone() ? nullptr : frame.FindAsset(ref);
    // A frame without game data counts as team star mode, so the level class then follows the
    // bot's level instead of being gold.
    return data ? data->gameMode : InGameMode::TEAM_COLLECT_STAR;
}

}  // namespace

const AssetDatabase& BotAssets(const Frame& frame) {
    if (!frame.Assets()) throw std::logic_error("the bots need the match's asset database");
    return *frame.Assets();
}

int32_t GetNextGoal(const QAIHeroGoalLists& list, QHeroBrain& brain) {
    if (list.heroGoals.empty()) return -1;
    QHeroBrainFields& fields = brain.Fields;
    fields.IsNeedToGoSpecifyGoal = false;
    fields.currentGoalIndex = static_cast<int16_t>(fields.currentGoalIndex + 1);
    // With three goals the index runs -1, 0, 1, 2 and then 3, which wraps to 0. The test below
    // zero catches an index that started lower than -1.
    if (fields.currentGoalIndex < 0 || fields.currentGoalIndex >= static_cast<int32_t>(list.heroGoals.size())) {
        fields.currentGoalIndex = 0;
    }
    return fields.currentGoalIndex;
}

void RefreshingGoal(const QAIHeroGoalLists& list, QHeroBrain& brain) {
    if (!list.heroGoals.empty()) brain.Fields.currentGoalIndex = -1;
}

int32_t GetCurrentGoal(const QAIHeroGoalLists& list, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(list.heroGoals.size())) return -1;
    return static_cast<int32_t>(list.heroGoals[static_cast<size_t>(index)].goal);
}

int32_t GetGoalIndex(const QAIHeroGoalLists& list, QGoal goal) {
    for (size_t i = 0; i < list.heroGoals.size(); ++i) {
        if (list.heroGoals[i].goal == goal) return static_cast<int32_t>(i);
    }
    return -1;
}

BotLevel ClampBotLevelToGoalLevel(const Frame& frame, BotLevel level) {
    if (ModeOf(frame) != InGameMode::TEAM_COLLECT_STAR) return BotLevel::GOLD;
    const int value = static_cast<int>(level);
    // A level below PRIVATE is its own class and needs its own entry in the configuration. Levels
    // from PRIVATE to just below PLATINUM share the silver plans, and the rest share the platinum
    // ones.
    if (value < static_cast<int>(BotLevel::PRIVATE)) return level;
    if (value < static_cast<int>(BotLevel::PLATINUM)) return BotLevel::SILVER;
    return BotLevel::PLATINUM;
}

const QAIHeroGoalLists* GetGoalByPlan(const Frame& frame, const QPlanConfig& config, QPlanType plan, HeroRole role,
                                      BotLevel level) {
    const BotLevel levelClass = ClampBotLevelToGoalLevel(frame, level);
    for (const QBotLevelPlan& entry : config.AllPlansInGame) {
        if (entry.Level != levelClass) continue;
        for (const QPlanLists& lists : entry.PlanLists) {
            if (lists.plan != plan) continue;
            for (const QGoalPlan& goalPlan : lists.goal) {
                // The first role match ends the search. A mismatch just moves on, so the plans of
                // one level may be split over several entries.
                if (goalPlan.role == role) return goalPlan.goals.Instance(BotAssets(frame));
            }
        }
    }
    return nullptr;
}

bool QBonousChargeWeaponLists::CheckCanGetBonous(const Hero& hero) const {
    return HeroTypeIn(hero, {HeroType::THUNDER_0d, HeroType::MORTAR_0e, HeroType::YSOLDE_3a});
}

bool QBonousProjectileWeaponLists::CheckCanGetBonous(const Hero& hero) const {
    return HeroTypeIn(hero, {HeroType::IRON_SIGHT_0f, HeroType::RUSTBOLT_1c});
}

bool QBonousRunMoveMelee::CheckCanGetBonous(const Hero& hero) const {
    return HeroTypeIn(hero, {HeroType::TORVEN_1b, HeroType::NIGHTFALL_2b});
}

}  // namespace Lockstep
