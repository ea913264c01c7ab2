// Records to and from JSON by their field lists (fields.h). Include it only in the files that map records.
//
//   HeroStats stats = Base::ReadJson<HeroStats>(text);   // JsonError names the place: "skills[2].level: ..."
//   std::string text = Base::WriteJson(stats);
//
// Keys are the exact field names, written in declared order. Reading keeps the current value of a field whose key
// is missing and ignores unknown keys; a nested record is read onto its current value, every other present
// field is replaced as a whole. Enumerations travel as numbers (a name is accepted when reading). Null reads as
// nothing into std::optional, as empty into strings, lists, maps and records, and is refused for numbers and
// bools. A NumberedArray field `slot` travels as keys `slot0`, `slot1`, ...; a missing one keeps its element.
// A std::shared_ptr travels as its record, an empty one as null. Map keys may be strings, integers or
// enumerations (as their numbers). Other types join by specialising Base::JsonTraits<T> with static JsonValue
// Write(const T&) and static void Read(const JsonValue&, T&).
// A record whose field was renamed lists the former key in `static constexpr FormerKey kFormerKeys[]`, so that
// files written before the rename still read: the former key is read only when the field's own key is missing.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/base/json_value.h"
#include "platform/base/ordered_map.h"

namespace Base {

template <class T>
struct JsonTraits;

// A field's key in files written before it was renamed.
struct FormerKey {
    std::string_view field;
    std::string_view key;
};

namespace Detail {

template <class T>
concept HasFormerKeys = requires {
    std::size(T::kFormerKeys);
};

// The value of a field under its former key, or null.
template <class T>
const JsonValue* FindFormer(const JsonValue& j, std::string_view field) {
    if constexpr (HasFormerKeys<T>) {
        for (const FormerKey& former : T::kFormerKeys)
            if (former.field == field) return j.Find(former.key);
    }
    return nullptr;
}

template <class T>
concept HasJsonTraits = requires(const T& c, T& m, const JsonValue& j) {
    { JsonTraits<T>::Write(c) } -> std::same_as<JsonValue>;
    JsonTraits<T>::Read(j, m);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T, std::size_t N>
struct IsStdArray<NumberedArray<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Reads `read` with the step added to the path of any error it throws.
template <class Step, class F>
void InStep(const Step& step, F&& read) {
    try {
        read();
    } catch (JsonError& e) {
        if constexpr (std::is_integral_v<Step>) {
            e.Prepend("[" + std::to_string(step) + "]");
        } else {
            e.Prepend(step);
        }
        throw;
    }
}

inline std::string ToText(double d) { return JsonValue(d).ToText(); }

template <class T>
T ReadInteger(const JsonValue& j) {
    using Limits = std::numeric_limits<T>;
    auto refuse = [&](const std::string& got) -> T {
        throw JsonError("expected an integer from " + std::to_string(Limits::min()) + " to " +
                        std::to_string(Limits::max()) + ", got " + got);
    };
    switch (j.GetKind()) {
        case JsonValue::Kind::Int: {
            int64_t v = j.AsInt();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max())) {
                    return refuse(std::to_string(v));
                }
            } else {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max())) {
                    return refuse(std::to_string(v));
                }
            }
            return static_cast<T>(v);
        }
        case JsonValue::Kind::UInt: {
            uint64_t v = j.AsUInt();
            if (v > static_cast<uint64_t>(Limits::max())) return refuse(std::to_string(v));
            return static_cast<T>(v);
        }
        case JsonValue::Kind::Double: {
            // A whole number written with a fraction part ("3.0") is still that integer.
            double d = j.AsDouble();
            if (std::trunc(d) != d || d < static_cast<double>(Limits::min()) ||
                d >= static_cast<double>(Limits::max()) + 1.0) {
                return refuse(ToText(d));
            }
            return static_cast<T>(d);
        }
        default:
            return refuse(JsonKindName(j.GetKind()));
    }
}

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        return std::to_string(key);
    } else {
        static_assert(kAlwaysFalse<K>, "JSON map keys must be strings, integers or enumerations");
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        using Raw =
            typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        Raw raw{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            throw JsonError("the key '" + text + "' is not an integer of the map's key type");
        }
        return static_cast<K>(raw);
    }
}

}  // namespace Detail

template <class T>
JsonValue ToJson(const T& value);
template <class T>
void FromJson(const JsonValue& j, T& out);

