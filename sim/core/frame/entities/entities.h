// The twelve entity types of a match. Each slot is the header followed by the
// type's parts in declared order, which is also the order they are serialised
// in. Entities live inline in the frame's pools; nothing here owns memory.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/lockstep/navigation/nav_mesh_agent.h"
#include "platform/lockstep/physics/dynamic_body.h"
#include "platform/lockstep/physics/shape.h"
#include "sim/core/frame/bots/bot_sensor.h"
#include "sim/core/frame/bots/bot_world_state.h"
#include "sim/core/frame/bots/dodge_info.h"
#include "sim/core/frame/bots/goap_action_data.h"
#include "sim/core/frame/bots/goap_agent.h"
#include "sim/core/frame/bots/hero_brain_fields.h"
#include "sim/core/frame/components/attr_effects.h"
#include "sim/core/frame/components/bullet_fields.h"
#include "sim/core/frame/components/entity_fields.h"
#include "sim/core/frame/components/force_move.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/components/hero_attr.h"
#include "sim/core/frame/components/hero_fields.h"
#include "sim/core/frame/components/hero_score.h"
#include "sim/core/frame/components/hero_stats.h"
#include "sim/core/frame/components/hero_upgrade.h"
#include "sim/core/frame/components/item_info.h"
#include "sim/core/frame/components/prefab.h"
#include "sim/core/frame/components/skill_button.h"
#include "sim/core/frame/components/skill_fields.h"
#include "sim/core/frame/components/survival_infor.h"
#include "sim/core/frame/components/weapon.h"
#include "sim/core/frame/records/entity.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

// Many parts carry the name of their own type, and that member name hides the type inside the
// struct. The Lockstep:: prefix keeps the type reachable; without it a line such as the
// Transform2D one would be ill-formed. Transform2D and DynamicBody stand before Prefab here,
// unlike in Bullet or Hero, and evening this out would change the serialised layout.
struct BaseZone {
    static constexpr EntityTypes kType = EntityTypes::BaseZone;
    // Must equal kPoolCapacity at index kType, or the checks at the end of this file stop the
    // build. It is also the length of this type's array in _entities_ and the bound at which
    // EntityIterator stops.
    static constexpr int MAX_COUNT = 2;
    using Ref = EntityRefBaseZone;

    // Must stay the first member: Entity's casts and getters reuse the header's address as the
    // entity's address without adding an offset.
    Entity _entity;
    Lockstep::Transform2D Transform2D;
    Lockstep::DynamicBody DynamicBody;
    Lockstep::Prefab Prefab;
    BaseZoneFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    // Repeats the members in declared order, so a part added to the struct goes into this list at
    // the same position.
    LOCKSTEP_SERIALIZED_RECORD(BaseZone, _entity, Transform2D, DynamicBody, Prefab, Fields)
};

// Has a prefab and a transform but no DynamicBody, so Entity::GetDynamicBody returns null for a
// bullet and callers have to expect that.
struct Bullet {
    static constexpr EntityTypes kType = EntityTypes::Bullet;
    static constexpr int MAX_COUNT = 100;
    using Ref = EntityRefBullet;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    BulletFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(Bullet, _entity, Prefab, Transform2D, Fields)
};

struct EnvirObject {
    static constexpr EntityTypes kType = EntityTypes::EnvirObject;
    // The largest slot count of the twelve pools. Free slots are stored and serialised too, so
    // growth here is multiplied: 8 more bytes in the struct add 10400 bytes to the frame, however
    // few objects the map holds.
    static constexpr int MAX_COUNT = 1300;
    using Ref = EntityRefEnvirObject;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    EnvirObjectFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(EnvirObject, _entity, Prefab, Transform2D, Fields)
};

