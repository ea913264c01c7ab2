// What the app hands the collection feature, assembled in collection_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/collection/collection.h"

namespace Game {

template <>
CollectionNeeds GameApp::NeedsOf<CollectionNeeds>();

}  // namespace Game
