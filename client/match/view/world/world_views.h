#pragma once
// The views of a map's objects for one match: the environment listener with its pools and map tables, the
// item listener, and a view template for every world-object path the content names (stones, boxes,
// bombs, the safe zone and every kind of item). The match scene makes one, registers its templates with
// the entity view updater and routes made and returned views to it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "client/match/view/entity_view_updater.h"
#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/items/item_views.h"
#include "client/match/view/world/items/star_spawners.h"
#include "client/match/view/world/map_point_manager.h"
#include "client/match/view/world/pool_environment_manager.h"

namespace Lockstep {
class AssetDatabase;
}

namespace Game {

class WorldViews {
public:
    // `models` may be null (no GL): the views then work but draw nothing. `starMid` is the middle's spawner of
    // the match's controller; null when the controller has none, and then no middle ring shows.
    WorldViews(Engine::Scene& scene, Engine::Object& matchRoot, NewGameController& controller,
               const Lockstep::BakedMap& map, const WorldModels* models, SpawnStarMid* starMid);
    ~WorldViews();
    WorldViews(const WorldViews&) = delete;
    WorldViews& operator=(const WorldViews&) = delete;

    // Registers the template of every world-object path present in `assets`; returns how many.
    int RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets);
    // True for the template ids registered here.
    bool Owns(uint32_t templateId) const { return paths_.contains(templateId); }

    void Subscribe(Lockstep::EventDispatcher& events);

    // The updater made or took `view` for `ref`, or is about to pool it.
    void OnViewMade(Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame);
    void OnViewGone(Engine::Object& view, Lockstep::EntityRef ref);

    EnvirEventListener& Listener() { return *listener_; }
    PoolEnvironmentManager& Pools() { return *pools_; }
    ItemsEventListener& Items() { return items_; }
    MapPointManager& MapPoints() { return mapPoints_; }
    SpawnStarMid* StarMid() { return starMid_; }
    SpawnSuperStar& SuperStar() { return superStar_; }

    // Each rendered frame: the middle ring and the super star follow the match's timers and its holder.
    void StepStars(Lockstep::Frame& frame, float deltaSeconds);
    void DrawStars(const EffectPainter& painter, float timeSeconds) const;

    static const std::vector<std::string>& Paths();

private:
    Engine::Object& BuildTemplate(const std::string& path);
    void BuildModelTemplates();

    Engine::Scene& scene_;
    const WorldModels* models_;
    Engine::Object* world_ = nullptr;
    EnvirEventListener* listener_ = nullptr;
    MapPointManager mapPoints_;
    SpawnStarMid* starMid_;
    SpawnSuperStar superStar_;
    bool starsStarted_ = false;
    bool starsOver_ = false;
    ItemsEventListener items_;
    std::unique_ptr<PoolEnvironmentManager> pools_;
    std::map<uint32_t, std::string> paths_;
};

}  // namespace Game
