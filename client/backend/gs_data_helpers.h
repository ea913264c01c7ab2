// Records to and from data objects of the service by walking their field lists, for the replies that are not
// read through the JSON mapping. The reader fills the plain kinds (int, string, bool, float, their lists and
// arrays) and lists of records; any other field, a nested record among them, keeps its default and is read
// by a second call. A member of the wrong kind ends the read there: the fields before it stay filled.
//
// GSDataHelpers writes a "type" member with the record's name and nests records; BackendSerializer, for
// configuration records uploaded as service properties, writes no "type", writes enumerations as numbers and
// can key a list by the "id" of its elements.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/base/fields.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

namespace Game {

namespace GsData {

// The record's name with its namespaces, as the compiler spells it.
template <class T>
std::string TypeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return std::string(signature);
    const std::size_t end = signature.find_first_of(";]", start);
    return std::string(signature.substr(start + 4, end - start - 4));
}

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T, std::size_t N>
struct IsList<std::array<T, N>> : std::true_type {
    using Element = T;
};

template <class T>
concept Plain =
    std::is_same_v<T, int32_t> || std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, float>;

template <class T>
concept PlainList =
    IsList<T>::value && Plain<typename IsList<T>::Element> && !std::is_same_v<typename IsList<T>::Element, bool>;

template <class T>
concept RecordList = IsList<T>::value && Base::Described<typename IsList<T>::Element>;

inline const Base::JsonValue& Expect(const Base::JsonValue& v, bool ok, std::string_view field) {
    if (!ok) throw std::runtime_error(fmt::format("field {}: wrong kind ({})", field, Base::JsonKindName(v.GetKind())));
    return v;
}

template <class T>
void ReadPlain(const Base::JsonValue& v, T& out, std::string_view field) {
    if constexpr (std::is_same_v<T, int32_t>) {
        out = static_cast<int32_t>(Expect(v, v.IsNumber(), field).AsInt());
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = Expect(v, v.IsString(), field).AsString();
    } else if constexpr (std::is_same_v<T, bool>) {
        out = Expect(v, v.IsBool(), field).AsBool();
    } else {
        out = static_cast<float>(Expect(v, v.IsNumber(), field).AsDouble());
    }
}

template <class L, class Each>
void ReadList(const Base::JsonValue& v, L& out, std::string_view field, Each&& each) {
    const Base::JsonArray& items = Expect(v, v.IsArray(), field).AsArray();
    if constexpr (requires { out.clear(); }) {
        out.clear();
        out.resize(items.size());
    } else if (items.size() != out.size()) {
        throw std::runtime_error(fmt::format("field {}: {} items for {} places", field, items.size(), out.size()));
    }
    for (std::size_t i = 0; i < items.size(); ++i) each(items[i], out[i]);
}

// The one walk of both readers: plain members and plain lists are read here, a nested record or a list of
// records goes to `readRecord(name, member, field)`, and a field without a member keeps its value.
template <class T, class ReadRecord>
void ReadFields(const Base::JsonValue& data, T& record, ReadRecord&& readRecord) {
    Base::ForEachField(record, [&](std::string_view name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        const Base::JsonValue* member = data.Find(name);
        if (!member) return;
        if constexpr (Plain<F>) {
            ReadPlain(*member, field, name);
        } else if constexpr (PlainList<F>) {
            ReadList(*member, field, name, [&](const Base::JsonValue& v, auto& out) { ReadPlain(v, out, name); });
        } else if constexpr (Base::Described<F> || RecordList<F>) {
            readRecord(name, *member, field);
        }
    });
}

// A float as the number its text reads, so that 0.1f is written 0.1.
inline Base::JsonValue FloatNumber(float f) {
    const std::string text = fmt::format("{}", f);
    double d = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return Base::JsonValue(d);
}

template <class T>
Base::JsonValue WritePlain(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatNumber(value);
    } else {
        return Base::JsonValue(value);
    }
}

template <class L>
Base::JsonValue WritePlainList(const L& list) {
    Base::JsonValue out = Base::JsonValue::MakeArray();
    for (const auto& item : list) out.Push(WritePlain(item));
    return out;
}

}  // namespace GsData

class GSDataHelpers {
public:
    // Fills `record` from `data`; throws at the first member of the wrong kind. A nested record keeps its default.
    template <class T>
    requires Base::Described<T>
    static void Fill(const Base::JsonValue& data, T& record) {
        GsData::ReadFields(data, record, [](std::string_view name, const Base::JsonValue& member, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (GsData::RecordList<F>) {
                Base::Log::Debug("GSDataToObject: list of records {}", name);
                GsData::ReadList(member, field, name, [](const Base::JsonValue& v, auto& out) {
                    using E = std::remove_cvref_t<decltype(out)>;
                    out = GSDataToObject<E>(v).value_or(E{});
                });
            }
        });
    }

