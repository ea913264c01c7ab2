// A number read from a content file that must lie within a range, so that a parameter out of range is a
// mistake of the file (named with its line and column) instead of a surprise in what is built from it.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#define CONTENT_BOUNDED(lo, hi) ::Content::Bounded<::Content::InTenThousandths(lo), ::Content::InTenThousandths(hi)>

namespace Content {

// The bounds travel as whole ten-thousandths, since not every compiler takes a double as a template
// argument; CONTENT_BOUNDED(0.5, 20.0) names the type.
constexpr int64_t InTenThousandths(double d) { return static_cast<int64_t>(d * 10000.0 + (d < 0 ? -0.5 : 0.5)); }

template <int64_t LoScaled, int64_t HiScaled>
struct Bounded {
    static constexpr double Lo = static_cast<double>(LoScaled) / 10000.0;
    static constexpr double Hi = static_cast<double>(HiScaled) / 10000.0;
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

using Seconds = CONTENT_BOUNDED(0.0, 30.0);
using Hertz = CONTENT_BOUNDED(1.0, 20000.0);
using Fraction = CONTENT_BOUNDED(0.0, 1.0);
using Level = CONTENT_BOUNDED(0.0, 4.0);

}  // namespace Content
