// What the app hands the theme gallery, assembled in gallery_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/app/game_app.h"
#include "client/gallery/gallery_feature.h"

namespace Game {

template <>
GalleryNeeds GameApp::NeedsOf<GalleryNeeds>();

}  // namespace Game
