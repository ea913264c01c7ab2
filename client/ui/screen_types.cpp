#include "client/ui/screen_types.h"

#include "client/ui/gallery/gallery_screen.h"

namespace Game {

void AddScreenTypes(Engine::LayoutTypes& types) {
    Engine::AddStandardWidgets(types);
    types.Component<GalleryScreen>("GalleryScreen");
}

}  // namespace Game
