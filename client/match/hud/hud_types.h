// The names the HUD's layouts may use: its screen components. The match loads its HUD layouts against these
// and the engine's widgets, and the content build checks them against the same registry.
#pragma once

#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

void AddHudTypes(Engine::LayoutTypes& types);

}  // namespace Game
