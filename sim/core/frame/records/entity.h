// The header that begins every entity slot: its flags and its own reference.
// The index and type are stamped when the frame is made and never change; the
// version counts the slot's lifecycle steps (odd while free, even while in use).
#pragma once

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct Transform2D;
struct DynamicBody;
struct NavMeshAgent;
struct EntityHealthComponent;
struct HeroAttr;
struct EntityAttrEffects;
struct ItemInfo;
struct Prefab;
struct Hero;
struct Skill;
struct SkillPiece;
struct BoxItem;

struct Entity {
    int32_t _flags{};
    Lockstep::EntityRef _ref{};

    constexpr EntityTypes Type() const { return _ref._type; }
    constexpr Lockstep::EntityRef EntityRef() const { return _ref; }
    constexpr bool IsLive() const { return (_flags & EntityFlags::LiveMask) == EntityFlags::Active; }
    constexpr bool IsFree() const { return _flags == 0; }
    constexpr bool IsCulled() const { return (_flags & EntityFlags::Culled) != 0; }

    // The same pointer when the header is of that type, else null.
    Hero* CastToHero();
    Skill* CastToSkill();
    SkillPiece* CastToSkillPiece();
    BoxItem* CastToBoxItem();

    // The component of the header's entity, or null for a type without one.
    Transform2D* GetTransform2D();
    DynamicBody* GetDynamicBody();
    NavMeshAgent* GetNavMeshAgent();
    EntityHealthComponent* GetEntityHealthComponent();
    HeroAttr* GetHeroAttr();
    EntityAttrEffects* GetEntityAttrEffects();
    ItemInfo* GetItemInfo();
    Prefab* GetPrefab();

    LOCKSTEP_RECORD(Entity, 433, _flags, _ref)
};

}  // namespace Lockstep
