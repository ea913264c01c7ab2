#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

class UiRotationTest : public EngineTest::UiFixture {
protected:
    // A 480 x 120 bar pinned to the centre of the screen, turned a quarter counter-clockwise: it stands up.
    Object& StandingBar() {
        Object& bar = Node(nullptr, {0.5f, 0.5f}, {480, 120}, {0, 0}, "bar");
        NodeOf(bar).rotationDegrees = 90.0f;
        bar.Add<UiImage>();
        canvas.Layout({1920, 1080});
        return bar;
    }
    static constexpr glm::vec2 kCentre{960, 540};
};

// A screen point is taken into a turned node's frame, from its pivot: above a node turned a quarter to the left
// is ahead along its own x. Turns add up through the parents, and one undone by a child leaves plain offsets.
TEST_F(UiRotationTest, ScreenPointsComeIntoATurnedNodesFrame) {
    Object& bar = StandingBar();
    glm::vec2 local{0.0f};
    ASSERT_TRUE(NodeOf(bar).ScreenToLocalPoint(kCentre + glm::vec2(0, -200), local));
    ExpectNear(local, {200, 0}, "above is ahead");
    ASSERT_TRUE(NodeOf(bar).ScreenToLocalPoint(kCentre + glm::vec2(30, 0), local));
    ExpectNear(local, {0, 30}, "to the right is below");
    ExpectNear(NodeOf(bar).ToCanvas(NodeOf(bar).FromCanvas({100, 70})), {100, 70}, "there and back");

    Object& knob = Node(&bar, {1.0f, 0.5f}, {120, 120}, {0, 0}, "knob");
    NodeOf(knob).pivot = {0.5f, 0.5f};  // centred on the bar's end
    NodeOf(knob).rotationDegrees = -90.0f;
    Object& tip = Node(&knob, {0.5f, 0.5f}, {12, 12}, {0, 0}, "tip");
    NodeOf(tip).rotationDegrees = 45.0f;
    canvas.Layout({1920, 1080});
    // The knob sits at the bar's end, which the turn carries to the top: 240 above the centre.
    ExpectNear(NodeOf(knob).ToCanvas(NodeOf(knob).CanvasRect().Centre()), kCentre + glm::vec2(0, -240), "knob");
    ASSERT_TRUE(NodeOf(knob).ScreenToLocalPoint(kCentre + glm::vec2(10, -240), local));
    ExpectNear(local, {10, 0}, "the knob's turn undoes the bar's");
    ASSERT_TRUE(NodeOf(tip).ScreenToLocalPoint(kCentre + glm::vec2(10, -240), local));
    ExpectNear(local, {10 * std::sqrt(0.5f), 10 * std::sqrt(0.5f)}, "the tip turns an eighth more");
}

// Touches find a turned node where it is seen, not where it was laid out, and its handler's events come in
// its own frame: a slider turned to stand up grows as the finger goes up.
TEST_F(UiRotationTest, TouchesFollowTheTurn) {
    Object& bar = StandingBar();
    EXPECT_EQ(canvas.HitTest(kCentre + glm::vec2(0, -200)).node, &NodeOf(bar)) << "inside as seen";
    EXPECT_EQ(canvas.HitTest(kCentre + glm::vec2(200, 0)).node, nullptr) << "inside only as laid out";
    EXPECT_TRUE(NodeOf(bar).Contains(kCentre + glm::vec2(0, 230)));
    EXPECT_FALSE(NodeOf(bar).Contains(kCentre + glm::vec2(230, 0)));

    Object& holder = Node(nullptr, {0.5f, 0.5f}, {720, 96}, {0, 0}, "holder");
    NodeOf(holder).rotationDegrees = 90.0f;
    UiSlider& slider = holder.Add<UiSlider>();
    canvas.Layout({1920, 1080});
    Press(kCentre + glm::vec2(0, 300));
    const float low = slider.Value();
    MoveTo(kCentre + glm::vec2(0, -300));
    Release(kCentre + glm::vec2(0, -300));
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(slider.Value(), 0.8f);
}

// A turned image is drawn turned: the standing bar covers the screen above and below the centre and leaves
// its sides bare, and a mask above it still cuts it where the mask is seen.
TEST_F(UiRotationTest, ATurnedImageIsDrawnTurned) {
    Device device{{.width = 960, .height = 540, .headless = true}};
    Renderer renderer;
    UiPainter painter{renderer};
    Object& bar = StandingBar();
    bar.Require<UiImage>().colour = {1, 0, 0, 1};
    Object& window = Node(nullptr, {0.5f, 0.5f}, {480, 360}, {0, 0}, "window");
    window.Add<UiMask>();
    bar.SetParent(&window, Keep::Local);
    canvas.Layout(device.Size());
    renderer.BeginFrame(device.Size(), {0, 0, 0, 1});
    painter.Begin(device.Size());
    canvas.Draw(painter, nullptr);
    painter.End();
    const Image shot = device.ReadBackBuffer();
    auto red = [&](glm::vec2 units) { return shot.At(int(units.x / 2), int(units.y / 2)).r > 200; };
    EXPECT_TRUE(red(kCentre + glm::vec2(0, -150)));
    EXPECT_TRUE(red(kCentre + glm::vec2(0, 150)));
    EXPECT_FALSE(red(kCentre + glm::vec2(150, 0))) << "the bar's length lies across the screen no more";
    EXPECT_FALSE(red(kCentre + glm::vec2(0, -210))) << "cut by the mask above it";
}

// A panel at half its size is drawn as one piece: its corner child shrinks with it towards the panel's middle,
// and nothing is left where the full-size child would stand.
TEST_F(UiRotationTest, AScaledPanelIsDrawnWithItsChildrenScaled) {
    Device device{{.width = 960, .height = 540, .headless = true}};
    Renderer renderer;
    UiPainter painter{renderer};
    Object& panel = Node(nullptr, {0.5f, 0.5f}, {400, 200}, {0, 0}, "panel");
    panel.Add<UiImage>().colour = {1, 0, 0, 1};
    Object& corner = Node(&panel, {0, 0}, {100, 50}, {20, 20}, "corner");
    corner.Add<UiImage>().colour = {0, 1, 0, 1};
    NodeOf(panel).scale = glm::vec2(0.5f);
    canvas.Layout(device.Size());
    renderer.BeginFrame(device.Size(), {0, 0, 0, 1});
    painter.Begin(device.Size());
    canvas.Draw(painter, nullptr);
    painter.End();
    const Image shot = device.ReadBackBuffer();
    auto at = [&](glm::vec2 units) { return shot.At(int(units.x / 2), int(units.y / 2)); };
    EXPECT_GT(at({895, 512}).g, 200) << "the child at half size, half as far from the panel's corner";
    EXPECT_GT(at({950, 535}).r, 200) << "the panel where the full-size child would be";
    EXPECT_LT(at({950, 535}).g, 50);
    EXPECT_LT(at({1070, 540}).r, 50) << "nothing past the panel's half width";
}

}  // namespace
}  // namespace Engine
