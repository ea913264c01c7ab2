// What the app hands the loading feature, assembled in loading_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/loading/loading_feature.h"

namespace Game {

template <>
LoadingNeeds GameApp::NeedsOf<LoadingNeeds>();

}  // namespace Game
