/*
 * Turns a pointer to an entity's header into a pointer to the whole entity or to one of its parts.
 * Each method first looks at the header's type, then reinterprets the header's address as that
 * type and returns the address of the member asked for. A type without the part gives null, so a
 * getter doubles as a test for whether the entity has it. The returned pointers lead into the
 * entity's own slot, so writing through them changes the entity in place.
 */
#include "sim/core/frame/records/entity.h"

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {
namespace {

// An entity type begins with its header, so the header's address is the
// entity's address.
template <typename T>
T* As(Entity* header) {
    // Nothing is checked here. The caller must have matched Type() against T first, or the part
    // would be read at the wrong offset.
    return reinterpret_cast<T*>(header);
}

}  // namespace

// A null result means that the entity is of another type, so callers can branch on the pointer
// instead of comparing types themselves.
Hero* Entity::CastToHero() { return Type() == EntityTypes::Hero ? As<Hero>(this) : nullptr; }
Skill* Entity::CastToSkill() { return Type() == EntityTypes::Skill ? As<Skill>(this) : nullptr; }
SkillPiece* Entity::CastToSkillPiece() { return Type() == EntityTypes::SkillPiece ? As<SkillPiece>(this) : nullptr; }
BoxItem* Entity::CastToBoxItem() { return Type() == EntityTypes::BoxItem ? As<BoxItem>(this) : nullptr; }

Transform2D* Entity::GetTransform2D() {
    switch (Type()) {
// Uses one name both as enumerator and as struct, so the two must be spelled alike.
// LOCKSTEP_TRANSFORM(Hero) becomes the case EntityTypes::Hero, returning
// &As<Hero>(this)->Transform2D. A case per type is needed because the offset varies: the transform
// follows the header in BaseZone but the prefab in Bullet.
#define LOCKSTEP_TRANSFORM(T) \
    case EntityTypes::T:      \
        return &As<T>(this)->Transform2D;
        LOCKSTEP_TRANSFORM(BaseZone)
        LOCKSTEP_TRANSFORM(Bullet)
        LOCKSTEP_TRANSFORM(EnvirObject)
        LOCKSTEP_TRANSFORM(Hero)
        LOCKSTEP_TRANSFORM(BaseItem)
        LOCKSTEP_TRANSFORM(BaseItemDynamic)
        LOCKSTEP_TRANSFORM(Skill)
        LOCKSTEP_TRANSFORM(SkillPiece)
        LOCKSTEP_TRANSFORM(BoomEntity)
        LOCKSTEP_TRANSFORM(BoxItem)
#undef LOCKSTEP_TRANSFORM
        default:
            // Reached by QGoapActionEntity and QHeroBrain, which have no transform, and by type
            // values outside the list.
            return nullptr;
    }
}

Prefab* Entity::GetPrefab() {
    switch (Type()) {
#define LOCKSTEP_PREFAB(T) \
    case EntityTypes::T:   \
        return &As<T>(this)->Prefab;
        LOCKSTEP_PREFAB(BaseZone)
        LOCKSTEP_PREFAB(Bullet)
        LOCKSTEP_PREFAB(EnvirObject)
        LOCKSTEP_PREFAB(Hero)
        LOCKSTEP_PREFAB(BaseItem)
        LOCKSTEP_PREFAB(BaseItemDynamic)
        LOCKSTEP_PREFAB(Skill)
        LOCKSTEP_PREFAB(SkillPiece)
        LOCKSTEP_PREFAB(BoomEntity)
        LOCKSTEP_PREFAB(BoxItem)
#undef LOCKSTEP_PREFAB
        default:
            return nullptr;
    }
}

// Answers for five types. Bullets, map objects, items and boxes have a transform but end in the
// null branch, so a non-null GetTransform2D says nothing about a body.
DynamicBody* Entity::GetDynamicBody() {
    switch (Type()) {
        case EntityTypes::BaseZone:
            return &As<BaseZone>(this)->DynamicBody;
        case EntityTypes::Hero:
            return &As<Hero>(this)->DynamicBody;
        case EntityTypes::Skill:
            return &As<Skill>(this)->DynamicBody;
        case EntityTypes::SkillPiece:
            return &As<SkillPiece>(this)->DynamicBody;
        case EntityTypes::BoomEntity:
            return &As<BoomEntity>(this)->DynamicBody;
        default:
            return nullptr;
    }
}

NavMeshAgent* Entity::GetNavMeshAgent() {
    switch (Type()) {
        case EntityTypes::Hero:
            return &As<Hero>(this)->NavMeshAgent;
        case EntityTypes::BoomEntity:
            return &As<BoomEntity>(this)->NavMeshAgent;
        default:
            return nullptr;
    }
}

// A type that gains a health part needs its own case here; without one it still compiles but
// reports null.
EntityHealthComponent* Entity::GetEntityHealthComponent() {
    switch (Type()) {
        case EntityTypes::Hero:
            return &As<Hero>(this)->EntityHealthComponent;
        case EntityTypes::BoomEntity:
            return &As<BoomEntity>(this)->EntityHealthComponent;
        case EntityTypes::BoxItem:
            return &As<BoxItem>(this)->EntityHealthComponent;
        default:
            return nullptr;
    }
}

HeroAttr* Entity::GetHeroAttr() { return Type() == EntityTypes::Hero ? &As<Hero>(this)->HeroAttr : nullptr; }

EntityAttrEffects* Entity::GetEntityAttrEffects() {
    return Type() == EntityTypes::Hero ? &As<Hero>(this)->EntityAttrEffects : nullptr;
}

ItemInfo* Entity::GetItemInfo() {
    switch (Type()) {
        case EntityTypes::BaseItem:
            return &As<BaseItem>(this)->ItemInfo;
        case EntityTypes::BaseItemDynamic:
            return &As<BaseItemDynamic>(this)->ItemInfo;
        default:
            return nullptr;
    }
}

}  // namespace Lockstep
