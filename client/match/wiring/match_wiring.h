// What the app hands the match feature, assembled in match_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/match/match_feature.h"

namespace Game {

template <>
MatchNeeds GameApp::NeedsOf<MatchNeeds>();

}  // namespace Game
