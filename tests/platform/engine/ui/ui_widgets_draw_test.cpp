/*
 * Builds small widget trees on a canvas, renders them to an image and compares chosen pixels with
 * expected colours. Nodes are placed in canvas units; a test draws, asks a node for its CanvasRect
 * and samples relative to it, so the sample points follow the layout. Widgets are then changed in
 * the same scene and drawn again, which makes statement order matter: a later image shows whatever
 * was set before it. The particle test also steps time with Frame, and calls canvas.Layout itself
 * where it needs a rectangle before drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/effects/ui_particles.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_draw_fixture.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

// A sample screen on a 960 x 540 buffer: half the reference, so one pixel is two units.
class UiDrawTest : public EngineTest::UiDrawFixture {
protected:
    Object& Node(Object& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
        Object& o = scene.Create("node", &parent);
        o.Add<UiNode>().Pin(anchor, size, offset);
        return o;
    }
    // The label is a child node 24 units smaller each way, so a 480 x 192 button gets a 456 x 168
    // label. The result is the component, not its object; a test gets back to the node through
    // Owner().
    UiButton& Button(Object& parent, glm::vec2 size, UiButtonRole role, const std::string& label) {
        Object& o = Node(parent, {0.5f, 0.5f}, size);
        UiButton& b = o.Add<UiButton>();
        b.role = role;
        Object& l = Node(o, {0.5f, 0.5f}, size - glm::vec2(24, 24), {0, -6});
        UiText& t = l.Add<UiText>();
        t.text = label;
        t.size = 56;
        return b;
    }
};

TEST_F(UiDrawTest, ButtonsWearTheirRoleAndSquashWhenPressed) {
    Object& row = Node(canvasObject, {0.5f, 0.5f}, {0, 192});
    UiLayout& layout = row.Add<UiLayout>();
    layout.spacing = 48;
    layout.fitContent = true;
    UiButton& play = Button(row, {480, 192}, UiButtonRole::Action, "PLAY");
    Button(row, {336, 192}, UiButtonRole::Danger, "QUIT");
    Image idle = Draw();
    const Rect face = play.Owner().Require<UiNode>().CanvasRect();
    // Beside the label, on the face and on the lip below it.
    const glm::vec2 onFace{face.x + 40, face.Centre().y}, onLip{face.Centre().x, face.y + face.height - 9};
    ExpectColour(At(idle, onFace), canvas.theme.palette.action, "face", 24);
    // Sums the channels as ints, giving 0 to 765, so the margin of 60 below is about 20 a channel.
    // Braces make the widening explicit.
    const auto brightness = [](glm::u8vec4 c) { return int{c.r} + int{c.g} + int{c.b}; };
    EXPECT_LT(brightness(At(idle, onLip)), brightness(At(idle, onFace)) - 60) << "the lip is darker than the face";

    PointerRouter router(canvas);
    // The router takes pixels while CanvasRect is in canvas units, hence the halving: a centre at
    // (960, 540) is pressed at (480, 270).
    router.Handle({.kind = InputKind::PointerDown, .pointer = 3, .position = face.Centre() / 2.0f});
    ASSERT_TRUE(play.Pressed());
    Image pressed = Draw();
    // The squash pulls the edge in: just inside the idle outline is now the ink background.
    const glm::vec2 nearEdge{face.x + 10, face.Centre().y};
    // Together these two samples bound the squash: the left edge has to move in by more than 10
    // units but by less than 40, where onFace still shows the button.
    ExpectColour(At(pressed, nearEdge), canvas.theme.palette.ink, "squashed away from the edge", 20);
    ExpectColour(At(pressed, onFace), canvas.theme.palette.action, "still the face", 24);

    if (const char* dir = std::getenv("FRACAS_UI_SHOTS")) SavePng(pressed, std::string(dir) + "/buttons.png");
}

TEST_F(UiDrawTest, GroupAlphaFadesASubtreeAndFillsFollowTheirFraction) {
    Object& panel = Node(canvasObject, {0.5f, 0.5f}, {960, 480});
    UiImage& back = panel.Add<UiImage>();
    back.colour = ToColour(canvas.theme.palette.panel);
    back.radius = 36;
    back.outlined = true;
    Object& bar = Node(panel, {0.5f, 0.5f}, {720, 48}, {0, -120});
    UiImage& fill = bar.Add<UiImage>();
    fill.mode = UiImageMode::Bar;
    // A quarter of the 720 unit bar is 180 units. The samples below lie at 72, inside the fill,
    // and at 648, where the panel behind must show because the empty part paints nothing.
    fill.fill = 0.25f;
    fill.colour = ToColour(canvas.theme.palette.confirm);
    Object& title = Node(panel, {0.5f, 0.0f}, {720, 96}, {0, 48});
    UiText& t = title.Add<UiText>();
    t.text = "Season<br>reward";
    t.autoSize = true;

    Image shown = Draw();
    const Rect b = bar.Require<UiNode>().CanvasRect();
    ExpectColour(At(shown, {b.x + b.width * 0.1f, b.Centre().y}), canvas.theme.palette.confirm, "filled part", 12);
    ExpectColour(At(shown, {b.x + b.width * 0.9f, b.Centre().y}), canvas.theme.palette.panel, "beyond the fill", 12);
    if (const char* dir = std::getenv("FRACAS_UI_SHOTS")) SavePng(shown, std::string(dir) + "/panel.png");

    // The group sits on the panel, yet the sample is taken on the bar: ink there means that both
    // the child's fill and the panel behind it have gone.
    panel.Add<UiGroup>().alpha = 0.0f;
    Image hidden = Draw();
    ExpectColour(At(hidden, {b.x + b.width * 0.1f, b.Centre().y}), canvas.theme.palette.ink, "faded out", 12);
}

// A floating text fades by its own colour; its ink outline must fade with it, or a dark ghost of the words
// stays over the fight.
TEST_F(UiDrawTest, ALabelFadedByItsOwnColourTakesItsOutlineAlong) {
    Object& panel = Node(canvasObject, {0.5f, 0.5f}, {960, 480});
    UiImage& back = panel.Add<UiImage>();
    back.colour = ToColour(canvas.theme.palette.action);
    Object& words = Node(panel, {0.5f, 0.5f}, {720, 192});
    UiText& t = words.Add<UiText>();
    t.text = "MMMM";
    t.size = 144;
    const Image full = Draw();
    const Rect r = words.Require<UiNode>().CanvasRect();
    // Counts samples whose channels sum to less than 300 of 765. A step of two units is one pixel,
    // so the 720 x 192 rectangle gives 360 x 96 samples.
    auto darkPixels = [&](const Image& image) {
        int dark = 0;
        for (float y = r.y; y < r.y + r.height; y += 2)
            for (float x = r.x; x < r.x + r.width; x += 2) {
                const glm::u8vec4 c = At(image, {x, y});
                if (int{c.r} + int{c.g} + int{c.b} < 300) ++dark;
            }
        return dark;
    };
    EXPECT_GT(darkPixels(full), 200) << "shown, the words wear their ink outline";
    t.colour.a = 0.05f;
    // Zero also shows that the backdrop itself is never counted as dark, so the count above came
    // from the words.
    EXPECT_EQ(darkPixels(Draw()), 0) << "nearly faded out, no outline is left at full strength";
}

TEST_F(UiDrawTest, APictureKeepingItsAspectIsDrawnWholeAndCentredInItsRectangle) {
    const ThemeColor red{230, 40, 40, 255};
    Texture wide(Image(64, 32, {red.r, red.g, red.b, 255}));
    Object& o = Node(canvasObject, {0.5f, 0.5f}, {400, 400});
    UiImage& picture = o.Add<UiImage>();
    // The widget keeps a plain pointer, so the texture has to stay alive for both draws below.
    picture.texture = &wide;
    picture.preserveAspect = true;

    Image shown = Draw();
    const Rect r = o.Require<UiNode>().CanvasRect();
    // 64 x 32 scaled to a width of 400 is 200 high, which leaves (400 - 200) / 2 = 100 units above
    // and below. The sample at y + 40 falls in that upper band.
    EngineTest::ExpectRect(picture.PicturePart(r), {r.x, r.y + 100, 400, 200}, "a 2:1 picture in a square");
    ExpectColour(At(shown, r.Centre()), red, "the picture");
    ExpectColour(At(shown, {r.x + 8, r.Centre().y}), red, "the picture spans the width");
    ExpectColour(At(shown, {r.Centre().x, r.y + 40}), canvas.theme.palette.ink, "above the picture, nothing");

    picture.preserveAspect = false;
    ExpectColour(At(Draw(), {r.Centre().x, r.y + 40}), red, "stretched, it fills the rectangle");
    EngineTest::ExpectRect(picture.PicturePart(r), r, "stretched");
}

TEST_F(UiDrawTest, InterfaceParticlesBurstFromTheirNodeFallAndFadeOnUnscaledTime) {
    Object& star = Node(canvasObject, {0.5f, 0.5f}, {96, 96}, {300, 0});
    UiParticles& sparks = star.Add<UiParticles>();
    sparks.settings.jitter = glm::vec3(0.0f);  // every spark alike, so where they are is known
    // With equal start and end colours a spark's age does not shift its hue, so the painted colour
    // can be compared with one fixed value.
    sparks.settings.colourEnd = sparks.settings.colourStart;
    canvas.Layout(device.Size());
    const glm::vec2 centre = star.Require<UiNode>().CanvasRect().Centre();
    // The burst follows a frame of zero length and no time passes before the checks, so positions
    // can be compared with the centre exactly.
    Frame(0.0);
    sparks.Burst(5);
    EXPECT_EQ(sparks.Alive(), 5);
    for (glm::vec2 at : sparks.Positions()) EXPECT_EQ(at, centre);

    scene.GetTime().SetScale(0.0f);  // a paused game: the interface plays on
    Frame(0.2);
    ASSERT_EQ(sparks.Alive(), 5);
    const glm::vec2 risen = sparks.Positions().front();
    // Canvas y grows downwards, so a smaller y is higher up.
    EXPECT_LT(risen.y, centre.y - 40) << "thrown upwards first";
    Image image = Draw();
    ExpectColour(At(image, risen), ThemeColor{255, 242, 153, 255}, "a spark is painted where it is", 30);
    ExpectColour(At(image, centre + glm::vec2(0, 120)), canvas.theme.palette.ink, "nothing below it", 20);

    // The node moving on leaves thrown sparks where they are; they then die of age.
    star.Require<UiNode>().Pin({0.5f, 0.5f}, {96, 96}, {-300, 0});
    canvas.Layout(device.Size());
    Frame(0.1);
    // The node has jumped 600 units to the left. Only x is compared, because the sparks keep
    // moving vertically.
    EXPECT_NEAR(sparks.Positions().front().x, centre.x, 0.01f);
    // By now the sparks have aged 0.2 + 0.1 + 1.0 = 1.3 seconds, which has to exceed their
    // lifetime.
    Frame(1.0);
    EXPECT_EQ(sparks.Alive(), 0);

    // Switched on, it throws its own at its rate.
    sparks.emitting = true;
    Frames(5, 0.1);
    // 5 frames of 0.1 s at 30 a second make 15. The tolerance of one allows for a fraction carried
    // between frames.
    EXPECT_NEAR(sparks.Alive(), 15, 1) << "30 a second for half a second";
    star.SetActive(false);
    star.SetActive(true);
    // No frame runs after switching back on, so a new emission cannot hide sparks that survived.
    EXPECT_EQ(sparks.Alive(), 0) << "switched off, nothing is left to show";
}

}  // namespace
}  // namespace Engine
