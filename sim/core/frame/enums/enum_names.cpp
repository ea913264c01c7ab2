/*
 * Maps enumerator values to their source spelling for log texts, with one switch per enum. A value
 * that matches no case leaves the switch and is returned as its decimal number, so the result is
 * never empty. Neither switch has a default branch, which lets compilers that warn about unhandled
 * enumerators point out a name left out here.
 */
#include "sim/core/frame/enums/enum_names.h"

namespace Lockstep {

// A new ItemType has to be entered in three places: the enum, its BOOST_DESCRIBE_ENUM list and
// this switch.
std::string EnumName(ItemType value) {
    switch (value) {
        case ItemType::EXP:
            return "EXP";
        case ItemType::NORMAL_STAR:
            return "NORMAL_STAR";
        case ItemType::SUPER_STAR:
            return "SUPER_STAR";
        case ItemType::NORMAL_HP:
            return "NORMAL_HP";
        case ItemType::CROW:
            return "CROW";
        case ItemType::INCREASE_MAX_HP_ITEM:
            return "INCREASE_MAX_HP_ITEM";
        case ItemType::INCREASE_DMG_ITEM:
            return "INCREASE_DMG_ITEM";
        case ItemType::INCREASE_ATK_SPEED_ITEM:
            return "INCREASE_ATK_SPEED_ITEM";
        case ItemType::BONUS_SKILL_UPGRADE:
            return "BONUS_SKILL_UPGRADE";
    }
    // Needed because an enum with a fixed underlying type can hold any int32_t, for instance one
    // read from a snapshot. The value 7 has no enumerator and gives "7".
    return std::to_string(static_cast<int32_t>(value));
}

// AttrEffectType has no describe list beside its declaration, so its names are spelled out here by
// hand.
std::string EnumName(AttrEffectType value) {
    switch (value) {
        case AttrEffectType::NONE:
            return "NONE";
        case AttrEffectType::EF_INVISIBLE:
            return "EF_INVISIBLE";
        case AttrEffectType::EF_DAMAGE_UP:
            return "EF_DAMAGE_UP";
        case AttrEffectType::EF_ARMOR_UP:
            return "EF_ARMOR_UP";
        case AttrEffectType::EF_SPEED_UP:
            return "EF_SPEED_UP";
        case AttrEffectType::EF_SPEED_ATK_UP:
            return "EF_SPEED_ATK_UP";
        case AttrEffectType::EF_ARMOR_FIXED:
            return "EF_ARMOR_FIXED";
        case AttrEffectType::EF_CLEANSE:
            return "EF_CLEANSE";
        case AttrEffectType::EF_AUTO_HEAL_HQ:
            return "EF_AUTO_HEAL_HQ";
        case AttrEffectType::EF_BLEED_HQ:
            return "EF_BLEED_HQ";
        case AttrEffectType::EF_HEAL_UNIQUE:
            return "EF_HEAL_UNIQUE";
        case AttrEffectType::EF_DAMAGED:
            return "EF_DAMAGED";
        case AttrEffectType::EF_HEAL_HP:
            return "EF_HEAL_HP";
        case AttrEffectType::EF_STUN:
            return "EF_STUN";
        case AttrEffectType::EF_FREEZE:
            return "EF_FREEZE";
        case AttrEffectType::EF_SLOW:
            return "EF_SLOW";
        case AttrEffectType::EF_ARMOR_DOWN:
            return "EF_ARMOR_DOWN";
        case AttrEffectType::EF_EXHAUST:
            return "EF_EXHAUST";
        case AttrEffectType::EF_BLEED_SKILL:
            return "EF_BLEED_SKILL";
        case AttrEffectType::EF_BLIND:
            return "EF_BLIND";
        case AttrEffectType::EF_USE_SKILL_EXCLUSIVELY:
            return "EF_USE_SKILL_EXCLUSIVELY";
    }
    // The gaps between the effect numbers end here as well: 4 gives "4", while 5 gives
    // "EF_DAMAGE_UP".
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Lockstep
