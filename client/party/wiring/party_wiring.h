// What the app hands the party feature, assembled in party_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/party/party_feature.h"

namespace Game {

template <>
PartyNeeds GameApp::NeedsOf<PartyNeeds>();

}  // namespace Game
