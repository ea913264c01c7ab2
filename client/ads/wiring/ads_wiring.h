// What the app hands the ads feature, assembled in ads_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/ads/ads.h"
#include "client/app/game_app.h"

namespace Game {

template <>
AdsNeeds GameApp::NeedsOf<AdsNeeds>();

}  // namespace Game
