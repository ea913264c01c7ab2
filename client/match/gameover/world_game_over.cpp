/*
 * Shows hero models and arena medals as 3D widgets, all drawn from one pool. Prepare must deliver
 * the models before a hero is spawned, and PrepareMedals the bundles before a medal is read. Take
 * resets a pooled widget and lists it in spawned_ together with its animator, and DespawnModel
 * clears the widget's pointers and gives it back. Widgets hold plain pointers to meshes, skeletons
 * and materials owned here, so they must let go before those are replaced.
 */
#include "client/match/gameover/world_game_over.h"

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/home/home.h"
#include "client/match/view/hero_animator.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void WorldGameOver::Prepare(std::unique_ptr<HeroModels> models) {
    // Spawned heroes hold meshes of the models they were made from; pooled ones hold none.
    DespawnAll();
    models_ = std::move(models);
    material_.outlineWidth = 0.06f;
}

CharacterMenu* WorldGameOver::SpawnHeroModel(Lockstep::HeroType heroType, int32_t skinId, Engine::Object& parent,
                                             glm::vec2 localPosition, glm::vec2 size) {
    // Ids that differ by a multiple of 100 share a model: 203 and 3 both look up skin 3.
    skinId %= 100;
    if (!IsDonePrepare() || !heroSkinDic_(heroType, skinId)) {
        Base::Log::Error("no model of skin {} of the hero {} among the menu models", skinId,
                         Base::EnumToString(heroType));
        return nullptr;
    }
    const LoadedHeroModel& model = models_->For(heroType, skinId);
    auto animator = std::make_unique<Engine::Animator>(model.model.skeleton, model.model.clips,
                                                       HeroAnimatorController(model.model.clips));
    // Taken before the move below empties the pointer. The animator itself stays where it is,
    // owned by the entry in spawned_.
    Engine::Animator& idle = *animator;
    Engine::UiModel& shown = Take(parent, size, std::move(animator));
    shown.mesh = model.mesh.get();
    shown.material = &material_;
    shown.skeleton = &model.model.skeleton;
    CharacterMenu& menu = shown.Owner().Require<CharacterMenu>();
    menu.anim = &idle;
    menu.Initiate({localPosition.x, localPosition.y, 0.0f}, &GetScene().GetPools()).PlayEffectAffear();
    return &menu;
}

void WorldGameOver::PrepareMedals(const Engine::Bundles& bundles) {
    bundles_ = &bundles;
    // Frees the meshes read so far, so it must run while no widget shows a medal.
    medals_.clear();
    // A medal is a small thing on a widget: a thinner line than a hero's.
    medalMaterial_.outlineWidth = 0.035f;
    medalMaterial_.rim = 0.3f;
}

const Engine::Mesh* WorldGameOver::MedalMesh(int32_t arena) {
    // Read when first shown: the models' bundle is open by the time a match ends, not at start-up.
    if (const auto loaded = medals_.find(arena); loaded != medals_.end()) return loaded->second.get();
    // The entry is made before the checks, so a missing model leaves a null one. Later calls
    // return that null without logging or trying again, until PrepareMedals clears the map.
    std::unique_ptr<Engine::Mesh>& mesh = medals_[arena];
    const std::string path = fmt::format("models/props/medal_{}.glb", arena);
    if (!bundles_ || !bundles_->Has(path)) {
        Base::Log::Error("no medal model {} for arena {}", path, arena);
        return nullptr;
    }
    const std::string bytes = bundles_->Read(path);
    mesh = std::make_unique<Engine::Mesh>(
        Engine::DecodeSkinnedModel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path).mesh);
    return mesh.get();
}

Engine::UiModel* WorldGameOver::GetMedal(int32_t arena, Engine::Object& parent) {
    // Checked before Take, so a missing medal doesn't use up a widget.
    if (!MedalMesh(arena)) return nullptr;
    Engine::UiModel& shown = Take(parent, parent.Require<Engine::UiNode>().size, nullptr);
    DressMedal(shown, arena);
    return &shown;
}

