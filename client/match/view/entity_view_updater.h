#pragma once
// Keeps one scene view for every simulated entity whose template names one. Each rendered frame it makes
// the views of entities that appeared (from per-template pools), hands the views of vanished entities
// back to their pools, and places every view between the previous and the current predicted frame,
// smoothed from where the view stands so that a rollback never makes it jump or appear twice.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "client/match/view/view_frame.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class Scene;
}  // namespace Engine

namespace Game {

// Which frame makes a template's view: the predicted one (at once) or the verified one (once certain).
enum class EntityPrefabCreateBehaviour : uint8_t { NonVerified = 0, Verified = 1 };

enum class InterpolationBehaviour : uint8_t { Interpolate = 0, TeleportOnce = 1, TeleportAlways = 2 };

struct ViewTemplate {
    std::string assetGuid;
    EntityPrefabCreateBehaviour createBehaviour = EntityPrefabCreateBehaviour::NonVerified;
    bool isNeedUpdateTranform = true;       // false: the view moves itself
    float interpolatePositionSpeed = 0.1f;  // seconds; 0 or less switches smoothing off
    float interpolateRotationSpeed = 0.1f;
};

// The frames one update reads. `current` may be null (no predicted frame yet): then nothing happens.
struct ViewFrames {
    const ViewFrame* verified = nullptr;
    const ViewFrame* current = nullptr;
    const ViewFrame* previous = nullptr;  // the predicted frame before `current`
    float interpolationFactor = 1.0f;     // 0..1 from previous to current
    float deltaTime = 0.0f;               // seconds of this rendered frame
};

class EntityPrefabViewUpdater {
public:
    // Called once for a view just made or taken from its pool, and once when it goes back.
    using ViewHook = std::function<void(Engine::Object& view, Lockstep::EntityRef entity)>;

    explicit EntityPrefabViewUpdater(Engine::Scene& scene, Engine::Object* parent = nullptr);
    ~EntityPrefabViewUpdater();
    EntityPrefabViewUpdater(const EntityPrefabViewUpdater&) = delete;
    EntityPrefabViewUpdater& operator=(const EntityPrefabViewUpdater&) = delete;

    // Registers the view template of a template id. Throws std::invalid_argument for id 0 or an id
    // registered twice (two templates for one id would hand out each other's views).
    void RegisterTemplate(uint32_t templateId, const Engine::Object& source, ViewTemplate settings);
    // Makes `total` more idle views of a registered template; an unknown id does nothing.
    void Preload(uint32_t templateId, std::size_t total);

    void OnUpdateView(const ViewFrames& frames);
    // Returns every view to its pool (the match is over); the pools stay.
    void OnGameDestroyed();

    Engine::Object* GetPrefab(Lockstep::EntityRef ref) const;
    std::size_t ActiveCount() const { return active_.size(); }
    std::size_t IdleCount(uint32_t templateId) const;
    // Views made because their pool was empty when an entity appeared: of one template, and of all.
    std::size_t MadeOnDemand(uint32_t templateId) const;
    std::size_t MadeOnDemand() const;

    void SetTeleportOnce();
    InterpolationBehaviour interpolation = InterpolationBehaviour::Interpolate;
    ViewHook actingWithEntity;
    ViewHook doDestroy;

private:
    struct RefHash {
        std::size_t operator()(const Lockstep::EntityRef& r) const {
            return static_cast<std::size_t>(static_cast<uint32_t>(r.GetHashCode()));
        }
    };
    struct Template {
        ViewTemplate settings;
        std::string poolName;
        std::size_t madeOnDemand = 0;
    };
    struct ActiveView {
        Engine::Ref<Engine::Object> object;
        uint32_t templateId = 0;
        const Template* tmpl = nullptr;
    };

    void Pass(const ViewFrame& frame, EntityPrefabCreateBehaviour behaviour);
    void CreateEntityIfNeeded(const ViewEntity& entity, EntityPrefabCreateBehaviour behaviour);
    void DestroyPrefab(Lockstep::EntityRef ref);
    void Place(Lockstep::EntityRef ref, ActiveView& view, const ViewFrames& frames) const;

    Engine::Scene& scene_;
    Engine::Ref<Engine::Object> parent_;
    uint32_t serial_ = 0;
    std::unordered_map<uint32_t, Template> templates_;
    std::unordered_map<Lockstep::EntityRef, ActiveView, RefHash> active_;
    std::unordered_set<Lockstep::EntityRef, RefHash> activeEntities_;
    std::vector<Lockstep::EntityRef> removeEntities_;
};

}  // namespace Game
