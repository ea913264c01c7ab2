/*
 * Opens the gallery by making its world, then its screen, and standing one of the world's heroes
 * on the screen's showcase. From then on each interface drawing carries the drawing cost from
 * world to screen, and the running switch and animation speed back the other way.
 */
#include "client/gallery/gallery_feature.h"

#include <string>
#include <utility>

#include "client/gallery/gallery_world.h"
#include "client/ui_kit/gallery/gallery_screen.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace Game {
namespace {

constexpr const char* kGalleryLayout = "ui/layouts/gallery.json";

}  // namespace

GalleryFeature::GalleryFeature(GalleryNeeds needs) : needs_(std::move(needs)) {}

GalleryFeature::~GalleryFeature() = default;

void GalleryFeature::Open() {
    world_ = std::make_unique<GalleryWorld>(needs_.display, needs_.time, needs_.bundles);
    world_->SetPalette(needs_.palette);
    screen_ = Engine::Ref<GalleryScreen>(needs_.loadLayout(kGalleryLayout).Get<GalleryScreen>());
    world_->StandOn(screen_->ShowcaseHero().Add<Engine::UiModel>());
    // Before the interface is laid out and drawn: the world of this very frame is drawn by now.
    frame_ = needs_.display.drawInterface.Connect([this](Engine::UiPainter&) {
        // The reference may have gone empty while the handler is still connected; such a frame
        // changes nothing.
        if (!screen_) return;
        screen_->ShowCost(world_->WorldCost().drawCalls, world_->WorldCost().triangles);
        world_->SetRunning(screen_->HeroRuns());
        world_->SetAnimationSpeed(screen_->AnimationSpeed());
    });
}

}  // namespace Game
