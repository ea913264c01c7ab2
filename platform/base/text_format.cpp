#include "platform/base/text_format.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/base/utf8.h"

namespace Base {
namespace {

// A number as decimal digits: 0.d1 d2 d3 ... times 10^exponent, without leading or trailing zeros; no digits is
// zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }

    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
        } else if (lead > 0) {
            digits.erase(0, lead);
            exponent -= static_cast<int>(lead);
        }
    }

    // Keeps `decimals` places after the point, a half or more going away from zero.
    void RoundAt(int decimals) {
        int keep = exponent + decimals;
        if (keep >= static_cast<int>(digits.size())) return;
        if (keep < 0) {
            digits.clear();
            return;
        }
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        Trim();
    }

    // Keeps `count` significant digits.
    void RoundToSignificant(int count) {
        if (!IsZero()) RoundAt(count - exponent);
    }

    // The digits before the point ("" for zero), and the digit at place `i` after it.
    std::string IntegerDigits() const {
        if (exponent <= 0) return {};
        std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(exponent)));
        out.append(static_cast<std::size_t>(exponent) - out.size(), '0');
        return out;
    }
    char FractionDigit(int i) const {
        int at = exponent + i;
        return at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)] : '0';
    }
    // Places after the point up to the last non-zero digit.
    int FractionLength() const { return std::max(0, static_cast<int>(digits.size()) - exponent); }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.exponent = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal ToDecimal(const TextArg& arg) {
    switch (arg.GetKind()) {
        case TextArg::Kind::Int: {
            int64_t v = arg.Int();
            uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            return FromUnsigned(magnitude, v < 0);
        }
        case TextArg::Kind::UInt:
            return FromUnsigned(arg.UInt(), false);
        default: {
            double v = arg.Real();
            Decimal d;
            d.negative = std::signbit(v);
            if (v == 0) return d;
            // "d.ddddde+XX" with the value's significant digits.
            std::string text = fmt::format("{:.{}e}", std::fabs(v), arg.Digits() - 1);
            std::size_t e = text.find('e');
            d.digits = text.substr(0, 1) + text.substr(2, e - 2);
            d.exponent = std::atoi(text.c_str() + e + 1) + 1;
            d.Trim();
            return d;
        }
    }
}

void AppendGrouped(std::string& out, const std::string& integer, bool group) {
    for (std::size_t i = 0; i < integer.size(); ++i) {
        out += integer[i];
        std::size_t left = integer.size() - 1 - i;
        if (group && left > 0 && left % 3 == 0) out += ',';
    }
}

// F, N and P: fixed decimals, optionally grouped.
std::string FixedText(Decimal d, int decimals, bool group) {
    d.RoundAt(decimals);
    std::string out;
    if (d.negative && !d.IsZero()) out += '-';
    std::string integer = d.IntegerDigits();
    AppendGrouped(out, integer.empty() ? "0" : integer, group);
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += d.FractionDigit(i);
    }
    return out;
}

std::string GeneralText(Decimal d, int precision) {
    d.RoundToSignificant(precision);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int point = d.exponent;
    if (point - 1 <= -5 || point - 1 >= precision) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        int e = point - 1;
        out += fmt::format("E{}{:02}", e < 0 ? '-' : '+', std::abs(e));
        return out;
    }
    std::string integer = d.IntegerDigits();
    out += integer.empty() ? "0" : integer;
    if (d.FractionLength() > 0) {
        out += '.';
        for (int i = 0; i < d.FractionLength(); ++i) out += d.FractionDigit(i);
    }
    return out;
}

// "N2", "F0", "D3", "P1", "G": a letter and at most two digits.
std::optional<std::string> StandardText(const TextArg& arg, char letter, std::optional<int> precision) {
    bool integer = arg.GetKind() != TextArg::Kind::Real;
    Decimal d = ToDecimal(arg);
    switch (letter) {
        case 'F':
        case 'f':
            return FixedText(d, precision.value_or(2), false);
        case 'N':
        case 'n':
            return FixedText(d, precision.value_or(2), true);
        case 'P':
        case 'p':
            if (!d.IsZero()) d.exponent += 2;
            return FixedText(d, precision.value_or(2), true) + " %";
        case 'D':
        case 'd': {
            if (!integer) return std::nullopt;
            std::string digits = d.IntegerDigits();
            if (digits.empty()) digits = "0";
            if (static_cast<int>(digits.size()) < precision.value_or(0)) {
                digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
            }
            return (d.negative ? "-" : "") + digits;
        }
        case 'G':
        case 'g': {
            int p = precision.value_or(0);
            if (p <= 0) p = integer ? 20 : arg.Digits();
            return GeneralText(d, p);
        }
        default:
            return std::nullopt;
    }
}

