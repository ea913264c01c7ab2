#pragma once
// What the views of a map's objects share: the registries by which simulation events find their views, the
// distance culling that lets only objects near the camera hold a pooled model, the per-frame update list,
// and the pools of those models. One listener per match, owned by the match scene, so a second match starts
// with empty registries. Views register while active and leave when they go inactive; no registry keeps a
// view that is pooled. Nothing here keeps a pointer into a simulated frame across ticks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/data/config/sound_types.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/shot_effect.h"
#include "platform/engine/physics/view_physics.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Engine {
class MeshRenderer;
class Object;
}  // namespace Engine

namespace Lockstep {
class Frame;
struct BakedMap;
}  // namespace Lockstep

namespace Game {

class EnvirShadowClone;
class BoxCullableEntity;
class BoomSurvivalEntity;
class PoolEnvironmentManager;
class SurvivalGUI;
class ItemsEventListener;
class MapMarkers;
class SpawnStarMid;
class SpawnSuperStar;
class WorldModels;

class IEntityCullUpdate {
public:
    virtual ~IEntityCullUpdate() = default;
    virtual bool GetIsCulled() const = 0;
    virtual glm::vec3 GetPosition() const = 0;
    virtual void OnUpdateCulled(bool isCulled) = 0;
};

class IEntityUpdate {
public:
    virtual ~IEntityUpdate() = default;
    virtual void OnEntityUpdate() = 0;
};

// Things other than heroes that the local hero's auto-aim may lock on to.
class INonPlayerFocus {
public:
    virtual ~INonPlayerFocus() = default;
    virtual glm::vec3 GetFocusPosition() const = 0;
    virtual bool CanFocus() const = 0;
    virtual Engine::MeshRenderer* GetSpriteFocus() = 0;
};

// The one-shot effects of a match, by the numbers the effect tables use (the match's effect spawner,
// client/match/view/effects/new_effect_controller.h, draws them).
enum class NewEffectType : uint16_t {
    NONE = 0,
    EXPLOSION_FINISH_MOVE = 101,
    EXPLOSION_COLLISION_ENVIR = 104,
    EXPLOSION_SUPER_ROCKET = 107,
    EXPLOSION_0fNOR_DAMGE = 108,
    EXPLOSION_0fFURRY_DAMGE = 109,
    EXPLOSION_1C_NORMAL_DAMAGE = 110,
    EXPLOSION_1C_BOUNCING = 111,
    EXPLOSION_1C_EXPLORE_FURY = 112,
    EXPLOSION_4A_EXPLORE_SKIN_01 = 113,
    EXPLOSION_4A_EXPLORE = 114,
    EXPLOSION_COLLISION_PLAYERS = 115,
    EXPLOSION_TEAM_PLAYERS = 199,
    EXPLOSION_ENEMY_PLAYERS = 200,
    IMPACT_SPLASH_1 = 301,
    PAR_EFFECT_FLY_BRUSH = 400,
    PAR_EFFECT_DESTROY_BRUSH = 401,
    PAR_EFFECT_DESTROY_STONE = 402,
    PAR_EFFECT_STONE_COLLISION = 403,
    PAR_EFFECT_DESTROY_DECORATION = 404,
    PAR_EFFECT_DESTROY_SMALL_BOX = 405,
    PAR_EFFECT_DESTROY_BIG_BOX = 406,
    PAR_EFFECT_DESTROY_BOX = PAR_EFFECT_DESTROY_SMALL_BOX,
    PAR_EFFECT_TAKE_HP = 505,
    EXPLOSION_BOOM_SELF_DETRUCT = 600,
    EXPLOSION_BOOM_DETRUCT = 601,
};

class EnvirEventListener;

// The root component of every world-object view: bound to its entity when the entity view updater makes it
// or takes it from its pool, told when it goes back.
class WorldViewRoot : public Engine::Component {
public:
    Lockstep::EntityRef entityRef{};
    // `frame` is this rendered frame's predicted frame; it may only be read during the call.
    virtual void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) = 0;
    // The entity is gone; called before the view goes back to its pool.
    virtual void DoDestroy() {}

    // The listener is going: the view stops reaching for it.
    void Forget() { listener_ = nullptr; }
    // Binds the view to the listener that set it up, which forgets it when the listener goes first.
    void BindTo(EnvirEventListener& listener);

protected:
    // Leaves the listener's list of bound views; call last when going inactive.
    void Release();
    EnvirEventListener* listener_ = nullptr;
};

class EnvirEventListener : public Engine::Component {
public:
    static constexpr float SQUARE_DISTANCE_TO_CULLED = 144.0f;
    static constexpr float TimeUpdate = 0.5f;

