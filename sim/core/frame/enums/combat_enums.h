// Enumerations of heroes' weapons, skills, effects and forced moves. Their
// values travel in snapshots, configurations and events: never renumber.
#pragma once

#include <cstdint>

namespace Lockstep {

// No enumerator has the value 0, and NONE is 255. A zero-filled field is therefore not NONE, and
// IsKnownSkillType returns false for it.
enum class SkillType : int32_t {
    SHIELD = 1,
    GRAPE_SHOT = 2,
    TIMER_BOMB = 3,
    SUPER_ROCKET = 4,
    INVISIBLE = 5,
    LASER = 6,
    FLAME_THROWER = 7,
    REAPER_SALIVA = 8,
    ICE_BALL = 9,
    METEOR_SLAM = 10,
    DEADLY_BEAM = 11,
    GHOST_FADE = 12,
    BLACK_HOLE = 13,
    CRAZY_CHARGE = 14,
    LAZER_FAN = 15,
    ROCKET_HOOK = 16,
    BULLET_VOLLEY = 17,
    ROLLING_PLANET = 18,
    GALAXY_TOXIC = 19,
    BURROW = 20,
    ILLUSION_CLONE = 21,
    BLOOD_SUCKING = 22,
    CLOSE_UP = 23,
    SPREAD_SHOT = 24,
    SUPER_FALLING_ROCKET = 25,
    NEUTRON_SHIELD = 26,
    ROLLING_SHOT = 27,
    BEYOND_GOD = 28,
    SMOKE_BOMB = 29,
    UPPER_CUT = 30,
    SUPER_TRIPEBOMB = 31,
    MULTI_BIG_SHOT = 32,
    JUGEMENTSHOT = 33,
    HAM_THROW = 34,
    HEALING_TURRET = 35,
    DUAL_ARENA = 36,
    ANGRY_SHOT = 37,
    SYMPHONY_OF_ROCK = 38,
    // Last of the unbroken run from 1. IsKnownSkillType has this 39 written into its range test,
    // so a skill added as 40 stays unknown until that bound is raised too.
    EYE_OF_TEMPEST = 39,
    WEAPON_SKILL = 254,
    NONE = 255,
};

// True for the values named above (1..39, WEAPON_SKILL and NONE).
constexpr bool IsKnownSkillType(int32_t v) { return (v >= 1 && v <= 39) || v == 254 || v == 255; }

enum class StepSkill : int32_t { NONE = 0, BOOT_TIME = 1, ACTIVE_SKILL = 2, END_SKILL = 3 };
enum class SkillState : int32_t { NONE = 0, LOCK = 1, READY = 2, USING_SKILL = 3, COOL_DOWN = 4 };
// NONE is the last value here, so zero means CUSTOM_ANGLE, unlike in StepSkill and SkillState,
// where zero is NONE.
enum class RangeType : int32_t { CUSTOM_ANGLE = 0, DIRECTION_SIMPLE = 1, POSITION = 2, RANGE_AREA = 3, NONE = 4 };

enum class TimeToShake : int32_t {
    NONE = 0,
    SHAKE_WHEN_FIRE_TRIGGER = 1,
    SHAKE_WHEN_HIT_PLAYER = 2,
    SHAKE_WHEN_FIRE_NOT_FULLCHARGE = 3,
    SHAKE_WHEN_FIRE_FULLCHARGE = 4,
    SHAKE_WHEN_DEAL_DAMAGE = 5,
    SHAKE_WHEN_ACTIVE_SKILL = 6,
    SHAKE_WHEN_FIRE_ONE_BULLET = 7,
};

// Shares names with SkillType but not numbers: ICE_BALL is 10 here and 9 there, BEYOND_GOD 3 here
// and 28 there. Translate by name, never by cast. The value 4 is skipped, and zero is GRAPESHOT,
// as there is no NONE.
enum class ShakeType : int32_t {
    GRAPESHOT = 0,
    SUPER_SHOT = 1,
    HERO_OC_WEAPON = 2,
    BEYOND_GOD = 3,
    SUPER_FALLING = 5,
    HERO_3A_WEAPON = 6,
    ROLLING_SHOT = 7,
    TIMER_BOM = 8,
    SUPER_ROCKET = 9,
    ICE_BALL = 10,
    METEOR_SLAM = 11,
    DEADLY_BEAM = 12,
    BLACK_HOLE = 13,
    CRAZY_CHARGE = 14,
    BULLET_VOLLEY = 15,
    HERO_OB_WEAPON = 16,
    HERO_OB_FURRY = 17,
    HERO_OD_NOT_FULL_CHARGE = 18,
    HERO_OD_FULL_CHARGE = 19,
    HERO_1A_WEAPON = 20,
    HERO_1A_FURRY = 21,
    HERO_1C_WEAPON = 22,
    HERO_1C_FURRY = 23,
    HERO_4A_WEAPON = 24,
    HERO_4A_FURRY = 25,
    HERO_OE_WEAPON = 26,
    HERO_OE_FURRY = 27,
    HERO_2B_FURRY = 28,
    HERO_OA_WEAPON = 29,
    HERO_OA_FURRY = 30,
    HERO_2A_WEAPON = 31,
    HERO_2A_FURRY = 32,
    HERO_4B_WEAPON = 33,
    HERO_4B_FURRY = 34,
    HERO_4C_WEAPON = 35,
    HERO_4C_FURRY = 36,
    HERO_OF_WEAPON = 37,
    HERO_OF_FURRY = 38,
    HERO_OD_FURRY = 39,
    PLAYER_DEATH = 100,
};

// The numbers are sparse, so a table indexed by them would need 66 entries to reach
// EF_USE_SKILL_EXCLUSIVELY at 65, for just 20 named values.
enum class AttrEffectType : int32_t {
    NONE = 0,
    EF_INVISIBLE = 3,
    EF_DAMAGE_UP = 5,
    EF_ARMOR_UP = 8,
    EF_SPEED_UP = 9,
    EF_SPEED_ATK_UP = 10,
    EF_ARMOR_FIXED = 11,
    EF_CLEANSE = 12,
    EF_AUTO_HEAL_HQ = 21,
    EF_BLEED_HQ = 22,
    EF_HEAL_UNIQUE = 23,
    EF_DAMAGED = 30,
    EF_HEAL_HP = 31,
    EF_STUN = 50,
    EF_FREEZE = 51,
    EF_SLOW = 60,
    EF_ARMOR_DOWN = 61,
    EF_EXHAUST = 62,
    EF_BLEED_SKILL = 63,
    EF_BLIND = 64,
    EF_USE_SKILL_EXCLUSIVELY = 65,
};

enum class AttrEffectGroup : int32_t {
    NONE = 0,
    BUFF = 1,
    CASTING = 2,
    ADVERSE_PHYSICAL = 3,
    ADVERSE_BUFF = 4,
    RIGHT_NOW = 5
};
enum class StackType : int32_t { NONE = 0, STACK = 1, NO_STACK = 2 };
enum class EffectUpgradeType : int32_t { NONE = 0, EXPIRE_TIME = 1, AMOUNT = 2 };

// Agrees with AttrEffectType on some numbers, such as 50 for stun and 60 for slow, but not on all.
// Damage up is 1 here and 5 there, and 11 is FX_SHIELD here but EF_ARMOR_FIXED there, so a cast
// between the two is wrong in general.
enum class MyRobotFxType : int32_t {
    NONE = 0,
    FX_DAMAGE_UP = 1,
    FX_ARMOR_UP = 8,
    FX_SPEED_UP = 9,
    FX_SHIELD = 11,
    FX_CLEANSE = 12,
    FX_STUN = 50,
    FX_FREEZE = 51,
    FX_SLOW = 60,
    FX_ARMOR_DOWN = 61,
    FX_EXHAUST = 62,
    FX_BLEED_HP = 63,
    FX_BLIND = 64,
    FX_LV_UP = 100,
    FX_EXPLOSION = 101,
    FX_ADD_HEALTH = 102,
    FX_GET_SUPER_STAR = 103,
    FX_GET_NORMAL_STAR = 104,
    FX_RUN_DUST = 105,
    FX_BULLET_COLLISION = 106,
    FX_1B_SLASH = 107,
    FX_GET_EXP = 108,
    FX_GET_BOOST_DMG = 109,
    FX_GET_BOOST_ATK_SPEED = 110,
    FX_GET_BOOST_MAX_HP = 111,
    FX_GET_NORMAL_STAR_TEAM = 112,
    // This value and the next don't fit in a byte, so the enum can't be narrowed to uint8_t like
    // the smaller ones.
    FX_KING = 999,
    FX_BLOCK_USE_SKILL = 1000,
};

enum class TypeCasting : int32_t { CASTING_PREPARE = 0, CASTING_USE_SKILL = 1 };
// Skips 2, so EF_CASTING_FIXED is 3.
enum class AttrCastingEffectType : int32_t {
    NONE = 0,
    EF_CASTING_NORMAL = 1,
    EF_CASTING_FIXED = 3,
    EF_CASTING_MOVE = 4,
    EF_CASTING_FIXROTATE = 5,
    EF_CASTING_EXCLUSIVE = 6,
};

// Has no NONE: a zero-filled field reads as TWODIMENSION.
enum class ForceType : int32_t { TWODIMENSION = 0, THREEDIMEMSION = 1 };

}  // namespace Lockstep