// A digit pattern such as "0.00", "#,##0", "00", " 0.0", "0.#%", with up to three sections "pos;neg;zero".
std::string CustomText(const TextArg& arg, std::string_view format) {
    Decimal value = ToDecimal(arg);

    // Split into sections, skipping quoted text and escapes.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));

    std::string_view section = sections[0];
    bool useSign = true;
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        useSign = false;
    } else if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }

    // Measure the section: placeholders before and after the point, grouping, scaling and percent.
    int integerPlaces = 0, firstZero = -1, maxDecimals = 0, minDecimals = 0, scale = 0;
    bool seenPoint = false, group = false, seenDigit = false;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '\\':
                ++i;
                break;
            case '\'':
            case '"': {
                std::size_t close = section.find(c, i + 1);
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            case '0':
            case '#':
                if (pendingCommas > 0 && seenDigit && !seenPoint) group = true;
                pendingCommas = 0;
                seenDigit = true;
                if (seenPoint) {
                    ++maxDecimals;
                    if (c == '0') minDecimals = maxDecimals;
                } else {
                    ++integerPlaces;
                    if (c == '0' && firstZero < 0) firstZero = integerPlaces - 1;
                }
                break;
            case '.':
                if (!seenPoint) {
                    seenPoint = true;
                    scale -= 3 * pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!seenPoint && seenDigit) ++pendingCommas;
                break;
            case '%':
                scale += 2;
                break;
            default:
                break;
        }
    }
    if (!seenPoint) scale -= 3 * pendingCommas;
    // The first '0' fixes how many integer places always show.
    const int minInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;

    if (!value.IsZero()) value.exponent += scale;
    value.RoundAt(maxDecimals);
    std::string integer = value.IntegerDigits();
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    int decimals = std::clamp(value.FractionLength(), minDecimals, maxDecimals);

    std::string out;
    if (useSign && value.negative && !value.IsZero()) out += '-';
    int placeholder = 0, fraction = 0;
    const int length = static_cast<int>(integer.size());
    auto emitDigit = [&](int index) {
        out += integer[static_cast<std::size_t>(index)];
        int left = length - 1 - index;
        if (group && left > 0 && left % 3 == 0) out += ',';
    };
    bool inFraction = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '\'':
            case '"': {
                std::size_t close = section.find(c, i + 1);
                std::size_t end = close == std::string_view::npos ? section.size() : close;
                out += section.substr(i + 1, end - i - 1);
                i = end;
                break;
            }
            case '0':
            case '#':
                if (inFraction) {
                    if (fraction < decimals) out += value.FractionDigit(fraction);
                    ++fraction;
                } else {
                    int position = integerPlaces - 1 - placeholder;  // places left of the point
                    if (placeholder == 0) {
                        for (int k = 0; k < length - integerPlaces; ++k) emitDigit(k);
                    }
                    if (position < length) emitDigit(length - 1 - position);
                    ++placeholder;
                }
                break;
            case '.':
                if (!inFraction) {
                    inFraction = true;
                    if (integerPlaces == 0) {
                        for (int k = 0; k < length; ++k) emitDigit(k);
                    }
                    if (decimals > 0) out += '.';
                }
                break;
            case ',':
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> FormatOne(const TextArg& arg, std::string_view format) {
    switch (arg.GetKind()) {
        case TextArg::Kind::Text:
            return std::string(arg.Text());
        case TextArg::Kind::Char: {
            std::string out;
            AppendUtf8(out, static_cast<char32_t>(arg.Int()));
            return out;
        }
        default:
            break;
    }
    if (arg.GetKind() == TextArg::Kind::Real && !std::isfinite(arg.Real())) {
        if (std::isnan(arg.Real())) return std::string("NaN");
        return std::string(arg.Real() < 0 ? "-Infinity" : "Infinity");
    }
    if (format.empty()) return StandardText(arg, 'G', std::nullopt);
    // A letter with at most two digits is a standard format; anything else is a digit pattern.
    char letter = format[0];
    bool standard = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && format.size() <= 3;
    for (std::size_t i = 1; standard && i < format.size(); ++i) standard = format[i] >= '0' && format[i] <= '9';
    if (standard) {
        std::optional<int> precision;
        if (format.size() > 1) precision = std::atoi(std::string(format.substr(1)).c_str());
        return StandardText(arg, letter, precision);
    }
    return CustomText(arg, format);
}

