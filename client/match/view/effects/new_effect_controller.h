#pragma once
// The match's one-shot effects at a world point: a stone crumbling, a box bursting, a bomb's blast, a hero
// going down, a health pick-up. One controller per match keeps the model of each effect type, takes
// instances from its own pool, runs their lifetimes each frame and takes each back once its time is up.
// Instances are pooled and reused; none is destroyed during a match, and the pool goes with the match.
// A type without a model shows nothing; a type listed twice keeps its first model (see EffectTable).

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/effects/effect_timer.h"
#include "client/match/view/shot_effect.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class EffectPainter;

// How an effect model looks while it lives.
enum class EffectLook : uint8_t {
    Impact,   // a small ring and sparks
    Blast,    // a big burst with a scorched ring
    Crumble,  // dust and chunks thrown out and falling
    Leaves,   // bits of leaf swirling up
    Heal,     // rising green crosses
};

struct EffectModel {
    float destroyTime = 0.6f;  // seconds
    EffectLook look = EffectLook::Impact;
    float size = 1.0f;
    glm::vec4 colour{1.0f};  // for looks that are nobody's side
};

struct BulletEffectPrefabByType {
    NewEffectType type = NewEffectType::NONE;
    EffectModel model;
};

// The root of a pooled effect instance: its timer and what it shows.
class NewExplosion : public Engine::Component {
public:
    DestroyByTime timer;
    NewEffectType type = NewEffectType::NONE;
    EffectModel model;
    ShotSide side = ShotSide::Enemy;

    float Age() const { return model.destroyTime > 0 ? timer.timeCurrent / model.destroyTime : 1.0f; }
    void Draw(const EffectPainter& painter) const;
};

class NewEffectController : public Engine::Component {
public:
    static constexpr int kMapPreload = 15;

    // The effects every map shows; a map adds its own with ConvertToListPrefabMapType.
    static std::vector<BulletEffectPrefabByType> CommonEffects();
    // How the stones, bushes, decorations and boxes of this game's maps break: the table of a map's own effects.
    static std::vector<BulletEffectPrefabByType> EnvironmentEffects();

    // Adds a table's entries; a type already present is logged and skipped, and the rest still go in.
    void ConvertToListPrefabType(const std::vector<BulletEffectPrefabByType>& list, std::string_view source);
    // The map's own table, each model preloaded kMapPreload times.
    void ConvertToListPrefabMapType(const std::vector<BulletEffectPrefabByType>& list, std::string_view source);

    // Shows the effect of `type` at `position`; none when the type has no model.
    NewExplosion* ActiveEffectInGame(NewEffectType type, glm::vec3 position, ShotSide side = ShotSide::Enemy);

    // Runs every instance's timer; an instance whose time is up goes back to the pool.
    void Step(float deltaTime);
    void Draw(const EffectPainter& painter) const;

    std::size_t ModelCount() const { return table_.size(); }
    std::size_t SpawnedCount() const { return listExplosion_.size(); }  // instances ever made
    std::size_t ActiveCount() const;
    std::size_t IdleCount(NewEffectType type) const;

protected:
    void OnUpdate() override;

private:
    NewExplosion& Instance(NewEffectType type, const EffectModel& model);
    void Despawn(NewExplosion& effect);

    EffectTable<NewEffectType, EffectModel> table_;
    std::vector<Engine::Ref<NewExplosion>> listExplosion_;
    std::map<NewEffectType, std::vector<Engine::Ref<NewExplosion>>> idle_;
};

}  // namespace Game
