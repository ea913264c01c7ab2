// Composite formatting of the game's texts, in the notation the texts are written in: "{0}" places an argument,
// "{1:00}" pads to two digits, "{0:0.00}" and "{0:#,0}" are digit patterns, "{0:N0}" groups thousands, "{0:F2}"
// fixes two decimals, "{0,6}" right-aligns in six places, "{{" and "}}" are braces. Numbers round halves away from
// zero on their decimal digits (15 significant digits of a double, 7 of a float). The group separator is ','.
// A bad placeholder never throws: FormatText leaves it in the result as written and logs a warning once for
// that pattern; TryFormatText says nothing and gives no text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/enum_names.h"

namespace Base {

// One argument, held without copying: it must outlive the call it is passed to.
class TextArg {
public:
    enum class Kind : uint8_t { Int, UInt, Real, Char, Text };

    // Only a real bool: a pointer must not turn into "True".
    template <class T>
    requires std::is_same_v<T, bool> TextArg(T b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
    TextArg(char c) : kind_(Kind::Char), int_(static_cast<unsigned char>(c)) {}
    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char>) TextArg(T v)
        : kind_(Kind::Int), int_(v) {}
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        TextArg(T v)
        : kind_(Kind::UInt), uint_(v) {}
    TextArg(float v) : kind_(Kind::Real), real_(v), digits_(7) {}
    TextArg(double v) : kind_(Kind::Real), real_(v), digits_(15) {}
    TextArg(const char* s) : kind_(Kind::Text), text_(s) {}
    TextArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    TextArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    // Named enumerations print their name, others their number.
    template <class E>
    requires std::is_enum_v<E> TextArg(E v) {
        if constexpr (NamedEnum<E>) {
            if (auto name = EnumName(v)) {
                kind_ = Kind::Text;
                text_ = *name;
                return;
            }
        }
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>) {
            kind_ = Kind::Int;
            int_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::UInt;
            uint_ = static_cast<uint64_t>(v);
        }
    }

    Kind GetKind() const { return kind_; }
    int64_t Int() const { return int_; }
    uint64_t UInt() const { return uint_; }
    double Real() const { return real_; }
    // Significant digits a real keeps: 15 for double, 7 for float.
    int Digits() const { return digits_; }
    std::string_view Text() const { return text_; }

private:
    Kind kind_ = Kind::Int;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double real_ = 0;
    int digits_ = 15;
    std::string_view text_;
};

std::string FormatText(std::string_view pattern, std::span<const TextArg> args);
std::optional<std::string> TryFormatText(std::string_view pattern, std::span<const TextArg> args);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    const TextArg list[] = {TextArg(args)..., TextArg(0)};
    return FormatText(pattern, std::span<const TextArg>(list, sizeof...(Args)));
}

template <class... Args>
std::optional<std::string> TryFormatText(std::string_view pattern, const Args&... args) {
    const TextArg list[] = {TextArg(args)..., TextArg(0)};
    return TryFormatText(pattern, std::span<const TextArg>(list, sizeof...(Args)));
}

// One value with the format of a placeholder, such as "N0" or "0.00"; an empty format gives the plain text.
// A bad format gives nothing.
std::optional<std::string> TryFormatValue(const TextArg& value, std::string_view format);

}  // namespace Base
