// The one 3D world of the result and menu screens: hero models standing among the widgets (a player's detail,
// hero choice, rewards, unlocks), spawned from a pool and given back when their screen goes. It lives for the
// whole run. A hero model carries its CharacterMenu, which places it, plays its appear effect as it is spawned
// and takes it back to the pool "GOModel" of the scene's pools. A hero's skin is looked up by its number within the
// hero (a skin id of the player's data is hero × 100 + that number); a skin the menu models do not hold is logged and
// gives no model, and callers show their screen without one. The league's medals (one model per arena) come from the
// same pool.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "client/common/mono_singleton.h"
#include "client/match/view/hero_models.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Bundles;
class UiModel;
}  // namespace Engine

namespace Game {

class CharacterMenu;

class WorldGameOver : public Engine::Component, public MonoSingleton<WorldGameOver> {
public:
    static constexpr const char* kSingletonName = "WorldGameOver";
    // It lives for the whole run, across every scene load.
    static constexpr bool kKeepAcrossLoads = true;
    static constexpr const char* kPool = "GOModel";
    // Whether the menu models hold a skin (by its number within the hero) of a hero.
    using SkinDictionary = std::function<bool(Lockstep::HeroType heroType, int32_t skinId)>;

    WorldGameOver() = default;
    WorldGameOver(const WorldGameOver& other) : Engine::Component(other), MonoSingleton<WorldGameOver>(other) {}

    // The models to show (the game's hero loader's, which reloads a model the end of a match let go).
    void Prepare(std::unique_ptr<HeroModels> models);
    // Which skins there are: the menu model loader's dictionary, given each time it has loaded.
    void LoadHeroDictionary(SkinDictionary heroSkinDic) { heroSkinDic_ = std::move(heroSkinDic); }
    bool IsDonePrepare() const { return models_ != nullptr && static_cast<bool>(heroSkinDic_); }

    // A hero model in a node of its own of `size` under `parent`, initiated at `localPosition` from the
    // parent's centre, appearing and then playing its idle; null when the skin has no model.
    CharacterMenu* SpawnHeroModel(Lockstep::HeroType heroType, int32_t skinId, Engine::Object& parent,
                                  glm::vec2 localPosition, glm::vec2 size);
    // The arenas' medals come from these bundles; an arena whose medal is missing is logged and shows none.
    void PrepareMedals(const Engine::Bundles& bundles);
    // The medal of an arena in a node of its own filling `parent`, or null when there is none.
    Engine::UiModel* GetMedal(int32_t arena, Engine::Object& parent);
    // Makes a screen's own model widget the medal of an arena, seen straight on and filling it; false (and the
    // widget cleared) when there is none. The medal stays this world's, which lives for the whole run.
    bool DressMedal(Engine::UiModel& model, int32_t arena);
    // Back to the pool: a model this world spawned; anything else is left alone.
    void DespawnModel(Engine::Object& model);
    void DespawnAll();

    int32_t Spawned() const { return static_cast<int32_t>(spawned_.size()); }
    int32_t Pooled() const;

protected:
    void OnCreated() override { Register(*this); }

private:
    struct Spawn {
        Engine::Ref<Engine::Object> object;
        std::unique_ptr<Engine::Animator> animator;
    };

    // A model's node from the pool, of `size` in the middle of `parent`, framed as the widget's default.
    Engine::UiModel& Take(Engine::Object& parent, glm::vec2 size, std::unique_ptr<Engine::Animator> animator);

    std::unique_ptr<HeroModels> models_;
    // The arena's medal, read on first use; null when the bundles hold none.
    const Engine::Mesh* MedalMesh(int32_t arena);

    const Engine::Bundles* bundles_ = nullptr;
    std::map<int32_t, std::unique_ptr<Engine::Mesh>> medals_;
    Engine::Material medalMaterial_;
    SkinDictionary heroSkinDic_;
    Engine::Material material_;
    std::vector<Spawn> spawned_;
};

}  // namespace Game
