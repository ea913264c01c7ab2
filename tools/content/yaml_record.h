// Reads a YAML document into a record through the record's field list, so the fields a content file may
// hold are exactly the fields the record declares. A key that is no field, a value of the wrong shape or
// out of range is a ContentError naming file, line and column and what was expected. Reading goes on past a
// mistake, so one run reports every mistake of a file; fields the document leaves out keep their defaults.
#pragma once

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/base/json_mapping.h"
#include "platform/base/ordered_map.h"
#include "tools/content/content_error.h"
#include "tools/content/type_name.h"

namespace Content {

// A value read from one scalar by its own rule, such as a colour from "#1B1F3B". kTextForm says what the
// text should look like, for the message when it does not.
template <class T>
concept TextScalar = requires(std::string_view text) {
    { T::FromText(text) } -> std::same_as<std::optional<T>>;
    { T::kTextForm } -> std::convertible_to<std::string_view>;
};

// A type with a JSON form of its own (a Base::JsonTraits specialisation) is read from YAML through that
// form, so that it needs no second reader here.
template <class T>
concept JsonTraitsType = requires(const Base::JsonValue& j, T& out) {
    Base::JsonTraits<T>::Read(j, out);
};

namespace Detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsStringMap<Base::OrderedMap<std::string, T>> : std::true_type {};
template <class T>
inline constexpr std::size_t ArraySize = 0;
template <class T, std::size_t N>
inline constexpr std::size_t ArraySize<Base::NumberedArray<T, N>> = N;

// The index of `key` as a numbered name of `field` ("slot3" of "slot"), or nothing.
std::optional<std::size_t> NumberedIndex(std::string_view key, std::string_view field);
}  // namespace Detail

// The field names of a record for messages: "health, name, slot0..slot3".
template <class T>
std::string FieldNames() {
    std::string names;
    T probe{};
    Base::ForEachField(probe, [&](std::string_view name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if (!names.empty()) names += ", ";
        if constexpr (Base::IsNumberedArray<F>::value) {
            names += fmt::format("{0}0..{0}{1}", name, Detail::ArraySize<F> - 1);
        } else {
            names += name;
        }
    });
    return names;
}

// The JSON a YAML value stands for: a plain scalar that reads as a number, true, false or null is one; a quoted
// scalar is always text.
Base::JsonValue YamlToJson(const YAML::Node& node);

class YamlReader {
public:
    explicit YamlReader(std::string file) : file_(std::move(file)) {}

    // Reads a whole record; `skipKey`, when given, is a top-level key that belongs to the file, not the
    // record (the `kind:` of a content file).
    template <class T>
    void ReadRecord(const YAML::Node& node, T& out, std::string_view skipKey = {}) {
        Collect([&] { Record(node, out, skipKey); });
    }

    const std::vector<ContentError>& Errors() const { return errors_; }
    bool Failed() const { return !errors_.empty(); }

    SourcePlace PlaceOf(const YAML::Node& node) const;
    ContentError Error(const YAML::Node& node, std::string message) const {
        return ContentError(PlaceOf(node), std::move(message));
    }

private:
    template <class F>
    void Collect(F&& read) {
        try {
            read();
        } catch (const ContentError& e) {
            errors_.push_back(e);
        }
    }

    static std::string ShapeOf(const YAML::Node& node);
    // The scalar text, or an error saying that `expected` was wanted instead of this shape.
    const std::string& Scalar(const YAML::Node& node, std::string_view expected) const;

