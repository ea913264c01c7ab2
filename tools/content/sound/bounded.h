// A number read from a content file that must lie within a range, so that a parameter out of range is a
// mistake of the file (named with its line and column) instead of a surprise in what is built from it.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Content {

template <double Lo, double Hi>
struct Bounded {
    double value = Lo;

    constexpr Bounded() = default;
    constexpr Bounded(double v) : value(v) {}  // NOLINT: written like the plain number it stands for
    constexpr operator double() const { return value; }

    static inline const std::string kTextForm = fmt::format("a number from {} to {}", Lo, Hi);

    static std::optional<Bounded> FromText(std::string_view text) {
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size() || !(v >= Lo && v <= Hi)) return std::nullopt;
        return Bounded(v);
    }
};

// A whole number within a range: a count or an index, where "2.5" is a mistake rather than 2.
template <int Lo, int Hi>
struct Whole {
    int value = Lo;

    constexpr Whole() = default;
    constexpr Whole(int v) : value(v) {}  // NOLINT: written like the plain number it stands for
    constexpr operator int() const { return value; }

    static inline const std::string kTextForm = fmt::format("a whole number from {} to {}", Lo, Hi);

    static std::optional<Whole> FromText(std::string_view text) {
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size() || v < Lo || v > Hi) return std::nullopt;
        return Whole(v);
    }
};

using Seconds = Bounded<0.0, 30.0>;
using Hertz = Bounded<1.0, 20000.0>;
using Fraction = Bounded<0.0, 1.0>;
using Level = Bounded<0.0, 4.0>;

}  // namespace Content
