#pragma once
// The view of a stone (or a decoration) near the camera, and the light per-entity view that borrows one
// from its pool. A stone shows its picture while it stands and its rubble while broken, plays its break
// effect, and springs back when it returns. It carries exactly one invisible collider, copied from the
// simulation's static collider of its entity and enabled only while it stands, so that aim rays stop at
// standing stones just as shots do.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/map_point_manager.h"
#include "client/match/view/world/view_collider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"
#include "platform/lockstep/physics/static_collider_set.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

// The layer of the scene's obstacle colliders, which aim rays test.
inline constexpr int kObstaclesLayer = 8;  // "Obtacles"

// What an environment view reads of its entity, so that no frame is kept.
struct EnvSetup {
    bool isDestroy = false;
    Lockstep::EnvirType envirType = Lockstep::EnvirType::Stone;  // of its spec
    int16_t sortingMember = 0;
    std::optional<Lockstep::Spawner> spawner;              // its map spawner record
    std::optional<Lockstep::StaticColliderData> collider;  // its static collider
    bool soloSurvival = false;                             // no stone colliders in solo survival
};
std::optional<EnvSetup> ReadEnvSetup(Lockstep::Frame& frame, Lockstep::EntityRef ref, const Lockstep::BakedMap* map);

class EnvObject : public Engine::Component {
public:
    EnvObject() = default;
    EnvObject(const EnvObject&) = default;

    // Set by the pool manager when the object is made.
    const MapPointManager* mapPoints = nullptr;
    const EnvirEventListener* listener = nullptr;

    const EnvSprite* envSprite = nullptr;
    glm::vec3 isInvered{1.0f};
    float initScale = 1.0f;
    glm::vec3 initPosition{0.0f};
    bool isScallingEnv = false;
    int sortingOrder = 0;

    bool wasDestroyed() const { return wasDestroyed_; }
    virtual void InitWhenSpawnFromPool(const EnvSetup& setup);
    virtual void OnDespawnFromPool() {}
    virtual void OnDestroyEnv();
    virtual void InstantiateDestroyEffect();
    virtual void OnReliveEnv();
    void ShowEffectCollideBullet();

    Engine::MeshRenderer* Picture() const;
    Engine::MeshRenderer* Debris() const;
    Engine::Object* Special() const;
    ViewCollider* Collider() const;
    Engine::Object& PictureObject() const;

protected:
    void OnCreated() override;

private:
    void SetColliderEnabled(bool enabled);
    void MakeCollider(const Lockstep::StaticColliderData& data);
    void SetPictureAlpha(float alpha);
    ViewCollider* ColliderPart() const;
    void StopTweens();

    // Kept apart, so that a stone broken again while it springs back stops its fade and still ends at its size.
    std::vector<Engine::Tween> fadeTweens_;    // the picture's alpha
    std::vector<Engine::Tween> springTweens_;  // the object's scale on revival

    bool wasDestroyed_ = false;
    bool hasCollider_ = false;
    bool hasSpecial_ = false;  // this use of the object carries its extra object
};

class StoneObj : public EnvObject {
public:
    using EnvObject::EnvObject;
};

class DecorateObj : public EnvObject {
public:
    using EnvObject::EnvObject;
    static constexpr float randomAngle[4] = {0.0f, 90.0f, 180.0f, 270.0f};
    void InstantiateDestroyEffect() override;
};

// The light view of every environment entity: it holds a pooled EnvObject only while near the camera.
class EnvirShadowClone : public WorldViewRoot {
public:
    EnvObject* envObj = nullptr;
    void OnDestroyEnv() {
        if (envObj) envObj->OnDestroyEnv();
    }
    void OnReliveEnv() {
        if (envObj) envObj->OnReliveEnv();
    }
};

class EnvirCullableShadowClone : public EnvirShadowClone, public IEntityCullUpdate {
public:
    bool isCulled = false;
    Lockstep::EnvirType envirType = Lockstep::EnvirType::Stone;
    glm::vec3 myPosition{0.0f};

    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    bool GetIsCulled() const override { return isCulled; }
    glm::vec3 GetPosition() const override { return myPosition; }
    void OnUpdateCulled(bool culled) override;

protected:
    void OnDisabled() override;

private:
    void SpawnObject(Lockstep::Frame& frame);
    void ReturnObject();
};

}  // namespace Game
