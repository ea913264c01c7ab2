/*
 * Paints small interface pictures through the painter and checks single pixels, the canvas size
 * and the number of draw calls. The fixture's Paint clears the buffer to white, runs the test's
 * drawing between Begin and End, and reads the buffer back, so a white pixel means that nothing
 * was painted there. Painter and renderer live for a whole test, which lets a test ask for the
 * canvas size or the statistics after Paint has returned.
 */
#include <gtest/gtest.h>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/render/ui_painter.h"

namespace Engine {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

// A 200 x 100 buffer on a 200 x 100 reference, so that one unit is one pixel.
class UiPainterTest : public ::testing::Test {
protected:
    UiPainterTest() : device({.width = 200, .height = 100, .headless = true}) {}

    // The reference size sets the units that draw works in. The default matches the buffer, so
    // coordinates can be read as pixels; another reference makes the painter scale.
    template <class F>
    Image Paint(F&& draw, glm::vec2 reference = {200, 100}) {
        renderer.BeginFrame(device.Size(), kWhite);
        ui.Begin(device.Size(), reference);
        draw();
        ui.End();
        return device.ReadBackBuffer();
    }

    Device device;
    Renderer renderer;
    // Declared after the renderer because it is built from it: members are constructed in
    // declaration order and destroyed in reverse.
    UiPainter ui{renderer};
};

TEST_F(UiPainterTest, RoundedBoxHasFillOutlineRoundCornersAndAShadowBelow) {
    BoxStyle style{.fill = kRed,
                   .radius = 20,
                   .outline = kBlue,
                   .outlineWidth = 4,
                   .shadow = {0, 0, 0, 1},
                   .shadowOffset = {0, 10},
                   .shadowBlur = 2};
    // The box covers x 50 to 150 and y 20 to 80, its shadow y 30 to 90. So y = 86 shows shadow
    // alone and y = 15 lies above both. The corner pixel (51, 21) is about 27 from the corner's
    // centre at (70, 40), outside the radius of 20.
    Image picture = Paint([&] { ui.Box({50, 20, 100, 60}, style); });
    EXPECT_EQ(picture.At(100, 50), glm::u8vec4(255, 0, 0, 255));      // middle
    EXPECT_EQ(picture.At(52, 50), glm::u8vec4(0, 0, 255, 255));       // inside the left edge
    EXPECT_EQ(picture.At(51, 21), glm::u8vec4(255, 255, 255, 255));   // cut-off corner
    EXPECT_EQ(picture.At(100, 86), glm::u8vec4(0, 0, 0, 255));        // shadow below the bottom edge
    EXPECT_EQ(picture.At(100, 15), glm::u8vec4(255, 255, 255, 255));  // none above
}

TEST_F(UiPainterTest, BarAndRadialFillsCoverTheirFraction) {
    Image picture = Paint([&] {
        // A quarter of 100 units ends at x = 25, between the probes at 20 and 30.
        ui.BarFill({0, 0, 100, 20}, 0.25f, {.fill = kRed});
        ui.RadialFill({150, 50}, 40, 0.25f, kBlue);  // the top-right quarter, clockwise from the top
    });
    EXPECT_EQ(picture.At(20, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(30, 10), glm::u8vec4(255, 255, 255, 255));
    // The probes lie 15 pixels off the centre on both axes, about 21 away and well inside the
    // radius of 40, so only the angle decides which one is filled.
    EXPECT_EQ(picture.At(165, 35), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(picture.At(135, 35), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(picture.At(165, 65), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(UiPainterTest, CanvasKeepsItsShorterSideAndGrowsTheOther) {
    // 200 x 100 is wider than 16:9, so the canvas keeps the reference height.
    Paint([] {}, {1920, 1080});
    EXPECT_FLOAT_EQ(ui.CanvasSize().y, 1080);
    // The scale is 100 / 1080 pixels to the unit, so the 200 pixel width holds 200 * 1080 / 100 =
    // 2160 units.
    EXPECT_NEAR(ui.CanvasSize().x, 2160, 1e-3);
    // Starts at half the canvas both ways, which is pixel (100, 50).
    Image picture = Paint([&] { ui.Tinted({1080, 540, 1080, 540}, kRed); }, {1920, 1080});
    EXPECT_EQ(picture.At(150, 75), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(90, 40), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(UiPainterTest, SlicedImageKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 texels: red corners, blue elsewhere.
    Image source(3, 3, {0, 0, 255, 255});
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) source.Set(x, y, {255, 0, 0, 255});
    Texture texture(source, {.smooth = false});
    // The one-texel border is drawn 10 units wide: pixel 5 is still corner, while pixel 15 is
    // already the stretched blue edge.
    Image picture = Paint([&] { ui.Sliced({0, 0, 200, 100}, texture, {1, 1, 1, 1}, 10); });
    EXPECT_EQ(picture.At(5, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(195, 95), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(15, 5), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(picture.At(100, 50), glm::u8vec4(0, 0, 255, 255));
    ui.Begin(device.Size(), {200, 100});
    // Two borders of 2 texels need 4, more than the 3 the picture has.
    EXPECT_THROW(ui.Sliced({0, 0, 10, 10}, texture, {2, 1, 2, 1}), RenderError);
    ui.End();
}

TEST_F(UiPainterTest, ShapesShareADrawCallUntilTheImageChangesOrAClipIsSet) {
    Texture a(Image(2, 2, {255, 0, 0, 255})), b(Image(2, 2, {0, 255, 0, 255}));
    Image picture = Paint([&] {
        ui.Box({0, 0, 10, 10}, {.fill = kRed, .radius = 3});
        ui.Image({20, 0, 10, 10}, a);
        ui.Box({40, 0, 10, 10}, {.fill = kBlue});  // shapes need no image, so still the same call
        ui.Image({60, 0, 10, 10}, b);              // a new image: a new call
        ui.PushClip({0, 50, 50, 50});
        ui.Tinted({0, 0, 200, 100}, kBlue);  // only the clip's part shows
        ui.PopClip();
    });
    // The first box, image a and the second box make one call, image b the second, and the clipped
    // rectangle the third.
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
    EXPECT_EQ(picture.At(25, 75), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(picture.At(100, 75), glm::u8vec4(255, 255, 255, 255));
    // The one clip pushed was popped inside Paint, so there is none left to take off.
    EXPECT_THROW(ui.PopClip(), RenderError);
}

}  // namespace
}  // namespace Engine
