// What the app hands the economy feature, assembled in economy_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/economy/economy.h"

namespace Game {

template <>
EconomyNeeds GameApp::NeedsOf<EconomyNeeds>();

}  // namespace Game
