// The names a layout may use: widget types (what `label: title` or `button: play` makes, which properties it
// takes and which events it raises) and the components that layouts bind (their fields and handlers). The
// game and the content build fill one registry the same way, so the build refuses exactly what the game would.
//
//     types.Widget<UiButton>("button").Event("click", &UiButton::clicked);
//     types.Component<GalleryScreen>("GalleryScreen");
//
// A widget's properties are its field list (BOOST_DESCRIBE_STRUCT or ENGINE_FIELDS) plus extras added with Prop.
// A component's fields come from ENGINE_FIELDS, its handlers from ENGINE_HANDLERS.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/json_value.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_values.h"

namespace Engine {

// Sets a property on a node's object; returns what is wrong, or nothing.
using PropertySetter = std::function<std::string(Object&, const Base::JsonValue&, const LayoutEnv&)>;

struct WidgetProperty {
    std::string name;
    PropertySetter set;
    // Set once the whole layout is built, as it names other objects of it (a Ref field, by path).
    bool late = false;
};

namespace Detail {
// The object at a path from `from`: names of children, ".." for the parent ("../tabs", "viewport/content");
// an empty path is `from` itself. Null when a step leads nowhere.
Object* ObjectAt(Object& from, std::string_view path);
// Points a Ref at `target`, or at the first of its components the Ref takes; what is wrong, or nothing.
std::string BindRef(RefBase& ref, Object& target);
}  // namespace Detail

struct WidgetEvent {
    std::string name;
    std::vector<const std::type_info*> arguments;
    // Connects the handler, on `owner`, to the event of the widget on `object`, for as long as `owner` lives.
    std::function<void(Object& object, Component& owner, const Handler& handler)> connect;
};

struct WidgetType {
    std::string name;
    // Adds the widget's components (the node is there already) with the theme's defaults.
    std::function<void(Object&, const LayoutEnv&)> make;
    std::vector<WidgetProperty> properties;
    std::vector<WidgetEvent> events;
    // Applied before the other properties, whatever their order: a text style, then the sizes that override it.
    std::string firstProperty;

    const WidgetProperty* Property(std::string_view name) const;
    const WidgetEvent* Event(std::string_view name) const;
};

struct ComponentField {
    std::string name;
    // For a Ref field: the ref inside a component of the type. Null for plain values.
    std::function<RefBase*(Component&)> ref;
    // For a list of Refs: makes it `count` long and gives its refs.
    std::function<std::vector<RefBase*>(Component&, std::size_t count)> refList;
    std::function<std::string(Component&, const Base::JsonValue&, const LayoutEnv&)> set;
};

struct ComponentType {
    std::string name;
    std::function<Component&(Object&)> add;
    std::vector<ComponentField> fields;
    HandlerList handlers;

    const ComponentField* Field(std::string_view name) const;
    const Handler* FindHandler(std::string_view name) const;
};

// Adds properties and events to one widget type as it is registered.
template <class W>
class WidgetBuilder {
public:
    explicit WidgetBuilder(WidgetType& type) : type_(type) {}

    // An extra property that is no field of the widget.
    WidgetBuilder& Prop(std::string name,
                        std::function<std::string(W&, const Base::JsonValue&, const LayoutEnv&)> set) {
        std::erase_if(type_.properties, [&](const WidgetProperty& p) { return p.name == name; });
        type_.properties.push_back({std::move(name), [set](Object& o, const Base::JsonValue& j, const LayoutEnv& env) {
                                        return set(o.Require<W>(), j, env);
                                    }});
        return *this;
    }
    // An extra property set once the whole layout is built: after the widget's other properties, whatever
    // their order (a slider's value after its range), and when the objects it names exist.
    WidgetBuilder& LateProp(std::string name,
                            std::function<std::string(W&, const Base::JsonValue&, const LayoutEnv&)> set) {
        Prop(std::move(name), std::move(set));
        type_.properties.back().late = true;
        return *this;
    }
    // A field's property under another name, where its own would read as a widget type ("group").
    WidgetBuilder& Rename(std::string_view from, std::string_view to) {
        for (WidgetProperty& p : type_.properties)
            if (p.name == from) p.name = to;
        return *this;
    }
    // Defaults from the theme, set when the widget is made.
    WidgetBuilder& Preset(std::function<void(W&, const LayoutEnv&)> preset) {
        auto make = type_.make;
        type_.make = [make, preset](Object& o, const LayoutEnv& env) {
            make(o, env);
            preset(o.Require<W>(), env);
        };
        return *this;
    }
    WidgetBuilder& First(std::string property) {
        type_.firstProperty = std::move(property);
        return *this;
    }
    template <class... Args>
    WidgetBuilder& Event(std::string name, Signal<Args...> W::*signal) {
        type_.events.push_back({std::move(name),
                                {&typeid(std::decay_t<Args>)...},
                                [signal](Object& o, Component& owner, const Handler& handler) {
                                    (o.Require<W>().*signal).Connect(owner, handler.As<Args...>(owner));
                                }});
        return *this;
    }

private:
    WidgetType& type_;
};

class LayoutTypes {
public:
    // A widget type making a W on each node, its fields settable by name (unless already a property).
    template <class W>
    WidgetBuilder<W> Widget(std::string name) {
        WidgetType& type = AddWidget(std::move(name));
        type.make = [](Object& o, const LayoutEnv&) { o.Add<W>(); };
        AddFieldProperties<W>(type);
        return WidgetBuilder<W>(type);
    }
    // A plain node: placement, children, nothing drawn.
    void Node(std::string name);