    // A new record from a data object, filled as far as its members allow; none when the data is no object.
    template <class T>
    requires Base::Described<T>
    static std::optional<T> GSDataToObject(const Base::JsonValue& data) {
        if (!data.IsObject()) {
            Base::Log::Error("exception, {}: the data is no object", GsData::TypeName<T>());
            return std::nullopt;
        }
        T record{};
        try {
            Fill(data, record);
        } catch (const std::exception& e) {
            Base::Log::Error("exception, {}: {}", GsData::TypeName<T>(), e.what());
        }
        return record;
    }

    // A record from JSON text by the JSON mapping; none when the text is no such record.
    template <class T>
    static std::optional<T> GSDataToObjectFromText(std::string_view text) {
        try {
            return Base::ReadJson<T>(text);
        } catch (const std::exception& e) {
            Base::Log::Error("[GSDataToObject]exception,{}", e.what());
            return std::nullopt;
        }
    }

    // The "array" member of {"array": [...]}; throws what the JSON mapping throws.
    template <class T>
    static std::vector<T> JsonToArrayWithStruct(std::string_view text) {
        const Base::JsonValue json = Base::ParseJson(text);
        std::vector<T> out;
        if (const Base::JsonValue* array = json.Find("array")) Base::FromJson(*array, out);
        return out;
    }
    template <class T>
    static std::vector<T> GetJsonArray(std::string_view text) {
        return JsonToArrayWithStruct<T>(text);
    }

    template <class T>
    requires Base::Described<T>
    static Base::JsonValue ObjectToGSData(const T& record) {
        Base::JsonValue out = Base::JsonValue::MakeObject();
        out.Set("type", GsData::TypeName<T>());
        Base::ForEachField(record, [&](std::string_view name, const auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (GsData::Plain<F>) {
                out.Set(name, GsData::WritePlain(field));
            } else if constexpr (GsData::PlainList<F>) {
                out.Set(name, GsData::WritePlainList(field));
            } else if constexpr (Base::Described<F>) {
                out.Set(name, ObjectToGSData(field));
            } else if constexpr (GsData::RecordList<F>) {
                Base::JsonValue list = Base::JsonValue::MakeArray();
                for (const auto& item : field) list.Push(ObjectToGSData(item));
                out.Set(name, std::move(list));
            }
        });
        Base::Log::Debug("ObjectToGSData {}", out.ToText());
        return out;
    }

    // Twice the length of the data's JSON text: its size at two bytes a character.
    static std::size_t SizeOfGSData(const Base::JsonValue& data) { return 2 * Base::Utf8Length(data.ToText()); }
};

class BackendSerializer {
public:
    // The data object of a record; with `toObject`, a list of records becomes one object holding each element
    // under its "id" in decimal (a later element wins a shared id). An element without an "id" fails the write.
    template <class T>
    requires Base::Described<T>
    static Base::JsonValue ObjectToGSData(const T& record, bool toObject = false) {
        Base::JsonValue out = Base::JsonValue::MakeObject();
        Base::ForEachField(record, [&](std::string_view name, const auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (GsData::Plain<F> || std::is_same_v<F, double>) {
                out.Set(name, GsData::WritePlain(field));
            } else if constexpr (GsData::PlainList<F>) {
                out.Set(name, GsData::WritePlainList(field));
            } else if constexpr (Base::Described<F>) {
                out.Set(name, ObjectToGSData(field, false));
            } else if constexpr (GsData::RecordList<F>) {
                if (!toObject) {
                    Base::JsonValue list = Base::JsonValue::MakeArray();
                    for (const auto& item : field) list.Push(ObjectToGSData(item, false));
                    out.Set(name, std::move(list));
                    return;
                }
                Base::Log::Debug("current field name = {}", name);
                Base::JsonValue keyed = Base::JsonValue::MakeObject();
                for (const auto& item : field) {
                    Base::JsonValue element = ObjectToGSData(item, false);
                    const Base::JsonValue* id = element.Find("id");
                    if (!id || !id->IsNumber()) {
                        throw std::runtime_error(fmt::format("{}: an element without a numeric id", name));
                    }
                    keyed.Set(std::to_string(id->AsInt()), std::move(element));
                }
                out.Set(name, std::move(keyed));
                Base::Log::Debug("Array to Obj : {}", out.ToText());
            } else if constexpr (std::is_enum_v<F>) {
                out.Set(name, static_cast<int64_t>(field));
            }
        });
        Base::Log::Debug("Parsing complete");
        return out;
    }

    // A record from a data object as the writer above wrote it without keys; throws on a member of the wrong kind.
    template <class T>
    requires Base::Described<T>
    static T GSDataToObject(const Base::JsonValue& data) {
        Base::Log::Warn("BackendSerializer read {}", data.ToText());
        T record{};
        GsData::ReadFields(data, record, [](std::string_view name, const Base::JsonValue& member, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (Base::Described<F>) {
                field = GSDataToObject<F>(member);
            } else {
                GsData::ReadList(member, field, name, [](const Base::JsonValue& v, auto& out) {
                    out = GSDataToObject<std::remove_cvref_t<decltype(out)>>(v);
                });
            }
        });
        return record;
    }
};

}  // namespace Game
