/*
 * Files the menu bundle's hero models by skin number and hero type, then answers lookups from that
 * table. The two routines hold the bundle and file one hero a frame, paths only, without reading a
 * model. Both lookups give nullopt for a skin that was not filed.
 */
#include "client/loading/menu_model_loader.h"

#include <fmt/format.h>

#include "client/loading/asset_bundle_manager.h"
#include "platform/base/log.h"

namespace Game {

// A failed load is reported and not passed on, so the routines still run to their end and file
// nothing.
bool MenuModelAssetBundleLoader::HoldBundle() {
    try {
        if (!bundles_->IsHeld(kBundle)) bundles_->LoadAssetBundle(kBundle);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "menu models");
    }
    return bundles_->IsHeld(kBundle);
}

void MenuModelAssetBundleLoader::AddSkins(const HeroModel& hero) {
    for (std::size_t n = 0; n < hero.listSkinName.size(); ++n) {
        const std::string path = assetBundleFolderContainName + hero.listSkinName[n] + ".glb";
        // A skin the bundle lacks is skipped but keeps its number: with skin 1 missing, the next
        // one is still filed as 2.
        if (!bundles_->Bundles().Has(path)) continue;
        const auto key = std::make_pair(static_cast<int32_t>(n), hero.heroType);
        // The first path filed under a key stays. Heroes filed by the tutorial routine meet this
        // warning when the menu routine goes through them again.
        if (!heroSkinDic_.emplace(key, path).second) {
            Base::Log::Warn("{} | {}: skin {} is filed already", kBundle, hero.assetBundleName, n);
        }
    }
}

Engine::Routine MenuModelAssetBundleLoader::StartLoadMenuModels() {
    // The table is filled once a run and kept: every later start-up finds it whole.
    if (isDoneLoadMenuModel_) co_return;
    const bool held = HoldBundle();
    for (const HeroModel& hero : listPath) {
        if (held) AddSkins(hero);
        co_await Engine::NextFrame();
    }
    isDoneLoadMenuModel_ = true;
}

Engine::Routine MenuModelAssetBundleLoader::StartLoadTutorialModels() {
    const bool held = HoldBundle();
    int found = 0;
    for (const HeroModel& hero : listPath) {
        if (hero.heroType != Lockstep::HeroType::REDEMPTION_0a && hero.heroType != Lockstep::HeroType::OLD_BOOMER_4a) {
            continue;
        }
        if (held) AddSkins(hero);
        co_await Engine::NextFrame();
        if (++found == 2) break;
    }
}

std::optional<std::string> MenuModelAssetBundleLoader::GetHeroSkinModel(Lockstep::HeroType heroType,
                                                                        int32_t skinID) const {
    auto found = heroSkinDic_.find({skinID, heroType});
    if (found == heroSkinDic_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> MenuModelAssetBundleLoader::GetHeroPortrait(Lockstep::HeroType heroType) const {
    std::optional<std::string> model = GetHeroSkinModel(heroType, 0);
    // Skin 0 names the portrait: the folder prefix and the 4 characters of ".glb" are cut off, so
    // prefix + "abc.glb" gives ui/portraits/heroes/abc.
    if (!model || !model->starts_with(assetBundleFolderContainName) || !model->ends_with(".glb")) return std::nullopt;
    const std::size_t start = assetBundleFolderContainName.size();
    return "ui/portraits/heroes/" + model->substr(start, model->size() - start - 4);
}

}  // namespace Game
