// The twelve entity types of a match, their pool sizes and the flags of an
// entity slot. Type ids are fixed: they travel in references and snapshots.
#pragma once

#include <cstdint>
#include <string_view>

namespace Lockstep {

enum class EntityTypes : int32_t {
    None = 0,
    BaseZone = 1,
    Bullet = 2,
    EnvirObject = 3,
    Hero = 4,
    BaseItem = 5,
    BaseItemDynamic = 6,
    Skill = 7,
    SkillPiece = 8,
    QGoapActionEntity = 9,
    QHeroBrain = 10,
    BoomEntity = 11,
    BoxItem = 12,
};

inline constexpr int32_t kEntityTypeCount = 12;

// Slots of each pool, by type id (index 0 is the null type).
inline constexpr int32_t kPoolCapacity[kEntityTypeCount + 1] = {0,  2,  100, 1300, 12, 110, 285,
                                                                50, 32, 120, 12,   12, 100};
inline constexpr int32_t kTotalEntitySlots = 2135;

constexpr bool IsEntityType(int32_t type) { return type >= 1 && type <= kEntityTypeCount; }
constexpr int32_t PoolCapacity(EntityTypes type) {
    return IsEntityType(static_cast<int32_t>(type)) ? kPoolCapacity[static_cast<int32_t>(type)] : 0;
}

// The enumeration name of a type ("Hero"), or "" for a value outside 1..12.
std::string_view EntityTypeName(EntityTypes type);

// Bits of an entity slot's flags. Live means (flags & 3) == Active.
namespace EntityFlags {
inline constexpr int32_t Active = 1;
inline constexpr int32_t DestroyPending = 2;
inline constexpr int32_t Culled = 4;
inline constexpr int32_t NotCullable = 8;
inline constexpr int32_t All = 15;
inline constexpr int32_t LiveMask = Active | DestroyPending;
}  // namespace EntityFlags

}  // namespace Lockstep
