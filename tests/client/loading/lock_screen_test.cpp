#include <gtest/gtest.h>

#include <string>

#include "client/bundles/asset_bundle_manager.h"
#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/loading/loading_screen_fixture.h"

namespace Game {
namespace {

// The built lock layout, driven through the loading screen as the game reaches it.
class LockScreenTest : public LoadingScreenTest {
protected:
    LockScreenTest() {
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
    RunFor(0.4);
    EXPECT_EQ(lock->ShadeAlpha(), 0.0f) << "a short wait shows nothing";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(lock->ShadeAlpha(), lock->shadeAlpha);
    screen->LockScreen();
    EXPECT_FLOAT_EQ(lock->ShadeAlpha(), lock->shadeAlpha) << "locking again changes nothing";

    screen->UnlockScreen();
    EXPECT_TRUE(screen->IsLocked()) << "until the shade has faded";
    RunFor(0.3);
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_FALSE(lock->BlocksTouches());
    EXPECT_EQ(lock->ShadeAlpha(), 0.0f);
}

TEST_F(LockScreenTest, AnUnlockWithinTheDelayNeverShowsTheShade) {
    screen->LockScreen();
    RunFor(0.2);
    screen->UnlockScreen();
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        most = std::max(most, lock->ShadeAlpha());
    }
    EXPECT_EQ(most, 0.0f);
    EXPECT_FALSE(screen->IsLocked());
    screen->UnlockScreen();
    RunFor(0.3);
    EXPECT_FALSE(screen->IsLocked()) << "unlocking an unlocked screen still fades it out";

    screen->LockScreenNow();
    RunFor(0.25);
    EXPECT_FLOAT_EQ(lock->ShadeAlpha(), lock->shadeAlpha) << "at once, over 0.2 s";
}

}  // namespace
}  // namespace Game
