// 16.16 fixed-point numbers in 64 bits: the only number type of the simulation.
//
// Every device must compute the same bits, so all arithmetic is integer
// arithmetic with defined wrap-around: a product floors, a quotient truncates
// toward zero, a zero divisor gives 0 and overflow wraps. Constants written as
// text follow the text rule (see FP::FromText), which deliberately differs from
// the exact named constants below.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Lockstep {

struct FP {
    static constexpr int Precision = 16;
    static constexpr int64_t RawOne = int64_t{1} << Precision;

    int64_t RawValue = 0;

    static constexpr FP FromRaw(int64_t raw) {
        FP f;
        f.RawValue = raw;
        return f;
    }
    static constexpr FP FromInt(int64_t value) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(value) << Precision));
    }

    // The text rule: whole part x 65536, the first four decimals weighted 6553,
    // 655, 65 and 6, the fifth as 1, the rest ignored ("0.3" -> 19659, "1.5" ->
    // 98301). The text is an optional sign, digits and an optional point with
    // digits, nothing else; anything else, or a whole part beyond the range,
    // throws std::invalid_argument (a compile error for a literal).
    static constexpr FP FromText(std::string_view text) {
        constexpr int64_t maxWhole = INT64_MAX >> Precision;
        bool negative = false;
        size_t i = 0;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        const size_t digitsFrom = i;
        int64_t whole = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            whole = whole * 10 + (text[i] - '0');
            if (whole > maxWhole) throw std::invalid_argument("fixed-point text out of range: " + std::string(text));
        }
        size_t digits = i - digitsFrom;
        int64_t raw = whole * RawOne;
        if (i < text.size() && text[i] == '.') {
            constexpr int64_t weights[] = {6553, 655, 65, 6, 1};
            ++i;
            for (int d = 0; i < text.size() && IsDigit(text[i]); ++i, ++d, ++digits) {
                if (d < 5) raw += (text[i] - '0') * weights[d];
            }
        }
        if (digits == 0 || i != text.size()) {
            throw std::invalid_argument("not a fixed-point number: '" + std::string(text) + "'");
        }
        return FromRaw(negative ? -raw : raw);
    }

    // Whole part, rounded toward negative infinity.
    constexpr int64_t AsInt() const { return RawValue >> Precision; }
    constexpr int32_t AsInt32() const { return static_cast<int32_t>(RawValue >> Precision); }
    // For presentation and tests only; the simulation never uses floating point.
    constexpr double AsDouble() const { return static_cast<double>(RawValue) / static_cast<double>(RawOne); }
    constexpr float AsFloat() const { return static_cast<float>(AsDouble()); }

    constexpr FP operator-() const { return FromRaw(static_cast<int64_t>(0 - static_cast<uint64_t>(RawValue))); }
    constexpr FP operator+() const { return *this; }

    friend constexpr FP operator+(FP a, FP b) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(a.RawValue) + static_cast<uint64_t>(b.RawValue)));
    }
    friend constexpr FP operator-(FP a, FP b) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(a.RawValue) - static_cast<uint64_t>(b.RawValue)));
    }
    friend constexpr FP operator*(FP a, FP b) {
        const auto product =
            static_cast<int64_t>(static_cast<uint64_t>(a.RawValue) * static_cast<uint64_t>(b.RawValue));
        return FromRaw(product >> Precision);
    }
    friend constexpr FP operator/(FP a, FP b) {
        if (b.RawValue == 0) return FP{};
        const auto shifted = static_cast<int64_t>(static_cast<uint64_t>(a.RawValue) << Precision);
        if (b.RawValue == -1 && shifted == INT64_MIN) return FromRaw(INT64_MIN);  // wraps
        return FromRaw(shifted / b.RawValue);
    }
    friend constexpr FP operator%(FP a, FP b) {
        if (b.RawValue == 0 || b.RawValue == -1) return FP{};
        return FromRaw(a.RawValue % b.RawValue);
    }
    // Scaling by a whole number multiplies the raw value, with no shift.
    friend constexpr FP operator*(FP a, int32_t k) {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(a.RawValue) * static_cast<uint64_t>(int64_t{k})));
    }
    friend constexpr FP operator*(int32_t k, FP a) { return a * k; }
    friend constexpr FP operator/(FP a, int32_t k) {
        if (k == 0) return FP{};
        if (k == -1) return -a;
        return FromRaw(a.RawValue / k);
    }

    constexpr FP& operator+=(FP b) { return *this = *this + b; }
    constexpr FP& operator-=(FP b) { return *this = *this - b; }
    constexpr FP& operator*=(FP b) { return *this = *this * b; }
    constexpr FP& operator/=(FP b) { return *this = *this / b; }

    friend constexpr auto operator<=>(FP a, FP b) = default;  // NOLINT(modernize-use-nullptr): no pointer here
    friend constexpr bool operator==(FP a, FP b) = default;

    // The engine's named constants. The fractions are FP quotients (0.01 is
    // 1 / 100, 0.02 to 0.05 its multiples, 0.33 is 1 / 3) and so sit a hair below
    // the exact values; the text rule gives slightly different raws again.
    static const FP _0;
    static const FP _1;
    static const FP _2;
    static const FP Minus_1;
    static const FP _0_0001;
    static const FP _0_001;
    static const FP Epsilon;
    static const FP _0_01;
    static const FP _0_02;
    static const FP _0_03;
    static const FP _0_04;
    static const FP _0_05;
    static const FP _0_10;
    static const FP _0_20;
    static const FP _0_25;
    static const FP _0_33;
    static const FP _0_50;
    static const FP _0_75;
    static const FP _0_99;
    static const FP _1_10;
    static const FP Pi;
    static const FP PiHalf;
    static const FP PiOver4;
    static const FP PiTimes2;
    static const FP Deg2Rad;
    static const FP Rad2Deg;
    static const FP MaxValue;
    static const FP MinValue;

