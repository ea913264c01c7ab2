// What the app hands the social feature, assembled in social_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/social/social.h"

namespace Game {

template <>
SocialNeeds GameApp::NeedsOf<SocialNeeds>();

}  // namespace Game
