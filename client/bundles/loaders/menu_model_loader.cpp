/*
 * Turns the configured heroes and the skins table into model names, then files the models found in
 * the bundle for lookup. ListHeroes has to run before either load routine, since both walk the
 * list it fills. The routines share one bundle and one table and handle one listed hero a frame.
 * The lookups read only that table, so a hero has no model or portrait until its turn has come.
 */
#include "client/bundles/loaders/menu_model_loader.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/data/config/tables/table_files.h"
#include "platform/base/log.h"

namespace Game {

void MenuModelAssetBundleLoader::ListHeroes(const HeroDataConfig& heroes, const SkinFile& skins) {
    for (const HeroItemConfig& hero : heroes.listHeroItemConfigs) {
        const auto type = static_cast<Lockstep::HeroType>(hero.heroType);
        const std::string path = std::string(HeroAndSkinAssetBundleLoader::kPath) +
                                 HeroAndSkinAssetBundleLoader::ModelNameOf(type) +
                                 HeroAndSkinAssetBundleLoader::kExtension;
        // The cut goes by length alone, so this folder name and ".glb" must match the path built
        // above: "models/heroes/van_guard.glb" loses its first 14 and last 4 characters and leaves
        // "van_guard".
        HeroModel model{.heroType = type,
                        .assetBundleName = path.substr(
                            assetBundleFolderContainName.size(),
                            path.size() - assetBundleFolderContainName.size() - std::string_view(".glb").size()),
                        .listSkinName = {}};
        // Skin n's model is the hero's own name with "_skin" and n; the first is the hero's plain model.
        int32_t last = 0;
        // The remainder is the skin number, so 203 gives 3. Only the highest number counts and
        // gaps are filled: numbers 1 and 3 yield names for 0, 1, 2 and 3. That keeps a name's
        // index equal to its skin number, which AddSkins relies on. A hero without an entry gets
        // its plain model only.
        for (const SkinItemConfig& entry : skins.arraySkinConfig)
            if (entry.heroType == hero.heroType)
                for (const SkinConfigInfo& skin : entry.arraySkinInfo) last = std::max(last, skin.skinId % 100);
        for (int32_t n = 0; n <= last; ++n)
            model.listSkinName.push_back(n == 0 ? model.assetBundleName
                                                : model.assetBundleName + "_skin" + std::to_string(n));
        listPath.push_back(std::move(model));
    }
}

bool MenuModelAssetBundleLoader::HoldBundle() {
    try {
        if (!bundles_->IsHeld(kBundle)) bundles_->LoadAssetBundle(kBundle);
    } catch (const std::exception& e) {
        // A failed load is reported and goes no further, so the routines still run to their end,
        // filing nothing.
        Base::ReportCaught(e, "menu models");
    }
    return bundles_->IsHeld(kBundle);
}

void MenuModelAssetBundleLoader::AddSkins(const HeroModel& hero) {
    for (std::size_t n = 0; n < hero.listSkinName.size(); ++n) {
        const std::string path = assetBundleFolderContainName + hero.listSkinName[n] + ".glb";
        if (!bundles_->Bundles().Has(path)) continue;
        const auto key = std::make_pair(static_cast<int32_t>(n), hero.heroType);
        // emplace leaves an existing entry alone, so the first path stays. The full load meets the
        // tutorial's keys this way when it runs second.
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
    // Set even when the bundle could not be held: it says that the walk has ended, not that models
    // were found.
    isDoneLoadMenuModel_ = true;
}

Engine::Routine MenuModelAssetBundleLoader::StartLoadTutorialModels() {
    // The done flag is left alone here, so a full load afterwards still walks the whole list.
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
    if (!model || !model->starts_with(assetBundleFolderContainName) || !model->ends_with(".glb")) return std::nullopt;
    const std::size_t start = assetBundleFolderContainName.size();
    // The 4 is the length of ".glb"; the checks above make sure that both the prefix and the
    // ending are there to cut.
    return "ui/portraits/heroes/" + model->substr(start, model->size() - start - 4);
}

}  // namespace Game
