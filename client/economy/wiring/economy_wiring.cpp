// What the app hands the economy feature, from the run's tables and player.
#include "client/economy/wiring/economy_wiring.h"

#include "client/app/wiring_helpers.h"
#include "client/economy/economy.h"
#include "client/ui_kit/screens/ui_screen_manager.h"

namespace Game {

// The shop's catalogue and the boosts, over the tables.
template <>
EconomyNeeds GameApp::NeedsOf<EconomyNeeds>() {
    // gameData_ and screens_ are dereferenced at once, so both must be in place before this is
    // called. The player is looked up anew on each call of user and heroName, so either may be
    // called while there is none.
    return EconomyNeeds{.shopConfig = gameData_->shopConfig,
                        .shopSpr = gameData_->shopSpr,
                        .screens = &*screens_,
                        .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
                            // This callback and the two that read user_ hold the app by its
                            // address, so they may be called only while it lives.
                            return layouts_->LoadPopup(parent, path);
                        },
                        .user = [this]() -> ApplicationUser* { return user_ ? &*user_ : nullptr; },
                        .heroPortrait = [icons = HeroIcons(gameData_, bundleManager_)](
                                            int32_t heroType) { return icons(heroType).portrait; },
                        .heroName =
                            [this](int32_t heroType) {
                                if (!user_) return std::string();
                                const auto& models = user_->DicHeroDataModel();
                                const auto found = models.find(heroType);
                                // A type absent from the player's heroes and an entry that holds
                                // no model both give an empty name.
                                return found == models.end() || !found->second
                                           ? std::string()
                                           : found->second->StrHeroName(uiServices_.Texts());
                            }};
}

}  // namespace Game
