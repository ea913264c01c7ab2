// Every name the game's layouts may use: the engine's widgets and the game's screen components. The game loads
// its layouts against this registry and the content build checks them against the same one.
#pragma once

#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

void AddScreenTypes(Engine::LayoutTypes& types);
// The registry with every name above in it.
Engine::LayoutTypes ScreenTypes();

}  // namespace Game
