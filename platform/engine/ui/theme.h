// The interface theme: the palette and the measures every screen is laid out with, authored once in
// content/ui/theme.yaml. Colours are written "#RRGGBB" or "#RRGGBBAA" in text and JSON alike; a theme read
// from either has every colour opaque unless the text says otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "platform/base/json_value.h"

namespace Engine {

struct ThemeColor {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr std::string_view kTextForm = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";

    static constexpr std::optional<ThemeColor> FromText(std::string_view text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < text.size(); i += 2) {
            const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
        }
        return ThemeColor{bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    std::string ToText() const {
        constexpr char kDigits[] = "0123456789ABCDEF";
        const uint8_t bytes[] = {r, g, b, a};
        std::string text = "#";
        // An opaque colour keeps the short form it was most likely written in.
        for (int i = 0; i < (a == 255 ? 3 : 4); ++i) {
            text += kDigits[bytes[i] >> 4];
            text += kDigits[bytes[i] & 15];
        }
        return text;
    }

    friend bool operator==(const ThemeColor&, const ThemeColor&) = default;

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

// Named by use, not by hue, so that a screen asks for "danger" and a retheme changes one file.
struct ThemePalette {
    ThemeColor ink;         // outlines, text shadow, the darkest tone
    ThemeColor panel;       // panel fill
    ThemeColor lightPanel;  // raised or selected panel
    ThemeColor action;      // the one main button of a screen
    ThemeColor confirm;     // accept, claim, ready
    ThemeColor danger;      // cancel, warnings, enemies
    ThemeColor ally;        // ourselves and our team
    ThemeColor gem;         // the premium currency
    ThemeColor text;        // lettering on panels
};
BOOST_DESCRIBE_STRUCT(ThemePalette, (), (ink, panel, lightPanel, action, confirm, danger, ally, gem, text))

// A named size and colour of lettering, so that a screen asks for "title" or "caption" rather than for numbers.
struct ThemeTextStyle {
    float size = 48.0f;
    ThemeColor colour{255, 255, 255, 255};
    bool autoSize = false;  // shrinks to fit its box instead of wrapping past it
};
BOOST_DESCRIBE_STRUCT(ThemeTextStyle, (), (size, colour, autoSize))

// The measures and tones of the stock widgets, so that every toggle, slider and field of the game agrees.
struct ThemeWidgets {
    float outlineWidth = 4.0f;       // the ink edge of panels and controls
    float fieldRadius = 24.0f;       // corners of fields, dropdowns and their lists
    float toggleBox = 72.0f;         // the check box of a toggle without graphics of its own
    float sliderTrack = 24.0f;       // height of a slider's groove
    float sliderKnob = 60.0f;        // diameter of its handle
    float fieldPadding = 24.0f;      // between a field's edge and its text
    float fieldTextSize = 44.0f;     // lettering of fields and dropdowns
    float caretWidth = 4.0f;         // the text cursor
    float caretBlinkSeconds = 0.5f;  // on for this long, then off as long
    float dropdownRowHeight = 96.0f;
    float shineWidth = 96.0f;                        // the glint that sweeps over a shining image
    float shineSeconds = 2.0f;                       // from one sweep to the next
    float backdropDownscale = 4.0f;                  // a blurred backdrop is captured this many times smaller
    float backdropBlur = 6.0f;                       // box blur radius, in captured pixels
    ThemeColor placeholder{0x9A, 0xA3, 0xE0, 0xFF};  // hint text of an empty field
    ThemeColor shine{0xFF, 0xFF, 0xFF, 0x8C};
    ThemeColor backdropTint{0x1B, 0x1F, 0x3B, 0x8C};  // laid over the blur so that a popup stands out
};
BOOST_DESCRIBE_STRUCT(ThemeWidgets, (),
                      (outlineWidth, fieldRadius, toggleBox, sliderTrack, sliderKnob, fieldPadding, fieldTextSize,
                       caretWidth, caretBlinkSeconds, dropdownRowHeight, shineWidth, shineSeconds, backdropDownscale,
                       backdropBlur, placeholder, shine, backdropTint))

struct Theme {
    int referenceWidth = 1920;  // the screen size layouts are authored for
    int referenceHeight = 1080;
    int gridUnit = 12;        // every position and size is a multiple of it
    int minTouchTarget = 96;  // the smallest thing a thumb must hit
    int panelRadius = 36;     // corners of panels and buttons
    int buttonRadius = 36;
    ThemePalette palette;
    ThemeWidgets widgets;
    std::map<std::string, ThemeTextStyle> textStyles;
};
BOOST_DESCRIBE_STRUCT(Theme, (),
                      (referenceWidth, referenceHeight, gridUnit, minTouchTarget, panelRadius, buttonRadius, palette,
                       widgets, textStyles))

}  // namespace Engine

namespace Base {

template <class T>
struct JsonTraits;

template <>
struct JsonTraits<Engine::ThemeColor> {
    static JsonValue Write(const Engine::ThemeColor& color) { return JsonValue(color.ToText()); }
    static void Read(const JsonValue& j, Engine::ThemeColor& color) {
        auto parsed = Engine::ThemeColor::FromText(j.AsString());
        if (!parsed)
            throw JsonError("expected " + std::string(Engine::ThemeColor::kTextForm) + ", got '" + j.AsString() + "'");
        color = *parsed;
    }
};

}  // namespace Base
