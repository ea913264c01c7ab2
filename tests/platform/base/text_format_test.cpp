/*
 * Checks the text formatter from plain placeholders up to custom digit patterns. Each argument
 * becomes a TextArg, and a placeholder selects one by index, with an optional width after a comma
 * and a format after a colon. FormatText tolerates errors: it leaves a bad placeholder as written
 * and logs a warning. TryFormatText and TryFormatValue are strict and return nullopt instead. The
 * last test feeds generated patterns to both forms and compares them wherever the strict one
 * succeeds.
 */
#include "platform/base/text_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/base/log_listener.h"

namespace Base {
namespace {

enum class Result : int8_t { LOSE = -1, DRAW = 0, WIN = 1 };
// The description lets a value print by its name, as WIN does. A value without a name, such as 5,
// prints as its number.
BOOST_DESCRIBE_ENUM(Result, LOSE, DRAW, WIN)

static_assert(!std::is_constructible_v<TextArg, int*>, "a pointer is no text argument");
// Character pointers are text. Other pointers have to be refused explicitly, since C++ converts
// them to bool without complaint.
static_assert(std::is_constructible_v<TextArg, char*>);

TEST(TextFormat, PlacesArgumentsByIndex) {
    EXPECT_EQ(FormatText("{0}_{1}_{2}", "LIVE", 12, std::string("1.0.3")), "LIVE_12_1.0.3");
    EXPECT_EQ(FormatText("{1} then {0}, {1} again", 'a', -7), "-7 then a, -7 again");
    EXPECT_EQ(FormatText("{0} #{1}", Result::WIN, 3u), "WIN #3");
    EXPECT_EQ(FormatText("{0}", static_cast<Result>(5)), "5");
    EXPECT_EQ(FormatText("{0} {1}", true, false), "True False");
    EXPECT_EQ(FormatText("{{0}} is {0}", 1), "{0} is 1");
    // A positive width pads on the left, a negative one pads on the right, and text longer than
    // its width is never cut.
    EXPECT_EQ(FormatText("[{0,5}|{1,-4}|{2,2}]", 42, "ab", "long"), "[   42|ab  |long]");
    EXPECT_EQ(FormatText("no placeholders"), "no placeholders");
}

TEST(TextFormat, PlainNumbersUseTheirSignificantDigits) {
    struct Case {
        TextArg value;
        const char* text;
    };
    // Doubles show up to 15 significant digits and floats up to 7, which hides binary noise: 0.1 +
    // 0.2 prints as 0.3, and 12345678.0f as 1.234568E+07. Small values switch to an exponent
    // between 0.0001 and 0.00001. Negative zero prints without its sign.
    for (auto [value, text] :
         {Case{0.1 + 0.2, "0.3"}, Case{0.1f, "0.1"}, Case{1.0 / 3, "0.333333333333333"}, Case{2.5f, "2.5"},
          Case{12345678.0f, "1.234568E+07"}, Case{1e20, "1E+20"}, Case{0.0001, "0.0001"}, Case{0.00001, "1E-05"},
          Case{-0.0, "0"}, Case{std::numeric_limits<double>::infinity(), "Infinity"},
          Case{int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
          Case{uint64_t{18446744073709551615u}, "18446744073709551615"}}) {
        // The value is already a TextArg, so it is passed as a span of one argument.
        EXPECT_EQ(FormatText("{0}", std::span<const TextArg>(&value, 1)), text);
    }
}

TEST(TextFormat, StandardNumberFormats) {
    struct Case {
        const char* pattern;
        TextArg value;
        const char* text;
    };
    // Ties go away from zero here, unlike RoundHalfEven: 2.5 gives 3 and 0.125 gives 0.13. The
    // double nearest 1.005 is slightly below it, so getting 1.01 requires rounding the decimal
    // digits and not the binary value. A negative number that rounds to zero loses its sign, so
    // -0.4 gives 0. P multiplies by 100. D accepts whole numbers only.
    for (auto [pattern, value, text] : {
             Case{"{0:N0}", 1234567, "1,234,567"},
             Case{"{0:N0}", -1234, "-1,234"},
             Case{"{0:n0}", 12345, "12,345"},
             Case{"{0:N0}", 999.5, "1,000"},
             Case{"{0:N0}", 0, "0"},
             Case{"{0:N2}", 1234.5, "1,234.50"},
             Case{"{0:N}", 0.125, "0.13"},
             Case{"{0:F0}", 2.5, "3"},
             Case{"{0:F0}", -2.5f, "-3"},
             Case{"{0:F0}", 0.4, "0"},
             Case{"{0:F0}", -0.4, "0"},
             Case{"{0:F2}", 1.005, "1.01"},
             Case{"{0:F2}", 7, "7.00"},
             Case{"{0:F1}", 33.333332f, "33.3"},
             Case{"{0:D3}", 7, "007"},
             Case{"{0:D}", -42, "-42"},
             Case{"{0:P0}", 0.5, "50 %"},
             Case{"{0:P1}", 0.1234, "12.3 %"},
             Case{"{0:G3}", 1234.5, "1.23E+03"},
         }) {
        EXPECT_EQ(FormatText(pattern, std::span<const TextArg>(&value, 1)), text) << pattern;
    }
}

TEST(TextFormat, DigitPatterns) {
    struct Case {
        const char* pattern;
        TextArg value;
        const char* text;
    };
    // In a digit pattern 0 forces a digit and # shows one only if it is needed, so zero under #.#
    // is empty. A comma between digit places groups by thousands, but a trailing one divides by
    // 1000: 1234567 becomes 1234.567 and then 1235. Semicolons separate the forms for positive,
    // negative and zero, and the negative form replaces the minus sign. Otherwise the sign comes
    // before any literal text, as in "- 4.0".
    for (auto [pattern, value, text] : {
             Case{"{0:0}:{0:00}", 5, "5:05"},
             Case{"{0:00}", 123, "123"},
             Case{"{0:00}", -5, "-05"},
             Case{"{0:0}", 2.5, "3"},
             Case{"{0:0.00}", 3.14159, "3.14"},
             Case{"{0:0.00}", 2.0f, "2.00"},
             Case{"{0:0.00}", -0.001, "0.00"},
             Case{"{0:0.0} %", 12.25, "12.3 %"},
             Case{"{0: 0.0}", 4.04, " 4.0"},
             Case{"{0: 0.0}", -4.04, "- 4.0"},
             Case{"{0:0.##}", 5.0, "5"},
             Case{"{0:0.##}", 5.126, "5.13"},
             Case{"{0:#.#}", 0.0, ""},
             Case{"{0:.00}", 1.5, "1.50"},
             Case{"{0:#,##0}", 1234567, "1,234,567"},
             Case{"{0:#,0.0}", 1234.56, "1,234.6"},
             Case{"{0:0,}", 1234567, "1235"},
             Case{"{0:0%}", 0.256, "26%"},
             Case{"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
             Case{"{0:0.0;(0.0);zero}", 0, "zero"},
             Case{"{0:'#'0}", 7, "#7"},
             Case{"{0:\\#0}", 7, "#7"},
             Case{"{0:000}", 1.5, "002"},
         }) {
        EXPECT_EQ(FormatText(pattern, std::span<const TextArg>(&value, 1)), text) << pattern;
    }
}

TEST(TextFormat, BadPlaceholdersStayAsWrittenAndAreReportedOnce) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    // One bad placeholder does not spoil the rest: in the first row {1} has no argument and stays,
    // while {0} is still filled in. D2 is refused because 9.5 is not a whole number.
    for (auto [pattern, text] : {
             Case{"Lv.{1} of {0}", "Lv.{1} of 9.5"},
             Case{"{x} {0}", "{x} 9.5"},
             Case{"{0", "{0"},
             Case{"a } b {0}", "a } b 9.5"},
             Case{"{0:D2}", "{0:D2}"},
             Case{"{-1}", "{-1}"},
             Case{"{}", "{}"},
             Case{"{0,x}", "{0,x}"},
         }) {
        // A new capture for each row, so the count covers this pattern alone. The second
        // FormatText call must add no further warning.
        LogCapture log(LogLevel::Warn);
        EXPECT_EQ(FormatText(pattern, 9.5), text) << pattern;
        FormatText(pattern, 9.5);
        EXPECT_EQ(log.Count(LogLevel::Warn), 1u) << pattern;
        EXPECT_EQ(TryFormatText(pattern, 9.5), std::nullopt) << pattern;
    }
    EXPECT_EQ(TryFormatText("{0:N0}", 1500), "1,500");
    EXPECT_EQ(TryFormatValue(1234567, "N0"), "1,234,567");
    EXPECT_EQ(TryFormatValue(1.5, "D"), std::nullopt);
}

TEST(TextFormat, AnyPatternFormatsWithoutThrowing) {
    // Patterns made of the characters that mean something to the formatter, in every order.
    const std::string alphabet = "{}{}0123,:-NnFfDdPpGg#.%;'\\ x";
    // The fixed seed repeats the same patterns on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(12345);
    // Braces occur twice in the alphabet and are drawn twice as often as other characters, which
    // makes placeholders more likely.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 14);
    const TextArg args[] = {TextArg(-1234.5678), TextArg(0),      TextArg(uint64_t{18446744073709551615u}),
                            TextArg(1e-300),     TextArg("text"), TextArg(0.5f)};
    // The capture keeps Warn wanted while the console is raised to Error, so warnings still have a
    // receiver without flooding the output.
    LogCapture quiet(LogLevel::Warn);
    Log::SetConsoleLevel(LogLevel::Error);
    for (int round = 0; round < 20000; ++round) {
        std::string pattern;
        for (std::size_t n = length(random); n > 0; --n) pattern += alphabet[pick(random)];
        std::string soft;
        ASSERT_NO_THROW(soft = FormatText(pattern, std::span<const TextArg>(args))) << pattern;
        // A refusal is fine here, but an accepted pattern must give the same text in both forms.
        if (auto strict = TryFormatText(pattern, std::span<const TextArg>(args))) {
            EXPECT_EQ(*strict, soft) << pattern;
        }
    }
    Log::SetConsoleLevel(LogLevel::Info);
}

}  // namespace
}  // namespace Base