template <class T>
JsonValue ToJson(const T& value) {
    using namespace Detail;
    if constexpr (HasJsonTraits<T>) {
        return JsonTraits<T>::Write(value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {  // NOLINT(bugprone-branch-clone): a different constructor each
        return JsonValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return JsonValue(static_cast<int64_t>(value));
        } else {
            return JsonValue(static_cast<uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonValue(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return ToJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return value ? ToJson(*value) : JsonValue();
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        JsonArray items;
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(ToJson(static_cast<const typename T::value_type&>(item)));
        return items;
    } else if constexpr (IsMap<T>::value) {
        JsonObject members;
        for (const auto& [key, item] : value) members.emplace_back(KeyToText(key), ToJson(item));
        return members;
    } else if constexpr (Described<T>) {
        JsonObject members;
        members.reserve(FieldCount<T>());
        ForEachField(value, [&](std::string_view name, const auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (IsNumberedArray<F>::value) {
                for (std::size_t i = 0; i < field.size(); ++i) {
                    members.emplace_back(std::string(name) + std::to_string(i), ToJson(field[i]));
                }
            } else {
                members.emplace_back(std::string(name), ToJson(field));
            }
        });
        return members;
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON mapping for this type: describe it or specialise Base::JsonTraits");
    }
}

template <class T>
void FromJson(const JsonValue& j, T& out) {
    using namespace Detail;
    if constexpr (HasJsonTraits<T>) {
        JsonTraits<T>::Read(j, out);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = j.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j);
    } else if constexpr (std::is_same_v<T, float>) {
        double d = j.AsDouble();
        // Halfway past the largest float is where rounding would give infinity.
        if (std::fabs(d) >= 0x1.ffffffp+127) {
            throw JsonError("the number " + ToText(d) + " is too large for a float");
        }
        out = static_cast<float>(d);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(j.AsDouble());
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (j.IsString()) {
                auto named = EnumFromName<T>(j.AsString());
                if (!named) throw JsonError("'" + j.AsString() + "' names no value of the enumeration");
                out = *named;
                return;
            }
        }
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = j.IsNull() ? std::string() : j.AsString();
    } else if constexpr (IsOptional<T>::value) {
        if (j.IsNull()) {
            out.reset();
        } else {
            typename T::value_type item{};
            FromJson(j, item);
            out = std::move(item);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        // A new record each time: whoever shared the old one keeps it as it was.
        if (j.IsNull()) {
            out.reset();
        } else {
            auto item = std::make_shared<typename T::element_type>();
            FromJson(j, *item);
            out = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        T items;
        if (!j.IsNull()) {
            const auto& source = j.AsArray();
            items.reserve(source.size());
            for (std::size_t i = 0; i < source.size(); ++i) {
                typename T::value_type item{};
                InStep(i, [&] { FromJson(source[i], item); });
                items.push_back(std::move(item));
            }
        }
        out = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        const auto& source = j.AsArray();
        if (source.size() != out.size()) {
            throw JsonError("expected " + std::to_string(out.size()) + " items, got " + std::to_string(source.size()));
        }
        T items{};
        for (std::size_t i = 0; i < source.size(); ++i) InStep(i, [&] { FromJson(source[i], items[i]); });
        out = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        T items;
        if (!j.IsNull()) {
            for (const JsonMember& member : j.AsObject()) {
                const std::string& key = member.first;
                const JsonValue& item = member.second;
                InStep(key, [&] {
                    typename T::mapped_type value{};
                    FromJson(item, value);
                    items.insert_or_assign(KeyFromText<typename T::key_type>(key), std::move(value));
                });
            }
        }
        out = std::move(items);
    } else if constexpr (Described<T>) {
        if (j.IsNull()) {
            out = T{};
            return;
        }
        if (!j.IsObject()) throw JsonError(std::string("expected an object, got ") + JsonKindName(j.GetKind()));
        ForEachField(out, [&](std::string_view name, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (IsNumberedArray<F>::value) {
                for (std::size_t i = 0; i < field.size(); ++i) {
                    std::string key = std::string(name) + std::to_string(i);
                    if (const JsonValue* item = j.Find(key)) InStep(key, [&] { FromJson(*item, field[i]); });
                }
            } else if (const JsonValue* item = j.Find(name)) {
                InStep(name, [&] { FromJson(*item, field); });
            } else if (const JsonValue* former = FindFormer<T>(j, name)) {
                InStep(name, [&] { FromJson(*former, field); });
            }
        });
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON mapping for this type: describe it or specialise Base::JsonTraits");
    }
}

template <class T>
T FromJson(const JsonValue& j) {
    T out{};
    FromJson(j, out);
    return out;
}

// Text in, record out; JsonError for bad text or a value that does not fit.
template <class T>
T ReadJson(std::string_view text) {
    return FromJson<T>(ParseJson(text));
}

template <class T>
void ReadJson(std::string_view text, T& into) {
    FromJson(ParseJson(text), into);
}

template <class T>
std::string WriteJson(const T& value, bool pretty = false) {
    return ToJson(value).ToText(pretty);
}

}  // namespace Base
