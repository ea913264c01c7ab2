/*
 * Builds the scene objects that show a map's things and keeps them in step with the match. Drawing
 * is split in two: BuildModelTemplates gives the pools the models of stones, boxes and boosts,
 * while BuildTemplate makes the view put on an entity, which carries its own meshes only for
 * bombs, the safe zone, health, stars, the crown, the super star and experience. The constructor
 * ties the listener to the pools, the item listener and the star spawners, all owned here or by
 * the caller. After that RegisterTemplates records each template under its prefab's id, OnViewMade
 * and OnViewGone pass single views on, and StepStars reads the frame to drive the spawners that
 * DrawStars paints.
 */
#include "client/match/view/world/world_views.h"

#include "client/match/view/hero/character_view.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/env_object.h"
#include "client/match/view/world/items/mini_hp_entity.h"
#include "client/match/view/world/survival/boom_view.h"
#include "client/match/view/world/survival/box_views.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/map/editor/text_map.h"

namespace Game {
namespace {

using Lockstep::ItemType;

// The boosts whose mesh comes from a pool instead of from their own view. BuildModelTemplates
// walks this table to make the pooled models and BuildTemplate looks paths up in it to choose the
// view, so one entry here serves both. Item/Health is left out because its view is built with its
// own crate and pad.
const std::map<std::string, ItemType, std::less<>>& CulledItems() {
    static const std::map<std::string, ItemType, std::less<>> items = {
        {"Item/BoostHealth", ItemType::INCREASE_MAX_HP_ITEM},
        {"Item/BoostDamage", ItemType::INCREASE_DMG_ITEM},
        {"Item/BoostSpeed", ItemType::INCREASE_ATK_SPEED_ITEM},
        {"Item/BoostSkill", ItemType::BONUS_SKILL_UPGRADE},
    };
    return items;
}

// The default gives the health model, but the one caller passes types from CulledItems, and all
// four of those have a case. A new boost in that table needs a case here too, or it will look like
// health.
WorldModel ModelOfItem(ItemType type) {
    switch (type) {
        case ItemType::INCREASE_MAX_HP_ITEM:
            return WorldModel::BoostMaxHp;
        case ItemType::INCREASE_DMG_ITEM:
            return WorldModel::BoostDamage;
        case ItemType::INCREASE_ATK_SPEED_ITEM:
            return WorldModel::BoostAttackSpeed;
        case ItemType::BONUS_SKILL_UPGRADE:
            return WorldModel::BoostSkill;
        default:
            return WorldModel::Health;
    }
}

// Items come and go with the verified frames, as their collect events do.
ViewTemplate Verified() {
    ViewTemplate t;
    t.createBehaviour = EntityPrefabCreateBehaviour::Verified;
    return t;
}
ViewTemplate Predicted() { return {}; }

}  // namespace

// Registration follows this order. A path listed here also needs a branch in BuildTemplate, or it
// gets an object with no parts and no behaviour.
const std::vector<std::string>& WorldViews::Paths() {
    static const std::vector<std::string> paths = {
        "stone",       "Enviroment/Box",   "Enviroment/BigBox", "Enviroment/Bomb", "Enviroment/SafeZonePrefab",
        "Item/Health", "Item/BoostHealth", "Item/BoostDamage",  "Item/BoostSpeed", "Item/BoostSkill",
        "Item/Star",   "Item/Crown",       "Item/SuperStar",    "Item/Exp"};
    return paths;
}

// superStar_ is built from mapPoints_, so mapPoints_ has to stay declared before it in the class.
// The listener keeps pointers to members of this object and a lambda holding `controller` by
// reference, so the controller must outlive the listener's use of them.
WorldViews::WorldViews(Engine::Scene& scene, Engine::Object& matchRoot, NewGameController& controller,
                       const Lockstep::BakedMap& map, const WorldModels* models, SpawnStarMid* starMid)
    : scene_(scene),
      models_(models),
      mapPoints_(MapPointManager::Default()),
      starMid_(starMid),
      superStar_(starMid, mapPoints_) {
    world_ = &scene.Create("World", &matchRoot);
    listener_ = &world_->Add<EnvirEventListener>();
    listener_->map = &map;
    listener_->models = models;
    listener_->controller = &controller;
    listener_->items = &items_;
    listener_->starMid = starMid_;
    listener_->superStar = &superStar_;
    listener_->currentFrame = [&controller] { return controller.CurrentFrame(); };
    items_.controller = &controller;
    Engine::Object& park = scene.Create("WorldPools", world_);
    pools_ = std::make_unique<PoolEnvironmentManager>(scene, park);
    listener_->pools = pools_.get();
    // The templates go in before the preload, so that the pools have something to fill themselves
    // from.
    BuildModelTemplates();
    pools_->PreloadEnvirPool();
}

WorldViews::~WorldViews() {
    // The item listener stops hearing the match with this object, the environment's as it is detached. The
    // scene removes the objects later; by then the pools and tables here are gone.
    if (listener_) listener_->Detach();
}

void WorldViews::Subscribe(Lockstep::EventDispatcher& events) {
    listener_->Subscribe(events);
    items_.Subscribe(events);
}

namespace {

// Makes a named child with a mesh renderer. Without models the child and its renderer still exist,
// only with no mesh or material set, so callers can set visibility, shadow and scale the same way
// in both cases.
Engine::MeshRenderer& Part(Engine::Scene& scene, Engine::Object& parent, const char* name, const WorldModels* models,
                           WorldModel model, glm::vec3 at = glm::vec3(0.0f)) {
    Engine::Object& o = scene.Create(name, &parent);
    o.SetLocalPosition(at);
    Engine::MeshRenderer& r = o.Add<Engine::MeshRenderer>();
    if (models) {
        r.mesh = models->MeshOf(model);
        r.material = models->MaterialOf(model);
    }
    return r;
}

}  // namespace

// Fills the pools' template table, keyed by a kind and a number within that kind. The building
// lambdas here capture by reference, loop variables included, so they may run only while
// CreateTemplate is being called.
void WorldViews::BuildModelTemplates() {
    using Kind = PoolEnvironmentManager::Kind;
    const WorldModels* models = models_;
    EnvirEventListener* listener = listener_;
    const MapPointManager* points = &mapPoints_;
    Engine::Object& stone = scene_.CreateTemplate("StoneModel", [&](Engine::Object& o) {
        Part(scene_, o, "Picture", models, WorldModel::Stone).shadowRadius = 0.6f;
        // Rubble starts hidden next to the whole stone; both are parts of one pooled object, so
        // breaking a stone needs no second model.
        Part(scene_, o, "Debris", models, WorldModel::StoneRubble).visible = false;
        Part(scene_, o, "Special", models, WorldModel::Decoration);
        scene_.Create("Box-collider", &o).Add<ViewCollider>();  // renamed by the shape it is given
        StoneObj& env = o.Add<StoneObj>();
        env.mapPoints = points;
        env.listener = listener;
    });
    pools_->SetTemplate(Kind::Envir, static_cast<int>(Lockstep::EnvirType::Stone), stone);

    // The loop counter doubles as the pool key: 0 stores the small box and 1 the big one. Only the
    // big box gets the warning part, and each size has its own behaviour.
    for (int big = 0; big < 2; ++big) {
        Engine::Object& box = scene_.CreateTemplate(big ? "BigBoxModel" : "SmallBoxModel", [&](Engine::Object& o) {
            Part(scene_, o, "Picture", models, big ? WorldModel::BigBox : WorldModel::SmallBox).shadowRadius = 0.8f;
            Part(scene_, o, "Debris", models, WorldModel::BoxRubble).visible = false;
            Part(scene_, o, "Focus", models, WorldModel::FocusRing).visible = false;
            if (big) {
                Engine::MeshRenderer& warning = Part(scene_, o, "Warning", models, WorldModel::BoxWarning);
                warning.Owner().SetLocalScale(glm::vec3(1.2f));
                o.Add<BigBoxModelIngame>().listener = listener;
            } else {
                o.Add<SmallBoxModelInGame>().listener = listener;
            }
        });
        pools_->SetTemplate(Kind::Box, big, box);
    }

    for (const auto& [path, culledType] : CulledItems()) {
        const auto type = culledType;  // a lambda may not capture a structured binding before clang 16
        Engine::Object& item = scene_.CreateTemplate(path + "Model", [&](Engine::Object& o) {
            Part(scene_, o, "Picture", models, ModelOfItem(type)).shadowRadius = 0.35f;
            o.Add<BoostItemCullModel>().itemType = type;
        });
        // Boosts are keyed by the value of their ItemType, not by path, so the types in
        // CulledItems must differ or a later one would use the same key.
        pools_->SetTemplate(Kind::Item, static_cast<int>(type), item);
    }
}

// Stones, boxes and boosts get only a behaviour here and no mesh, as their models are templates in
// the pools. The other paths build their parts first and add the behaviour last, when the parts
// are already there.
Engine::Object& WorldViews::BuildTemplate(const std::string& path) {
    const WorldModels* models = models_;
    return scene_.CreateTemplate("View:" + path, [&](Engine::Object& o) {
        if (path == "stone") {
            o.Add<EnvirCullableShadowClone>();
        } else if (path == "Enviroment/Box" || path == "Enviroment/BigBox") {
            BoxCullableEntity& box = o.Add<BoxCullableEntity>();
            if (path == "Enviroment/BigBox") {
                box.type = InteractiveGUIType::BIG_BOX;
                box.YPos = 2.0f;  // over the big crate's lid
            }
        } else if (path == "Enviroment/Bomb") {
            Part(scene_, o, "Body", models, WorldModel::Bomb).shadowRadius = 0.45f;
            Part(scene_, o, "Focus", models, WorldModel::FocusRing).visible = false;
            o.Add<BoomSurvivalEntity>();
        } else if (path == "Enviroment/SafeZonePrefab") {
            Part(scene_, o, "Zone", models, WorldModel::ZoneEdge);
            Part(scene_, o, "NextZone", models, WorldModel::NextZoneEdge);
            o.Add<SafezoneEntity>();
        } else if (path == "Item/Health") {
            // The crate first and the pad second: the view takes its parts in that order.
            Engine::MeshRenderer& crate = Part(scene_, o, "Crate", models, WorldModel::Health, {0.0f, 0.12f, 0.0f});
            crate.shadowRadius = 0.45f;
            // A little over a boost's size: the one pick-up a hurt hero looks for from across the map.
            crate.Owner().SetLocalScale(glm::vec3(1.35f));
            Part(scene_, o, "Pad", models, WorldModel::HealthPad).Owner().SetLocalScale(glm::vec3(1.35f));
            o.Add<MiniHPEntity>();
        } else if (CulledItems().contains(path)) {
            o.Add<BaseItemCullableEntity>();
        } else if (path == "Item/Star" || path == "Item/Crown") {
            Engine::MeshRenderer& model =
                Part(scene_, o, "Model", models, path == "Item/Star" ? WorldModel::EnemyStar : WorldModel::Crown,
                     {0.0f, 0.7f, 0.0f});
            model.shadowRadius = 0.4f;
            model.Owner().SetLocalScale(glm::vec3(1.5f));
            o.Add<NormalStarEntity>();
        } else if (path == "Item/SuperStar") {
            Engine::MeshRenderer& model = Part(scene_, o, "Model", models, WorldModel::SuperStar, {0.0f, 1.1f, 0.0f});
            model.shadowRadius = 0.7f;
            // Well over a star's size: the one prize everyone runs for.
            model.Owner().SetLocalScale(glm::vec3(2.6f));
            // The gem hangs from the star's model, not from the view, so it takes on the scale of
            // 2.6 as well: its offset of 0.12 comes out as about 0.31 in front of the star's
            // centre.
            Part(scene_, model.Owner(), "Gem", models, WorldModel::SuperStarGem, {0.0f, 0.0f, 0.12f});
            o.Add<SuperStarEntity>();
        } else if (path == "Item/Exp") {
            Part(scene_, o, "Model", models, WorldModel::ExpOrb).shadowRadius = 0.25f;
            o.Add<EXPEntity>();
        }
    });
}

int WorldViews::RegisterTemplates(EntityPrefabViewUpdater& updater, const Lockstep::AssetDatabase& assets) {
    int registered = 0;
    for (const std::string& path : Paths()) {
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path);
        // A path whose prefab is not in the assets is skipped, and so is a prefab id already
        // recorded, so when two paths share one prefab the first wins. A second call with the same
        // assets registers nothing and returns 0.
        if (!prefab || paths_.contains(prefab->Id())) continue;
        // Boxes follow verified frames like the items. That leaves the stone, the bomb and the
        // safe zone on the default behaviour.
        const bool item = path.starts_with("Item/") || path == "Enviroment/Box" || path == "Enviroment/BigBox";
        updater.RegisterTemplate(prefab->Id(), BuildTemplate(path), item ? Verified() : Predicted());
        paths_[prefab->Id()] = path;
        ++registered;
    }
    return registered;
}

