/*
 * Exercises the lock overlay twice over: through the state it reports, and through the pixels it
 * leaves on a headless surface. Both fixtures register the lock component, load the built layouts
 * and join the lock to the loading screen with SetLockScreen before a test starts. The tests then
 * lock and unlock through the loading screen, let frames pass, and read alpha, touch blocking or
 * the captured picture from the lock. Time moves only as frames are run, so the order of calls and
 * waits is what each check rests on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/bundles/asset_bundle_manager.h"
#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/platform/device.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/loading/loading_screen_fixture.h"

namespace Game {
namespace {

// The built lock layout, driven through the loading screen as the game reaches it.
class LockScreenTest : public LoadingScreenTest {
protected:
    LockScreenTest() {
        // Registered before the layouts load, because Require below expects the built lock layout
        // to yield this component.
        types.Component<LockScreen>("LockScreen");
        screen = &LoadBuiltLayout("loading").Require<LoadingScene>();
        lock = &LoadBuiltLayout("lock_screen").Require<LockScreen>();
        screen->SetLockScreen(lock);
        Frame();
    }

    LoadingScene* screen = nullptr;
    LockScreen* lock = nullptr;
};

TEST_F(LockScreenTest, ALockBlocksAtOnceAndShowsItsShadeOnlyAfterADelay) {
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->BlocksTouches());
    screen->LockScreen();
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_TRUE(lock->BlocksTouches());
    // 0.4 s still lies within the delay. With the next 0.6 s the lock is 1.0 s old, past both the
    // delay and the fade-in.
    RunFor(0.4);
    EXPECT_EQ(lock->OverlayAlpha(), 0.0f) << "a short wait shows nothing";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(lock->OverlayAlpha(), 1.0f);
    // No frame runs between this call and the read, so a lock that restarted its shade from zero
    // would be caught here.
    screen->LockScreen();
    EXPECT_FLOAT_EQ(lock->OverlayAlpha(), 1.0f) << "locking again changes nothing";

    screen->UnlockScreen();
    EXPECT_TRUE(screen->IsLocked()) << "until the shade has faded";
    RunFor(0.3);
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_FALSE(lock->BlocksTouches());
    EXPECT_EQ(lock->OverlayAlpha(), 0.0f);
}

TEST_F(LockScreenTest, AnUnlockWithinTheDelayNeverShowsTheShade) {
    screen->LockScreen();
    RunFor(0.2);
    screen->UnlockScreen();
    // Keeps the highest alpha of 60 frames, about one second, so a shade that flashes up and is
    // gone again by the end still fails.
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        most = std::max(most, lock->OverlayAlpha());
    }
    EXPECT_EQ(most, 0.0f);
    EXPECT_FALSE(screen->IsLocked());
    screen->UnlockScreen();
    RunFor(0.3);
    EXPECT_FALSE(screen->IsLocked()) << "unlocking an unlocked screen still fades it out";

    screen->LockScreenNow();
    // A plain lock is still at zero after 0.4 s, so a full shade at 0.25 s shows that the delay
    // was skipped and just the fade was run.
    RunFor(0.25);
    EXPECT_FLOAT_EQ(lock->OverlayAlpha(), 1.0f) << "at once, over 0.2 s";
}

// The lock drawn over a screen of one colour with a white box in its middle, on a headless surface.
class DrawnLockScreenTest : public LoadingScreenTest {
protected:
    DrawnLockScreenTest() {
        types.Component<LockScreen>("LockScreen");
        canvas.theme = env.theme;
        canvasObject.Add<Engine::UiNode>();
        Engine::Object& back = scene.Create("screen", &canvasObject);
        Engine::UiNode& backNode = back.Add<Engine::UiNode>();
        // Anchors from 0 to 1 stretch the node over the whole canvas, so each pixel outside the
        // box has the one screen colour.
        backNode.anchorMin = {0, 0};
        backNode.anchorMax = {1, 1};
        back.Add<Engine::UiImage>().colour = kScreen;
        box = &scene.Create("box", &back);
        box->Add<Engine::UiNode>().Pin({0.5f, 0.5f}, {400, 400});
        box->Add<Engine::UiImage>().colour = {1, 1, 1, 1};
        screen = &LoadBuiltLayout("loading").Require<LoadingScene>();
        const std::string path = "ui/layouts/lock_screen.json";
        // Loaded under this fixture's own canvas object, since that canvas is the one Shown lays
        // out and draws.
        lock = &Engine::LoadLayout(scene, &canvasObject, Base::ParseJson(bundles.Read(path)), types, env, path)
                    .Require<LockScreen>();
        screen->SetLockScreen(lock);
        Shown();
    }

    // One frame, drawn; what the player sees.
    Engine::Image Shown() {
        // The order matters: the frame changes the scene, the layout places what changed, and the
        // buffer is read back after the painter has ended.
        Frame();
        canvas.Layout(device.Size());
        renderer.BeginFrame(device.Size(), {0, 0, 0, 1});
        painter.Begin(device.Size());
        canvas.Draw(painter, nullptr);
        painter.End();
        return device.ReadBackBuffer();
    }
    // Draws all the frames on the way, not just the last, and at least one however short the time.
    // For 0.3 s that is about 18 frames.
    Engine::Image ShownFor(double seconds) {
        Engine::Image last = Shown();
        for (double t = 1.0 / 60; t < seconds; t += 1.0 / 60) last = Shown();
        return last;
    }

    static constexpr glm::vec4 kScreen{0.9f, 0.3f, 0.1f, 1.0f};
    // Declaration order counts here: the painter takes the renderer, and the canvas is added to
    // the object declared just before it.
    Engine::Device device{{.width = 640, .height = 360, .headless = true}};
    Engine::Renderer renderer;
    Engine::UiPainter painter{renderer};
    Engine::Object& canvasObject = scene.Create("canvas");
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
    Engine::Object* box = nullptr;
    LoadingScene* screen = nullptr;
    LockScreen* lock = nullptr;
};

TEST_F(DrawnLockScreenTest, TheOverlayIsTheScreenBlurredAndDarkenedAndItsPictureGoesWithIt) {
    const Engine::Image open = Shown();
    EXPECT_FALSE(lock->Picture().Captured()) << "unlocked, nothing is read back";
    // Counted once the open screen has been drawn, so a later equal count means the lock has left
    // no texture of its own alive.
    const int textures = Engine::Texture::Live();

    screen->LockScreen();
    ShownFor(0.3);
    screen->UnlockScreen();
    ShownFor(0.3);
    EXPECT_FALSE(lock->Picture().Captured()) << "a lock undone before it shows never reads the screen";

    screen->LockScreenNow();
    const Engine::Image locked = ShownFor(0.3);
    ASSERT_TRUE(lock->Picture().Captured());
    // With the variable set, both pictures are also saved for a person to look at. No check
    // depends on it.
    if (const char* dir = std::getenv("FRACAS_UI_SHOTS")) {
        Engine::SavePng(open, std::string(dir) + "/lock_open.png");
        Engine::SavePng(locked, std::string(dir) + "/lock_locked.png");
    }
    // This pixel is near the corner, far from the box, so it compares the plain screen colour
    // before and after the lock.
    const glm::u8vec4 before = open.At(40, 40), after = locked.At(40, 40);
    EXPECT_LT(after.r, before.r - 40) << "darkened";
    EXPECT_GT(after.r, after.g + 40) << "yet still the screen's own colour, not a flat shade";
    // Across the box's edge the picture is soft: a pixel just outside the box is lit by it. The surface is a
    // third of the reference canvas, so a pixel is three units.
    const int edge = static_cast<int>(box->Require<Engine::UiNode>().CanvasRect().x / 3.0f);
    // The 400-unit box is centred on a 1920-unit canvas, so its left edge is at 760 units, or
    // pixel 253. Pixel 250 is then just outside it, at half height. Green is compared because the
    // screen has little of it and white has it in full.
    const glm::u8vec4 outside = locked.At(edge - 3, 180), far = locked.At(40, 180);
    EXPECT_GT(outside.g, far.g + 10) << "blurred";
    EXPECT_EQ(open.At(edge - 3, 180), open.At(40, 180)) << "the screen itself is sharp";

    // Many waits keep no picture behind them.
    for (int i = 0; i < 40; ++i) {
        // Every round starts locked, so it unlocks first and locks again at its end. A single
        // texture left behind would already break the count in that round.
        screen->UnlockScreen();
        ShownFor(0.3);
        ASSERT_FALSE(lock->Picture().Captured()) << "round " << i;
        ASSERT_EQ(Engine::Texture::Live(), textures) << "round " << i;
        screen->LockScreenNow();
        ShownFor(0.25);
        ASSERT_TRUE(lock->Picture().Captured()) << "round " << i;
    }
    screen->UnlockScreen();
    const Engine::Image back = ShownFor(0.3);
    EXPECT_EQ(Engine::Texture::Live(), textures);
    EXPECT_EQ(back.At(40, 40), before) << "the screen is seen again as it was";
}

}  // namespace
}  // namespace Game