struct Placeholder {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

// Parses the inside of "{...}": index, optional ",alignment", optional ":format".
std::optional<Placeholder> ParsePlaceholder(std::string_view inside) {
    Placeholder p;
    std::size_t i = 0;
    if (i >= inside.size() || inside[i] < '0' || inside[i] > '9') return std::nullopt;
    for (; i < inside.size() && inside[i] >= '0' && inside[i] <= '9'; ++i) {
        p.index = p.index * 10 + static_cast<std::size_t>(inside[i] - '0');
        if (p.index > 1000000) return std::nullopt;
    }
    while (i < inside.size() && inside[i] == ' ') ++i;
    if (i < inside.size() && inside[i] == ',') {
        ++i;
        while (i < inside.size() && inside[i] == ' ') ++i;
        bool negative = i < inside.size() && inside[i] == '-';
        if (negative) ++i;
        if (i >= inside.size() || inside[i] < '0' || inside[i] > '9') return std::nullopt;
        for (; i < inside.size() && inside[i] >= '0' && inside[i] <= '9'; ++i) {
            p.alignment = p.alignment * 10 + (inside[i] - '0');
            if (p.alignment > 100000) return std::nullopt;
        }
        if (negative) p.alignment = -p.alignment;
        while (i < inside.size() && inside[i] == ' ') ++i;
    }
    if (i < inside.size()) {
        if (inside[i] != ':') return std::nullopt;
        p.format = inside.substr(i + 1);
    }
    return p;
}

void Align(std::string& text, int alignment) {
    std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    std::size_t length = Utf8Length(text);
    if (length >= width) return;
    if (alignment > 0) {
        text.insert(0, width - length, ' ');
    } else {
        text.append(width - length, ' ');
    }
}

// Formats the pattern; every bad piece is kept as written and the first fault is described in `fault`.
std::string Compose(std::string_view pattern, std::span<const TextArg> args, std::string* fault) {
    std::string out;
    out.reserve(pattern.size() + 16);
    auto note = [&](std::string text) {
        if (fault && fault->empty()) *fault = std::move(text);
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}')
                ++i;
            else
                note(fmt::format("a '}}' without its '{{' at {}", i));
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            note(fmt::format("a '{{' without its '}}' at {}", i));
            out += pattern.substr(i);
            break;
        }
        std::string_view whole = pattern.substr(i, close - i + 1);
        auto placeholder = ParsePlaceholder(pattern.substr(i + 1, close - i - 1));
        i = close;
        if (!placeholder) {
            note(fmt::format("'{}' is no placeholder", whole));
            out += whole;
            continue;
        }
        if (placeholder->index >= args.size()) {
            note(fmt::format("'{}' asks for argument {} of {}", whole, placeholder->index, args.size()));
            out += whole;
            continue;
        }
        auto text = FormatOne(args[placeholder->index], placeholder->format);
        if (!text) {
            note(fmt::format("'{}' has a format its argument does not take", whole));
            out += whole;
            continue;
        }
        Align(*text, placeholder->alignment);
        out += *text;
    }
    return out;
}

// Each bad pattern is reported once, however often it is shown.
void ReportOnce(std::string_view pattern, const std::string& fault) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.size() >= 1024 || !reported.emplace(pattern).second) return;
    }
    Log::Warn("bad text format \"{}\": {}", pattern, fault);
}

}  // namespace

std::string FormatText(std::string_view pattern, std::span<const TextArg> args) {
    std::string fault;
    std::string out = Compose(pattern, args, &fault);
    if (!fault.empty()) ReportOnce(pattern, fault);
    return out;
}

std::optional<std::string> TryFormatText(std::string_view pattern, std::span<const TextArg> args) {
    std::string fault;
    std::string out = Compose(pattern, args, &fault);
    if (!fault.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> TryFormatValue(const TextArg& value, std::string_view format) {
    return FormatOne(value, format);
}

}  // namespace Base
