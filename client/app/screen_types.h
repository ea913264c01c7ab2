// Every name the game's layouts may use: the engine's widgets and the game's screen components. The game loads
// its layouts against this registry and the content build checks them against the same one. The game's own
// registry also hands each component a layout makes the run's services it asks for (a `services` member: the
// interface's; `texts`: the run's texts; `manager`: the earlier text system's), before its hooks run; the
// content build's and the tests' registries may hand none.
#pragma once

#include <functional>

#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

struct AccountScreenLinks;
struct HomeLinks;
struct ProfileLinks;
class LocalizationManager;
struct UiServices;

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

void AddScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services = {});
// The registry with every name above in it.
Engine::LayoutTypes ScreenTypes(const ScreenServices& services = {});

}  // namespace Game
