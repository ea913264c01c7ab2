/*
 * Lends models to the world views and takes them back, so that moving near and away reuses
 * objects. The spawn methods go through Take, which prefers an idle object and otherwise has
 * Instance copy the key's template; the despawn methods go through Give, which switches the object
 * off and queues it. Templates must be set before PreloadEnvirPool runs, because a key without one
 * adds nothing.
 */
#include "client/match/view/world/pool_environment_manager.h"

#include "client/match/view/world/env_object.h"
#include "client/match/view/world/items/item_views.h"
#include "client/match/view/world/survival/box_views.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

PoolEnvironmentManager::PoolEnvironmentManager(Engine::Scene& scene, Engine::Object& parkRoot)
    : scene_(scene), park_(parkRoot) {}

void PoolEnvironmentManager::SetTemplate(Kind kind, int key, const Engine::Object& source) {
    templates_[{kind, key}] = Engine::Ref<Engine::Object>(const_cast<Engine::Object&>(source));
}

// Calls Instance rather than Take, so models already idle are left alone and a second run adds a
// full new lot on top of them.
void PoolEnvironmentManager::PreloadEnvirPool() {
    auto add = [this](Kind kind, int key, int count) {
        for (int i = 0; i < count; ++i)
            if (Engine::Object* o = Instance(kind, key)) Give(kind, key, *o);
    };
    add(Kind::Envir, static_cast<int>(Lockstep::EnvirType::Stone), 30);
    add(Kind::Box, 0, 5);
    add(Kind::Box, 1, 2);
    using Lockstep::ItemType;
    for (int round = 0; round < 5; ++round)
        for (ItemType t : {ItemType::INCREASE_ATK_SPEED_ITEM, ItemType::INCREASE_DMG_ITEM,
                           ItemType::INCREASE_MAX_HP_ITEM, ItemType::BONUS_SKILL_UPGRADE})
            add(Kind::Item, static_cast<int>(t), 1);
}

Engine::Object* PoolEnvironmentManager::Instance(Kind kind, int key) {
    // Every environment kind shows the map's one stone model.
    if (kind == Kind::Envir) key = static_cast<int>(Lockstep::EnvirType::Stone);
    // Folds the key to the two box templates: 0 stays small, and 1 or 2 both give the big one. The
    // idle lists use the key as the caller passed it, so a model must go back under the key it was
    // borrowed with.
    if (kind == Kind::Box) key = key != 0 ? 1 : 0;
    auto it = templates_.find({kind, key});
    // Refs are tested as well as found: a template or park root that has since gone gives null,
    // and callers must expect that.
    if (it == templates_.end() || !it->second || !park_) return nullptr;
    Engine::Object& made = scene_.Instantiate(*it->second, &*park_);
    made.SetActive(false);
    return &made;
}

// The object comes out still switched off and under the park root; the borrower places it and
// activates it. The longest idle one goes first.
Engine::Object* PoolEnvironmentManager::Take(Kind kind, int key) {
    auto& idle = idle_[{kind, key}];
    while (!idle.empty()) {
        Engine::Ref<Engine::Object> o = idle.front();
        idle.erase(idle.begin());
        // An idle object may have been destroyed while parked; its empty Ref is dropped and the
        // next one tried.
        if (o) return &*o;
    }
    return Instance(kind, key);
}

void PoolEnvironmentManager::Give(Kind kind, int key, Engine::Object& object) {
    object.SetActive(false);
    if (park_) object.SetParent(&*park_);
    idle_[{kind, key}].push_back(Engine::Ref<Engine::Object>(object));
}

// Looks with find so that asking about an unused key adds no empty list. Refs whose object has
// gone count until Take meets them.
std::size_t PoolEnvironmentManager::IdleCount(Kind kind, int key) const {
    auto it = idle_.find({kind, key});
    return it == idle_.end() ? 0 : it->second.size();
}

EnvObject* PoolEnvironmentManager::SpawnEnviromentInPool(int envirType) {
    Engine::Object* o = Take(Kind::Envir, envirType);
    EnvObject* env = o ? o->Get<EnvObject>() : nullptr;
    if (!env) Base::Log::Error("{} is null when spawn envir", envirType);
    return env;
}

BoxModelIngame* PoolEnvironmentManager::SpawnBoxItemInPool(int boxType) {
    Engine::Object* o = Take(Kind::Box, boxType);
    return o ? o->Get<BoxModelIngame>() : nullptr;
}

BaseItemCullModel* PoolEnvironmentManager::SpawnBaseItemInPool(int itemType) {
    Engine::Object* o = Take(Kind::Item, itemType);
    return o ? o->Get<BaseItemCullModel>() : nullptr;
}

void PoolEnvironmentManager::DespawnEnvironmentInPool(int envirType, EnvObject& obj) {
    Give(Kind::Envir, envirType, obj.Owner());
}
void PoolEnvironmentManager::DeSpawnSmallBoxItemInPool(int boxType, BoxModelIngame& obj) {
    Give(Kind::Box, boxType, obj.Owner());
}
void PoolEnvironmentManager::DeSpawnSmallBaseItemInPool(int itemType, BaseItemCullModel& obj) {
    Give(Kind::Item, itemType, obj.Owner());
}

}  // namespace Game