// The type with the most parts. GetHeroAttr and GetEntityAttrEffects give a result for this type
// alone, while the health and navigation parts also occur in BoomEntity and are reached through
// getters that serve both.
struct Hero {
    static constexpr EntityTypes kType = EntityTypes::Hero;
    static constexpr int MAX_COUNT = 12;
    using Ref = EntityRefHero;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::DynamicBody DynamicBody;
    Lockstep::HeroStats HeroStats;
    Lockstep::HeroAttr HeroAttr;
    Lockstep::HeroStatus HeroStatus;
    Lockstep::EntityHealthComponent EntityHealthComponent;
    Lockstep::ForceMove ForceMove;
    Lockstep::HeroScore HeroScore;
    Lockstep::HeroUpgrade HeroUpgrade;
    Lockstep::SkillButtonController SkillButtonController;
    Lockstep::Weapon Weapon;
    Lockstep::EntityAttrEffects EntityAttrEffects;
    Lockstep::SurvivalInfor SurvivalInfor;
    Lockstep::NavMeshAgent NavMeshAgent;
    HeroFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    // Seventeen entries for the seventeen members above, in the same order; compare the two lists
    // whenever a part is added, moved or removed.
    LOCKSTEP_SERIALIZED_RECORD(Hero, _entity, Prefab, Transform2D, DynamicBody, HeroStats, HeroAttr, HeroStatus,
                               EntityHealthComponent, ForceMove, HeroScore, HeroUpgrade, SkillButtonController, Weapon,
                               EntityAttrEffects, SurvivalInfor, NavMeshAgent, Fields)
};

// Has the same leading parts as BaseItemDynamic but its own pool, reference type and Fields. Code
// that needs just the item data can call Entity::GetItemInfo, which serves both types.
struct BaseItem {
    static constexpr EntityTypes kType = EntityTypes::BaseItem;
    static constexpr int MAX_COUNT = 110;
    using Ref = EntityRefBaseItem;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::ItemInfo ItemInfo;
    BaseItemFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(BaseItem, _entity, Prefab, Transform2D, ItemInfo, Fields)
};

struct BaseItemDynamic {
    static constexpr EntityTypes kType = EntityTypes::BaseItemDynamic;
    // Every pick-up the rules of the shipped modes can have on the map at once: team star's stars, the
    // largest of the bounds that MostDynamicItems works out (a test holds the pool to it).
    static constexpr int MAX_COUNT = 285;
    using Ref = EntityRefBaseItemDynamic;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::ItemInfo ItemInfo;
    BaseItemDynamicFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(BaseItemDynamic, _entity, Prefab, Transform2D, ItemInfo, Fields)
};

// Lists the same shared parts as SkillPiece, yet the two are unrelated types: CastToSkill returns
// null for a piece, and CastToSkillPiece returns null for a skill.
struct Skill {
    static constexpr EntityTypes kType = EntityTypes::Skill;
    static constexpr int MAX_COUNT = 50;
    using Ref = EntityRefSkill;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::DynamicBody DynamicBody;
    SkillFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(Skill, _entity, Prefab, Transform2D, DynamicBody, Fields)
};

struct SkillPiece {
    static constexpr EntityTypes kType = EntityTypes::SkillPiece;
    static constexpr int MAX_COUNT = 32;
    using Ref = EntityRefSkillPiece;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::DynamicBody DynamicBody;
    SkillPieceFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(SkillPiece, _entity, Prefab, Transform2D, DynamicBody, Fields)
};

// Holds data without a place in the world. It has no Transform2D, Prefab or DynamicBody, so the
// part getters of Entity return null for it.
struct QGoapActionEntity {
    static constexpr EntityTypes kType = EntityTypes::QGoapActionEntity;
    static constexpr int MAX_COUNT = 120;
    using Ref = EntityRefQGoapActionEntity;

    Entity _entity;
    Lockstep::QGoapActionData QGoapActionData;
    QGoapActionEntityFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(QGoapActionEntity, _entity, QGoapActionData, Fields)
};

