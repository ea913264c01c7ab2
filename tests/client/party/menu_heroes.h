#pragma once
// The menus' heroes for the party's screens under test: each model widget dressed from the built bundles' hero
// models, as the game dresses the home's and the lobby's, with every hero and skin it was asked for kept in order.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/material.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace GameTest {

class MenuHeroes {
public:
    explicit MenuHeroes(const Engine::Bundles& bundles) : models_(bundles) {}

    Game::DressHero Dresser() {
        return [this](Engine::UiModel& model, int32_t heroType, int32_t skinId) {
            dressed.emplace_back(heroType, skinId);
            const auto type = static_cast<Lockstep::HeroType>(heroType);
            const Game::LoadedHeroModel& shown = models_.For(type, models_.ShownSkin(type, skinId % 100));
            model.mesh = shown.mesh.get();
            model.material = &material_;
            model.skeleton = &shown.model.skeleton;
            return std::make_unique<Engine::Animator>(shown.model.skeleton, shown.model.clips,
                                                      Game::HeroAnimatorController(shown.model.clips));
        };
    }

    // Hero and skin of every dressing, in order.
    std::vector<std::pair<int32_t, int32_t>> dressed;

private:
    Game::HeroModels models_;
    Engine::Material material_;
};

}  // namespace GameTest
