#include "client/match/gameover/world_game_over.h"

#include "client/match/view/hero_animator.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void WorldGameOver::Prepare(std::unique_ptr<HeroModels> models, SkinDictionary heroSkinDic) {
    // Pooled heroes hold meshes of the models they were made from.
    DespawnAll();
    pool_.clear();
    models_ = std::move(models);
    heroSkinDic_ = std::move(heroSkinDic);
    material_.outlineWidth = 0.06f;
}

Engine::UiModel* WorldGameOver::SpawnHeroModel(Lockstep::HeroType heroType, int32_t skinId, Engine::Object& parent,
                                               glm::vec2 localPosition, glm::vec2 size) {
    skinId %= 100;
    if (!IsDonePrepare() || !heroSkinDic_(heroType, skinId)) {
        Base::Log::Error("no model of skin {} of the hero {} among the menu models", skinId,
                         Base::EnumToString(heroType));
        return nullptr;
    }
    const LoadedHeroModel& model = models_->For(heroType, skinId);
    Engine::Object* object = nullptr;
    while (!object && !pool_.empty()) {
        if (pool_.back()) object = &*pool_.back();
        pool_.pop_back();
    }
    if (object) {
        object->SetParent(&parent, Engine::Keep::Local);
        object->SetActive(true);
    } else {
        object = &GetScene().Create("heroModel", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiModel>();
        });
    }
    Engine::UiNode& node = object->Require<Engine::UiNode>();
    node.anchorMin = node.anchorMax = node.pivot = {0.5f, 0.5f};
    node.position = localPosition;
    node.size = size;
    auto animator = std::make_unique<Engine::Animator>(model.model.skeleton, model.model.clips,
                                                       HeroAnimatorController(model.model.clips));
    Engine::UiModel& shown = object->Require<Engine::UiModel>();
    shown.mesh = model.mesh.get();
    shown.material = &material_;
    shown.skeleton = &model.model.skeleton;
    shown.animator = animator.get();
    spawned_.push_back({Engine::Ref<Engine::Object>(*object), std::move(animator)});
    return &shown;
}

void WorldGameOver::DespawnModel(Engine::Object& model) {
    for (auto it = spawned_.begin(); it != spawned_.end(); ++it) {
        if (it->object.Get() != &model) continue;
        if (auto* shown = model.Get<Engine::UiModel>()) shown->animator = nullptr;
        model.SetActive(false);
        model.SetParent(&Owner(), Engine::Keep::Local);
        pool_.emplace_back(model);
        spawned_.erase(it);
        return;
    }
}

void WorldGameOver::DespawnAll() {
    while (!spawned_.empty()) {
        if (Engine::Object* object = spawned_.back().object.Get()) {
            DespawnModel(*object);
        } else {
            spawned_.pop_back();
        }
    }
}

}  // namespace Game