    template <class C>
    void Component(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.add = [](Object& o) -> Engine::Component& { return o.Add<C>(); };
        if constexpr (Base::Described<C>) {
            C probe{};
            Base::ForEachField(probe, [&](std::string_view fieldName, auto& field) {
                using F = std::remove_cvref_t<decltype(field)>;
                ComponentField entry;
                entry.name = std::string(fieldName);
                const std::string n = entry.name;
                if constexpr (std::is_base_of_v<RefBase, F>) {
                    entry.ref = [n](Engine::Component& c) {
                        RefBase* found = nullptr;
                        Base::VisitField(static_cast<C&>(c), n, [&](auto& f) {
                            if constexpr (std::is_base_of_v<RefBase, std::remove_cvref_t<decltype(f)>>) found = &f;
                        });
                        return found;
                    };
                } else if constexpr (Detail::IsRefList<F>::value) {
                    entry.refList = [n](Engine::Component& c, std::size_t count) {
                        std::vector<RefBase*> refs;
                        Base::VisitField(static_cast<C&>(c), n, [&](auto& f) {
                            if constexpr (Detail::IsRefList<std::remove_cvref_t<decltype(f)>>::value) {
                                f.resize(count);
                                for (auto& r : f) refs.push_back(&r);
                            }
                        });
                        return refs;
                    };
                } else if constexpr (kLayoutValue<F>) {
                    entry.set = [n](Engine::Component& c, const Base::JsonValue& j, const LayoutEnv& env) {
                        std::string error;
                        Base::VisitField(static_cast<C&>(c), n, [&](auto& f) {
                            if constexpr (kLayoutValue<std::remove_cvref_t<decltype(f)>>)
                                error = SetLayoutValue(f, n, j, env);
                        });
                        return error;
                    };
                } else {
                    return;  // state the component keeps for itself
                }
                type.fields.push_back(std::move(entry));
            });
        }
        if constexpr (requires { C::Handlers(); }) type.handlers = C::Handlers();
        AddComponent(std::move(type));
    }

    // Hands each C that a layout makes under `name` what the game gives it (its services) before any of its
    // hooks run. Throws std::invalid_argument when no component type has that name.
    template <class C>
    void Prepare(std::string_view name, std::function<void(C&)> prepare) {
        ComponentType& type = RequireComponent(name);
        type.add = [add = std::move(type.add), prepare = std::move(prepare)](Object& o) -> Engine::Component& {
            Engine::Component& made = add(o);
            prepare(static_cast<C&>(made));
            return made;
        };
    }

    const WidgetType* FindWidget(std::string_view name) const;
    const ComponentType* FindComponent(std::string_view name) const;
    std::string WidgetNames() const;
    std::string ComponentNames() const;
    // The properties every node takes, whatever its type: placement on its UiNode.
    const std::vector<WidgetProperty>& NodeProperties() const { return nodeProperties_; }

    LayoutTypes();
    LayoutTypes(const LayoutTypes&) = delete;
    LayoutTypes& operator=(const LayoutTypes&) = delete;
    LayoutTypes(LayoutTypes&&) = default;

private:
    template <class W>
    static void AddFieldProperties(WidgetType& type) {
        if constexpr (Base::Described<W>) {
            W probe{};
            Base::ForEachField(probe, [&](std::string_view fieldName, auto& field) {
                using F = std::remove_cvref_t<decltype(field)>;
                if constexpr (kLayoutValue<F>) {
                    const std::string n(fieldName);
                    type.properties.push_back({n, [n](Object& o, const Base::JsonValue& j, const LayoutEnv& env) {
                                                   std::string error;
                                                   Base::VisitField(o.Require<W>(), n, [&](auto& f) {
                                                       if constexpr (kLayoutValue<std::remove_cvref_t<decltype(f)>>)
                                                           error = SetLayoutValue(f, n, j, env);
                                                   });
                                                   return error;
                                               }});
                } else if constexpr (std::is_base_of_v<RefBase, F>) {
                    // A Ref field is the path of an object of the layout, from the widget's own object.
                    const std::string n(fieldName);
                    type.properties.push_back(
                        {n,
                         [n](Object& o, const Base::JsonValue& j, const LayoutEnv&) -> std::string {
                             if (!j.IsString()) return "expected the path of an object, got " + Detail::ShapeOf(j);
                             Object* target = Detail::ObjectAt(o, j.AsString());
                             if (!target) return "no object at '" + j.AsString() + "' from '" + o.Name() + "'";
                             std::string error;
                             Base::VisitField(o.Require<W>(), n, [&](auto& f) {
                                 if constexpr (std::is_base_of_v<RefBase, std::remove_cvref_t<decltype(f)>>)
                                     error = Detail::BindRef(f, *target);
                             });
                             return error;
                         },
                         true});
                }
            });
        }
    }
    WidgetType& AddWidget(std::string name);
    void AddComponent(ComponentType type);
    ComponentType& RequireComponent(std::string_view name);

    std::vector<std::unique_ptr<WidgetType>> widgets_;
    std::vector<ComponentType> components_;
    std::vector<WidgetProperty> nodeProperties_;
};

// The engine's own widgets: node, panel, image, label, button, row, column, group, toggle, toggleGroup, slider,
// dropdown, textField and scrollView.
void AddStandardWidgets(LayoutTypes& types);

}  // namespace Engine