// Views without a WorldViewRoot are passed over. The reference is stored before ActingWithEntity
// runs, so the view already knows its entity there.
void WorldViews::OnViewMade(Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    if (WorldViewRoot* root = view.Get<WorldViewRoot>()) {
        root->entityRef = ref;
        root->ActingWithEntity(*listener_, frame);
    }
}

namespace {

// A plain change from fixed point to float, used below for map positions as well as times.
float Seconds(Lockstep::FP time) { return static_cast<float>(time.AsDouble()); }

}  // namespace

void WorldViews::StepStars(Lockstep::Frame& frame, float deltaSeconds) {
    const NewGameController& controller = *listener_->controller;
    const bool starMode = controller.GameMode == Lockstep::InGameMode::TEAM_COLLECT_STAR;
    if (!starMode && controller.GameMode != Lockstep::InGameMode::KING) return;
    const Lockstep::GameController& gc = frame.Global().gameController;
    if (gc.State == Lockstep::GameState::GameOver) {
        // GameOver lasts for many frames but the spawners are told once. superStar_ is told in
        // KING mode too, where StartRuntime was never called on it.
        if (!starsOver_) {
            if (starMid_) starMid_->OnGameOver();
            superStar_.OnGameOver();
        }
        starsOver_ = true;
        return;
    }
    if (gc.State != Lockstep::GameState::PLAYING) return;
    // Start runs on the first PLAYING frame seen, and the same frame goes on to the updates below
    // with the same timer values. The flag is not cleared again, so one WorldViews serves one
    // match.
    if (!starsStarted_) {
        starsStarted_ = true;
        if (starMid_) starMid_->DoStartRunTimeSpawn(Seconds(gc.currentTimeSpawnMidleItem));
        if (starMode) superStar_.StartRuntime(Seconds(gc.currentTimeSpawnSuperStar));
    }
    if (starMid_) starMid_->UpdateTime(Seconds(gc.currentTimeSpawnMidleItem));
    if (!starMode) return;
    const Lockstep::Spawner& spawner = frame.Global().SuperStarSpawner(0);
    // The simulation's flat X and Y become the world's X and Z: a spawner at (3, 5) is placed at
    // (3, 0, 5). The point is set before the timer update and the step, so both work with this
    // frame's place.
    superStar_.SetSpawnPoint({Seconds(spawner.position.X), 0.0f, Seconds(spawner.position.Y)});
    superStar_.LockstepUpdate(Seconds(gc.currentTimeSpawnSuperStar));
    superStar_.Step(deltaSeconds);

    // The holder as the frame has it: a fallen hero holds nothing, whatever its view still shows.
    PlayerEntity* holder = nullptr;
    const Lockstep::Hero* held = frame.GetHero({gc.HeroHolding._index, gc.HeroHolding._version});
    if (held && !held->HeroStats.IsDie)
        holder = CharacterView::GetCharacterView(controller.characterViewDictionary, held->EntityRef());
    PlayerEntity* shown = superStar_.playerHolding.Get();
    // Only a change of holder goes further. If the star passes from one hero to another, the old
    // holder is released and the new one marked in the same frame; if the holder dies, `holder` is
    // null and only the release happens. A hero with no view found counts as no holder.
    if (holder == shown) return;
    const PlayerEntity* local = controller.localPlayer.Get();
    if (shown) superStar_.SyscnSuperStar(false, *shown, local);
    if (holder) superStar_.SyscnSuperStar(true, *holder, local);
}

void WorldViews::DrawStars(const EffectPainter& painter, float timeSeconds) const {
    // The middle ring is drawn at the world's origin.
    if (starMid_) starMid_->Draw(painter, glm::vec3(0.0f), timeSeconds);
    superStar_.Draw(painter, timeSeconds);
}

// The counterpart of OnViewMade, with the same test, so only views that were set up there are torn
// down here.
void WorldViews::OnViewGone(Engine::Object& view, Lockstep::EntityRef) {
    if (WorldViewRoot* root = view.Get<WorldViewRoot>()) root->DoDestroy();
}

}  // namespace Game