private:
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
};

inline constexpr FP FP::_0 = FP::FromRaw(0);
inline constexpr FP FP::_1 = FP::FromRaw(65536);
inline constexpr FP FP::_2 = FP::FromRaw(131072);
inline constexpr FP FP::Minus_1 = FP::FromRaw(-65536);
inline constexpr FP FP::_0_0001 = FP::FromRaw(6);
inline constexpr FP FP::_0_001 = FP::FromRaw(65);
inline constexpr FP FP::Epsilon = FP::_0_001;
inline constexpr FP FP::_0_01 = FP::FromRaw(655);
inline constexpr FP FP::_0_02 = FP::FromRaw(1310);
inline constexpr FP FP::_0_03 = FP::FromRaw(1965);
inline constexpr FP FP::_0_04 = FP::FromRaw(2620);
inline constexpr FP FP::_0_05 = FP::FromRaw(3275);
inline constexpr FP FP::_0_10 = FP::FromRaw(6553);
inline constexpr FP FP::_0_20 = FP::FromRaw(13107);
inline constexpr FP FP::_0_25 = FP::FromRaw(16384);
inline constexpr FP FP::_0_33 = FP::FromRaw(21845);
inline constexpr FP FP::_0_50 = FP::FromRaw(32768);
inline constexpr FP FP::_0_75 = FP::FromRaw(49152);
inline constexpr FP FP::_0_99 = FP::FromRaw(64881);
inline constexpr FP FP::_1_10 = FP::FromRaw(72089);
inline constexpr FP FP::Pi = FP::FromRaw(205887);
inline constexpr FP FP::PiHalf = FP::FromRaw(102943);
inline constexpr FP FP::PiOver4 = FP::FromRaw(51471);
inline constexpr FP FP::PiTimes2 = FP::FromRaw(411774);
inline constexpr FP FP::Deg2Rad = FP::FromRaw(1143);
inline constexpr FP FP::Rad2Deg = FP::FromRaw(3754936);
inline constexpr FP FP::MaxValue = FP::FromRaw(INT64_MAX);
inline constexpr FP FP::MinValue = FP::FromRaw(INT64_MIN);

namespace detail {
template <char... Chars>
struct FPLiteralText {
    static constexpr char value[] = {Chars..., '\0'};
};
}  // namespace detail

// 0.3_fp is the text rule's value of "0.3", computed at compile time.
template <char... Chars>
consteval FP operator""_fp() {
    return FP::FromText(std::string_view(detail::FPLiteralText<Chars...>::value, sizeof...(Chars)));
}

static_assert(FP::_1 / FP::FromInt(100) == FP::_0_01 && FP::_0_01 * 5 == FP::_0_05 && FP::_0_01 * 4 == FP::_0_04);
static_assert(FP::_1 / FP::FromInt(3) == FP::_0_33 && FP::_1 / FP::FromInt(10) == FP::_0_10);
static_assert(FP::_1 - FP::_0_01 == FP::_0_99 && FP::_1 + FP::_0_10 == FP::_1_10);
static_assert(FP::_1 / FP::FromInt(1000) == FP::_0_001 && FP::_1 / FP::FromInt(10000) == FP::_0_0001);

static_assert(FP::FromText("0.25").RawValue == 16381);
static_assert(FP::FromText("0.3").RawValue == 19659);
static_assert(FP::FromText("1.5").RawValue == 98301);
static_assert((1.5_fp).RawValue == 98301);

}  // namespace Lockstep
