// What the app hands the collection feature, its profile's links among it, from the run's services.
#include "client/collection/wiring/collection_wiring.h"

#include <optional>

#include "client/app/run_managers.h"
#include "client/app/wiring_helpers.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/collection/collection.h"
#include "client/collection/skin_hero_controller.h"
#include "client/ui_kit/layout_loader.h"
#include "client/ui_kit/screens/ui_screen_manager.h"

namespace Game {

namespace {

// The cosmetics table of the bundles, its atlases the ones the device draws.
AvatarConfigs DeviceCosmetics(const Engine::Bundles& bundles, const AssetBundleManager& bundleManager) {
    AvatarConfigs cosmetics = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    for (SpriteAtlas* atlas : {&cosmetics.avatarAtlas, &cosmetics.shipAtlas})
        if (std::optional<std::string> folder = bundleManager.LoadAtlasVariant(atlas->folder)) atlas->folder = *folder;
    return cosmetics;
}

}  // namespace

// The profile and its popups: the run's player.
template <>
ProfileLinks GameApp::NeedsOf<ProfileLinks>() {
    ProfileLinks links;
    links.load = [this](const std::string& layout, Engine::Object& parent) -> Engine::Object& {
        return layouts_->LoadPopup(parent, LayoutLoader::PathOf(layout));
    };
    links.playingDataLocal = [this] { return accounts_ && accounts_->IsPlayingDataLocal; };
    links.saveDataLocal = [this] {
        if (offline_ && user_) offline_->UpdateFromMain(user_->GetMainPlayer());
    };
    return links;
}

// The announcements of the heroes and skills the player comes to own, each a popup over the menus, and the
// profile with the run's cosmetics.
template <>
CollectionNeeds GameApp::NeedsOf<CollectionNeeds>() {
    return CollectionNeeds{
        .screens = *screens_,
        .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
            return layouts_->LoadPopup(parent, path);
        },
        .user = *user_,
        .heroIcon = HeroIcons(gameData_, bundleManager_),
        .cosmetics = DeviceCosmetics(bundles_, bundleManager_),
        .profile = NeedsOf<ProfileLinks>(),
        .backend = &backendService_,
        .events = [this]() -> const GSEventConfig* { return backend_ ? &backend_->gsEventConfig : nullptr; },
        .league = &gameData_->leagueSystemConfig,
        .menuSkins = [this]() -> SkinHeroController& { return RunManager<SkinHeroController>(scene_); },
        .skinTable = &gameData_->skinConfig,
        .bundles = &bundles_,
        .graphicsLevel = [this] { return graphics_->MatchLevel(false); }};
}

}  // namespace Game
