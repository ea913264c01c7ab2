#pragma once
// The effects of one match: the one-shot effect spawner, the views of skills and of the pieces they leave,
// and each hero's weapon view, status effects and forced moves, which it hands to the hero view as its
// parts (the hero view's event handlers and the pick-up views drive them). The match scene makes one
// after the hero and world views, registers its
// templates with the entity view updater, routes made and returned views to it and draws it in the world
// pass. Everything it makes lives under the match's root and goes with the match.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/world/envir_event_listener.h"

namespace Engine {
class Object;
class Renderer;
class Scene;
}  // namespace Engine
namespace Lockstep {
class AssetDatabase;
class Frame;
}  // namespace Lockstep

namespace Game {

class SkillAssetBundleLoader;

class DeviceModels;
class NewEffectController;
struct BulletEffectPrefabByType;
class NewExplosion;
class NewGameController;
class MyRobotFXController;
class ForceMovePlayer;
class PlayerEntity;
class ShotEffects;
class WeaponEntity;

// The colours a one-shot effect is drawn in: a hero's fall is its side's; anything else is the side of the
// shot that made it, and what came of no shot is drawn as a threat.
ShotSide EffectSide(NewEffectType type, std::optional<ShotSide> side);

class MatchEffects {
public:
    // `effects` is the effect controller of the match's controller, which takes the common effects, then the
    // map's own (`mapEffects`); null when the controller has none, and then no one-shot effect shows. Each
    // hero's status effects copy `robotEffects`, the table of the match's effect templates, as they are made.
    MatchEffects(Engine::Scene& scene, Engine::Object& matchRoot, NewGameController& controller,
                 NewEffectController* effects, const std::vector<BulletEffectPrefabByType>& mapEffects,
                 const RobotFxTable& robotEffects);
    ~MatchEffects();
    MatchEffects(const MatchEffects&) = delete;
    MatchEffects& operator=(const MatchEffects&) = delete;

    // A view template for every skill and skill-piece path the content's skills name; returns how many.
    // Skill views read their looks from `looks`, which outlives them.
    int RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets,
                          const SkillAssetBundleLoader& looks);
    bool Owns(uint32_t templateId) const;

    // True when `view` is one of these views (then it was dealt with).
    bool OnViewMade(Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame);
    bool OnViewGone(Engine::Object& view, Lockstep::EntityRef ref);

    // The match's one-shot effect spawner (NewEffectController::ActiveEffectInGame), turned `yawDegrees` about
    // the vertical; none when the type has no model or the match no effect controller. `side` is whose shot made it; a
    // hero's fall is its side's (a teammate's death burst is in our colours), and what nobody's shot made is drawn as a
    // threat.
    NewExplosion* ActiveEffect(NewEffectType type, glm::vec3 position, std::optional<ShotSide> side = {},
                               float yawDegrees = 0.0f);
    NewEffectController* Effects() { return effects_; }
    // The status effects of a hero view, made with its first request.
    MyRobotFXController& FxOf(PlayerEntity& hero);
    // The forced-move view of a hero view, made with its first forced move.
    static ForceMovePlayer& ForceOf(PlayerEntity& hero);
    // The weapon view of a hero view, made with its first frame.
    static WeaponEntity& WeaponOf(PlayerEntity& hero);

    // Gives every hero view its weapon, status-effect and forced-move parts, once: call each frame after
    // the views were placed, so that a hero's events find its parts whether or not the frame is drawn.
    void DressHeroes();

    // The local player's aim reach, told each frame while a charged move attack stretches it.
    std::function<void(float range)> localAimRange;

    // Reads each hero's weapon and statuses for this rendered frame, then draws every effect.
    void Draw(Engine::Renderer& renderer, const ShotEffects& shots);

    // Views of skills in use now, for tests and the frame budget.
    std::size_t ActiveSkillViews() const;

private:
    PlayerEntity* Hero(Lockstep::EntityRef ref) const;
    void Dress(PlayerEntity& hero);

    Engine::Scene& scene_;
    Engine::Object& root_;
    NewGameController& controller_;
    const RobotFxTable& robotEffects_;
    NewEffectController* effects_ = nullptr;
    std::unique_ptr<DeviceModels> devices_;
    std::vector<uint32_t> templates_;
};

}  // namespace Game
