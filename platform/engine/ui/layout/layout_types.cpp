/*
 * Holds the registry that turns the names in a layout into code to run: widget types, component
 * types and the placement properties shared by every node. The constructor fills the shared
 * properties, and registration then appends widget and component types, refusing a name already
 * taken within its own kind. Lookups are linear scans that give null for an unknown name, while
 * setters and BindRef report a mistake as text, with an empty string meaning success. The path and
 * ref helpers connect objects by name, so they need the objects they name to exist already.
 */
#include "platform/engine/ui/layout/layout_types.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/core/report.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

namespace {

// Works on lists of pointers, hence the arrow; components are stored by value, so ComponentNames
// has its own loop.
template <class T>
std::string JoinNames(const T& list) {
    std::string names;
    for (const auto& item : list) {
        if (!names.empty()) names += ", ";
        names += item->name;
    }
    return names;
}

struct NamedAnchor {
    std::string_view name;
    glm::vec2 point;
};
// Points are fractions of the parent, x then y, with y growing downwards: "bottom-left" is {0, 1}.
constexpr NamedAnchor kAnchors[] = {
    {"top-left", {0.0f, 0.0f}},    {"top", {0.5f, 0.0f}},    {"top-right", {1.0f, 0.0f}},
    {"left", {0.0f, 0.5f}},        {"centre", {0.5f, 0.5f}}, {"right", {1.0f, 0.5f}},
    {"bottom-left", {0.0f, 1.0f}}, {"bottom", {0.5f, 1.0f}}, {"bottom-right", {1.0f, 1.0f}},
};

std::string AnchorNames() {
    std::string names;
    for (const auto& a : kAnchors) names += (names.empty() ? "" : ", ") + std::string(a.name);
    return names;
}

// The setter keeps the member pointer and its own copy of the name, so it holds no object and one
// property serves every node.
template <class F>
WidgetProperty NodeField(std::string name, F UiNode::*field) {
    return {name, [field, name](Object& o, const Base::JsonValue& j, const LayoutEnv& env) {
                return SetLayoutValue(o.Require<UiNode>().*field, name, j, env);
            }};
}

}  // namespace

namespace Detail {

// Takes one step per turn and stops at the first null. From a child of `shop`, "../tabs" goes up
// to `shop`, leaves "tabs", then finds that child; with no slash left the path becomes empty and
// the loop ends.
Object* ObjectAt(Object& from, std::string_view path) {
    Object* at = &from;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        at = step == ".." ? at->Parent() : at->Find(step);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// The object itself is tried before its components, and the first one the ref accepts wins, so
// component order decides between several that fit.
std::string BindRef(RefBase& ref, Object& target) {
    bool bound = ref.Bind(&target);
    for (std::size_t i = 0; !bound && i < target.ComponentCount(); ++i) bound = ref.Bind(&target.ComponentAt(i));
    if (bound) return {};
    return fmt::format("wants a {}, and '{}' has none", TypeName(ref.TargetType()), target.Name());
}

}  // namespace Detail

const WidgetProperty* WidgetType::Property(std::string_view wanted) const {
    for (const auto& p : properties)
        if (p.name == wanted) return &p;
    return nullptr;
}

const WidgetEvent* WidgetType::Event(std::string_view wanted) const {
    for (const auto& e : events)
        if (e.name == wanted) return &e;
    return nullptr;
}

const ComponentField* ComponentType::Field(std::string_view wanted) const {
    for (const auto& f : fields)
        if (f.name == wanted) return &f;
    return nullptr;
}

const Handler* ComponentType::FindHandler(std::string_view wanted) const {
    for (const auto& h : handlers)
        if (h.name == wanted) return &h;
    return nullptr;
}

LayoutTypes::LayoutTypes() {
    nodeProperties_ = {
        NodeField("anchorMin", &UiNode::anchorMin),
        NodeField("anchorMax", &UiNode::anchorMax),
        NodeField("pivot", &UiNode::pivot),
        NodeField("position", &UiNode::position),
        NodeField("size", &UiNode::size),
        NodeField("rotation", &UiNode::rotationDegrees),
        // Both anchors and the pivot at one named point of the parent: "top-right".
        {"anchor",
         [](Object& o, const Base::JsonValue& j, const LayoutEnv&) -> std::string {
             // A value that is no string and a name not in the table both fall through to the same
             // error, with the node untouched.
             if (j.IsString())
                 for (const auto& a : kAnchors)
                     if (a.name == j.AsString()) {
                         UiNode& node = o.Require<UiNode>();
                         node.anchorMin = node.anchorMax = node.pivot = a.point;
                         return {};
                     }
             return fmt::format("expected an anchor ({}), got {}", AnchorNames(), Detail::ShapeOf(j));
         }},
        // Fills the parent, less an inset on every side: `stretch: 24`, or `stretch: true` for none.
        {"stretch",
         [](Object& o, const Base::JsonValue& j, const LayoutEnv&) -> std::string {
             // `stretch: false` is refused too: it fails this test and is no number, so it reaches
             // the error.
             if (j.IsBool() && j.AsBool()) {
                 o.Require<UiNode>().Stretch();
             } else if (j.IsNumber()) {
                 o.Require<UiNode>().Stretch(static_cast<float>(j.AsDouble()));
             } else {
                 return "expected true or an inset, got " + Detail::ShapeOf(j);
             }
             return {};
         }},
        {"active",
         [](Object& o, const Base::JsonValue& j, const LayoutEnv&) -> std::string {
             if (!j.IsBool()) return "expected true or false, got " + Detail::ShapeOf(j);
             o.SetActive(j.AsBool());
             return {};
         }},
    };
}

// Nothing is added, but `make` still needs a callable, since calling an empty std::function
// throws.
void LayoutTypes::Node(std::string name) {
    WidgetType& type = AddWidget(std::move(name));
    type.make = [](Object&, const LayoutEnv&) {};
}

// Each type has its own allocation, so the returned reference, which a WidgetBuilder keeps,
// survives later growth of the list. The caller must still set `make`.
WidgetType& LayoutTypes::AddWidget(std::string name) {
    if (FindWidget(name)) throw std::logic_error(fmt::format("widget type '{}' is registered twice", name));
    widgets_.push_back(std::make_unique<WidgetType>());
    widgets_.back()->name = std::move(name);
    return *widgets_.back();
}

// Components sit directly in the vector, so adding one can invalidate pointers from FindComponent
// and references from RequireComponent. Finish registering before holding on to either.
void LayoutTypes::AddComponent(ComponentType type) {
    if (FindComponent(type.name))
        throw std::logic_error(fmt::format("layout component '{}' is registered twice", type.name));
    components_.push_back(std::move(type));
}

const WidgetType* LayoutTypes::FindWidget(std::string_view name) const {
    for (const auto& w : widgets_)
        if (w->name == name) return w.get();
    return nullptr;
}

const ComponentType* LayoutTypes::FindComponent(std::string_view name) const {
    for (const auto& c : components_)
        if (c.name == name) return &c;
    return nullptr;
}

// Gives write access so that Prepare can wrap the type's `add`; it throws where FindComponent
// would return null.
ComponentType& LayoutTypes::RequireComponent(std::string_view name) {
    for (auto& c : components_)
        if (c.name == name) return c;
    throw std::invalid_argument(fmt::format("no layout component '{}' is registered", name));
}

std::string LayoutTypes::WidgetNames() const { return JoinNames(widgets_); }

std::string LayoutTypes::ComponentNames() const {
    std::string names;
    for (const auto& c : components_) names += (names.empty() ? "" : ", ") + c.name;
    return names;
}

}  // namespace Engine
