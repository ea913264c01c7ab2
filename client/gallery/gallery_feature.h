// The theme gallery as the app runs it instead of the game: the gallery screen over the heroes of its world,
// whose running and animation speed the screen's controls set, and the cost of drawing them shown on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/common/feature.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Bundles;
class Display;
class Object;
class Time;
struct ThemePalette;
}  // namespace Engine

namespace Game {

class GalleryScreen;
class GalleryWorld;

struct GalleryNeeds {
    // Each outlives the feature.
    Engine::Display& display;
    const Engine::Time& time;
    const Engine::Bundles& bundles;
    const Engine::ThemePalette& palette;
    // Makes the gallery's layout on the interface.
    std::function<Engine::Object&(const std::string& path)> loadLayout;
};

class GalleryFeature final : public Feature {
public:
    explicit GalleryFeature(GalleryNeeds needs);
    ~GalleryFeature() override;

    // Makes the world and the screen, and keeps the screen's controls and cost readout in step each frame.
    void Open() override;

private:
    GalleryNeeds needs_;
    std::unique_ptr<GalleryWorld> world_;
    Engine::Ref<GalleryScreen> screen_;
    Engine::ScopedConnection frame_;
};

}  // namespace Game
