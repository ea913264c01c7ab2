// The gallery's picture: a corner of an arena with three of the game's heroes, each a skinned model playing
// through its animator, and their health bars in the theme's colours, drawn each frame while the gallery is
// open. A development screen, not the game.
#pragma once

#include <memory>

#include "platform/engine/render/frame_stats.h"
#include "platform/engine/ui/theme.h"

namespace Engine {
class Bundles;
class Display;
class Time;
class UiModel;
}  // namespace Engine

namespace Game {

class GalleryWorld {
public:
    // Reads the heroes' models from the bundles (the in-game ones must be open); throws Engine::BundleError
    // when they cannot be had.
    GalleryWorld(Engine::Display& display, const Engine::Time& time, const Engine::Bundles& bundles);
    ~GalleryWorld();
    GalleryWorld(const GalleryWorld&) = delete;
    GalleryWorld& operator=(const GalleryWorld&) = delete;

    // What the last drawn world cost.
    const Engine::FrameStats& WorldCost() const;
    void SetPalette(const Engine::ThemePalette& palette);
    // The first hero runs on the spot, or stands; every hero's animation plays at `speed` (1 as made).
    void SetRunning(bool running);
    void SetAnimationSpeed(float speed);
    // Puts a fourth hero, standing idle on his own animator, into an interface model among the widgets; the
    // model's widget plays him, and he must not outlive this world.
    void StandOn(Engine::UiModel& model);

private:
    class Picture;
    std::unique_ptr<Picture> picture_;
};

}  // namespace Game
