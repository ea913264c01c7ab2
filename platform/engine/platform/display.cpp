/*
 * Ties the device and the renderers to the frame loop through three handlers. Input polls the
 * device and passes on notices, then input events; Draw paints the world and then the interface
 * over it; the end of the frame presents what Draw marked in drewThisFrame_.
 */
#include "platform/engine/platform/display.h"

#include "platform/engine/device/app_notices.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"

namespace Engine {

// Members are built in the order the class declares them, and renderer_ has to precede ui_, which
// dereferences it.
Display::Display(FrameLoop& loop, const DeviceOptions& options)
    : device_(std::make_unique<Device>(options)),
      renderer_(std::make_unique<Renderer>()),
      ui_(std::make_unique<UiPainter>(*renderer_)),
      text_(std::make_unique<Typesetter>()) {
    input_ = loop.On(Phase::Input, [this] {
        DeviceEvents events = device_->Poll();
        if (events.paused) App().NotifyPause(*events.paused);
        if (events.focused) App().NotifyFocus(*events.focused);
        if (events.quit || App().TakeQuitRequest()) {
            quit_ = true;
            App().NotifyQuit();
        }
        for (const InputEvent& event : events.input) input.Emit(event);
    });
    draw_ = loop.On(Phase::Draw, [this] { Draw(); });
    present_ = loop.On(Phase::EndOfFrame, [this] {
        if (drewThisFrame_ && (!device_->Headless() || drawEveryFrame_)) device_->Present();
        drewThisFrame_ = false;
    });
}

Display::~Display() {
    // The handlers capture `this`, so they are disconnected before the members go.
    input_.Disconnect();
    draw_.Disconnect();
    present_.Disconnect();
}

// A second request before the next drawn frame replaces the first.
void Display::RequestScreenshot(const std::string& path) { screenshot_ = path; }

void Display::Draw() {
    if (device_->Headless() && screenshot_.empty() && !drawEveryFrame_) return;
    glm::ivec2 size = device_->Size();
    renderer_->BeginFrame(size, background);
    drawWorld.Emit(*renderer_);
    if (renderer_->InWorld()) renderer_->EndWorld();  // a handler that threw half-way still shows its part
    ui_->Begin(size);
    drawInterface.Emit(*ui_);
    ui_->End();
    lastFrame_ = renderer_->Stats();
    drewThisFrame_ = true;
    ++framesDrawn_;
    if (!screenshot_.empty()) {
        std::string path = std::move(screenshot_);
        // A moved-from string need not be empty, and a leftover path would request another
        // screenshot.
        screenshot_.clear();
        SavePng(device_->ReadBackBuffer(), path);
        ++screenshotsSaved_;
    }
}

}  // namespace Engine
