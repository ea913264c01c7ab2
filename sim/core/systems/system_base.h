// The base of every system of a match and the signal interfaces a system may
// implement. Systems hold no match state: everything lives in the frame. A
// system's position in its mode's list is its RuntimeIndex, the bit of the
// frame's enabled-system set, and its place among the receivers of a signal.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/lockstep/math/fp_vector.h"
#include "platform/lockstep/navigation/nav_mesh_agent.h"
#include "platform/lockstep/navigation/navigation_step.h"
#include "sim/core/frame/collision_info.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/player_ref.h"

namespace Lockstep {

class Frame;
class BulletData;
class SkillData;
struct Entity;
struct SkillButton;

// The interface MatchSystems drives. It owns the systems through pointers to this class, and one
// object serves every frame of its match, so a field changed in Update would carry over from one
// frame into another.
class SystemBase {
public:
    virtual ~SystemBase() = default;

    virtual std::string_view Name() const = 0;
    virtual bool StartEnabled() const { return true; }
    // Runs for each frame that CreateFrame builds, not once per system, so what it sets up belongs
    // in that frame.
    virtual void OnInit(Frame&) {}
    // This hook and OnDisabled answer a change of the enabled bit; setting the bit to the value it
    // already has calls neither.
    virtual void OnEnabled(Frame&) {}
    virtual void OnDisabled(Frame&) {}
    // An exception thrown here ends this system's turn alone, since RunSystems logs it and goes on
    // to the next system.
    virtual void Update(Frame& f) = 0;

    int32_t RuntimeIndex() const { return runtimeIndex_; }

private:
    friend class MatchSystems;
    // Stays -1 until MatchSystems, the one friend, gives the system its list position; -1 names no
    // bit of the enabled set, so the index means nothing before that.
    int32_t runtimeIndex_ = -1;
};

// A system receives a signal by deriving from its interface next to SystemBase; the interfaces are
// independent of each other, so one system may take several.
class ISignalOnCreateBullet {
public:
    virtual ~ISignalOnCreateBullet() = default;
    virtual void OnCreateBullet(Frame& f, EntityRef source, FPVector2 forward, FPVector2 endPos, FP angle,
                                const BulletData* bulletData, FP range, FP level, uint8_t index) = 0;
};

class ISignalOnCastWeaponSkill {
public:
    virtual ~ISignalOnCastWeaponSkill() = default;
    virtual void OnCastWeaponSkill(Frame& f, EntityRef source, FPVector2 position, FP angle,
                                   const SkillData* skillData) = 0;
};

class ISignalOnCastSkill {
public:
    virtual ~ISignalOnCastSkill() = default;
    // The button comes by mutable reference, where OnCastWeaponSkill gets const skill data, so a
    // receiver can write to the caller's button.
    virtual void OnCastSkill(Frame& f, EntityRef source, FPVector2 position, FP angle, SkillButton& skillButton) = 0;
};

class ISignalOnHeroDeath {
public:
    virtual ~ISignalOnHeroDeath() = default;
    virtual void OnHeroDeath(Frame& f, EntityRefHero deadHeroRef, EntityRefHero killerRef) = 0;
};

class ISignalOnHeroRespawn {
public:
    virtual ~ISignalOnHeroRespawn() = default;
    virtual void OnHeroRespawn(Frame& f, EntityRefHero heroRef) = 0;
};

class ISignalOnGamePlaying {
public:
    virtual ~ISignalOnGamePlaying() = default;
    virtual void OnGamePlaying(Frame& f) = 0;
};

class ISignalOnGameOver {
public:
    virtual ~ISignalOnGameOver() = default;
    virtual void OnGameOver(Frame& f) = 0;
};

class ISignalOnPlayerDataSet {
public:
    virtual ~ISignalOnPlayerDataSet() = default;
    // Takes a PlayerRef, while the frame hook of the same name in MatchSystems gets a plain
    // int32_t.
    virtual void OnPlayerDataSet(Frame& f, PlayerRef player) = 0;
};

class ISignalOnCollisionStaticHero {
public:
    virtual ~ISignalOnCollisionStaticHero() = default;
    virtual void OnCollisionStaticHero(Frame& f, Entity& hero, StaticCollisionInfo& info) = 0;
};

class ISignalOnTriggerStaticHero {
public:
    virtual ~ISignalOnTriggerStaticHero() = default;
    virtual void OnTriggerStaticHero(Frame& f, Entity& hero, StaticCollisionInfo& info) = 0;
};

class ISignalOnCollisionStatic {
public:
    virtual ~ISignalOnCollisionStatic() = default;
    virtual void OnCollisionStatic(Frame& f, StaticCollisionInfo& info) = 0;
};

class ISignalOnTriggerStatic {
public:
    virtual ~ISignalOnTriggerStatic() = default;
    virtual void OnTriggerStatic(Frame& f, StaticCollisionInfo& info) = 0;
};

class ISignalOnCollisionDynamic {
public:
    virtual ~ISignalOnCollisionDynamic() = default;
    virtual void OnCollisionDynamic(Frame& f, DynamicCollisionInfo& info) = 0;
};

class ISignalOnTriggerDynamic {
public:
    virtual ~ISignalOnTriggerDynamic() = default;
    virtual void OnTriggerDynamic(Frame& f, DynamicCollisionInfo& info) = 0;
};

class ISignalOnNavMeshTargetReached {
public:
    virtual ~ISignalOnNavMeshTargetReached() = default;
    virtual void OnNavMeshTargetReached(Frame& f, NavMeshAgent& agent, Entity& entity) = 0;
};

class ISignalOnNavMeshUpdateSteering {
public:
    virtual ~ISignalOnNavMeshUpdateSteering() = default;
    // SteeringData is mutable: what a receiver writes is seen by whoever reads the same data after
    // it.
    virtual void OnNavMeshUpdateSteering(Frame& f, NavMeshAgent& agent, Entity& entity, SteeringData& data) = 0;
};

class ISignalOnEntityCreated {
public:
    virtual ~ISignalOnEntityCreated() = default;
    virtual void OnEntityCreated(Frame& f, Entity& entity) = 0;
};

class ISignalOnEntityDestroy {
public:
    virtual ~ISignalOnEntityDestroy() = default;
    virtual void OnEntityDestroy(Frame& f, Entity& entity) = 0;
};

// The typed creation and freeing signals, one pair per entity type.
template <typename T>
class ISignalOnCreated {
public:
    virtual ~ISignalOnCreated() = default;
    // T is part of the interface's type, so a system can derive from ISignalOnCreated for several
    // entity types; for Hero it overrides OnCreated(Frame&, Hero&) and needs no cast from Entity.
    virtual void OnCreated(Frame& f, T& entity) = 0;
};

template <typename T>
class ISignalOnDestroy {
public:
    virtual ~ISignalOnDestroy() = default;
    virtual void OnDestroy(Frame& f, T& entity) = 0;
};

}  // namespace Lockstep
