#pragma once
// The bullets of one match: the model registry filled from the templates the match prepared (one model a
// template: each hero skin's weapon steps and each skill's bullet, fury variants included, for our side and the
// other), each hero view's pools made with the view, one entity view root template per simulated bullet
// template (its kind from the bullet's data), and the drawing of every bullet view in use.

#include <cstddef>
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
class Frame;
struct Hero;
}  // namespace Lockstep

namespace Game {

class MatchTemplates;
class PlayerEntity;
class ShotEffects;

class MatchBullets {
public:
    // `templates` outlives this.
    MatchBullets(Engine::Scene& scene, const MatchTemplates& templates);
    ~MatchBullets();
    MatchBullets(const MatchBullets&) = delete;
    MatchBullets& operator=(const MatchBullets&) = delete;

    // Registers a root template for every bullet template of `assets` that `skip` does not claim.
    int RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                          const std::function<bool(uint32_t)>& skip);
    // Makes the hero view's bullet pools: one a weapon step from its skin's set, one a skill that fires, each
    // with a volley's worth of views. Answers how many views it made.
    std::size_t PreparePools(PlayerEntity& hero, const Lockstep::Frame& frame, const Lockstep::Hero& simulated,
                             bool ally);
    // Draws every bullet view in use; needs a live GL context (made on first use).
    void Draw(Engine::Renderer& renderer);
    const BulletSpawnController& Registry() const { return registry_; }
    // The shot pictures, which the match's other effects draw with too; needs a live GL context.
    const ShotEffects& Shots();

private:
    Engine::Scene& scene_;
    const MatchTemplates& templates_;
    BulletSpawnController registry_;
    std::unique_ptr<ShotEffects> shots_;
};

}  // namespace Game
