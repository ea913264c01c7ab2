#include "client/app/screen_types.h"

#include "client/data/localization/legacy_localization.h"
#include "client/data/localization/localize_text.h"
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

// The toolkit's names first, then each feature's own (a feature registers only its own names, so their order
// among themselves is free), then the texts', whose last step hands on a component registered before it.
void AddScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddUiKitTypes(types, services.ui);
    for (const FeatureScreenTypes& feature : FeatureScreenTypesInOrder()) feature.add(types, services);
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
