/*
 * Runs a real Typesetter over two installed fonts and checks what comes out by measurement: line
 * widths, glyph boxes, the chosen size. A text goes through Layout, and the result is read as
 * numbers; the last test also draws it on a headless device and reads the pixels back. The fixture
 * gives every test a fresh typesetter, with a style that points at the font that typesetter
 * loaded.
 */
#include <gtest/gtest.h>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/text/utf8.h"

namespace Engine {
namespace {

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

class TypesetterTest : public ::testing::Test {
protected:
    TypesetterTest() {
        style.font = &type.LoadFont(kBlackFont);
        type.SetFallback(kEmojiFont);
    }
    Typesetter type;
    TextStyle style;
};

TEST_F(TypesetterTest, WidthScalesWithSizeAndGrowsWithText) {
    glm::vec2 small = type.Measure("Fracas", {.font = style.font, .size = 20});
    glm::vec2 large = type.Measure("Fracas", {.font = style.font, .size = 40});
    EXPECT_GT(small.x, 40);  // six heavy letters are wider than two ems
    EXPECT_NEAR(large.x, 2 * small.x, 0.5);
    EXPECT_NEAR(large.y, 2 * small.y, 0.01);
    EXPECT_GT(type.Measure("Fracas!", style).x, type.Measure("Fracas", style).x);
    EXPECT_EQ(type.Measure("", style).x, 0);
}

TEST_F(TypesetterTest, WrapsAtSpacesWithinTheWidth) {
    TextBox box{.maxWidth = 300};
    TextLayout layout = type.Layout("the quick brown fox jumps over the lazy dog", style, box);
    ASSERT_GT(layout.lineWidths.size(), 2u);
    for (float width : layout.lineWidths) EXPECT_LE(width, 300.0f);
    EXPECT_TRUE(layout.fits);
    // Height comes from the line count alone: every line takes size * lineSpacing, whatever
    // letters stand on it.
    EXPECT_NEAR(layout.size.y, layout.lineWidths.size() * style.size * style.lineSpacing, 0.01);
    // A hard break always starts a line; a word longer than the line is cut and flagged.
    EXPECT_EQ(type.Layout("a\nb\n\nc", style).lineWidths.size(), 4u);
    TextLayout longWord = type.Layout("Unbreakablewordthatistoolong", style, {.maxWidth = 200});
    EXPECT_FALSE(longWord.fits);
    for (float width : longWord.lineWidths) EXPECT_LE(width, 200.0f);
}

TEST_F(TypesetterTest, WrapsJapaneseBetweenCharactersButNotBeforeClosingMarks) {
    // Fifteen full-width characters, seven to a line: the 。 may not open the third
    // line, so the character before it goes down with it.
    TextLayout layout = type.Layout("これはとても長い日本語の文だ。", style, {.maxWidth = 48 * 7.5f});
    // Seven characters of 48 take 336 of the 360 units and an eighth would need 384. A plain split
    // would be 7, 7, 1; moving one character down makes it 7, 6, 2, hence the 288 and 96 below.
    ASSERT_EQ(layout.lineWidths.size(), 3u);
    EXPECT_NEAR(layout.lineWidths[1], 6 * 48, 1);
    EXPECT_NEAR(layout.lineWidths[2], 2 * 48, 1);
    EXPECT_TRUE(layout.fits);
}

TEST_F(TypesetterTest, AutoSizeShrinksUntilTheTextFits) {
    TextBox box{.maxWidth = 200, .maxHeight = 60, .autoSize = true, .minSize = 10};
    TextLayout layout = type.Layout("Match found", style, box);
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(layout.fontSize, style.size);
    EXPECT_LE(layout.size.x, 200);
    EXPECT_LE(layout.size.y, 60);
    // Text that fits is left alone.
    EXPECT_EQ(type.Layout("Go", style, box).fontSize, style.size);
}

TEST_F(TypesetterTest, EmojiComeFromTheColourFont) {
    TextLayout layout = type.Layout("GG \xF0\x9F\x98\x80", style);
    // Four code points give three glyphs: the space adds none and the emoji's four bytes make one,
    // so index 2 is the emoji.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_FALSE(layout.glyphs[0].colour);
    EXPECT_TRUE(layout.glyphs[2].colour);
    // It stands about as tall as the letters.
    float emojiHeight = layout.glyphs[2].max.y - layout.glyphs[2].min.y;
    EXPECT_GT(emojiHeight, style.size * 0.8f);
    EXPECT_LT(emojiHeight, style.size * 1.4f);
}

TEST_F(TypesetterTest, BadInputIsAClearError) {
    EXPECT_THROW(type.LoadFont("/no/such/font.otf"), TextError);
    EXPECT_THROW(type.Layout("x", {.font = nullptr}), TextError);
    EXPECT_THROW(type.Layout("x", {.font = style.font, .size = 0}), TextError);
    // The style points at a font that `type` loaded, and a second typesetter has to refuse it.
    Typesetter other;
    EXPECT_THROW(other.Layout("x", style), TextError);
    // C3 opens a two-byte sequence that "(" cannot continue, so only the C3 is replaced and the
    // bracket is kept.
    EXPECT_EQ(DecodeUtf8("a\xC3("), U"a\uFFFD(");
    EXPECT_EQ(DecodeUtf8("\xE6\x97\xA5\xF0\x9F\x98\x80"), U"日😀");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an over-long slash
}

TEST_F(TypesetterTest, DrawsWhiteLettersWithAnInkOutline) {
    Device device({.width = 160, .height = 80, .headless = true});
    Renderer renderer;
    UiPainter ui(renderer);
    style.size = 64;
    style.outlineWidth = 6;
    TextLayout layout = type.Layout("I", style);
    renderer.BeginFrame(device.Size(), {1, 0, 0, 1});
    // The canvas is as large as the device, so one layout unit is one pixel and the row and
    // columns below can be worked out from the layout.
    ui.Begin(device.Size(), {160, 80});
    type.Draw(ui, layout, {40, 8});
    ui.End();
    Image picture = device.ReadBackBuffer();
    // Walk across the letter's middle row: red, then ink, then white, then ink, then red.
    int row = 8 + static_cast<int>(layout.size.y * 0.5f);
    std::string bands;
    for (int x = 30; x < 40 + layout.size.x + 10; ++x) {
        glm::u8vec4 p = picture.At(x, row);
        // White needs both red and green high, the background only red, ink neither. Blended edge
        // pixels match none and are skipped, and repeats collapse, so R R ? K K ? W reads "RKW".
        char band = p.r > 200 && p.g > 200 ? 'W' : p.r > 200 ? 'R' : p.r < 60 && p.b < 90 ? 'K' : '?';
        if (band != '?' && (bands.empty() || bands.back() != band)) bands += band;
    }
    EXPECT_EQ(bands, "RKWKR");
    // Fill and outline come out of the same draw.
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

}  // namespace
}  // namespace Engine