// Works on any UiModel, not just pooled ones. Without a mesh it still clears the old model and
// resets the framing, so the widget shows nothing of what it held before.
bool WorldGameOver::DressMedal(Engine::UiModel& model, int32_t arena) {
    const Engine::Mesh* mesh = MedalMesh(arena);
    model.mesh = mesh;
    model.material = mesh ? &medalMaterial_ : nullptr;
    model.skeleton = nullptr;
    model.animator = nullptr;
    // Seen straight on, filling its place.
    model.viewHeight = 1.6f;
    model.footing = 0.0f;
    model.turnDegrees = 0.0f;
    model.pitchDegrees = 0.0f;
    model.shadowRadius = 0.0f;
    return mesh != nullptr;
}

Engine::UiModel& WorldGameOver::Take(Engine::Object& parent, glm::vec2 size,
                                     std::unique_ptr<Engine::Animator> animator) {
    Engine::Pools& pools = GetScene().GetPools();
    // The pool is defined on first use, from an inactive source object that carries each component
    // a hero or a medal needs.
    if (!pools.Has(kPool)) {
        Engine::Object& source = GetScene().Create("model3D", &Owner(), [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiModel>();
            o.Add<CharacterMenu>();
        });
        source.SetActive(false);
        pools.Define(kPool, source);
    }
    Engine::Object& object = pools.Take(kPool, &parent);
    Engine::UiNode& node = object.Require<Engine::UiNode>();
    node.anchorMin = node.anchorMax = node.pivot = {0.5f, 0.5f};
    node.position = {0.0f, 0.0f};
    node.size = size;
    node.scale = glm::vec2(1.0f);
    Engine::UiModel& shown = object.Require<Engine::UiModel>();
    // A pooled node may have been a hero or a medal: it starts from the widget's own framing.
    const Engine::UiModel framing;
    shown.viewHeight = framing.viewHeight;
    shown.footing = framing.footing;
    shown.pitchDegrees = framing.pitchDegrees;
    shown.shadowRadius = framing.shadowRadius;
    shown.turnDegrees = framing.turnDegrees;
    shown.values = framing.values;
    // Has to be read before the move into spawned_, after which this pointer would be null.
    shown.animator = animator.get();
    // A medal goes back through its CharacterMenu too.
    object.Require<CharacterMenu>().poolManager = &pools;
    spawned_.push_back({Engine::Ref<Engine::Object>(object), std::move(animator)});
    return shown;
}

void WorldGameOver::DespawnModel(Engine::Object& model) {
    for (auto it = spawned_.begin(); it != spawned_.end(); ++it) {
        // A model that is not in the list is left untouched, so despawning it twice does nothing
        // the second time.
        if (it->object.Get() != &model) continue;
        // Nothing of a model it no longer shows stays pointed at.
        Engine::UiModel& shown = model.Require<Engine::UiModel>();
        shown.animator = nullptr;
        shown.mesh = nullptr;
        shown.skeleton = nullptr;
        CharacterMenu& menu = model.Require<CharacterMenu>();
        menu.anim = nullptr;
        menu.Despawn();
        // Comes last because it destroys the animator, which the widget and its menu pointed at
        // until they were cleared above.
        spawned_.erase(it);
        return;
    }
}

void WorldGameOver::DespawnAll() {
    while (!spawned_.empty()) {
        if (Engine::Object* object = spawned_.back().object.Get()) {
            DespawnModel(*object);
        } else {
            // The object is already gone, so only its entry and animator are left to drop. Without
            // this the loop would never end.
            spawned_.pop_back();
        }
    }
}

int32_t WorldGameOver::Pooled() const {
    const Engine::Pools& pools = GetScene().GetPools();
    // Counts idle widgets only, not those on show; before the first Take there is no pool and the
    // answer is 0.
    return pools.Has(kPool) ? static_cast<int32_t>(pools.IdleCount(kPool)) : 0;
}

}  // namespace Game
