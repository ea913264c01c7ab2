/*
 * Turns JSON text into JsonValue trees and trees back into text, and holds the checked access that
 * other code uses on them. ParseJson lets Boost.JSON do the parsing, then FromBoost copies the
 * result node by node, so no Boost type leaves these functions. ToText runs the other way through
 * the recursive Write. Faults travel as JsonError: the innermost code throws a message, and
 * enclosing levels add their step of the path while the exception unwinds.
 */
#include "platform/base/json_value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include <boost/json/parser.hpp>
#include <boost/json/stream_parser.hpp>
#include <boost/json/value.hpp>
#include "platform/base/utf8.h"

namespace Base {

// The base class gets only a fixed word, since what() returns full_. That text is stored, not
// built on demand, so it must be rebuilt whenever path_ changes, as Prepend does.
JsonError::JsonError(std::string message, std::string path)
    : std::runtime_error("json"), message_(std::move(message)), path_(std::move(path)) {
    full_ = path_.empty() ? message_ : path_ + ": " + message_;
}

// Steps arrive from the inside out. For a fault in "skills[2].level" the calls are "level", then
// "[2]", then "skills": a dot goes in before "level", but none before a path that starts with '['.
void JsonError::Prepend(std::string_view step) {
    if (path_.empty() || path_.front() == '[') {
        path_ = std::string(step) + path_;
    } else {
        path_ = std::string(step) + "." + path_;
    }
    full_ = path_ + ": " + message_;
}

// The three number kinds share one wording, so AsInt on 2.5 reports "expected a signed 64-bit
// integer, got a number".
const char* JsonKindName(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Bool:
            return "a bool";
        case JsonValue::Kind::Int:
        case JsonValue::Kind::UInt:
        case JsonValue::Kind::Double:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    return "?";
}

namespace {

// Being noreturn lets AsDouble end its switch with this call and no return value.
[[noreturn]] void WrongKind(const char* wanted, JsonValue::Kind got) {
    throw JsonError(fmt::format("expected {}, got {}", wanted, JsonKindName(got)));
}

}  // namespace

JsonValue::JsonValue(float v) {
    if (std::isfinite(v)) {
        // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1"
        // gives the double 0.1.
        value_ = std::strtod(fmt::format("{}", v).c_str(), nullptr);
    } else {
        // NaN and infinity are accepted here and refused only when the value is written.
        value_ = static_cast<double>(v);
    }
}

// Keeps the rule that Kind::UInt holds only numbers above the int64_t maximum: 5u is stored as
// Int, 2^63 as UInt. Comparison depends on it, because a variant holding another alternative is
// unequal even for the same number.
void JsonValue::SetUnsigned(uint64_t v) {
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        value_ = static_cast<int64_t>(v);
    } else {
        value_ = v;
    }
}

bool JsonValue::AsBool() const {
    if (!IsBool()) WrongKind("a bool", GetKind());
    return std::get<bool>(value_);
}

// No conversion takes place: a UInt is too large by the rule in SetUnsigned, and a Double is
// refused even when whole, so ReadInteger handles that case itself.
int64_t JsonValue::AsInt() const {
    if (GetKind() != Kind::Int) WrongKind("a signed 64-bit integer", GetKind());
    return std::get<int64_t>(value_);
}

uint64_t JsonValue::AsUInt() const {
    // Small unsigned numbers are stored as Int, so a non-negative Int must be accepted here. A
    // negative one falls through to the next check and throws.
    if (GetKind() == Kind::Int && std::get<int64_t>(value_) >= 0)
        return static_cast<uint64_t>(std::get<int64_t>(value_));
    if (GetKind() != Kind::UInt) WrongKind("an unsigned 64-bit integer", GetKind());
    return std::get<uint64_t>(value_);
}

// Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
double JsonValue::AsDouble() const {
    switch (GetKind()) {
        case Kind::Int:
            return static_cast<double>(std::get<int64_t>(value_));
        case Kind::UInt:
            return static_cast<double>(std::get<uint64_t>(value_));
        case Kind::Double:
            return std::get<double>(value_);
        default:
            WrongKind("a number", GetKind());
    }
}

const std::string& JsonValue::AsString() const {
    if (!IsString()) WrongKind("a string", GetKind());
    return std::get<std::string>(value_);
}

const JsonArray& JsonValue::AsArray() const {
    if (!IsArray()) WrongKind("an array", GetKind());
    return std::get<JsonArray>(value_);
}

// Reuses the const overload's kind check. Casting const away is allowed because this overload runs
// only on a non-const object.
JsonArray& JsonValue::AsArray() { return const_cast<JsonArray&>(std::as_const(*this).AsArray()); }

const JsonObject& JsonValue::AsObject() const {
    if (!IsObject()) WrongKind("an object", GetKind());
    return std::get<JsonObject>(value_);
}

JsonObject& JsonValue::AsObject() { return const_cast<JsonObject&>(std::as_const(*this).AsObject()); }

// A linear search through the members. The pointer leads into the object's vector, so adding
// members may invalidate it.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (auto& [k, v] : std::get<JsonObject>(value_)) {
        if (k == key) return &v;
    }
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) { return const_cast<JsonValue*>(std::as_const(*this).Find(key)); }

JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
    if (IsNull()) value_ = JsonObject{};
    // On a value of another kind, such as a string, Find gives null and AsObject below then
    // throws, leaving the value as it was.
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    auto& members = AsObject();
    members.emplace_back(std::string(key), std::move(value));
    // The reference lasts only until the member vector next reallocates, so a later Set with a new
    // key may invalidate it.
    return members.back().second;
}

