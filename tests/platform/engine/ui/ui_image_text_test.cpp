/*
 * Checks the image and text widgets mostly by their numbers rather than by drawing: the filled
 * part of a bar, the glint's place over time, blurred pixels, parsed markup and measured text.
 * Most tests build a bare widget on the stack and call its calculation directly, with no scene or
 * canvas. The text tests load a font into a Typesetter first and pass it in the house style.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/image.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/effects/ui_shine.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

using EngineTest::ExpectRect;

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

TEST(UiImageFill, BarsFillFromTheSideTheyStartAt) {
    struct Case {
        BarDirection direction;
        Rect filled;
    };
    const Rect rect{100, 200, 400, 80};
    // A quarter of 400 x 80 is 100 wide or 20 high. A bar from the right starts at 100 + 400 - 100
    // = 400, and one from the bottom at 200 + 80 - 20 = 260.
    for (auto [direction, filled] : {Case{BarDirection::LeftToRight, {100, 200, 100, 80}},
                                     {BarDirection::RightToLeft, {400, 200, 100, 80}},
                                     {BarDirection::BottomToTop, {100, 260, 400, 20}},
                                     {BarDirection::TopToBottom, {100, 200, 400, 20}}}) {
        UiImage image;
        image.mode = UiImageMode::Bar;
        image.fillDirection = direction;
        image.fill = 0.25f;
        ExpectRect(image.FilledPart(rect), filled, "direction " + std::to_string(static_cast<int>(direction)));
        image.fill = 7.0f;
        ExpectRect(image.FilledPart(rect), rect, "a fill past 1 is full");
    }
}

TEST(UiShine, SweepsAcrossThenRests) {
    UiShine shine;
    const Rect rect{0, 0, 300, 100};
    std::optional<float> last;
    int shown = 0;
    for (float t = 0.0f; t < 2.0f; t += 0.05f) {
        shine.phase = t;
        const std::optional<float> x = shine.GlintX(rect, 60, 2.0f);
        // Empty while the glint rests between sweeps, so those samples are neither counted nor
        // compared.
        if (!x) continue;
        ++shown;
        if (last) {
            EXPECT_GT(*x, *last) << "left to right";
        }
        last = x;
    }
    // The loop takes about 40 samples over the 2 second period, and 40 % of them is 16. The one to
    // spare allows for the rounding that builds up in t.
    EXPECT_NEAR(shown, 16, 1) << "40 % of the period";
    shine.phase = 0.0f;
    // 30 is half of the 60 passed in and 50 is half the rectangle's height; together they reach
    // the glint's furthest edge from its x.
    EXPECT_LT(*shine.GlintX(rect, 60, 2.0f) + 30 + 50, rect.x + 1) << "starts wholly off the left";
    // Just short of 0.8, where 40 % of the 2 second period ends; there would be no glint to
    // dereference during the rest.
    shine.phase = 0.7999f;
    EXPECT_GT(*shine.GlintX(rect, 60, 2.0f) - 30 - 50, rect.width - 2) << "ends wholly off the right";
}

TEST(UiBackdrop, BlurSoftensAnEdgeAndLeavesFlatAreasAlone) {
    // Black on the left, white on the right.
    Image image(40, 8, {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 20; x < 40; ++x) image.Set(x, y, {255, 255, 255, 255});
    BlurImage(image, 2);
    // Columns 2 and 37 lie equally far from the edge between 19 and 20, well out of the blur's
    // reach, so they must keep their exact values.
    EXPECT_EQ(image.At(2, 4).r, 0) << "far from the edge";
    EXPECT_EQ(image.At(37, 4).r, 255);
    for (int x = 15; x < 25; ++x) EXPECT_LE(image.At(x, 4).r, image.At(x + 1, 4).r) << "a ramp, column " << x;
    EXPECT_GT(image.At(18, 4).r, 0) << "the white bleeds past the edge";
    EXPECT_LT(image.At(21, 4).r, 255);
    EXPECT_EQ(image.At(18, 0), image.At(18, 7)) << "every row alike: the edges are clamped, not dark";
}

// Each factor of a backdrop's look changes what it shows: a larger blur softens an edge further, grey takes the
// colour out, and the tint factor scales how far the picture is darkened.
TEST(UiBackdrop, ItsLookChangesThePictureAndTheDarkening) {
    Image shot(64, 8, {255, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 32; x < 64; ++x) shot.Set(x, y, {0, 0, 255, 255});
    ThemeWidgets widgets;
    // With no downscaling the picture keeps the shot's columns, so the edge stays at 32 and column
    // 26 is six columns into the red.
    widgets.backdropDownscale = 1;
    widgets.backdropBlur = 2;
    const Image plain = BackdropPicture(shot, widgets, {});
    const Image blurrier = BackdropPicture(shot, widgets, {.blur = 3.0f});
    EXPECT_EQ(plain.At(2, 4), (glm::u8vec4{255, 0, 0, 255})) << "no grey: the colours stay";
    EXPECT_GT(blurrier.At(26, 4).b, plain.At(26, 4).b) << "the blue bleeds further";
    const Image grey = BackdropPicture(shot, widgets, {.grey = 1.0f});
    EXPECT_EQ(grey.At(2, 4).r, grey.At(2, 4).g);
    EXPECT_EQ(grey.At(2, 4).g, grey.At(2, 4).b);
    // Half grey must land between the untouched red of 255 and the red of the fully grey picture.
    const Image half = BackdropPicture(shot, widgets, {.grey = 0.5f});
    EXPECT_LT(half.At(2, 4).r, 255);
    EXPECT_GT(half.At(2, 4).r, grey.At(2, 4).r);
    // An alpha of 0x80 is about 0.502: a factor of 0.5 gives about 0.251, and a factor of 4 would
    // give about 2.008, which is held at 1.
    widgets.backdropTint = ThemeColor{0x1B, 0x1F, 0x3B, 0x80};
    EXPECT_NEAR(BackdropTint(widgets, {.tint = 0.5f}).a, BackdropTint(widgets, {}).a * 0.5f, 1e-6f);
    EXPECT_EQ(BackdropTint(widgets, {.tint = 4.0f}).a, 1.0f) << "no darker than solid";
}

TEST(UiTextMarkup, ColoursAndBreaksComeOutOfTheText) {
    struct Case {
        std::string text;
        std::string plain;
        std::vector<std::pair<std::size_t, std::size_t>> runs;
    };
    // A run holds the first code point it colours and the one after its last, counted in the plain
    // text. In "Win 3 in a row" the 3 is at 4, giving {4, 5}. In "A\nça va" the run goes from 2 to
    // 7, where bytes would end it at 8. A nested colour splits the outer one into runs before and
    // after it, and an unclosed colour runs to the end of the text.
    for (const auto& [text, plain, runs] :
         std::vector<Case>{{"Win <color=#FFC531>3</color> in a row", "Win 3 in a row", {{4, 5}}},
                           {"A<br><color=#FF4D5E>ça va</color>", "A\nça va", {{2, 7}}},  // code points, not bytes
                           {"<color=#4CD964>a<color=#FF4D5E>b</color>c</color>", "abc", {{0, 1}, {1, 2}, {2, 3}}},
                           {"<color=#FFC531>open to the end", "open to the end", {{0, 15}}},
                           {"<color=red>no</color>", "<color=red>no</color>", {}},  // not a colour: shown as written
                           {"tag <color=#12345", "tag <color=#12345", {}}}) {
        UiText t;
        t.text = text;
        const TextMarkup m = t.Parsed();
        EXPECT_EQ(m.plain, plain) << text;
        // Stops the test on a mismatch, since the loop below indexes the parsed runs by the
        // expected count.
        ASSERT_EQ(m.colours.size(), runs.size()) << text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(m.colours[i].from, runs[i].first) << text;
            EXPECT_EQ(m.colours[i].to, runs[i].second) << text;
        }
    }
    UiText nested;
    nested.text = "<color=#4CD964>a<color=#FF4D5E>b</color>c</color>";
    EXPECT_EQ(nested.Parsed().colours[1].colour, glm::vec4(1.0f, 0x4D / 255.0f, 0x5E / 255.0f, 1.0f));
    EXPECT_EQ(nested.Parsed().colours[2].colour, nested.Parsed().colours[0].colour) << "the outer colour resumes";
    // Literal text skips the markup altogether: the tags stay in the plain text and no runs come
    // out.
    nested.literal = true;
    EXPECT_EQ(nested.Parsed().plain, nested.text);
    EXPECT_TRUE(nested.Parsed().colours.empty());
}

TEST(UiTextMarkup, AnInlineIconTakesASquareOfTheTextsSize) {
    Typesetter text;
    const TextStyle style{.font = &text.LoadFont(kBlackFont), .size = 40};
    const TextLayout plain = text.Layout("Buy 50", style);
    // The code points are B 0, u 1, y 2, space 3, icon 4, space 5, then 5 and 0 at 6 and 7. The
    // icon's two bytes count as one, hence index 4 for the icon and 7 for the last glyph.
    const TextLayout priced = text.Layout("Buy \xC2\x80 50", style);  // U+0080 in UTF-8
    int icons = 0;
    for (const PlacedGlyph& g : priced.glyphs) {
        if (!g.icon) continue;
        ++icons;
        EXPECT_EQ(g.index, 4u);
        EXPECT_NEAR(g.max.x - g.min.x, 40.0f, 0.01f);
        EXPECT_NEAR(g.max.y - g.min.y, 40.0f, 0.01f);
    }
    EXPECT_EQ(icons, 1);
    EXPECT_GT(priced.size.x, plain.size.x + 40.0f) << "the icon and a space push the price along";
    // The glyphs after the icon know where they came from, for colour runs.
    EXPECT_EQ(priced.glyphs.back().index, 7u);
}

// A label set in a font of its own is laid out in that font, whatever the house font is, or without one.
TEST(UiTextFont, ALabelsOwnFontStandsInForTheHouseFont) {
    Typesetter text;
    const TextStyle house{.font = &text.LoadFont(kBlackFont)};
    UiText label;
    label.text = "Fracas";
    const float inHouse = label.Measure(text, house, 0.0f).x;
    label.font = "/usr/share/fonts/opentype/mplus/Mplus1-Thin.otf";
    const float inOwn = label.Measure(text, house, 0.0f).x;
    EXPECT_LT(inOwn, inHouse * 0.95f) << "thin letters are narrower than black ones";
    // Same width with an empty house style, which has no font to fall back on: the label's own
    // font is enough.
    EXPECT_EQ(label.Measure(text, TextStyle{}, 0.0f).x, inOwn);
    label.font = "/no/such/font.otf";
    // Naming a missing font does no harm until the text is measured; then it throws rather than
    // falling back to the house font.
    EXPECT_THROW(label.Measure(text, house, 0.0f), TextError);
}

// Lines set closer take less height: each line a fifth of an em less.
TEST(UiTextFont, ALabelsLineSpacingOffsetMovesItsLines) {
    Typesetter text;
    const TextStyle house{.font = &text.LoadFont(kBlackFont), .size = 40};
    UiText label;
    label.size = 40;
    label.text = "one<br>two<br>three";
    const float wide = label.Measure(text, house, 0.0f).y;
    label.lineSpacingOffset = -0.2f;
    // The offset is in ems and counts for all three lines, not just the two gaps between them: 3 *
    // 0.2 * 40 = 24 units less.
    EXPECT_NEAR(label.Measure(text, house, 0.0f).y, wide - 3 * 0.2f * 40, 0.5f) << "three lines";
}

class UiImageNodeTest : public EngineTest::UiFixture {};

// The image has a node to resize here, so the missing texture is the reason for the throw.
TEST_F(UiImageNodeTest, NativeSizeNeedsATexture) {
    Object& o = Node(nullptr, {0.5f, 0.5f}, {10, 10});
    UiImage& image = o.Add<UiImage>();
    EXPECT_THROW(image.SetNativeSize(), std::logic_error);
}

}  // namespace
}  // namespace Engine
