// How a feature registers the components of its layouts: each under its layout name, handed before its hooks
// run what it asks for of the interface's services (a `const UiServices* services` member) and of the feature's
// links (a `links` member of the feature's own links type). A component asks for neither by having no such
// member; with nothing to hand, the component is registered alone. A feature's registration takes the
// registry's ScreenServices and is named on its fracas_feature line (SCREEN_TYPES), which the app's registry
// calls.
//
//   void AddHomeScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
//       AddScreenType<TabHome>(types, "TabHome", services.ui, services.home);
//   }
#pragma once

#include <functional>
#include <type_traits>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

struct AccountScreenLinks;
struct HomeLinks;
struct ProfileLinks;
class LocalizationManager;

// What the registry hands the components a layout makes; an empty one hands nothing.
struct ScreenServices {
    const UiServices* ui = nullptr;
    // The earlier text system's manager, made on first use.
    std::function<LocalizationManager*()> earlierTexts;
    // What the account screens work with; none before the accounts are open.
    const AccountScreenLinks* accounts = nullptr;
    // What the home's screens work with.
    const HomeLinks* home = nullptr;
    // What the profile and its popups work with.
    const ProfileLinks* profile = nullptr;
};

template <class C, class Links = std::nullptr_t>
void AddScreenType(Engine::LayoutTypes& types, const char* name, const UiServices* services,
                   const Links* links = nullptr) {
    types.Component<C>(name);
    constexpr bool takesServices = requires(C & made, const UiServices* s) { made.services = s; };
    constexpr bool takesLinks = requires(C & made, const Links* l) { made.links = l; };
    if (!services && !links) return;
    if constexpr (takesServices && takesLinks) {
        types.Prepare<C>(name, [services, links](C& made) {
            made.services = services;
            made.links = links;
        });
    } else if constexpr (takesServices) {
        types.Prepare<C>(name, [services](C& made) { made.services = services; });
    } else if constexpr (takesLinks) {
        types.Prepare<C>(name, [links](C& made) { made.links = links; });
    }
}

// The toolkit's own names: the engine's widgets, the recycling lists' scroll view ("listView"), the screen
// manager, popups, the dialog box, the confirmation overlay, the tab buttons and the gallery.
void AddUiKitTypes(Engine::LayoutTypes& types, const UiServices* services);

}  // namespace Game
