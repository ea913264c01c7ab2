/*
 * Opens real devices through SDL and checks their errors, their back buffer and the events they
 * hand on. The first test changes SDL's environment variables for the whole process and ends by
 * choosing the offscreen driver, which stays set for tests that run later. The others open
 * headless devices, then read pixels back or push SDL events and collect them with Poll.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/image.h"

namespace Engine {
namespace {

// Each case sets up the environment SDL reads when the video system starts.
TEST(Device, MissingDisplayOrGlDriverIsAPlainError) {
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER, or null for SDL's own choice
        const char* expected;
    };
    // The first two cases fail for want of a display, the third because the dummy driver cannot
    // provide the graphics context. Both display variables are cleared each time so that the
    // machine's own desktop cannot let a case succeed.
    for (auto [driver, expected] :
         {Case{"x11", "cannot open a display"}, Case{nullptr, "cannot open a display"}, Case{"dummy", "OpenGL ES 3"}}) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        if (driver)
            ::setenv("SDL_VIDEODRIVER", driver, 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        try {
            Device device({.width = 32, .height = 32});
            ADD_FAILURE() << "opened a window with driver " << (driver ? driver : "(default)");
        } catch (const DeviceError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST(Device, HeadlessDrawsAtTheAskedSizeAndSavesAScreenshot) {
    Device device({.width = 48, .height = 30, .headless = true});
    EXPECT_EQ(device.Size(), glm::ivec2(48, 30));
    Image picture = device.ReadBackBuffer();
    EXPECT_EQ(picture.width, 48);
    EXPECT_EQ(picture.height, 30);

    auto path = std::filesystem::temp_directory_path() / "fracas_device_test.png";
    SavePng(picture, path.string());
    Image loaded = LoadImage(path.string());
    // PNG is lossless, so the pixels must match exactly after the round trip.
    EXPECT_EQ(loaded.pixels, picture.pixels);
    std::filesystem::remove(path);
    EXPECT_THROW(SavePng(picture, "/no/such/folder/shot.png"), ImageError);
    EXPECT_THROW(LoadImage("/no/such/file.png"), ImageError);
}

TEST(Device, RejectsAnEmptySize) { EXPECT_THROW(Device({.width = 0, .height = 10, .headless = true}), DeviceError); }

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Events pushed into the window system's queue come out in our own terms.
TEST(Device, PollTranslatesTouchesClicksAndKeys) {
    // The device comes first, since SDL's event queue has to be running before anything is pushed.
    Device device({.width = 200, .height = 100, .headless = true});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared between events to keep one kind's fields from showing
    // up in the next.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window: 0.5 of 200 and 0.25 of 100 become
    // (100, 25).
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    DeviceEvents events = device.Poll();
    EXPECT_TRUE(events.quit);
    // Four events went in, but quit comes out as a flag and not as input, so three remain, in the
    // order they were pushed.
    ASSERT_EQ(events.input.size(), 3u);
    EXPECT_EQ(events.input[0].kind, InputKind::PointerDown);
    EXPECT_EQ(events.input[0].pointer, 0);
    EXPECT_EQ(events.input[0].position, glm::vec2(30, 40));
    // The mouse is pointer 0, so fingers are shifted up by one: finger 4 becomes pointer 5.
    EXPECT_EQ(events.input[1].pointer, 5);
    EXPECT_EQ(events.input[1].position, glm::vec2(100, 25));
    EXPECT_EQ(events.input[2].kind, InputKind::KeyDown);
    EXPECT_EQ(events.input[2].key, "Escape");
}

}  // namespace
}  // namespace Engine
