#include "client/app/screen_types.h"

#include "client/accounts/maker_account_screens.h"
#include "client/ads/ads.h"
#include "client/collection/collection.h"
#include "client/data/localization/legacy_localization.h"
#include "client/data/localization/localize_text.h"
#include "client/economy/economy.h"
#include "client/home/home.h"
#include "client/loading/loading_feature.h"
#include "client/match/match_feature.h"
#include "client/party/party_feature.h"
#include "client/social/social.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/ui_services.h"

namespace Game {

namespace {

// The earlier text system's components are handed its manager.
void HandEarlierTexts(Engine::LayoutTypes& types, const ScreenServices& services) {
    if (services.earlierTexts)
        types.Prepare<LocalizeComponent>("LocalizeComponent",
                                         [earlier = services.earlierTexts](auto& made) { made.manager = earlier; });
}

}  // namespace

// Each layer and feature registers its own components; the texts' are the data layer's.
void AddScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddUiKitTypes(types, services.ui);
    AddAccountScreenTypes(types, services.accounts, services.ui);
    AddHomeScreenTypes(types, services.ui, services.home);
    AddAdsScreenTypes(types, services.ui);
    AddEconomyScreenTypes(types, services.ui);
    AddMatchScreenTypes(types, services.ui);
    AddLoadingScreenTypes(types, services.ui);
    AddSocialScreenTypes(types, services.ui);
    AddPartyScreenTypes(types, services.ui);
    AddCollectionScreenTypes(types, services.ui, services.profile, services.home);
    // The text components and the font responders are handed the run's texts.
    AddLocalizeTextTypes(types, services.ui ? services.ui->texts : TextsSource{});
    HandEarlierTexts(types, services);
}

Engine::LayoutTypes ScreenTypes(const ScreenServices& services) {
    Engine::LayoutTypes types;
    AddScreenTypes(types, services);
    return types;
}

}  // namespace Game
