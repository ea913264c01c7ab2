/*
 * Splits a label's string into plain text and colour runs, lays it out and paints it. Measure and
 * Draw both go through Parsed, so markup takes no room in either, and both get their style from
 * StyleFor. Draw then adds the fade, centres the block and tints the glyphs. Runs count code
 * points rather than bytes, because they are compared with glyph indices.
 */
#include "platform/engine/ui/ui_text.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"

namespace Engine {

namespace {
constexpr std::string_view kLineBreak = "<br>";
constexpr std::string_view kColourOpen = "<color=";
constexpr std::string_view kColourClose = "</color>";
constexpr float kOutlineShare = 0.12f;  // of the size: bold enough to read on any panel

// In UTF-8 a continuation byte has the form 10xxxxxx, and any other byte starts a code point: C3
// A9 counts once.
bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// What a player wrote, as it may show: on one line (a line break or tab is a space) and without control
// characters, U+0080 among them, which would otherwise draw as the inline icon.
std::string PlayersText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\t') {
            out += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // These characters take two bytes, C2 and then 80 to 9F; the extra step drops the
            // second with the first. C2 A0 and above are ordinary characters and stay.
            ++i;  // U+0080 .. U+009F
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

TextMarkup UiText::Parsed() const {
    TextMarkup out;
    if (literal) {
        out.plain = PlayersText(text);
        return out;
    }
    out.plain.reserve(text.size());
    std::size_t points = 0;
    struct Open {
        std::size_t from;
        glm::vec4 colour;
    };
    std::vector<Open> open;
    // Records the stretch from where `o` last began up to here; an empty one, as when one colour
    // opens directly inside another, is dropped.
    auto closeRun = [&](const Open& o) {
        if (points > o.from) out.colours.push_back({o.from, points, o.colour});
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = std::string_view(text).substr(i);
        if (rest.starts_with(kLineBreak)) {
            out.plain += '\n';
            ++points;
            i += kLineBreak.size();
            continue;
        }
        if (rest.starts_with(kColourOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                // If the colour cannot be read, control falls through and the tag is copied out
                // character by character.
                if (auto c = ThemeColor::FromText(rest.substr(kColourOpen.size(), end - kColourOpen.size()))) {
                    // An inner colour interrupts the outer one, which picks up again after it.
                    if (!open.empty()) closeRun(open.back());
                    open.push_back({points, ToColour(*c)});
                    i += end + 1;
                    continue;
                }
            }
        }
        // A closing tag with nothing open fails this test and shows as written.
        if (rest.starts_with(kColourClose) && !open.empty()) {
            closeRun(open.back());
            open.pop_back();
            // <color=#FF0000>ab<color=#00FF00>c</color>d</color> gives red [0,2), green [2,3) and
            // red [3,4): runs do not overlap.
            if (!open.empty()) open.back().from = points;
            i += kColourClose.size();
            continue;
        }
        if (StartsCodePoint(text[i])) ++points;
        out.plain += text[i++];
    }
    // An unclosed colour runs to the end.
    if (!open.empty()) closeRun(open.back());
    std::sort(out.colours.begin(), out.colours.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    return out;
}

TextStyle UiText::StyleFor(Typesetter& typesetter, const TextStyle& house, float scale) const {
    TextStyle style = house;
    if (!font.empty()) style.font = &typesetter.LoadFont(font);
    style.size = size * scale;
    style.colour = colour;
    // Taken from the scaled size, so the outline keeps its proportion when a pressed button
    // squashes its label.
    style.outlineWidth = style.size * kOutlineShare;
    style.align = align;
    style.icon = icon;
    style.lineSpacing += lineSpacingOffset;
    return style;
}

glm::vec2 UiText::Measure(Typesetter& typesetter, const TextStyle& house, float maxWidth) const {
    if (text.empty()) return {0.0f, 0.0f};
    return typesetter.Measure(Shown(), StyleFor(typesetter, house, 1.0f), {.maxWidth = maxWidth});
}

void UiText::Draw(const Rect& rect, UiDrawContext& context) {
    // Tested before the typesetter, so an empty or invisible label can be drawn without one.
    if (text.empty() || context.alpha * colour.a <= 0.0f) return;
    if (!context.text) throw std::logic_error("interface text '" + text + "' drawn without a typesetter");
    const Rect shown = context.Shown(rect);
    TextStyle style = StyleFor(*context.text, context.textStyle, context.scale);
    if (!style.font) throw std::logic_error("interface text '" + text + "' drawn without a font");
    // The outline and the shadow fade with the lettering: a label faded by its own colour leaves no dark ghost.
    style.colour.a *= context.alpha;
    // The label's own alpha is multiplied in here because outline and shadow have colours of their
    // own; `style.colour` already carries it.
    style.outlineColour.a *= context.alpha * colour.a;
    style.shadowColour.a *= context.alpha * colour.a;
    const TextMarkup markup = Parsed();
    // The width is kept at 1 or more, since 0 would mean unwrapped.
    const TextBox box{.maxWidth = std::max(shown.width, 1.0f), .maxHeight = shown.height, .autoSize = autoSize};
    TextLayout layout = context.text->Layout(markup.plain, style, box);
    for (PlacedGlyph& g : layout.glyphs)
        for (const TextMarkup::Run& run : markup.colours)
            if (g.index >= run.from && g.index < run.to) g.tint = run.colour;
    // A shown height of 100 and lettering 60 high leave 20 above. Lettering taller than the
    // rectangle gives a negative offset and spills equally at top and bottom.
    const float top = shown.y + (shown.height - layout.size.y) * 0.5f;
    context.text->Draw(context.painter, layout, {shown.x, top});
}

}  // namespace Engine
