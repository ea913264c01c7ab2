// The field list of a record. Each record names its fields once, in declared order, with
//
//   struct HeroStats { int health = 100; std::string name; Base::NumberedArray<int, 4> slot; };
//   BOOST_DESCRIBE_STRUCT(HeroStats, (), (health, name, slot))
//
// and every layer that walks records (JSON, save files, bit streams, hashes, asset loading, layout binding) goes
// through ForEachField(record, [](std::string_view name, auto& field) { ... }), which visits base-class fields
// first and then the record's own, always in declared order. A NumberedArray field stands for the numbered names
// `slot0`, `slot1`, ... in text formats; to the visitor it is one field holding an array.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Base {

// A record with a field list.
template <class T>
concept Described = boost::describe::has_describe_members<std::remove_cv_t<T>>::value;

namespace Detail {
template <class T>
using FieldsOf = boost::describe::describe_members<std::remove_cv_t<T>,
                                                   boost::describe::mod_public | boost::describe::mod_protected |
                                                       boost::describe::mod_private | boost::describe::mod_inherited>;
}  // namespace Detail

// Calls visit(name, field) for every listed field, base-class fields first; a const record gives const fields.
// Private fields count too: a class that lists them with BOOST_DESCRIBE_CLASS wants them filled and saved.
template <class T, class F>
requires Described<T>
constexpr void ForEachField(T& record, F&& visit) {
    boost::mp11::mp_for_each<Detail::FieldsOf<T>>(
        [&](auto member) { visit(std::string_view(member.name), record.*member.pointer); });
}

template <class T>
requires Described<T>
constexpr std::size_t FieldCount() { return boost::mp11::mp_size<Detail::FieldsOf<T>>::value; }

// Calls visit(field) for the field of that name; false when the record has none.
template <class T, class F>
requires Described<T>
constexpr bool VisitField(T& record, std::string_view name, F&& visit) {
    bool found = false;
    ForEachField(record, [&](std::string_view fieldName, auto& field) {
        if (!found && fieldName == name) {
            found = true;
            visit(field);
        }
    });
    return found;
}

// Sets the listed fields, in declared order, to the values given: one value a field, base-class fields first.
template <class T, class... Values>
requires Described<T>
constexpr void AssignFields(T& record, Values&&... values) {
    static_assert(sizeof...(Values) == FieldCount<T>(), "one value a field, in declared order");
    auto given = std::forward_as_tuple(std::forward<Values>(values)...);
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<sizeof...(Values)>>([&](auto index) {
        constexpr std::size_t i = decltype(index)::value;
        record.*boost::mp11::mp_at_c<Detail::FieldsOf<T>, i>::pointer = std::get<i>(std::move(given));
    });
}

// An array whose elements travel under numbered names: a field `slot` of four is `slot0` .. `slot3`.
template <class T, std::size_t N>
struct NumberedArray : std::array<T, N> {};

template <class T>
struct IsNumberedArray : std::false_type {};
template <class T, std::size_t N>
struct IsNumberedArray<NumberedArray<T, N>> : std::true_type {};

}  // namespace Base
