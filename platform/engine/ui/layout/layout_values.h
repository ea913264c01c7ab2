#pragma once
// How a layout value becomes a field: numbers, flags, words and named enumeration values as they are; pairs as
// [x, y] (or one number for both); colours as a palette name ("danger") or "#RRGGBB[AA]"; four sides (padding)
// as one number, [horizontal, vertical] or [left, top, right, bottom]; a texture as a sprite name. A value that
// does not fit gives a message saying what was expected, and leaves the field as it was.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/base/enum_names.h"
#include "platform/base/json_value.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/theme.h"

namespace Engine {

class Texture;

// What a layout asks of the game while it is built. A lookup left empty knows no names at all.
struct LayoutEnv {
    Theme theme;
    // The text of a key, or nothing for an unknown key.
    std::function<std::optional<std::string>(std::string_view key)> text;
    // Whether a sprite of that name exists, and its texture. Checks get none; in the game a name must come
    // with its texture, loaded by then (UiSprites::LayoutLookup), since an image without one is a plain box.
    std::function<bool(std::string_view name, const Texture*& texture)> sprite;
    std::function<bool(std::string_view name)> sound;
    // Plays a sound by name; empty where nothing is heard (checks, tests).
    std::function<void(std::string_view name)> play;
};

namespace Detail {

std::string ReadColour(const Base::JsonValue& j, const Theme& theme, glm::vec4& out);
std::string ReadPair(const Base::JsonValue& j, glm::vec2& out);
std::string ReadSides(const Base::JsonValue& j, glm::vec4& out);
std::string ReadNumber(const Base::JsonValue& j, double& out);
std::string ShapeOf(const Base::JsonValue& j);

template <class E>
std::string EnumChoices() {
    std::string names;
    for (const auto& entry : Base::EnumEntries<E>()) {
        if (!names.empty()) names += ", ";
        for (char c : entry.name) names += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return names;
}

inline bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace Detail

// Whether a field of this type can come from a layout as a plain value.
template <class F>
constexpr bool kLayoutValue =
    std::is_arithmetic_v<F> || std::is_same_v<F, std::string> || Base::NamedEnum<F> || std::is_same_v<F, glm::vec2> ||
    std::is_same_v<F, glm::vec4> || std::is_same_v<F, const Texture*>;

// Sets `field` from `j`; returns what is wrong, or nothing. `name` tells colours (named "colour" or ending in
// "Colour") from other groups of four.
template <class F>
std::string SetLayoutValue(F& field, std::string_view name, const Base::JsonValue& j, const LayoutEnv& env) {
    using namespace Detail;
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.IsBool()) return "expected true or false, got " + ShapeOf(j);
        field = j.AsBool();
    } else if constexpr (std::is_integral_v<F>) {
        double d = 0;
        if (auto e = ReadNumber(j, d); !e.empty()) return e;
        if (!(d >= static_cast<double>(std::numeric_limits<F>::lowest()) &&
              d <= static_cast<double>(std::numeric_limits<F>::max())))
            return "expected a whole number that fits, got " + ShapeOf(j);
        if (d != std::trunc(d)) return "expected a whole number, got " + ShapeOf(j);
        field = static_cast<F>(d);
    } else if constexpr (std::is_floating_point_v<F>) {
        double d = 0;
        if (auto e = ReadNumber(j, d); !e.empty()) return e;
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max())))
            return "expected a number that fits, got " + ShapeOf(j);
        field = static_cast<F>(d);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.IsString()) return "expected text, got " + ShapeOf(j);
        field = j.AsString();
    } else if constexpr (Base::NamedEnum<F>) {
        if (j.IsString())
            for (const auto& entry : Base::EnumEntries<F>())
                if (SameWord(entry.name, j.AsString())) {
                    field = entry.value;
                    return {};
                }
        return "expected one of " + EnumChoices<F>() + ", got " + ShapeOf(j);
    } else if constexpr (std::is_same_v<F, glm::vec2>) {
        return ReadPair(j, field);
    } else if constexpr (std::is_same_v<F, glm::vec4>) {
        const bool colour = name == "colour" || name.ends_with("Colour");
        return colour ? ReadColour(j, env.theme, field) : ReadSides(j, field);
    } else if constexpr (std::is_same_v<F, const Texture*>) {
        if (!j.IsString()) return "expected a sprite name, got " + ShapeOf(j);
        const Texture* texture = nullptr;
        if (!env.sprite || !env.sprite(j.AsString(), texture)) return "unknown sprite '" + j.AsString() + "'";
        field = texture;
    } else {
        static_assert(sizeof(F) == 0, "this field type has no layout form");
    }
    return {};
}

}  // namespace Engine
