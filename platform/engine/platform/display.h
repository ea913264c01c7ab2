// The window and the drawing code, hooked into the frame loop: window events are read
// in the Input phase (pause, focus and quit go on to App()), the picture is drawn in the Draw phase (the world first,
// then the interface over it) and shown at the end of the frame. Headless, frames are drawn only when a screenshot is
// asked for, which keeps headless runs fast.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/core/signal.h"
#include "platform/engine/platform/device.h"
#include "platform/engine/render/frame_stats.h"

namespace Engine {

class FrameLoop;
class Renderer;
class Typesetter;
class UiPainter;

class Display {
public:
    Display(FrameLoop& loop, const DeviceOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Device& GetDevice() { return *device_; }
    Renderer& GetRenderer() { return *renderer_; }
    UiPainter& Ui() { return *ui_; }
    Typesetter& Text() { return *text_; }

    // Handlers queue their world drawing (BeginWorld .. EndWorld per camera), then their interface.
    // Window input, read at the start of every frame.
    Signal<const InputEvent&> input{"input"};
    Signal<Renderer&> drawWorld{"draw world"};
    Signal<UiPainter&> drawInterface{"draw interface"};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};

    // The next frame is drawn (even headless) and saved as a PNG.
    void RequestScreenshot(const std::string& path);
    bool QuitRequested() const { return quit_; }
    // What the last drawn frame cost.
    const FrameStats& LastFrame() const { return lastFrame_; }
    int FramesDrawn() const { return framesDrawn_; }
    // Headless, draws every frame as a window would (for measuring the drawing), not only for screenshots.
    void DrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Screenshots written so far; a failed save is thrown from the Draw phase instead.
    int ScreenshotsSaved() const { return screenshotsSaved_; }

private:
    void Draw();

    std::unique_ptr<Device> device_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<Typesetter> text_;
    std::string screenshot_;
    bool drewThisFrame_ = false;
    bool drawEveryFrame_ = false;
    bool quit_ = false;
    FrameStats lastFrame_;
    int framesDrawn_ = 0;
    int screenshotsSaved_ = 0;
    Connection input_, draw_, present_;
};

}  // namespace Engine
