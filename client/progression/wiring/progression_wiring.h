// What the app hands the progression feature, assembled in progression_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/progression/progression.h"

namespace Game {

template <>
ProgressionNeeds GameApp::NeedsOf<ProgressionNeeds>();

}  // namespace Game