    template <class T>
    void Record(const YAML::Node& node, T& out, std::string_view skipKey = {}) {
        if (!node.IsMap()) {
            throw Error(node, fmt::format("expected the fields of {}, got {}", TypeName<T>(), ShapeOf(node)));
        }
        std::vector<std::string> seen;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const YAML::Node key = it->first;
            const YAML::Node value = it->second;
            if (!key.IsScalar()) {
                errors_.push_back(Error(key, fmt::format("a field name must be plain text, not {}", ShapeOf(key))));
                continue;
            }
            const std::string& name = key.Scalar();
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
                errors_.push_back(Error(key, fmt::format("field '{}' is given twice", name)));
                continue;
            }
            seen.push_back(name);
            if (!skipKey.empty() && name == skipKey) continue;
            Field(key, value, out);
        }
    }

    template <class T>
    void Field(const YAML::Node& key, const YAML::Node& value, T& out) {
        const std::string& name = key.Scalar();
        bool found = false;
        Base::ForEachField(out, [&](std::string_view fieldName, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if (found) return;
            if constexpr (Base::IsNumberedArray<F>::value) {
                if (auto index = Detail::NumberedIndex(name, fieldName)) {
                    found = true;
                    if (*index >= field.size()) {
                        errors_.push_back(
                            Error(key, fmt::format("'{}' is past the last of {}0..{}{} in {}", name, fieldName,
                                                   fieldName, field.size() - 1, TypeName<T>())));
                    } else {
                        Collect([&] { Value(value, field[*index]); });
                    }
                }
            } else if (fieldName == name) {
                found = true;
                Collect([&] { Value(value, field); });
            }
        });
        if (!found) {
            errors_.push_back(Error(key, fmt::format("unknown field '{}' in {}; expected one of: {}", name,
                                                     TypeName<T>(), FieldNames<T>())));
        }
    }

    template <class T>
    void Value(const YAML::Node& node, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            const std::string& text = Scalar(node, "true or false");
            if (text != "true" && text != "false")
                throw Error(node, fmt::format("expected true or false, got '{}'", text));
            out = text == "true";
        } else if constexpr (std::is_integral_v<T>) {
            Number(node, out, "an integer");
        } else if constexpr (std::is_floating_point_v<T>) {
            Number(node, out, "a number");
        } else if constexpr (Base::NamedEnum<T>) {
            const std::string& text = Scalar(node, "a name");
            auto value = Base::EnumFromName<T>(text);
            if (!value)
                throw Error(node,
                            fmt::format("unknown {} '{}'; expected one of: {}", TypeName<T>(), text, EnumNames<T>()));
            out = *value;
        } else if constexpr (std::is_enum_v<T>) {
            // An enum without names is written as its number, as its JSON form is.
            std::underlying_type_t<T> number{};
            Number(node, number, "an integer");
            out = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = Scalar(node, "text");
        } else if constexpr (TextScalar<T>) {
            const std::string& text = Scalar(node, T::kTextForm);
            auto value = T::FromText(text);
            if (!value) throw Error(node, fmt::format("expected {}, got '{}'", T::kTextForm, text));
            out = *value;
        } else if constexpr (JsonTraitsType<T>) {
            try {
                Base::JsonTraits<T>::Read(YamlToJson(node), out);
            } catch (const Base::JsonError& e) {
                throw Error(node, e.what());
            }
        } else if constexpr (Detail::IsOptional<T>::value) {
            if (node.IsNull()) {
                out.reset();
            } else {
                typename T::value_type inner{};
                Value(node, inner);
                out = std::move(inner);
            }
        } else if constexpr (Detail::IsVector<T>::value) {
            Sequence(
                node, 0, [&](std::size_t size) { out.resize(size); }, [&](std::size_t i) -> auto& { return out[i]; });
        } else if constexpr (Detail::IsStdArray<T>::value || Base::IsNumberedArray<T>::value) {
            Sequence(
                node, out.size(), [](std::size_t) {}, [&](std::size_t i) -> auto& { return out[i]; });
        } else if constexpr (Detail::IsStringMap<T>::value) {
            if (!node.IsMap()) throw Error(node, fmt::format("expected a table of names, got {}", ShapeOf(node)));
            out.clear();
            for (auto it = node.begin(); it != node.end(); ++it) {
                const std::string& name = Scalar(it->first, "a name");
                if (out.find(name) != out.end()) {
                    errors_.push_back(Error(it->first, fmt::format("'{}' is given twice", name)));
                    continue;
                }
                Collect([&] { Value(it->second, out[name]); });
            }
        } else if constexpr (Base::Described<T>) {
            Record(node, out);
        } else {
            static_assert(sizeof(T) == 0, "this field type has no YAML form yet");
        }
    }

    template <class T>
    void Number(const YAML::Node& node, T& out, std::string_view what) {
        const std::string& text = Scalar(node, what);
        const char* begin = text.data();
        const char* end = begin + text.size();
        if (begin != end && *begin == '+') ++begin;
        T value{};
        auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc::result_out_of_range) {
            throw Error(node, fmt::format("expected {} from {} to {}, got '{}'", what, std::numeric_limits<T>::lowest(),
                                          std::numeric_limits<T>::max(), text));
        }
        if (ec != std::errc{} || stop != end) throw Error(node, fmt::format("expected {}, got '{}'", what, text));
        out = value;
    }

    template <class Resize, class At>
    void Sequence(const YAML::Node& node, std::size_t fixedSize, Resize&& resize, At&& at) {
        if (!node.IsSequence()) throw Error(node, fmt::format("expected a list, got {}", ShapeOf(node)));
        if (fixedSize != 0 && node.size() != fixedSize) {
            throw Error(node, fmt::format("expected a list of {}, got {}", fixedSize, node.size()));
        }
        resize(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) Collect([&] { Value(node[i], at(i)); });
    }

    template <class E>
    static std::string EnumNames() {
        std::string names;
        for (const auto& entry : Base::EnumEntries<E>()) {
            if (!names.empty()) names += ", ";
            names += entry.name;
        }
        return names;
    }

    std::string file_;
    std::vector<ContentError> errors_;
};

}  // namespace Content
