#pragma once
// What the bullet views touch on screen, in the view's own physics: the map's walls, stones and bushes made
// from the simulation's static colliders (so that a shot's picture stops where the simulation stops it), and
// every hero as an upright capsule that follows its view. Each bullet view in flight carries a trigger that
// reports what it comes to touch to BulletWP::OnTouch. A hero stands on its side's layer and a trigger on its
// shooter's side's bullet layer; the layer matrix keeps the two of one side apart, so a shot never vanishes
// on the hero who fired it or on that hero's friends. A neutron shield stands on its caster's side's hero layer
// while it is up, and stops the other sides' shots. A stone's collider is touched only while it stands.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "client/match/flow/new_game_controller.h"
#include "platform/engine/physics/view_physics.h"
#include "platform/lockstep/physics/static_collider_set.h"

namespace Engine {
class Scene;
}
namespace Lockstep {
class Frame;
}

namespace Game {

class BulletWP;
class EnvirEventListener;

class BulletContacts {
public:
    // The layers of the view physics.
    static constexpr int kWallLayer = 0, kStoneLayer = 1, kGrassLayer = 2;
    static constexpr int kFirstHeroLayer = 3;     // one for each side, TeamId order
    static constexpr int kFirstBulletLayer = 16;  // likewise
    static constexpr float kTriggerRadius = 0.2f;
    static constexpr float kHeroRadius = 0.45f;

    explicit BulletContacts(const std::vector<Lockstep::StaticColliderData>& colliders);

    // Once a frame, after the views stand where `frame` puts them: the stones stand or lie as the frame has
    // them (the listener's stone views flash when shot), the heroes' capsules follow their views, the bullet
    // views in flight in `scene` carry their triggers, and what those newly touch reaches the views. Without a
    // frame the stones keep their state and every hero stands.
    void Step(Engine::Scene& scene, const NewGameController& controller, const EnvirEventListener* listener,
              Lockstep::Frame* frame);

    const Engine::ViewPhysics& Physics() const { return physics_; }
    std::size_t Triggers() const { return triggers_.size(); }
    static int HeroLayer(Lockstep::TeamId team) { return kFirstHeroLayer + static_cast<int>(team); }
    static int BulletLayer(Lockstep::TeamId team) { return kFirstBulletLayer + static_cast<int>(team); }

private:
    struct Trigger {
        Engine::TriggerId id = 0;
        Engine::Ref<Engine::Object> view;
    };

    void ReadStones(const EnvirEventListener* listener, Lockstep::Frame* frame);
    void ReadShields(Lockstep::Frame& frame);
    using CollidersByEntity = std::map<Lockstep::EntityRef, Engine::ColliderId, EntityRefOrder>;
    using EntitySet = std::set<Lockstep::EntityRef, EntityRefOrder>;
    // Takes out of the physics the colliders of entities not `seen` this frame.
    void DropUnseen(CollidersByEntity& colliders, const EntitySet& seen);

    Engine::ViewPhysics physics_;
    std::map<int32_t, Engine::ColliderId> stones_;  // by the simulation's collider id (1-based)
    std::map<Engine::ColliderId, int32_t> stoneIds_;
    CollidersByEntity heroes_;
    CollidersByEntity shields_;  // neutron shields, by skill
    std::map<const BulletWP*, Trigger> triggers_;
    // The stone views of this frame by their collider id, for the flash a shot leaves on a stone.
    std::map<int32_t, Engine::Ref<Engine::Object>> stoneViews_;
};

}  // namespace Game
