// A JSON document as plain values: what the field mapping (json_mapping.h) reads and writes, and what other text
// formats (YAML in the content build) can be turned into. Objects keep their keys in order. ParseJson and
// JsonValue::ToText do the text; a parse error is a JsonError naming line and column, and so is writing a
// number that JSON cannot hold. Strings are UTF-8: reading refuses broken sequences, writing turns them into U+FFFD.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Base {

// A fault in JSON text or in mapping it to a record. Path() is where in the document ("heroes[2].name"), empty
// for the document itself.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string message, std::string path = {});

    const std::string& Message() const { return message_; }
    const std::string& Path() const { return path_; }
    const char* what() const noexcept override { return full_.c_str(); }

    // Adds an outer step to the path: a field name or "[index]".
    void Prepend(std::string_view step);

private:
    std::string message_, path_, full_;
};

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;
// Members in document order; keys are unique.
using JsonObject = std::vector<JsonMember>;

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Double, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    // Only a real bool: a pointer must not turn into true.
    template <class T>
    requires std::is_same_v<T, bool> JsonValue(T b) : value_(b) {}
    // Any integer; an unsigned one is kept as a signed number when it fits, so that equal numbers compare equal.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue(T v) {
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<int64_t>(v);
        } else {
            SetUnsigned(static_cast<uint64_t>(v));
        }
    }
    JsonValue(double v) : value_(v) {}
    // Held as the double nearest the float's shortest decimal text, so 0.1f is written as 0.1 and reads back the same.
    JsonValue(float v);
    JsonValue(const char* s) : value_(std::string(s)) {}
    JsonValue(std::string s) : value_(std::move(s)) {}
    JsonValue(std::string_view s) : value_(std::string(s)) {}
    JsonValue(JsonArray a) : value_(std::move(a)) {}
    JsonValue(JsonObject o) : value_(std::move(o)) {}

    static JsonValue MakeArray() { return JsonValue(JsonArray{}); }
    static JsonValue MakeObject() { return JsonValue(JsonObject{}); }

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::UInt || GetKind() == Kind::Double; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Accessors of the held kind; they throw JsonError naming the kinds when the value holds another.
    bool AsBool() const;
    int64_t AsInt() const;
    uint64_t AsUInt() const;
    // Any number, converted.
    double AsDouble() const;
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();

    // The member of that key, or null when the value is no object or has no such key.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // Sets a member, keeping the place of an existing key; a null value becomes an object first.
    JsonValue& Set(std::string_view key, JsonValue value);
    // Appends to an array; a null value becomes an array first.
    JsonValue& Push(JsonValue value);

    // Compact text, or with two-space indents; throws JsonError for NaN or infinity.
    std::string ToText(bool pretty = false) const;

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

private:
    void SetUnsigned(uint64_t v);

    std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, JsonArray, JsonObject> value_;
};

const char* JsonKindName(JsonValue::Kind kind);

// One JSON document. Comments and trailing commas are refused, a repeated key keeps its last value.
JsonValue ParseJson(std::string_view text);

}  // namespace Base