JsonValue& JsonValue::Push(JsonValue value) {
    if (IsNull()) value_ = JsonArray{};
    auto& items = AsArray();
    items.push_back(std::move(value));
    return items.back();
}

namespace {

void WriteString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // JSON text is UTF-8: a broken sequence becomes U+FFFD, so that the document can still be read.
            std::size_t end = i;
            // A genuine U+FFFD in the string decodes to the same character as a broken sequence,
            // so the source bytes are compared to tell the two apart.
            if (DecodeUtf8At(s, end) == kReplacementChar && s.substr(i, end - i) != "\xEF\xBF\xBD") {
                out += "\xEF\xBF\xBD";
            } else {
                out += s.substr(i, end - i);
            }
            // The loop's own increment then lands on end: a three-byte character at index 4 gives
            // end 7, i becomes 6, and the next pass starts at 7.
            i = end - 1;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Indent(std::string& out, bool pretty, int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Appends to out as it goes, so a throw leaves partial text there. The depth serves indentation
// only.
void Write(std::string& out, const JsonValue& v, bool pretty, int depth) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Null:
            out += "null";
            break;
        case JsonValue::Kind::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case JsonValue::Kind::Int:
            fmt::format_to(std::back_inserter(out), "{}", v.AsInt());
            break;
        case JsonValue::Kind::UInt:
            fmt::format_to(std::back_inserter(out), "{}", v.AsUInt());
            break;
        case JsonValue::Kind::Double: {
            double d = v.AsDouble();
            if (!std::isfinite(d)) throw JsonError(fmt::format("{} cannot be written as JSON", d));
            // Shortest text that reads back to the same double; a whole number keeps a ".0" so it stays a double.
            std::string text = fmt::format("{}", d);
            // Without the suffix 3.0 would be written as "3" and parsed back as an Int, unequal to
            // the original. Text such as "1e+30" already reads as a double.
            if (text.find_first_of(".eE") == std::string::npos) text += ".0";
            out += text;
            break;
        }
        case JsonValue::Kind::String:
            WriteString(out, v.AsString());
            break;
        case JsonValue::Kind::Array: {
            const auto& items = v.AsArray();
            out += '[';
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ',';
                Indent(out, pretty, depth + 1);
                try {
                    Write(out, items[i], pretty, depth + 1);
                } catch (JsonError& e) {
                    e.Prepend(fmt::format("[{}]", i));
                    throw;
                }
            }
            // An empty array stays "[]" in pretty text too; the closing bracket gets its own line
            // only after items.
            if (!items.empty()) Indent(out, pretty, depth);
            out += ']';
            break;
        }
        case JsonValue::Kind::Object: {
            const auto& members = v.AsObject();
            out += '{';
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out += ',';
                Indent(out, pretty, depth + 1);
                WriteString(out, members[i].first);
                out += pretty ? ": " : ":";
                try {
                    Write(out, members[i].second, pretty, depth + 1);
                } catch (JsonError& e) {
                    e.Prepend(members[i].first);
                    throw;
                }
            }
            if (!members.empty()) Indent(out, pretty, depth);
            out += '}';
            break;
        }
    }
}

JsonValue FromBoost(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::null:
            return {};
        case boost::json::kind::bool_:
            return v.get_bool();
        case boost::json::kind::int64:
            return v.get_int64();
        case boost::json::kind::uint64:
            return v.get_uint64();
        case boost::json::kind::double_:
            // A number past a double's range reads as infinite, which no JSON text can hold: refused as it comes,
            // rather than failing when the value is written again.
            if (!std::isfinite(v.get_double())) throw JsonError("a number too large for a double");
            return v.get_double();
        case boost::json::kind::string:
            return std::string_view(v.get_string());
        case boost::json::kind::array: {
            JsonArray items;
            items.reserve(v.get_array().size());
            for (const auto& item : v.get_array()) items.push_back(FromBoost(item));
            return items;
        }
        case boost::json::kind::object: {
            JsonObject members;
            members.reserve(v.get_object().size());
            // Members are appended directly, without the search that Set does for each key,
            // because a Boost object already holds unique keys.
            for (const auto& [key, item] : v.get_object()) members.emplace_back(std::string(key), FromBoost(item));
            return members;
        }
    }
    return {};
}

}  // namespace

std::string JsonValue::ToText(bool pretty) const {
    std::string out;
    Write(out, *this, pretty, 0);
    return out;
}

JsonValue ParseJson(std::string_view text) {
    boost::json::parse_options options;
    // Boost's default limit is 32 nested levels. The limit also bounds the recursion in FromBoost.
    options.max_depth = 512;
    boost::json::stream_parser parser({}, options);
    boost::system::error_code ec;
    std::size_t used = parser.write_some(text.data(), text.size(), ec);
    // Only finish can tell that the input ended too early, as with "[1" or empty text, and it also
    // completes a bare number such as "12", which more digits could have continued.
    if (!ec && used == text.size()) parser.finish(ec);
    // The parser stopped without an error before the end, so something follows a complete
    // document, as in "{} x".
    if (!ec && used < text.size()) ec = boost::json::error::extra_data;
    if (ec) {
        // The parser stops at the offending byte; report it as a line and column counted from 1.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < used && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError(fmt::format("line {}, column {}: {}", line, column, ec.message()));
    }
    // release needs a completed document, which the error check above ensures.
    return FromBoost(parser.release());
}

}  // namespace Base