// Like QGoapActionEntity, it has no transform or prefab, and Entity offers no getter for its
// parts; code reaches them through the typed slot. The pool has 12 slots, the same number as
// Hero's.
struct QHeroBrain {
    static constexpr EntityTypes kType = EntityTypes::QHeroBrain;
    static constexpr int MAX_COUNT = 12;
    using Ref = EntityRefQHeroBrain;

    Entity _entity;
    Lockstep::QGoapAgent QGoapAgent;
    Lockstep::SkillDodgeInfo SkillDodgeInfo;
    Lockstep::GunSkillDodgeInfo GunSkillDodgeInfo;
    Lockstep::BotWorldState BotWorldState;
    Lockstep::TeamBotCommuncation TeamBotCommuncation;
    Lockstep::BotSensor BotSensor;
    QHeroBrainFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(QHeroBrain, _entity, QGoapAgent, SkillDodgeInfo, GunSkillDodgeInfo, BotWorldState,
                               TeamBotCommuncation, BotSensor, Fields)
};

// Apart from Hero, the one type with a NavMeshAgent. Its health part comes straight after the
// header, whereas in BoxItem it follows the transform, so a part's offset can't be assumed equal
// across types.
struct BoomEntity {
    static constexpr EntityTypes kType = EntityTypes::BoomEntity;
    static constexpr int MAX_COUNT = 12;
    using Ref = EntityRefBoomEntity;

    Entity _entity;
    Lockstep::EntityHealthComponent EntityHealthComponent;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::DynamicBody DynamicBody;
    Lockstep::NavMeshAgent NavMeshAgent;
    BoomEntityFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(BoomEntity, _entity, EntityHealthComponent, Prefab, Transform2D, DynamicBody,
                               NavMeshAgent, Fields)
};

// Has health but neither a DynamicBody nor an ItemInfo, so despite its name Entity::GetItemInfo
// returns null for it.
struct BoxItem {
    static constexpr EntityTypes kType = EntityTypes::BoxItem;
    static constexpr int MAX_COUNT = 100;
    using Ref = EntityRefBoxItem;

    Entity _entity;
    Lockstep::Prefab Prefab;
    Lockstep::Transform2D Transform2D;
    Lockstep::EntityHealthComponent EntityHealthComponent;
    BoxItemFields Fields;

    Lockstep::EntityRef EntityRef() const { return _entity._ref; }
    LOCKSTEP_SERIALIZED_RECORD(BoxItem, _entity, Prefab, Transform2D, EntityHealthComponent, Fields)
};

// Every pool in type-id order, for code that walks all of them.
#define LOCKSTEP_FOR_EACH_ENTITY_TYPE(X) \
    X(BaseZone)                          \
    X(Bullet)                            \
    X(EnvirObject)                       \
    X(Hero)                              \
    X(BaseItem) X(BaseItemDynamic) X(Skill) X(SkillPiece) X(QGoapActionEntity) X(QHeroBrain) X(BoomEntity) X(BoxItem)

// Standard layout makes offsetof well defined and lets a pointer to the first member stand for the
// whole entity. Trivial copyability lets _entities_ be copied as raw bytes, so a part with a
// std::string or an owning pointer would fail here. The last check ties the two capacity tables
// together: Hero's 12 must match the kPoolCapacity entry at EntityTypes::Hero.
#define LOCKSTEP_CHECK_ENTITY(T)                                                                              \
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>, #T " must be plain data"); \
    static_assert(offsetof(T, _entity) == 0, #T " must begin with its header");                               \
    static_assert(T::MAX_COUNT == kPoolCapacity[static_cast<int>(T::kType)], #T " pool size");
// Expands to three checks for each of the twelve types, 36 in all. The same list generates the
// pools, their lookup and their serialisation in _entities_, so a type added to it is checked and
// stored together.
LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_CHECK_ENTITY)
#undef LOCKSTEP_CHECK_ENTITY

}  // namespace Lockstep
