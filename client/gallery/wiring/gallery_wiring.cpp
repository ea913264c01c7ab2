// What the app hands the theme gallery, the run's one feature when it shows the gallery.
#include "client/gallery/wiring/gallery_wiring.h"

#include "client/gallery/gallery_feature.h"

namespace Game {

// The theme gallery, on the interface's root in the theme's colours.
template <>
GalleryNeeds GameApp::NeedsOf<GalleryNeeds>() {
    return GalleryNeeds{.display = display_,
                        .time = scene_.GetTime(),
                        .bundles = bundles_,
                        .palette = env_.theme.palette,
                        .loadLayout = [this](const std::string& path) -> Engine::Object& {
                            return layouts_->Load(interfaceRoot_, path);
                        }};
}

}  // namespace Game
