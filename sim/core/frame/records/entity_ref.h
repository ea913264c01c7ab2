// References to entity slots. Records never hold pointers to other entities:
// they keep a reference {index, version} (typed) or {index, version, type}
// (generic) and resolve it through the frame, which answers only while the
// slot is live with the same version. A reference is plain data: copied,
// serialised, compared and hashed with the record that holds it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "sim/core/frame/records/entity_types.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EntityRef {
    int32_t _index = 0;
    int32_t _version = 0;
    EntityTypes _type = EntityTypes::None;

    static const EntityRef None;

    constexpr EntityTypes Type() const { return _type; }

    friend constexpr bool operator==(const EntityRef&, const EntityRef&) = default;
    constexpr bool Equals(const EntityRef& other) const { return *this == other; }

    // Hash ((17 * 31 + index) * 31 + version) * 31 + type, wrapping.
    LOCKSTEP_RECORD(EntityRef, 17, _index, _version, _type)

    // "[EntityRef Type:Hero Index:3]"; a type without a name shows its number.
    std::string ToString() const;
};

inline constexpr EntityRef EntityRef::None{};

[[noreturn]] void ThrowBadEntityRefCast(const char* targetName, EntityTypes actual);

// A reference to a slot of one pool: the type is known from the C++ type.
template <EntityTypes TypeId, uint32_t Seed>
struct TypedEntityRef {
    static constexpr EntityTypes kType = TypeId;
    static constexpr uint32_t kSeed = Seed;

    int32_t _index = 0;
    int32_t _version = 0;

    static const TypedEntityRef None;

    // Widening: {index, version, the pool's type}. A typed null widens to
    // {0, 0, type}, which resolves to nothing.
    constexpr operator EntityRef() const { return EntityRef{_index, _version, TypeId}; }

    friend constexpr bool operator==(const TypedEntityRef&, const TypedEntityRef&) = default;
    constexpr bool Equals(const TypedEntityRef& other) const { return *this == other; }

    // Hash seed * 961 + index * 31 + version, wrapping.
    LOCKSTEP_RECORD(TypedEntityRef, Seed, _index, _version)
};

template <EntityTypes TypeId, uint32_t Seed>
inline constexpr TypedEntityRef<TypeId, Seed> TypedEntityRef<TypeId, Seed>::None{};

using EntityRefBaseZone = TypedEntityRef<EntityTypes::BaseZone, 37>;
using EntityRefBullet = TypedEntityRef<EntityTypes::Bullet, 41>;
using EntityRefEnvirObject = TypedEntityRef<EntityTypes::EnvirObject, 43>;
using EntityRefHero = TypedEntityRef<EntityTypes::Hero, 47>;
using EntityRefBaseItem = TypedEntityRef<EntityTypes::BaseItem, 53>;
using EntityRefBaseItemDynamic = TypedEntityRef<EntityTypes::BaseItemDynamic, 59>;
using EntityRefSkill = TypedEntityRef<EntityTypes::Skill, 61>;
using EntityRefSkillPiece = TypedEntityRef<EntityTypes::SkillPiece, 67>;
using EntityRefQGoapActionEntity = TypedEntityRef<EntityTypes::QGoapActionEntity, 71>;
using EntityRefQHeroBrain = TypedEntityRef<EntityTypes::QHeroBrain, 73>;
using EntityRefBoomEntity = TypedEntityRef<EntityTypes::BoomEntity, 79>;
using EntityRefBoxItem = TypedEntityRef<EntityTypes::BoxItem, 83>;

// The name of a typed reference, for the invalid-cast message.
template <typename TypedRef>
constexpr const char* TypedRefName() {
    constexpr const char* names[] = {"",
                                     "EntityRefBaseZone",
                                     "EntityRefBullet",
                                     "EntityRefEnvirObject",
                                     "EntityRefHero",
                                     "EntityRefBaseItem",
                                     "EntityRefBaseItemDynamic",
                                     "EntityRefSkill",
                                     "EntityRefSkillPiece",
                                     "EntityRefQGoapActionEntity",
                                     "EntityRefQHeroBrain",
                                     "EntityRefBoomEntity",
                                     "EntityRefBoxItem"};
    return names[static_cast<int32_t>(TypedRef::kType)];
}

// Conversion from the generic reference: type 0 gives the typed null whatever
// its index and version; another pool's reference is an InvalidCastError.
template <typename TypedRef>
constexpr TypedRef RefCast(const EntityRef& ref) {
    if (ref._type == EntityTypes::None) return TypedRef{};
    if (ref._type != TypedRef::kType) ThrowBadEntityRefCast(TypedRefName<TypedRef>(), ref._type);
    return TypedRef{ref._index, ref._version};
}

}  // namespace Lockstep
