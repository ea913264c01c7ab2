/*
 * Answers the questions that the bullet and skill rules ask about the physical world: which scene
 * to query, which entity a hit belongs to, and where its health and position are stored. Lookups
 * that find nothing give null, so callers must test the result. The functions keep no changing
 * state of their own and work on the frame they are given.
 */
#include "sim/combat/weapons/combat_geometry.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

PhysicsScene SceneOf(Frame& f) {
    // A match without colliders or layers still gets a scene, built over these empty sets, which
    // outlive the call.
    static const StaticColliderSet kNoStatics;
    static const PhysicsLayers kNoLayers;
    const MatchGeometry& geometry = MatchOf(f).Geometry();
    return PhysicsScene(geometry.Statics ? *geometry.Statics : kNoStatics,
                        geometry.Layers ? *geometry.Layers : kNoLayers, f.Bodies(), f.Global().PhysicsSettings);
}

Entity* EntityOfHit(Frame& f, const PhysicsHit& hit) {
    if (hit.IsStatic()) {
        const int32_t id = hit.StaticColliderId;
        // The id indexes a fixed-size table, so it is checked before the read.
        if (id < 0 || id >= StaticArrayManager::staticStatusSize) return nullptr;
        return f.GetEntity(f.Global().EnvirArrayManager.staticStatus(id));
    }
    Entity* owner = f.Bodies().Header(hit.Body);
    // A body whose owner is no longer live counts as having no entity.
    return owner && owner->IsLive() ? owner : nullptr;
}

// Each cast relies on the type tag tested just before it; a new type with health needs its own
// case here.
EntityHealthComponent* HealthOf(Entity& entity) {
    switch (entity._ref._type) {
        case EntityTypes::Hero:
            return &reinterpret_cast<Hero&>(entity).EntityHealthComponent;
        case EntityTypes::BoomEntity:
            return &reinterpret_cast<BoomEntity&>(entity).EntityHealthComponent;
        case EntityTypes::BoxItem:
            return &reinterpret_cast<BoxItem&>(entity).EntityHealthComponent;
        default:
            return nullptr;
    }
}

FPVector2* PositionOf(Entity& entity) {
    Transform2D* transform = entity.GetTransform2D();
    return transform ? &transform->Position : nullptr;
}

bool IsLayer(int32_t layer, std::string_view name) { return layer == TagManager::Layer(name); }

void ShakeForMoment(Frame& f, const SkillData& data, const Skill& skill, TimeToShake moment, bool onlyWhenAlive) {
    const ShakeInfo* shake = data.GetShakeInfoByTimeToShake(moment);
    if (!shake) return;
    if (onlyWhenAlive) {
        const Hero* hero = f.GetHero(skill.Fields.HeroRef);
        if (!hero || hero->HeroStats.IsDie) return;
    }
    Events(f).ShakeCamera(skill.Fields.HeroRef, static_cast<uint8_t>(shake->shakeIntense));
}

}  // namespace Lockstep
