#pragma once
// A component's field list, declared once with ENGINE_FIELDS. The engine walks it to point the refs
// of a copied subtree at the copies, and layouts walk it to fill fields by name before the creation hook.
//
//     Engine::Ref<Engine::Text> txtSeconds;
//     ENGINE_FIELDS(RespawnCountdown, txtSeconds)
//
// A component that derives from another one with fields names that base, whose fields come first:
// ENGINE_FIELDS_BASED(Row, BaseRow, ...). The list is an ordinary field list, so Base::ForEachField walks it too.

#include <boost/describe/class.hpp>

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // A Ref field; for a list of refs, once per element with its index (otherwise index is -1).
    virtual void OnRef(std::string_view name, RefBase& ref, int index) = 0;
    // Any other field, with its type, for binders that know it.
    virtual void OnValue(std::string_view /*name*/, const std::type_info& /*type*/, void* /*field*/) {}
};

namespace Detail {

template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

template <class C>
void VisitDescribedFields(C& self, FieldVisitor& visitor) {
    Base::ForEachField(self, [&](std::string_view name, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_base_of_v<RefBase, Field>) {
            visitor.OnRef(name, field, -1);
        } else if constexpr (IsRefList<Field>::value) {
            for (int i = 0; i < static_cast<int>(field.size()); ++i) visitor.OnRef(name, field[i], i);
        } else {
            visitor.OnValue(name, typeid(Field), &field);
        }
    });
}

}  // namespace Detail
}  // namespace Engine

#define ENGINE_FIELDS(C, ...)                                    \
    BOOST_DESCRIBE_CLASS(C, (), (), (), (__VA_ARGS__))           \
public:                                                          \
    void VisitFields(::Engine::FieldVisitor& visitor) override { \
        ::Engine::Detail::VisitDescribedFields(*this, visitor);  \
    }                                                            \
                                                                 \
private:

#define ENGINE_FIELDS_BASED(C, Parent, ...)                      \
    BOOST_DESCRIBE_CLASS(C, (Parent), (), (), (__VA_ARGS__))     \
public:                                                          \
    void VisitFields(::Engine::FieldVisitor& visitor) override { \
        ::Engine::Detail::VisitDescribedFields(*this, visitor);  \
    }                                                            \
                                                                 \
private:
