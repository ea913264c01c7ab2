// What the app hands the home feature, assembled in home_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/home/home.h"

namespace Game {

template <>
HomeNeeds GameApp::NeedsOf<HomeNeeds>();

}  // namespace Game
