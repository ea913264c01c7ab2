// The gallery's picture: a corner of an arena with three toy heroes, and the theme's colours on the interface
// above it, drawn each frame while the gallery is open. A development screen, not the game.
#pragma once

#include <memory>

#include "platform/engine/render/frame_stats.h"
#include "platform/engine/ui/theme.h"

namespace Engine {
class Display;
class Time;
}  // namespace Engine

namespace Game {

class GalleryWorld {
public:
    GalleryWorld(Engine::Display& display, const Engine::Time& time);
    ~GalleryWorld();
    GalleryWorld(const GalleryWorld&) = delete;
    GalleryWorld& operator=(const GalleryWorld&) = delete;

    // What the last drawn world cost.
    const Engine::FrameStats& WorldCost() const;
    void SetPalette(const Engine::ThemePalette& palette);

private:
    class Picture;
    std::unique_ptr<Picture> picture_;
};

}  // namespace Game
