/*
 * Runs a headless Display on the fixture's loop and checks when it draws, how it gets through
 * failing handlers and how window events reach App(). Drawing is driven by requests: a test
 * connects handlers, asks for a screenshot, then runs a frame, which calls the handlers and saves
 * the picture. Exceptions thrown during a frame end up in the fixture's caught list instead of
 * leaving Frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "platform/engine/device/app_notices.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "tests/platform/engine/engine_fixture.h"

namespace Engine {
namespace {

class DisplayTest : public EngineTest::EngineFixture {
protected:
    Display display{loop, {.width = 64, .height = 48, .headless = true}};
};

TEST_F(DisplayTest, HeadlessDrawsOnlyTheFramesAScreenshotAsksFor) {
    int worldPasses = 0, interfacePasses = 0;
    display.drawWorld.Connect([&](Renderer&) { ++worldPasses; });
    display.drawInterface.Connect([&](UiPainter& ui) {
        ++interfacePasses;
        // One red rectangle covers the canvas. It is the frame's single draw call, and it makes
        // the middle pixel red whatever lies below.
        ui.Tinted({0, 0, ui.CanvasSize().x, ui.CanvasSize().y}, {1, 0, 0, 1});
    });
    Frames(3);
    EXPECT_EQ(worldPasses, 0);

    auto path = std::filesystem::temp_directory_path() / "fracas_display_test.png";
    display.RequestScreenshot(path.string());
    // Two frames but one pass: the request is used up by the first.
    Frames(2);
    EXPECT_EQ(worldPasses, 1);
    EXPECT_EQ(interfacePasses, 1);
    EXPECT_EQ(display.ScreenshotsSaved(), 1);
    EXPECT_EQ(display.LastFrame().drawCalls, 1);
    Image shot = LoadImage(path.string());
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.At(32, 24), glm::u8vec4(255, 0, 0, 255));
    std::filesystem::remove(path);
}

TEST_F(DisplayTest, AHandlerThatThrowsMidWorldLeavesTheNextFrameWhole) {
    Camera camera;
    bool fail = true;
    display.drawWorld.Connect([&](Renderer& renderer) {
        renderer.BeginWorld(camera);
        // The throw leaves BeginWorld without its EndWorld, so the next frame succeeds only if the
        // display tidies up that half-open pass.
        if (fail) throw std::runtime_error("broken model");
        renderer.EndWorld();
    });
    display.RequestScreenshot((std::filesystem::temp_directory_path() / "fracas_display_a.png").string());
    Frame();
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("broken model"), std::string::npos);
    fail = false;
    display.RequestScreenshot((std::filesystem::temp_directory_path() / "fracas_display_b.png").string());
    Frame();
    EXPECT_EQ(caught.size(), 1u);
    // Two saved means that the frame whose handler threw still wrote its screenshot.
    EXPECT_EQ(display.ScreenshotsSaved(), 2);
    // A screenshot that cannot be written is reported, not lost silently.
    display.RequestScreenshot("/no/such/folder/shot.png");
    Frame();
    // The failed write joins the caught list, and the saved count stays at 2.
    EXPECT_EQ(caught.size(), 2u);
    EXPECT_EQ(display.ScreenshotsSaved(), 2);
    for (const char* name : {"fracas_display_a.png", "fracas_display_b.png"})
        std::filesystem::remove(std::filesystem::temp_directory_path() / name);
}

TEST_F(DisplayTest, WindowNoticesReachTheApp) {
    auto push = [](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_MINIMIZED);
    // Both notices are handled within one frame, so the checks see their joint effect. The second
    // pair undoes it, which also leaves App() focused and running.
    Frame();
    EXPECT_FALSE(App().HasFocus());
    EXPECT_TRUE(App().IsPaused());
    push(SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(App().HasFocus());
    EXPECT_FALSE(App().IsPaused());
}

TEST(Device, ResizeChangesTheBackBuffer) {
    Device device({.width = 64, .height = 48, .headless = true});
    device.Resize(100, 80);
    // The size is read after a Poll, so nothing here promises that Resize alone has already
    // updated it.
    device.Poll();
    EXPECT_EQ(device.Size(), glm::ivec2(100, 80));
    EXPECT_EQ(device.ReadBackBuffer().width, 100);
    EXPECT_THROW(device.Resize(0, 10), DeviceError);
}

}  // namespace
}  // namespace Engine
