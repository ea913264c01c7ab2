// Enumerations of the bots' brain: goals, world-state keys, plans, team calls
// and sensor states. Goal lists and actions store these numbers: never renumber.
#pragma once

#include <cstdint>

namespace Lockstep {

// The numbers have gaps, at 1, 17 and 19 to 49, so a loop from 0 to 51 would meet values without a
// name.
enum class QGoal : uint8_t {
    ATTACK_ENEMY = 0,
    TAKE_ITEM = 2,
    UESKILL_ATTACK_ENEMY = 3,
    TAKE_SUPERSTAR_GOAL = 4,
    ROAMING = 5,
    RECOVERY = 6,
    COMMUNICATE_TEAM = 7,
    DO_REGION_GOAL = 8,
    DODGE = 9,
    THINKING = 10,
    MOVE_FALL_BACK = 11,
    MOVE_ATTACK = 12,
    SKILLMOVE_APPROACH = 13,
    MOVE_LATEGAME = 14,
    MOVE_SNEAKY = 15,
    TAKE_EXP = 16,
    USING_SKILL_GOAL = 18,
    MOVE_FLANKER_FIND_TARGET = 50,
    MOVE_IN_SAFE_ZONE = 51,
};

// Numbered apart from QGoal even where names agree: MOVE_FALL_BACK is 11 there and 6 here,
// MOVE_ATTACK 12 there and 7 here. Casting one enum to the other would pick a different meaning.
enum class QWorldState : uint8_t {
    NONE = 0,
    ENEMY_IN_RANGE = 1,
    USEKILL_ENEMY = 2,
    WEAPATTACK_ENEMY = 3,
    COLLECT_ITEM = 4,
    ENEMY_IN_RANGE_SKILL = 5,
    MOVE_FALL_BACK = 6,
    MOVE_ATTACK = 7,
    KILL_ENEMY = 12,
    RECOVERY_HP = 13,
    COLLECT_EXP = 14,
    TAKE_SUPER_STAR = 15,
    COLLECT_STAR = 16,
    TEAMWORK_STATE = 20,
    IN_REGION = 22,
    DONE_REGION_JOB = 23,
    DO_DODGE = 24,
    THINKING_STATE = 25,
    USESKILLMOVE_TOAPPROACH = 26,
    DONE_MOVE_LATEGAME = 27,
    DONE_MOVE_SNEAKY = 28,
    USESKILLATTK_TEAM = 29,
    DONE_USING_KILL_GOAL = 30,
    DONE_MOVE_FLANKER_FIND_TARGET = 50,
    DONE_MOVE_IN_SAFE_ZONE = 51,
};

enum class GoapActionType : int32_t {
    NONE = 0,
    GOTOTARGETWEAPON = 1,
    GOTOTARGETUSESKILL = 2,
    WEAPONATTACK = 3,
    USESKILLATTACK = 4,
    RUNAFTERATTACK = 5,
    REGION_ACTION = 10,
    HOLDING_SUPERSTAR = 11,
};

// DEFAULT is 10, not 0, so a zero-filled field reads as BEFORE_LV2.
enum class QPlanType : int32_t { BEFORE_LV2 = 0, MIDDLE_GAME = 1, REGEN_PLAN = 3, SUPER_STAR = 4, DEFAULT = 10 };

enum class TeamActionType : uint8_t { NONE = 0, COVER_ME = 1, ATTACK_TOGETHER = 2, FOLLOW_ME = 3 };
enum class BotAttackState : uint8_t { NORMAL = 0, MUST_ATK = 1 };
enum class QHeroLane : uint8_t { TOP = 0, MID = 1, BOTTOM = 2 };

// Runs in order from the base zone to the enemy side. There is no NONE, so a zero-filled field
// already means IN_BASE_ZONE.
enum class LocationState : uint8_t {
    IN_BASE_ZONE = 0,
    NEAR_BASE_ZONE = 1,
    NEAR_CENTER_TEAM_SIDE = 2,
    NEAR_CENTER_ENEMY_SIDE = 3,
    NEAR_ENEMY_SIDE = 4,
};

// Has no value 2, and zero is ATTACK_STATE rather than a neutral state.
enum class FuzzyBotState : uint8_t {
    ATTACK_STATE = 0,
    RETREAT_STATE = 1,
    COLLECT_STAR_STATE = 3,
    COLLECT_EXP_STATE = 4
};

enum class FuzzyPointType : uint8_t {
    NONE = 0,
    HP_POINT = 1,
    TEAM_POINT = 2,
    LEVEL_POINT = 3,
    NEAR_ENEMY_BASE_POINT = 4,
    DISTANCE_WITH_ENEMY_POINT = 10,
    ONE_SHOT_POINT = 11,
    SKILL_MOVE_POINT = 12,
};

// These are plain values, not bits: ALL is 100, and combining 1 and 2 gives 3, which has no name.
// Test for ALL separately.
enum class BotCrowdControlType : int32_t {
    NONE = 0,
    CASTING_CROWD_CONTROL = 1,
    IMMEDIATELY_CROWD_CONTROL = 2,
    ALL = 100
};

}  // namespace Lockstep