    // Wiring, set by the match scene before the first frame.
    std::function<Lockstep::Frame*()> currentFrame;
    std::function<glm::vec3()> cameraPosition;
    // `side` is whose shot made the effect; none for the effects of the world itself. True when an effect
    // object came (false when its type has no model).
    std::function<bool(NewEffectType, glm::vec3 position, float yawDegrees, std::optional<ShotSide> side)>
        activeEffectInGame;
    // Sounds the views start where they are: a general one, and a bullet's on its owner's group.
    std::function<void(GeneralSoundType, glm::vec3 position)> playSound;
    std::function<void(BulletSoundType, glm::vec3 position, BellongTo owner)> playBulletSound;
    const Lockstep::BakedMap* map = nullptr;
    const WorldModels* models = nullptr;
    NewGameController* controller = nullptr;
    // Bushes are drawn with the map, not by views of their own: the map hears when the match destroys one
    // (true) or it grows back (false), by its position on the ground.
    std::function<void(glm::vec3 position, bool gone)> bushChanged;
    PoolEnvironmentManager* pools = nullptr;
    ItemsEventListener* items = nullptr;
    // The minimap's fixed markers; none without a HUD.
    MapMarkers* mapMarkers = nullptr;
    // The survival HUD, whose zone title and countdown the zone view drives; none outside the survival modes.
    SurvivalGUI* survivalGui = nullptr;
    // The middle spawner and the super star's looks, which the star and super-star views tell of their items.
    SpawnStarMid* starMid = nullptr;
    SpawnSuperStar* superStar = nullptr;
    // Views within this squared distance of the camera hold a model; with `cullReach` set, its distance
    // (the match's: as far as the picture reaches on the ground) is squared instead at each look.
    float squareDistanceToCulled = SQUARE_DISTANCE_TO_CULLED;
    std::function<float()> cullReach;
    float SquareDistanceToCulled() const;

    std::map<Lockstep::EntityRef, Engine::Ref<EnvirShadowClone>, EntityRefOrder> EnvDictionary;
    std::map<Lockstep::EntityRef, Engine::Ref<BoxCullableEntity>, EntityRefOrder> BoxItemEntityRefDictionary;
    std::map<Lockstep::EntityRef, Engine::Ref<BoomSurvivalEntity>, EntityRefOrder> BoomEntityRefDictionary;
    std::vector<INonPlayerFocus*> NonPlayerFocusInMap;
    std::vector<IEntityCullUpdate*> EnvirsCullList;
    std::vector<IEntityUpdate*> EntitiesUpdateList;

    // Hears the environment, box and bomb events of the match until the listener is detached or goes.
    void Subscribe(Lockstep::EventDispatcher& events);

    Lockstep::Frame* CurrentFrame() const { return currentFrame ? currentFrame() : nullptr; }
    glm::vec3 CameraPosition() const { return cameraPosition ? cameraPosition() : glm::vec3(0.0f); }
    bool IsNear(glm::vec3 position) const;
    // How far a ray from `from` along the unit `direction` goes before the first standing stone near the
    // camera, within `length`: the aim stops where the player sees a stone, not where a broken one stood.
    float FirstObstacle(glm::vec2 from, glm::vec2 direction, float length) const;
    // That stone's face, with its outward normal; none when the ray meets no standing stone.
    std::optional<Engine::RayHit> FirstObstacleHit(glm::vec2 from, glm::vec2 direction, float length) const;
    bool ActiveEffect(NewEffectType type, glm::vec3 position, float yawDegrees = 0.0f,
                      std::optional<ShotSide> side = {}) const {
        return activeEffectInGame && activeEffectInGame(type, position, yawDegrees, side);
    }
    void PlaySound(GeneralSoundType sound, glm::vec3 position) const {
        if (playSound && sound != GeneralSoundType::NONE) playSound(sound, position);
    }
    void PlayBulletSound(BulletSoundType sound, glm::vec3 position, BellongTo owner) const {
        if (playBulletSound && sound != BulletSoundType::NONE) playBulletSound(sound, position, owner);
    }
    // Errors that the view reports and goes on from.
    void Log(const std::string& line) const;
    std::vector<std::string> loggedLines;
    std::minstd_rand random{20261228u};

    // The per-frame step: the update list, then a culling pass every TimeUpdate seconds.
    void Step(float deltaTime);
    void CullingPass();

    // Tells the map of a bush's change; false when `envRef` is no bush.
    bool TellBush(Lockstep::EntityRef envRef, bool gone);
    void OnDestroyEnv(Lockstep::EntityRef envRef);
    void OnReliveEnv(Lockstep::EntityRef envRef);
    void OnBoxItemTakeDamage(Lockstep::EntityRef box, Lockstep::EntityRef dealer, float damage);
    void OnBoomTakeDamage(Lockstep::EntityRef bomb, Lockstep::EntityRef dealer, float damage);
    void OnDestroyBox(Lockstep::EntityRef box);

    // Views bound to this listener, told when it goes so that none reaches for it afterwards.
    void Bind(WorldViewRoot& view);
    void Unbind(WorldViewRoot& view) { std::erase(boundViews_, &view); }
    void Detach();
    std::size_t BoundCount() const { return boundViews_.size(); }

    template <typename T>
    static void Remove(std::vector<T*>& list, T* entry) {
        std::erase(list, entry);
    }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    float time_ = 0.0f;
    std::vector<WorldViewRoot*> boundViews_;
    Lockstep::EventSubscriptions subscriptions_;
};

}  // namespace Game
