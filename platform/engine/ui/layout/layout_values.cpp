/*
 * Turns parsed JSON values into the numbers, pairs, sides and colours that layout fields hold.
 * Each reader returns an empty string when the value fits and a message otherwise, and writes its
 * output only once the value has passed its checks. The messages end with what ShapeOf makes of
 * the offending value, except for an unknown colour, which gets the palette's names instead.
 */
#include "platform/engine/ui/layout/layout_values.h"

#include <fmt/format.h>

#include "platform/base/fields.h"
#include "platform/engine/ui/theme_colour.h"

namespace Engine::Detail {

// Scalars are shown by value but containers only by kind, so a large nested table cannot flood a
// message: [1, 2, 3] reads as "a list".
std::string ShapeOf(const Base::JsonValue& j) {
    switch (j.GetKind()) {
        case Base::JsonValue::Kind::Null:
            return "nothing";
        case Base::JsonValue::Kind::Bool:
            return j.AsBool() ? "true" : "false";
        case Base::JsonValue::Kind::String:
            return "'" + j.AsString() + "'";
        case Base::JsonValue::Kind::Array:
            return "a list";
        case Base::JsonValue::Kind::Object:
            return "a table";
        default:
            return j.ToText();
    }
}

std::string ReadNumber(const Base::JsonValue& j, double& out) {
    if (!j.IsNumber()) return "expected a number, got " + ShapeOf(j);
    out = j.AsDouble();
    return {};
}

std::string ReadPair(const Base::JsonValue& j, glm::vec2& out) {
    if (j.IsNumber()) {
        out = glm::vec2(static_cast<float>(j.AsDouble()));
        return {};
    }
    if (j.IsArray() && j.AsArray().size() == 2 && j.AsArray()[0].IsNumber() && j.AsArray()[1].IsNumber()) {
        out = {static_cast<float>(j.AsArray()[0].AsDouble()), static_cast<float>(j.AsArray()[1].AsDouble())};
        return {};
    }
    return "expected [x, y] or one number, got " + ShapeOf(j);
}

std::string ReadSides(const Base::JsonValue& j, glm::vec4& out) {
    auto numbers = [&](std::size_t count) {
        if (!j.IsArray() || j.AsArray().size() != count) return false;
        for (const auto& v : j.AsArray())
            if (!v.IsNumber()) return false;
        return true;
    };
    // Checks neither length nor type, so it may run only after numbers() has confirmed both.
    auto at = [&](std::size_t i) { return static_cast<float>(j.AsArray()[i].AsDouble()); };
    if (j.IsNumber()) {
        out = glm::vec4(static_cast<float>(j.AsDouble()));
    } else if (numbers(2)) {
        // [8, 4] becomes {8, 4, 8, 4}: 8 for left and right, 4 for top and bottom.
        out = {at(0), at(1), at(0), at(1)};
    } else if (numbers(4)) {
        out = {at(0), at(1), at(2), at(3)};
    } else {
        return "expected one number, [horizontal, vertical] or [left, top, right, bottom], got " + ShapeOf(j);
    }
    return {};
}

std::string ReadColour(const Base::JsonValue& j, const Theme& theme, glm::vec4& out) {
    if (!j.IsString()) return "expected a palette colour or \"#RRGGBB\", got " + ShapeOf(j);
    const std::string& text = j.AsString();
    if (auto hex = ThemeColor::FromText(text)) {
        out = ToColour(*hex);
        return {};
    }
    std::string names;
    bool found = false;
    // The names gathered on the way serve only the message below. The comparison is exact, so
    // "Danger" does not find "danger".
    Base::ForEachField(theme.palette, [&](std::string_view name, const ThemeColor& colour) {
        if (!names.empty()) names += ", ";
        names += name;
        if (name == text) {
            out = ToColour(colour);
            found = true;
        }
    });
    if (found) return {};
    return fmt::format("unknown colour '{}'; expected a palette colour ({}) or \"#RRGGBB\"", text, names);
}

}  // namespace Engine::Detail
