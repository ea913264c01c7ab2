// The bot's decision loop and its lifecycle: choosing the brain logic and the
// goal list, the per-tick order (item sight, hero logic, brain logic, agent,
// sensor) and the switches between plans. A brain whose logic or goal list is
// missing stays idle rather than guess; map data that would make one is
// refused when it is loaded.
#pragma once

#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

// The asset names through which brain logics are found.
struct DataAssetConstant {
    static constexpr const char* BotLogicBasic = "bot_logic_basic";
    static constexpr const char* BotLogicTutorial = "bot_logic_tutorial";
    static constexpr const char* BotLogicPrivate = "bot_logic_private";
    static constexpr const char* BotLogicGold = "bot_logic_gold";
};

// Refuses, with a std::invalid_argument naming what is missing, bot data
// whose roles lack a brain logic, whose plan configuration holds a goal list
// that is absent or empty, or lacks a list that a bot of the mode would ask
// for: one per level class, phase and configured role. Team star also needs
// the four brain logics it finds by name.
void ValidateBotData(const DataBot& data, const AssetDatabase& db, InGameMode mode);

// The weapon and skill traits the brain plans with, and the weapon's reach.
void InitBotState(Frame& frame, Hero& hero, QHeroBrain& brain);
// Prepares a created brain for a match.
void BrainInit(Frame& frame, Hero& hero, QHeroBrain& brain);
// One tick of the bot.
void BrainUpdate(Frame& frame, Hero& hero, QHeroBrain& brain);
// Switches to the goal list of a phase; false (and nothing changes but the
// goal-list reference) when none matches, or when the match has no plan
// configuration.
bool ChangeCurrentPlan(Frame& frame, Hero& hero, QHeroBrain& brain, QPlanType plan);
// The middle game's goal list (nothing in a match switches back to it yet),
// and the late game's, taken when the super star first spawns.
inline bool OnChangeMidPlan(Frame& frame, Hero& hero, QHeroBrain& brain) {
    return ChangeCurrentPlan(frame, hero, brain, QPlanType::MIDDLE_GAME);
}
inline bool OnChangeLatePlan(Frame& frame, Hero& hero, QHeroBrain& brain) {
    return ChangeCurrentPlan(frame, hero, brain, QPlanType::SUPER_STAR);
}
void OnGameOver(Frame& frame, Hero& hero, QHeroBrain& brain);
void OnPlayerSpawn(Frame& frame, Hero& hero, QHeroBrain& brain);
inline void BrainReset(QHeroBrain& brain) { brain.BotWorldState.AttkState = BotAttackState::NORMAL; }

}  // namespace Lockstep
