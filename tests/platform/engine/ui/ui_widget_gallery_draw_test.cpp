/*
 * Draws the stock widgets, reads the picture back and checks the colour at chosen points. The
 * first test fills a whole screen, draws and samples it, then taps the dropdown open and draws
 * again. The second puts a canvas in the world, seen through a plain and a mirrored camera, and
 * follows points from canvas to screen and back before tapping them. Sample points are worked out
 * from the laid-out rects, and most expected colours come from the theme's palette that the
 * widgets are drawn with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/arrange/ui_grid.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/controls/ui_dropdown.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_shine.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_draw_fixture.h"

namespace Engine {
namespace {

// A coin drawn in code: a gold disc with an ink ring and a highlight, for inline icons and native sizes.
Image Coin(int size) {
    // For a size of 64 the radius is 32: gold out to 25.6, ink from there to 31.5, and beyond that
    // the pixels stay as the image was made. Distances are taken from pixel centres, hence the +
    // 0.5, which keeps the disc symmetric.
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
            if (d > r - 0.5f) continue;
            glm::u8vec4 c = d > r * 0.8f ? glm::u8vec4(0x1B, 0x1F, 0x3B, 255) : glm::u8vec4(0xFF, 0xC5, 0x31, 255);
            // Kept to the upper left, more than a fifth of the radius away from both axes, so the
            // middle of the coin stays plain gold. The gallery test samples that middle.
            if (d < r * 0.8f && dx < -r * 0.2f && dy < -r * 0.2f) c = {0xFF, 0xE8, 0xA0, 255};
            image.Set(x, y, c);
        }
    return image;
}

// A rounded frame for nine-slicing: ink edge, light inside, corners that must not stretch.
Image Frame9(int size, int border) {
    // With 48 and 16, the outer 8 pixels are ink, rows 8 to 15 hold a lighter band, and the rest
    // is the fill. All the detail lies within the border, so slicing at the same 16 leaves only
    // plain fill in the middle piece.
    Image image(size, size, {0x44, 0x50, 0xA8, 255});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < border / 2 || y < border / 2 || x >= size - border / 2 || y >= size - border / 2)
                image.Set(x, y, {0x1B, 0x1F, 0x3B, 255});
            else if (y < border)
                image.Set(x, y, {0x6A, 0x78, 0xD8, 255});
    return image;
}

// Every stock widget on one 960 x 540 screen (half the reference: a pixel is two units).
class UiGalleryTest : public EngineTest::UiDrawFixture {
protected:
    Object& Node(Object& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0},
                 const std::string& name = "node") {
        Object& o = scene.Create(name, &parent);
        o.Add<UiNode>().Pin(anchor, size, offset);
        return o;
    }
    UiText& Label(Object& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, const std::string& words,
                  float height = 40, TextAlign align = TextAlign::Left) {
        UiText& t = Node(parent, anchor, size, offset).Add<UiText>();
        t.text = words;
        t.size = height;
        t.align = align;
        return t;
    }
    UiButton& Button(Object& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, UiButtonRole role,
                     const std::string& words) {
        Object& o = Node(parent, anchor, size, offset, words);
        UiButton& b = o.Add<UiButton>();
        b.role = role;
        // The label is a child of the button, 12 units in from each side and 6 units above its
        // centre. The button's object takes the words as its name as well.
        Label(o, {0.5f, 0.5f}, size - glm::vec2(24, 24), {0, -6}, words, 44, TextAlign::Centre).autoSize = true;
        return b;
    }
    static UiNode& NodeOf(Object& o) { return o.Require<UiNode>(); }
    UiImage& Panel(Object& o, ThemeColor colour, float radius = 36) {
        UiImage& image = o.Add<UiImage>();
        image.colour = ToColour(colour);
        image.radius = radius;
        image.outlined = true;
        return image;
    }
};

TEST_F(UiGalleryTest, EveryWidgetDrawsInTheHouseStyle) {
    // The widgets and the checks read the same palette, so a change of theme colour reaches both.
    const ThemePalette& p = canvas.theme.palette;
    // The widgets are given the addresses of these textures, so both must stay alive until the
    // last Draw() of the test.
    Texture coin(Coin(64)), frame(Frame9(48, 16));
    canvas.textStyle.shadowOffset = {0, 4};

    // Controls, down the left.
    Object& controls = Node(canvasObject, {0, 0}, {600, 1000}, {48, 40});
    Panel(controls, p.panel);
    Label(controls, {0.5f, 0}, {520, 60}, {0, 24}, "Settings", 52, TextAlign::Centre);
    Object& toggles = Node(controls, {0.5f, 0}, {520, 96}, {0, 108});
    UiToggleGroup& group = toggles.Add<UiToggleGroup>();
    group.allowSwitchOff = true;
    for (int i = 0; i < 2; ++i) {
        Object& o = Node(toggles, {0.5f * i, 0.5f}, {250, 96}, {0, 0});
        // Pinning made the anchor the pivot. For the second toggle that would centre it on 260,
        // from 135 to 385, over the first one's 0 to 250; with a left pivot it starts at 260.
        NodeOf(o).pivot = {0, 0.5f};
        UiToggle& t = o.Add<UiToggle>();
        t.SetGroup(&group);
        // Only the first toggle is on, and it is the one whose check mark is sampled below.
        t.SetOn(i == 0);
        Label(o, {0, 0.5f}, {160, 60}, {88, 0}, i == 0 ? "Music" : "Sound");
    }
    Label(controls, {0.5f, 0}, {520, 48}, {0, 228}, "Volume", 36);
    UiSlider& slider = Node(controls, {0.5f, 0}, {520, 72}, {0, 280}).Add<UiSlider>();
    slider.SetValue(0.65f);
    UiTextField& field = Node(controls, {0.5f, 0}, {520, 96}, {0, 384}).Add<UiTextField>();
    field.placeholder = "Your name";
    field.SetText("Zoë the Bold");
    UiTextField& empty = Node(controls, {0.5f, 0}, {520, 96}, {0, 504}).Add<UiTextField>();
    empty.placeholder = "Guild tag";
    UiDropdown& dropdown = Node(controls, {0.5f, 0}, {520, 96}, {0, 624}).Add<UiDropdown>();
    dropdown.options = {"Europe", "Asia", "Americas"};
    // The bytes C2 80 are U+0080 in UTF-8, the character that holds the place of the inline icon.
    // The space after them also ends the hex escape, which would otherwise swallow any hex digit
    // that followed.
    UiText& price =
        Label(controls, {0.5f, 0}, {520, 72}, {0, 748},
              "Buy for <color=#FFC531>250</color> \xC2\x80  <color=#FF4D5E>-20%</color>", 44, TextAlign::Centre);
    price.icon = &coin;
    Object& locked = Node(controls, {0.5f, 0}, {520, 120}, {0, 848});
    UiLayout& pair = locked.Add<UiLayout>();
    // 240 + 40 + 240 = 520 fills the strip exactly. The greyed button must stay the second of the
    // two, as it is looked up by index for its colour check.
    pair.spacing = 40;
    pair.along = UiAlign::Centre;
    Button(locked, {0.5f, 0.5f}, {240, 120}, {0, 0}, UiButtonRole::Confirm, "Claim");
    Button(locked, {0.5f, 0.5f}, {240, 120}, {0, 0}, UiButtonRole::Gem, "Locked").Owner().Add<UiGrey>();

    // A long list in the middle, cut to its window.
    Object& view = Node(canvasObject, {0, 0}, {560, 760}, {696, 40}, "list");
    Panel(view, p.panel);
    view.Add<UiMask>();
    UiScrollView& scroll = view.Add<UiScrollView>();
    Object& content = scene.Create("content", &view);
    UiNode& contentNode = content.Add<UiNode>();
    contentNode.anchorMin = {0, 0};
    contentNode.anchorMax = {1, 0};
    contentNode.pivot = {0.5f, 0};
    scroll.content = Ref<UiNode>(contentNode);
    // Forty rows of two heights, a season's title before every three players.
    float top = 16;
    // Ten titles of 72 and thirty players of 108 make 3960 units, and forty gaps of 12 add 480, so
    // top runs from 16 to 4456.
    for (int index = 0; index < 40; ++index) {
        const bool season = index % 4 == 0;
        const float height = season ? 72.0f : 108.0f;
        Object& row = scene.Create("row", &content);
        UiNode& rowNode = row.Add<UiNode>();
        rowNode.anchorMin = {0, 0};
        rowNode.anchorMax = {1, 0};
        rowNode.pivot = {0, 0};
        // The row is anchored across the whole content: 16 in from the left, and a size.x of -32
        // takes off both margins, which leaves 560 - 32 = 528.
        rowNode.position = {16, top};
        rowNode.size = {-32, height};
        UiImage& rowBack = row.Add<UiImage>();
        rowBack.radius = 20;
        rowBack.outlined = true;
        rowBack.colour = glm::vec4(season ? 0.17f : 0.27f, 0.2f, 0.44f, 1.0f);
        Object& rowLabel = scene.Create("label", &row);
        rowLabel.Add<UiNode>().Stretch(16);
        UiText& words = rowLabel.Add<UiText>();
        words.align = TextAlign::Left;
        words.size = 40;
        words.text = season ? "<color=#FFC531>Season " + std::to_string(index / 4 + 1) + "</color>"
                            : "Player " + std::to_string(index);
        top += height + 12;
    }
    // Takes off the gap after the last row and adds a bottom margin like the one at the top: 4456
    // - 12 + 16 = 4460.
    contentNode.size = {0, top - 12 + 16};
    // Laid out and run for a frame first, so the position below is set on a list that already has
    // its rects.
    canvas.Layout(device.Size());
    Frame();
    // The list overflows by 4460 - 760 = 3700 units, and 0.07 of that is 259, so the window shows
    // 259 to 1019. Its top edge cuts row 2, which spans 220 to 328, and its bottom edge cuts row
    // 9, from 988 to 1096.
    scroll.SetVerticalNormalizedPosition(0.93f);  // part-way: rows are cut at both edges

    // Pictures on the right.
    Object& pictures = Node(canvasObject, {0, 0}, {560, 640}, {1304, 40});
    UiImage& sliced = pictures.Add<UiImage>();
    sliced.mode = UiImageMode::Sliced;
    sliced.texture = &frame;
    // Equal to the border handed to Frame9; the two have to change together, or the corners are
    // cut in the wrong place.
    sliced.sliceInsets = glm::vec4(16);
    sliced.sliceScale = 2;
    Label(pictures, {0.5f, 0}, {480, 60}, {0, 32}, "Rewards", 48, TextAlign::Centre);
    Object& bars = Node(pictures, {0.5f, 0}, {480, 220}, {0, 120});
    // Placed as a row, the three bars fill the strip exactly: 100 + 24 + 100 + 24 + 232 = 480.
    bars.Add<UiLayout>().spacing = 24;
    for (auto [direction, fill, colour] : {std::tuple{BarDirection::BottomToTop, 0.7f, p.confirm},
                                           {BarDirection::TopToBottom, 0.4f, p.danger},
                                           {BarDirection::LeftToRight, 0.55f, p.ally}}) {
        Object& o = Node(bars, {0, 0}, {direction == BarDirection::LeftToRight ? 232.0f : 100.0f, 220}, {0, 0}, "bar");
        UiImage& track = o.Add<UiImage>();
        track.colour = ToColour(p.ink);
        track.radius = 20;
        Object& f = scene.Create("fill", &o);
        // Lies 6 units inside its track, so 208 of the 220 units can fill: 0.7 reaches about 146
        // up from the bottom, and 0.4 about 83 down from the top.
        f.Add<UiNode>().Stretch(6);
        UiImage& bar = f.Add<UiImage>();
        bar.mode = UiImageMode::Bar;
        bar.fillDirection = direction;
        bar.fill = fill;
        bar.colour = ToColour(colour);
        bar.radius = 14;
    }
    Object& icons = Node(pictures, {0.5f, 0}, {480, 128}, {0, 372});
    UiGrid& grid = icons.Add<UiGrid>();
    // Three cells of 128 and two gaps of 48 make the 480 units of the strip. The pictures are
    // pinned at 1 x 1 because the grid decides their size.
    grid.cellSize = {128, 128};
    grid.spacing = {48, 0};
    grid.align = UiAlign::Centre;
    UiImage& timer = Node(icons, {0, 0}, {1, 1}).Add<UiImage>();
    timer.mode = UiImageMode::Radial;
    timer.fill = 0.7f;
    timer.colour = ToColour(p.action);
    UiImage& native = Node(icons, {0, 0}, {1, 1}).Add<UiImage>();
    native.texture = &coin;
    UiImage& grey = Node(icons, {0, 0}, {1, 1}).Add<UiImage>();
    grey.texture = &coin;
    grey.grey = 1.0f;
    UiButton& shiny = Button(pictures, {0.5f, 0}, {400, 112}, {0, 520}, UiButtonRole::Action, "Open chest");
    UiShine& shine = Node(shiny.Owner(), {0.5f, 0.5f}, {400, 96}, {0, -8}).Add<UiShine>();
    shine.radius = 24;
    shine.phase = 0.4f;  // mid-sweep

    // A popup over the corner, on a blurred copy of what is behind it.
    Object& popup = Node(canvasObject, {0, 0}, {840, 420}, {1000, 560});
    popup.Add<UiBackdrop>();
    Object& card = Node(popup, {0.5f, 0.5f}, {520, 200});
    Panel(card, p.lightPanel);
    Label(card, {0.5f, 0.5f}, {460, 120}, {0, 0}, "Blurred<br>backdrop", 44, TextAlign::Centre);

    Image shot = Draw();
    // The variable is optional and names the folder the pictures are written to. The checks do not
    // depend on it.
    if (const char* dir = std::getenv("FRACAS_UI_SHOTS")) SavePng(shot, std::string(dir) + "/widgets.png");

    // The list is cut at its window: below it, only the background.
    const Rect v = NodeOf(view).CanvasRect();
    // The list's window ends at y 800 and its middle is at x 976, so this point is (976, 840):
    // right of the controls and 24 units left of the popup, where bare background shows.
    ExpectColour(At(shot, {v.Centre().x, v.y + v.height + 40}), p.ink, "nothing of the list below its window");
    // The vertical bars fill from their own ends.
    const Rect up = NodeOf(bars.Child(0)).CanvasRect(), down = NodeOf(bars.Child(1)).CanvasRect();
    // The rising bar's fill ends about 68 units below the top of its track, so 30 from the bottom
    // is filled and 30 from the top is bare. The falling bar is filled from 6 to about 89, which
    // takes in its own 30.
    ExpectColour(At(shot, {up.Centre().x, up.y + up.height - 30}), p.confirm, "bottom of the rising bar");
    ExpectColour(At(shot, {up.Centre().x, up.y + 30}), p.ink, "top of the rising bar");
    ExpectColour(At(shot, {down.Centre().x, down.y + 30}), p.danger, "top of the falling bar");
    // The greyed coin and the greyed button have no hue left; the plain coin keeps its gold.
    const Rect g = NodeOf(grey.Owner()).CanvasRect(), n = NodeOf(native.Owner()).CanvasRect();
    const glm::u8vec4 greyed = At(shot, g.Centre()), gold = At(shot, n.Centre());
    // Without hue, red and blue come out equal, within 3 for rounding. The coin's gold has red 255
    // and blue 49, so a gap of 100 leaves ample room.
    EXPECT_NEAR(greyed.r, greyed.b, 3);
    EXPECT_GT(gold.r, gold.b + 100);
    const Rect lockedRect = NodeOf(locked.Child(1)).CanvasRect();
    // Taken 30 units in from the button's left edge, halfway down.
    const glm::u8vec4 lockedFace = At(shot, {lockedRect.x + 30, lockedRect.Centre().y});
    EXPECT_NEAR(lockedFace.r, lockedFace.b, 3) << "the gem button greys out, lip and face";
    // The toggle that is on shows its mark in the confirm colour.
    const Rect on = NodeOf(toggles.Child(0)).CanvasRect();
    ExpectColour(At(shot, {on.x + 36, on.Centre().y}), p.confirm, "the check mark");
    // Behind the popup's card the picture is softened and darkened.
    EXPECT_TRUE(popup.Require<UiBackdrop>().Captured());

    // Opened, the dropdown's list lies over everything below it.
    PointerRouter router(canvas);
    // The rect is in canvas units and the router takes pixels. At two units to a pixel the centre
    // has to be halved.
    const glm::vec2 box = NodeOf(dropdown.Owner()).CanvasRect().Centre() / 2.0f;
    router.Handle({.kind = InputKind::PointerDown, .pointer = 0, .position = box});
    router.Handle({.kind = InputKind::PointerUp, .pointer = 0, .position = box});
    // Stops the test if the list is closed, because the list is dereferenced further down.
    ASSERT_TRUE(dropdown.IsOpen());
    // The field takes the focus while the list is open. The list has to remain through this and
    // the next draw, as its first option is looked up afterwards.
    field.Focus();
    Image open = Draw();
    if (const char* dir = std::getenv("FRACAS_UI_SHOTS")) SavePng(open, std::string(dir) + "/widgets_open.png");
    const Rect option = NodeOf(*dropdown.List()->Find("panel/option 0")).CanvasRect();
    ExpectColour(At(open, {option.x + 12, option.Centre().y}), p.ally, "the chosen option, on top");
}

TEST_F(UiGalleryTest, AWorldCanvasIsSeenAndTouchedThroughItsCamera) {
    // Lives outside the loop, since the canvas of each pass is given its address.
    Camera camera;
    camera.viewHeight = 6;
    for (bool mirrored : {false, true}) {
        const std::string what = mirrored ? "mirrored" : "plain";
        camera.mirrored = mirrored;
        Object& sign = scene.Create("sign");
        sign.SetLocalPosition({1.0f, 1.0f, 0.0f});
        UiCanvas& world = sign.Add<UiCanvas>();
        // The same theme as the screen canvas, so the colours can be checked against that canvas's
        // palette.
        world.theme = canvas.theme;
        world.worldCamera = &camera;
        world.worldSize = {400, 200};
        sign.Add<UiNode>();
        Object& face = Node(sign, {0.5f, 0.5f}, {400, 200});
        UiButton& button = face.Add<UiButton>();
        button.role = UiButtonRole::Confirm;
        int clicks = 0;
        button.clicked.Connect([&] { ++clicks; });

        // The frame is put together by hand for this canvas: layout, clear, draw, and End() before
        // the picture is read back. The clear to ink is what the check above the sign looks for.
        world.Layout(device.Size());
        renderer.BeginFrame(device.Size(), ToColour(canvas.theme.palette.ink));
        painter.Begin(device.Size());
        world.Draw(painter, &text);
        painter.End();
        const Image shot = device.ReadBackBuffer();
        if (const char* dir = std::getenv("FRACAS_UI_SHOTS"))
            SavePng(shot, std::string(dir) + "/world_canvas_" + what + ".png");

        // Canvas points come back from the screen where they were drawn.
        for (glm::vec2 p : {glm::vec2(200, 90), glm::vec2(40, 20), glm::vec2(380, 150)}) {
            // A round trip from canvas to world to pixel and back to canvas. It must hold to half
            // a unit in both passes, so the way back has to undo the mirroring too.
            const glm::vec2 pixel = camera.WorldToScreen(world.WorldPoint(p), device.Size());
            EXPECT_NEAR(world.ToCanvas(pixel).x, p.x, 0.5f) << what;
            EXPECT_NEAR(world.ToCanvas(pixel).y, p.y, 0.5f) << what;
        }
        // 400 canvas units span 4 world units, a hundred to one.
        EXPECT_NEAR(glm::distance(world.WorldPoint({0, 0}), world.WorldPoint({400, 0})), 4.0f, 1e-4f);
        // 20 units above the middle of the 200-unit face. This button has no label, so the colour
        // sampled here is the bare face.
        const glm::vec2 centre = camera.WorldToScreen(world.WorldPoint({200, 80}), device.Size());
        const glm::vec2 left = camera.WorldToScreen(world.WorldPoint({20, 80}), device.Size());
        ExpectColour(shot.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), canvas.theme.palette.confirm,
                     what + ": the face where the camera sees it");
        // Mirroring swaps the sides of the picture, so the order of the two points has to turn
        // round with it.
        EXPECT_EQ(left.x < centre.x, !mirrored) << what << ": the canvas's left is on the picture's left";
        ExpectColour(shot.At(static_cast<int>(centre.x), 8), canvas.theme.palette.ink, what + ": above the sign");

        // A world canvas takes its pointer events in screen pixels as well. The first tap lands on
        // the face and clicks; the second, 8 pixels from the top of the screen, passes above the
        // sign and must add nothing.
        PointerRouter router(world);
        router.Handle({.kind = InputKind::PointerDown, .pointer = 0, .position = centre});
        router.Handle({.kind = InputKind::PointerUp, .pointer = 0, .position = centre});
        router.Handle({.kind = InputKind::PointerDown, .pointer = 0, .position = {centre.x, 8}});
        router.Handle({.kind = InputKind::PointerUp, .pointer = 0, .position = {centre.x, 8}});
        EXPECT_EQ(clicks, 1) << what;
        // The click handler refers to this pass's own counter, so the sign goes before the pass
        // ends. The next pass then starts with a single sign in the scene.
        scene.Destroy(sign);
        Frame();
    }
}

}  // namespace
}  // namespace Engine
