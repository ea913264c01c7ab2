// Every name the game's layouts may use: the engine's widgets and the game's screen components. The game loads
// its layouts against this registry and the content build checks them against the same one. The game's own
// registry also hands each component a layout makes the run's services it asks for (a `services` member: the
// interface's; `texts`: the run's texts; `manager`: the earlier text system's), before its hooks run; the
// content build's and the tests' registries may hand none.
#pragma once

#include <span>

#include "client/ui_kit/screen_type.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

// A feature's registration of its layouts' components, as its fracas_feature line names it.
struct FeatureScreenTypes {
    // The feature's library: "client_home".
    const char* feature;
    void (*add)(Engine::LayoutTypes& types, const ScreenServices& services);
};
// Every feature's, in the order the build registers the features (made by the build from their lines).
std::span<const FeatureScreenTypes> FeatureScreenTypesInOrder();

void AddScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services = {});
// The registry with every name above in it.
Engine::LayoutTypes ScreenTypes(const ScreenServices& services = {});

}  // namespace Game
