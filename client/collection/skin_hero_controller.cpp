/*
 * Builds a list of skins per hero and looks skins up in it. The entries are raw pointers into
 * models_, and GetSkin hands out pointers into skinList, so another LoadSkins invalidates what
 * callers kept.
 */
#include "client/collection/skin_hero_controller.h"

#include <algorithm>
#include <utility>

#include "client/data/config/skin_config.h"
#include "platform/engine/core/report.h"

namespace Game {

void SkinHeroController::LoadSkins(const SkinConfig& table, std::shared_ptr<HeroModels> models, GraphicsType level) {
    // Emptied before models_ is replaced, so no entry outlives the models it points into.
    skinList.clear();
    models_ = std::move(models);
    for (int32_t hero = 0; hero < Lockstep::kHeroTypeCount; ++hero) {
        const std::vector<SkinConfigInfo> skins = table.GetAllSkinInfoOfHero(hero);
        if (skins.empty()) continue;
        const auto type = static_cast<Lockstep::HeroType>(hero);
        ListHeroSkinByType& entry = skinList.emplace_back(ListHeroSkinByType{.heroType = type, .listSkin = {}});
        for (const SkinConfigInfo& info : skins) {
            // The models know a skin by its number within the hero.
            const int32_t n = info.skinId % 100;
            // Guarded per skin, so one failure does not stop the others.
            Engine::Guarded("SkinHeroController", [&] {
                models_->Prepare(type, n, level);
                const LoadedHeroModel& model = models_->For(type, n);
                entry.listSkin.push_back({.id = info.skinId, .skin = &model, .shadow = models_->ShadowOf(type, n)});
            });
        }
        // Drops a hero whose skins all failed.
        if (entry.listSkin.empty()) skinList.pop_back();
    }
}

const HeroSkin* SkinHeroController::GetSkin(Lockstep::HeroType type, int32_t id) const {
    const auto hero = std::ranges::find(skinList, type, &ListHeroSkinByType::heroType);
    if (hero == skinList.end() || hero->listSkin.empty()) return nullptr;
    const auto skin = std::ranges::find(hero->listSkin, id, &HeroSkin::id);
    return skin == hero->listSkin.end() ? &hero->listSkin.front() : &*skin;
}

}  // namespace Game
