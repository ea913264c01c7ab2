/*
 * Drives SetScreenUI on a bare scene and checks what it writes to the canvas, to the canvas that
 * serves as the models' camera, and to the pointer router's drag threshold. The fixture lets one
 * canvas play both parts, and a test that needs them apart repoints scaleModel or canvasUi.
 * SetCanvasScaler runs before SetDragThrHold, because the threshold is in canvas units and the
 * expected numbers rest on how many pixels a unit covers.
 */
#include <gtest/gtest.h>

#include "client/ui_kit/screens/set_screen_ui.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

class ScreenFit : public ::testing::Test {
protected:
    ScreenFit() {
        Engine::Object& root = scene.Create("interface", nullptr, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiCanvas>();
            o.Add<SetScreenUI>();
        });
        canvas = &root.Require<Engine::UiCanvas>();
        fit = &root.Require<SetScreenUI>();
        fit->canvasUi = canvas;
        fit->dragHold = &router;
        fit->scaleModel = canvas;
    }

    Engine::Scene scene;
    Engine::UiCanvas* canvas = nullptr;
    SetScreenUI* fit = nullptr;
    // Declared after scene, since members are built in order and this one creates an object in the
    // scene.
    Engine::PointerRouter router{scene.Create("other").Add<Engine::UiCanvas>()};
};

TEST_F(ScreenFit, AScreenAsWideAs16By9KeepsTheHeightAndANarrowerOneTheWidth) {
    struct Case {
        glm::ivec2 screen;
        float match, worldHeight;
        glm::vec2 canvasSize;
    };
    // 16 by 9 is about 1.778. 1440 by 1080 is 1.333, so the width stays 1920 and the height
    // becomes 1920 * 1080 / 1440 = 1440; 2340 by 1080 is 2.167, so the height stays 1080 and the
    // width grows to 2340.
    for (const Case& c : {Case{{1920, 1080}, 1, 10, {1920, 1080}}, Case{{2340, 1080}, 1, 10, {2340, 1080}},
                          Case{{1440, 1080}, 0, 12, {1920, 1440}}, Case{{1280, 800}, 0, 12, {1920, 1200}}}) {
        fit->SetCanvasScaler(c.screen);
        EXPECT_FLOAT_EQ(fit->scaler, float(c.screen.x) / float(c.screen.y));
        EXPECT_EQ(canvas->match, c.match) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(canvas->worldHeight, c.worldHeight);
        EXPECT_NEAR(canvas->Metrics().size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(canvas->Metrics().size.y, c.canvasSize.y, 0.01f);
    }
    // Half the screen's height in world units, whatever the canvas.
    EXPECT_FLOAT_EQ(canvas->CanvasToWorld({960, 0}).y, 6.0f);
    EXPECT_FLOAT_EQ(SetScreenUI::GetScale(960, 540, {1920, 1080}, 0.5f), 0.5f);
}

TEST_F(ScreenFit, TheModelsCameraIsSetApartFromTheCanvasAndEachOnlyWhenThere) {
    Engine::UiCanvas& models = scene.Create("models").Add<Engine::UiCanvas>();
    fit->scaleModel = &models;
    // Neither 10 nor 12, so a stray write by SetCanvasScaler would show.
    canvas->worldHeight = 7.0f;
    fit->SetCanvasScaler({1440, 1080});
    EXPECT_EQ(canvas->match, 0.0f);
    EXPECT_EQ(canvas->worldHeight, 7.0f) << "the canvas is not the models' camera here";
    EXPECT_EQ(models.worldHeight, 12.0f);
    EXPECT_FALSE(models.match.has_value());

    fit->scaleModel = nullptr;
    fit->SetCanvasScaler({1920, 1080});
    EXPECT_EQ(canvas->match, 1.0f);
    EXPECT_EQ(models.worldHeight, 12.0f) << "no camera to set";

    fit->canvasUi = nullptr;
    fit->scaleModel = &models;
    fit->SetCanvasScaler({2340, 1080});
    EXPECT_EQ(models.worldHeight, 10.0f) << "the camera without a canvas";
    EXPECT_EQ(canvas->match, 1.0f);
}

TEST_F(ScreenFit, TheDragThresholdGrowsWithTheDotsPerInchAndNeverShrinks) {
    fit->SetCanvasScaler({960, 540});  // half a pixel a canvas unit
    const float start = router.dragThreshold;
    fit->SetDragThrHold(std::nullopt);
    EXPECT_EQ(router.dragThreshold, start) << "no dots per inch known";
    // 400 dpi multiplies the 6 pixels by 2.5; by the same ratio 96 gives 0.6, or 7.2 units, below
    // the 12 in force.
    fit->SetDragThrHold(96.0f);
    EXPECT_EQ(router.dragThreshold, start) << "a coarse screen keeps it";
    // 12 units are 6 pixels here; at 400 dpi that is 15 pixels, 30 units.
    fit->SetDragThrHold(400.0f);
    EXPECT_FLOAT_EQ(router.dragThreshold, 30.0f);
}

}  // namespace
}  // namespace Game
