#pragma once
// What an offline match needs around it in a test, set up as the game sets it up: the frame loop on a virtual
// clock, an offscreen display, the built content's bundles with the interface's sprites from them, and a log
// that counts the simulation's errors.
// Play() steps whole frames, so a test plays the match as the game's loop does.

#include <string_view>

#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/ui_sprites.h"
#include "sim/core/frame/frame_hooks.h"

namespace GameTest {

struct CountingLog final : Lockstep::SimLog {
    int errors = 0;
    void Error(std::string_view) override { ++errors; }
};

class MatchWorld {
public:
    virtual ~MatchWorld() = default;
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

protected:
    explicit MatchWorld(int width = 640, int height = 360)
        : display(loop, {.width = width, .height = height, .headless = true}) {
        bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    }

    // Plays `seconds` of frames `frameSeconds` long; BeforeFrame runs ahead of each.
    void Play(double seconds, double frameSeconds = 1.0 / 60.0) {
        for (double t = 0; t < seconds; t += frameSeconds) {
            clock.Advance(frameSeconds);
            BeforeFrame();
            loop.RunFrame();
        }
    }
    // For a test that keeps an interface canvas: lay it out as the window does.
    virtual void BeforeFrame() {}

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display;
    Engine::Bundles bundles;
    // After the display, whose context its textures need; a layout env takes `sprites.LayoutLookup()`.
    Engine::UiSprites sprites{bundles};
    CountingLog log;
};

}  // namespace GameTest
