// The hero models of the menus and the game-over screen: for every configured hero, the model of each of its
// skins, filed by (skin number, hero). The models bundle is opened once a run through the load rule; a skin
// whose model the bundle lacks has no entry, and a repeated key is logged and skipped. The tutorial loads
// only its two heroes. A skin id of the player's data is hero × 100 + the skin number: pass it modulo 100.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/routine/routine.h"
#include "rules/skins.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class AssetBundleManager;
class HeroDataConfig;
using Rules::SkinFile;

struct HeroModel {
    Lockstep::HeroType heroType{};
    std::string assetBundleName;
    // The model names of the hero's skins, in skin order.
    std::vector<std::string> listSkinName;
};

class MenuModelAssetBundleLoader {
public:
    static constexpr const char* kBundle = "models";

    explicit MenuModelAssetBundleLoader(AssetBundleManager& bundles) : bundles_(&bundles) {}

    // Where the models lie in the bundle, and one entry per hero in load order.
    std::string assetBundleFolderContainName = "models/heroes/";
    std::vector<HeroModel> listPath;

    // Files every hero of the hero list the game loaded (the remote configuration's, when it replaced the list)
    // with each skin the skins table gives it, in the order of the list.
    void ListHeroes(const HeroDataConfig& heroes, const SkinFile& skins);

    Engine::Routine StartLoadMenuModels();
    Engine::Routine StartLoadTutorialModels();
    // The model's path in the bundle, or none.
    std::optional<std::string> GetHeroSkinModel(Lockstep::HeroType heroType, int32_t skinID) const;
    // The sprite of the hero's portrait, which the content build draws from its default skin's model
    // ("ui/portraits/heroes/van_guard" for models/heroes/van_guard.glb), or none.
    std::optional<std::string> GetHeroPortrait(Lockstep::HeroType heroType) const;
    bool IsDoneLoadMenuModel() const { return isDoneLoadMenuModel_; }
    std::size_t Count() const { return heroSkinDic_.size(); }

private:
    // The models bundle, once; false when it cannot be had.
    bool HoldBundle();
    void AddSkins(const HeroModel& hero);

    AssetBundleManager* bundles_;
    std::map<std::pair<int32_t, Lockstep::HeroType>, std::string> heroSkinDic_;
    bool isDoneLoadMenuModel_ = false;
};

}  // namespace Game
