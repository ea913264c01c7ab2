// Names of enumeration values, from either of two lists:
//
//   enum class Team : int8_t { NONE, BLUE, RED };
//   BOOST_DESCRIBE_ENUM(Team, NONE, BLUE, RED)                  // up to 52 values
//
//   #define TEXT_KEYS(X, XAt) X(HOME_TITLE) XAt(HOME_PLAY, 1509) X(HOME_SHOP)
//   BASE_LISTED_ENUM(TextKey, int32_t, TEXT_KEYS)               // any length: defines the enum and its names
//
// A listed enumeration is declared at namespace scope. EnumToString gives the name, or the number for a value without
// one (the first name wins where values repeat); EnumFromString takes a name or a number that fits the enumeration. fmt
// prints named enumerations by name.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/core.h>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Base {

template <class E>
struct EnumEntry {
    E value{};
    std::string_view name;
};

// The enumeration value list macro passes X(NAME) for the next value and XAt(NAME, value) for an explicit one.
#define BASE_ENUM_VALUE_(name) name,
#define BASE_ENUM_VALUE_AT_(name, value) name = value,
#define BASE_ENUM_ENTRY_(name) ::Base::EnumEntry<E>{E::name, #name},
#define BASE_ENUM_ENTRY_AT_(name, value) ::Base::EnumEntry<E>{E::name, #name},
#define BASE_LISTED_ENUM(Enum, Underlying, LIST)                                                         \
    enum class Enum : Underlying { LIST(BASE_ENUM_VALUE_, BASE_ENUM_VALUE_AT_) };                        \
    struct Enum##Names_ {                                                                                \
        using E = Enum;                                                                                  \
        static constexpr ::Base::EnumEntry<E> entries[] = {LIST(BASE_ENUM_ENTRY_, BASE_ENUM_ENTRY_AT_)}; \
    };                                                                                                   \
    [[maybe_unused]] constexpr std::span<const ::Base::EnumEntry<Enum>> BaseEnumEntries(Enum*) {         \
        return Enum##Names_::entries;                                                                    \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> &&
    (boost::describe::has_describe_enumerators<E>::value || requires(E * e) { BaseEnumEntries(e); });

namespace Detail {

template <class E>
struct DescribedEntries {
    using List = boost::describe::describe_enumerators<E>;
    static constexpr auto entries = [] {
        std::array<EnumEntry<E>, boost::mp11::mp_size<List>::value> out{};
        std::size_t i = 0;
        boost::mp11::mp_for_each<List>([&](auto d) { out[i++] = EnumEntry<E>{d.value, d.name}; });
        return out;
    }();
};

// Sorted views of an entry list, built once per enumeration on first use.
template <class E>
class EnumIndex {
public:
    explicit EnumIndex(std::span<const EnumEntry<E>> entries) : entries_(entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            byName_.push_back(i);
            byValue_.push_back(i);
        }
        std::sort(byName_.begin(), byName_.end(),
                  [&](std::size_t a, std::size_t b) { return entries[a].name < entries[b].name; });
        std::stable_sort(byValue_.begin(), byValue_.end(),
                         [&](std::size_t a, std::size_t b) { return Raw(entries[a].value) < Raw(entries[b].value); });
    }

    const EnumEntry<E>* FindValue(E value) const {
        auto it = std::lower_bound(byValue_.begin(), byValue_.end(), Raw(value),
                                   [&](std::size_t i, auto raw) { return Raw(entries_[i].value) < raw; });
        return it != byValue_.end() && entries_[*it].value == value ? &entries_[*it] : nullptr;
    }
    const EnumEntry<E>* FindName(std::string_view name) const {
        auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [&](std::size_t i, std::string_view n) { return entries_[i].name < n; });
        return it != byName_.end() && entries_[*it].name == name ? &entries_[*it] : nullptr;
    }

private:
    static auto Raw(E v) { return static_cast<std::underlying_type_t<E>>(v); }

    std::span<const EnumEntry<E>> entries_;
    std::vector<std::size_t> byName_, byValue_;
};

}  // namespace Detail

// Every named value in declared order.
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        return Detail::DescribedEntries<E>::entries;
    } else {
        return BaseEnumEntries(static_cast<E*>(nullptr));
    }
}

namespace Detail {
template <class E>
const EnumIndex<E>& IndexOf() {
    static const EnumIndex<E> index(EnumEntries<E>());
    return index;
}
}  // namespace Detail

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
    if (auto* entry = Detail::IndexOf<E>().FindValue(value)) return entry->name;
    return std::nullopt;
}

template <NamedEnum E>
std::string EnumToString(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    if (auto* entry = Detail::IndexOf<E>().FindName(name)) return entry->value;
    return std::nullopt;
}

// A name, or the decimal number of a value that fits the underlying type.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text) {
    if (auto byName = EnumFromName<E>(text)) return byName;
    std::underlying_type_t<E> raw{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<E>(raw);
}

}  // namespace Base

template <class E>
requires Base::NamedEnum<E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(E value, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(Base::EnumToString(value), ctx);
    }
};
