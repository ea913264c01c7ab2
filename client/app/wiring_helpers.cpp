/*
 * Builds the closures through which menus stand up a hero model and look up a hero's icon. Both
 * keep references to their arguments, so the bundles, the tables' optional and the bundle manager
 * must outlive every copy of the returned functions.
 */
#include "client/app/wiring_helpers.h"

#include <memory>
#include <optional>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/material.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace Game {

std::function<std::unique_ptr<Engine::Animator>(Engine::UiModel&, int32_t, int32_t)> MenuHeroDresser(
    Engine::Bundles& bundles) {
    struct MenuHero {
        std::unique_ptr<HeroModels> models;
        Engine::Material material;
    };
    // Copies of the returned function share one MenuHero, and so one model store and one material.
    return [&bundles, hero = std::make_shared<MenuHero>()](Engine::UiModel& model, int32_t heroType,
                                                           int32_t skinId) -> std::unique_ptr<Engine::Animator> {
        if (!hero->models) hero->models = std::make_unique<HeroModels>(bundles);
        const auto type = static_cast<Lockstep::HeroType>(heroType);
        // The remainder keeps the last two digits of the id: 1203 asks for skin 3.
        const int32_t skin = hero->models->ShownSkin(type, skinId % 100);
        const LoadedHeroModel& shown = hero->models->For(type, skin);
        auto animator = std::make_unique<Engine::Animator>(shown.model.skeleton, shown.model.clips,
                                                           HeroAnimatorController(shown.model.clips));
        hero->material.outlineWidth = 0.06f;
        // The model borrows these pointers, so a copy of the closure must live while the model is
        // drawn.
        model.mesh = shown.mesh.get();
        model.material = &hero->material;
        model.skeleton = &shown.model.skeleton;
        return animator;
    };
}

std::function<HeroIcon(int32_t)> HeroIcons(const std::optional<GameDataConfig>& tables,
                                           const AssetBundleManager& bundleManager) {
    return [&tables, &bundleManager](int32_t heroType) {
        // The optional is tested on each call, so tables read later are picked up.
        return HeroIconOf(tables ? &*tables : nullptr, bundleManager.MenuModels(), heroType);
    };
}

}  // namespace Game
