#pragma once
// The bullets of one match: the model registry filled for every hero and skill, one entity view root
// template per simulated bullet template (its kind from the bullet's data), and the drawing of every bullet
// view in use with the shot effects.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/bullets/bullet_spawn_controller.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/world/envir_event_listener.h"

namespace Engine {
class Renderer;
}
namespace Lockstep {
class AssetDatabase;
}

namespace Game {

class ShotEffects;

class MatchBullets {
public:
    explicit MatchBullets(Engine::Scene& scene);
    ~MatchBullets();
    MatchBullets(const MatchBullets&) = delete;
    MatchBullets& operator=(const MatchBullets&) = delete;

    // Registers a root template for every bullet template of `assets` that `skip` does not claim.
    int RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                          const std::function<bool(uint32_t)>& skip);
    // Draws every bullet view in use; needs a live GL context (made on first use).
    void Draw(Engine::Renderer& renderer);
    const BulletSpawnController& Registry() const { return registry_; }
    // The shot pictures, which the match's other effects draw with too; needs a live GL context.
    const ShotEffects& Shots();

private:
    Engine::Scene& scene_;
    BulletSpawnController registry_;
    std::unique_ptr<ShotEffects> shots_;
};

}  // namespace Game
