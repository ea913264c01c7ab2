// The field list of a frame record, written once after its fields, from which
// the record's hash and, where the wire order is the declared order, its
// Serialize routine follow:
//
//   struct EntityHealthComponent {
//       FP CurrentHealth{};
//       FP MaxHealth{};
//       bool CanTakeDamage{};
//       LOCKSTEP_RECORD(EntityHealthComponent, 293, CurrentHealth, MaxHealth, CanTakeDamage)
//   };
//
// LOCKSTEP_RECORD gives GetHashCode (the record-hash rule from the seed over
// every field in declared order) and Serialize (every field in declared order,
// each at its own width). Most bot and component records travel in the other
// wire order, LOCKSTEP_VALUES_FIRST_RECORD: the plain values (numbers, flags,
// enumerations, fixed-point scalars and vectors, and arrays of them) in declared
// order, byte enumerations widened to 32 bits, then the references and nested
// records in declared order. A record that follows neither declares
// LOCKSTEP_HASHED_RECORD and keeps its Serialize by hand; the hash still comes
// from the list. The same list serves the text formats (Base::ForEachField).
// The macro goes after the fields and before any member that walks the list.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/base/fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// The record-hash rule over a record's field list, inherited fields first.
template <typename R>
requires Base::Described<R>
constexpr int32_t HashOfFields(uint32_t seed, const R& record) {
    RecordHash hash(seed);
    Base::ForEachField(record, [&](std::string_view, const auto& field) { hash.Add(field); });
    return hash.Value();
}

// Every field of the list, in declared order, each at its own width.
template <typename S, typename R>
requires Base::Described<R>
void SerializeFieldList(S& s, R& record) {
    Base::ForEachField(record, [&](std::string_view, auto& field) { s.Serialize(field); });
}

// A plain value of the values-first wire order: it travels before the references and nested records.
template <typename T>
inline constexpr bool kIsWireValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, FP> ||
                                     std::is_same_v<T, FPVector2> || std::is_same_v<T, FPVector3>;

template <typename S, typename T>
void SerializeWireValue(S& s, T& value) {
    if constexpr (std::is_array_v<T>) {
        for (auto& item : value) SerializeWireValue(s, item);
    } else if constexpr (std::is_enum_v<T>) {
        SerializeAs<int32_t>(s, value);
    } else {
        s.Serialize(value);
    }
}

// The plain values of the list in declared order, then the references and nested records in declared order.
template <typename S, typename R>
requires Base::Described<R>
void SerializeValuesFirst(S& s, R& record) {
    Base::ForEachField(record, [&](std::string_view, auto& field) {
        if constexpr (kIsWireValue<std::remove_all_extents_t<std::remove_cvref_t<decltype(field)>>>) {
            SerializeWireValue(s, field);
        }
    });
    Base::ForEachField(record, [&](std::string_view, auto& field) {
        if constexpr (!kIsWireValue<std::remove_all_extents_t<std::remove_cvref_t<decltype(field)>>>) {
            s.Serialize(field);
        }
    });
}

}  // namespace Lockstep

#define LOCKSTEP_HASHED_RECORD(Type, Seed, ...)           \
    BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ()) \
    constexpr int32_t GetHashCode() const { return ::Lockstep::HashOfFields(Seed, *this); }

#define LOCKSTEP_RECORD(Type, Seed, ...)            \
    LOCKSTEP_HASHED_RECORD(Type, Seed, __VA_ARGS__) \
    template <typename S>                           \
    void Serialize(S& s) {                          \
        ::Lockstep::SerializeFieldList(s, *this);   \
    }

// A record that is serialised in declared order but not hashed on its own (an
// entity: the frame hashes its bytes).
#define LOCKSTEP_SERIALIZED_RECORD(Type, ...)             \
    BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ()) \
    template <typename S>                                 \
    void Serialize(S& s) {                                \
        ::Lockstep::SerializeFieldList(s, *this);         \
    }

// A record in the values-first wire order: its hash and its Serialize both from the list.
#define LOCKSTEP_VALUES_FIRST_RECORD(Type, Seed, ...) \
    LOCKSTEP_HASHED_RECORD(Type, Seed, __VA_ARGS__)   \
    template <typename S>                             \
    void Serialize(S& s) {                            \
        ::Lockstep::SerializeValuesFirst(s, *this);   \
    }
