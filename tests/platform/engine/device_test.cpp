/*
 * Opens devices with and without a window and checks the errors for a missing display, a missing
 * driver and an empty size, as well as the picture read back from a headless one. The first test
 * changes environment variables of the whole process and ends by choosing SDL's offscreen driver,
 * which later tests in the same run inherit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    // SDL's "dummy" driver starts without a display, so the failure comes later, when OpenGL ES is
    // asked for, and has another message.
    for (auto [driver, expected] :
         {Case{"x11", "cannot open a display"}, Case{nullptr, "cannot open a display"}, Case{"dummy", "OpenGL ES 3"}}) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        // A null pointer cannot be given to setenv, so SDL's own choice is restored by removing
        // the variable.
        if (driver)
            ::setenv("SDL_VIDEODRIVER", driver, 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        // The message has to be searched as well, so the exception is caught by hand. ADD_FAILURE
        // reports a device that opened and lets the remaining cases run.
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
    // PNG is lossless, so each pixel must come back exactly as it was saved.
    EXPECT_EQ(loaded.pixels, picture.pixels);
    std::filesystem::remove(path);
    EXPECT_THROW(SavePng(picture, "/no/such/folder/shot.png"), ImageError);
    EXPECT_THROW(LoadImage("/no/such/file.png"), ImageError);
}

TEST(Device, RejectsAnEmptySize) { EXPECT_THROW(Device({.width = 0, .height = 10, .headless = true}), DeviceError); }

}  // namespace
}  // namespace Engine
