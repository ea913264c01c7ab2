/*
 * Builds a tree of interface objects from a JSON layout and gathers every problem it meets, each
 * with its path in the document. Prepare first expands the nodes and pieces into a Resolved tree
 * without touching a scene. Build then creates the objects, sets their properties, and last of all
 * handles what needs the whole tree: late properties, the component's fields and the event
 * handlers. LoadLayout throws if there is any problem, while CheckLayout runs the same steps on a
 * template in a scene of its own and returns the list.
 */
#include "platform/engine/ui/layout/layout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

namespace {

using Path = std::vector<std::string>;
using Base::JsonValue;

constexpr std::string_view kChildren = "children";
constexpr std::string_view kUse = "use";
constexpr std::string_view kName = "name";
constexpr std::string_view kSet = "set";
constexpr std::string_view kComponent = "component";
// Only the wording for messages: Prepare compares the keys one by one, so a new key has to be
// added in both places.
constexpr const char* kDocumentKeys = "component, fields, pieces, root";
// Nested pieces deeper than this are a loop in all but name.
constexpr int kDeepestPiece = 32;
// Measures that keep to the theme's grid.
constexpr std::string_view kGridProperties[] = {"size", "position", "spacing", "padding"};

// Takes the path by value, so the caller's own path stays as it is and can be extended again for
// the next key.
Path Then(Path path, std::string step) {
    path.push_back(std::move(step));
    return path;
}

// `value` points into the document, which therefore has to outlive the builder's work.
struct Property {
    std::string key;
    const JsonValue* value;
    Path path;
};

// A node with its pieces expanded: each property still knows where in the document it was written.
struct Resolved {
    const WidgetType* type = nullptr;
    std::string name;
    Path where;
    std::vector<Property> properties;
    std::vector<Resolved> children;
    // The node's own component, by name, and where it was written; none when it names none.
    const JsonValue* component = nullptr;
    Path componentAt;
};

// An event waiting for its handler. The handler belongs to the layout's component, which is added
// only after all the objects exist.
struct PendingEvent {
    Ref<Object> object;
    const WidgetEvent* event;
    std::string handler;
    Path path;
};

// Used once per layout: Prepare, and if it returns true, Build. Faults are added to `problems` and
// the work goes on where it can, so one run reports as many as possible. It keeps references to
// the document, the types and the environment, which must outlive it.
class LayoutBuilder {
public:
    LayoutBuilder(const JsonValue& document, const LayoutTypes& types, const LayoutEnv& env)
        : document_(document), types_(types), env_(env) {}

    std::vector<LayoutProblem> problems;

    // The root, resolved; false when there is nothing to build.
    bool Prepare() {
        if (!document_.IsObject()) {
            Problem({}, "a layout is a table of " + std::string(kDocumentKeys) + ", got " + Detail::ShapeOf(document_));
            return false;
        }
        // An unknown key is reported but does not stop the work, so the nodes below are still
        // checked.
        for (const auto& [key, value] : document_.AsObject())
            if (key != "component" && key != "fields" && key != "pieces" && key != "root")
                Problem({key}, fmt::format("unknown key '{}' of a layout; expected one of: {}", key, kDocumentKeys));
        if (const JsonValue* pieces = document_.Find("pieces"); pieces && !pieces->IsObject())
            Problem({"pieces"}, "expected a table of pieces by name, got " + Detail::ShapeOf(*pieces));
        const JsonValue* root = document_.Find("root");
        if (!root) {
            Problem({}, "a layout needs a root node");
            return false;
        }
        // The names of the pieces being expanded at the moment, outermost first; ResolveUse pushes
        // and pops them to notice a loop.
        std::vector<std::string> using_;
        auto resolved = Resolve(*root, {"root"}, using_);
        if (!resolved) return false;
        root_ = std::move(*resolved);
        return true;
    }

    // Means something only after Prepare has returned true.
    const std::string& RootName() const { return root_.name; }

    // Fills the root object (created by the caller, so that its hooks wait) and everything below it.
    void Build(Object& root) {
        Fill(root, root_);
        // Paths to other objects, now that every object is there.
        for (const LateProperty& late : late_)
            if (Object* object = late.object.Get())
                if (std::string error = late.property->set(*object, *late.at.value, env_); !error.empty())
                    Problem(late.at.path, error);
        // Comes last because fields and handlers are looked up among the objects that Fill has
        // recorded.
        BindComponent(root);
    }

private:
    void Problem(Path path, std::string message) { problems.push_back({std::move(path), std::move(message)}); }

    const JsonValue* Piece(const std::string& name) const {
        const JsonValue* pieces = document_.Find("pieces");
        // The shape is tested again because Prepare only reports `pieces` that are not a table and
        // carries on.
        return pieces && pieces->IsObject() ? pieces->Find(name) : nullptr;
    }

    // Turns one node into a Resolved, or reports why not and returns nothing. A key is `children`,
    // `component`, a registered widget type, or else a property; whether the widget has such a
    // property is left for Apply to judge.
    std::optional<Resolved> Resolve(const JsonValue& node, const Path& path, std::vector<std::string>& using_) {
        if (!node.IsObject()) {
            Problem(path, "expected a node (a table naming its widget type), got " + Detail::ShapeOf(node));
            return std::nullopt;
        }
        // A node with `use` gets its widget type from the piece, so it follows rules of its own.
        if (node.Find(kUse)) return ResolveUse(node, path, using_);
        Resolved r;
        r.where = path;
        const JsonValue* children = nullptr;
        for (const auto& [key, value] : node.AsObject()) {
            if (key == kChildren) {
                // Only remembered here. The children are resolved after the loop, once the node is
                // known to have a widget type; without one they are dropped along with it.
                children = &value;
            } else if (key == kComponent) {
                r.component = &value;
                r.componentAt = Then(path, key);
            } else if (const WidgetType* type = types_.FindWidget(key)) {
                if (r.type) {
                    Problem(Then(path, key), fmt::format("a node is one widget, and this one is a {} already; "
                                                         "put the {} in its children",
                                                         r.type->name, key));
                    // The first widget type met is kept and the second ignored, so the remaining
                    // keys are still read.
                    continue;
                }
                r.type = type;
                if (value.IsNull()) {
                    // A widget type with no value names the object after the type itself.
                    r.name = key;
                } else if (value.IsString() && !value.AsString().empty()) {
                    r.name = value.AsString();
                } else {
                    // The node stays, with an empty name, so that its properties and children are
                    // checked too.
                    Problem(Then(path, key), "expected the object's name, got " + Detail::ShapeOf(value));
                }
            } else {
                r.properties.push_back({key, &value, Then(path, key)});
            }
        }
        if (!r.type) {
            Problem(path, "the node names no widget type; give one of: " + types_.WidgetNames() + " (or use: PIECE)");
            return std::nullopt;
        }
        if (children) AddChildren(r, *children, Then(path, std::string(kChildren)), using_);
        return r;
    }

    void AddChildren(Resolved& r, const JsonValue& children, const Path& path, std::vector<std::string>& using_) {
        if (!children.IsArray()) {
            Problem(path, "expected a list of nodes, got " + Detail::ShapeOf(children));
            return;
        }
        // A child that can't be resolved is left out and its siblings go on. The path uses the
        // index in the document, so later problems still point at the right entry.
        for (std::size_t i = 0; i < children.AsArray().size(); ++i)
            if (auto child = Resolve(children.AsArray()[i], Then(path, std::to_string(i)), using_))
                r.children.push_back(std::move(*child));
    }

    // Expands the piece as if it were written here, then lays the keys of the use over the result.
    // The piece is resolved anew for each use, so changes made by one use do not show in another.
    std::optional<Resolved> ResolveUse(const JsonValue& node, const Path& path, std::vector<std::string>& using_) {
        const JsonValue& use = *node.Find(kUse);
        if (!use.IsString()) {
            Problem(Then(path, std::string(kUse)), "expected a piece name, got " + Detail::ShapeOf(use));
            return std::nullopt;
        }
        const std::string& pieceName = use.AsString();
        const JsonValue* piece = Piece(pieceName);
        if (!piece) {
            std::string names;
            if (const JsonValue* pieces = document_.Find("pieces"); pieces && pieces->IsObject())
                for (const auto& [name, value] : pieces->AsObject()) names += (names.empty() ? "" : ", ") + name;
            Problem(Then(path, std::string(kUse)),
                    fmt::format("unknown piece '{}'; this layout has: {}", pieceName, names.empty() ? "none" : names));
            return std::nullopt;
        }
        // If `a` uses `b` and `b` uses `a`, the list holds a and b when `a` comes up again, and
        // the expansion stops. Without this check it would recurse without end. The depth limit
        // gives the same message.
        if (std::find(using_.begin(), using_.end(), pieceName) != using_.end() ||
            using_.size() >= static_cast<std::size_t>(kDeepestPiece)) {
            Problem(Then(path, std::string(kUse)), fmt::format("piece '{}' uses itself", pieceName));
            return std::nullopt;
        }
        using_.push_back(pieceName);
        // The path starts again at `pieces`, so a problem inside the piece points to where the
        // piece is written and not to its use.
        std::optional<Resolved> r = Resolve(*piece, {"pieces", pieceName}, using_);
        // Popped before any return, so two siblings may use the same piece, and children given in
        // the use may use it too.
        using_.pop_back();
        if (!r) return std::nullopt;
        for (const auto& [key, value] : node.AsObject()) {
            const Path at = Then(path, key);
            if (key == kUse) continue;
            if (key == kName) {
                if (value.IsString() && !value.AsString().empty())
                    r->name = value.AsString();
                else
                    Problem(at, "expected the object's name, got " + Detail::ShapeOf(value));
            } else if (key == kChildren) {
                // These come after the piece's own children and do not replace them.
                AddChildren(*r, value, at, using_);
            } else if (key == kSet) {
                Override(*r, value, at, pieceName);
            } else if (key == kComponent) {
                // Takes the place of the component the piece names, if it has one.
                r->component = &value;
                r->componentAt = at;
            } else if (types_.FindWidget(key)) {
                Problem(at, fmt::format("a use of a piece takes its widget from the piece; rename it with {}:", kName));
            } else {
                // Added after the piece's own properties. Fill applies them in order, so for the
                // same key the value given in the use is set later and wins.
                r->properties.push_back({key, &value, at});
            }
        }
        return r;
    }

    // `set: {path/in/piece: {property: value}}` changes what lies inside a piece.
    void Override(Resolved& r, const JsonValue& set, const Path& path, const std::string& pieceName) {
        if (!set.IsObject()) {
            Problem(path, "expected a table of object paths inside the piece, got " + Detail::ShapeOf(set));
            return;
        }
        for (const auto& [target, values] : set.AsObject()) {
            const Path at = Then(path, target);
            // A target of `row/icon` means the child `icon` of the child `row`, counted from the
            // piece's root.
            Resolved* inside = Descendant(r, target);
            if (!inside) {
                Problem(at, fmt::format("piece '{}' has no object '{}'", pieceName, target));
                continue;
            }
            if (!values.IsObject()) {
                Problem(at, "expected a table of properties, got " + Detail::ShapeOf(values));
                continue;
            }
            // Added at the end of the object's list, so these too are set after the values written
            // in the piece.
            for (const auto& [key, value] : values.AsObject())
                inside->properties.push_back({key, &value, Then(at, key)});
        }
    }

    // Walks one name per step and takes the first child with that name. An empty path gives `r`
    // itself, and a step without a match gives null. The pointer leads into a vector of children,
    // so it holds only until that vector changes.
    static Resolved* Descendant(Resolved& r, std::string_view path) {
        Resolved* at = &r;
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            auto it = std::find_if(at->children.begin(), at->children.end(),
                                   [&](const Resolved& c) { return c.name == step; });
            if (it == at->children.end()) return nullptr;
            at = &*it;
            // After the last step there is no slash left, so the rest becomes empty and the loop
            // ends.
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }

    // Makes one object and then, by recursion, those below it. The node and the widget come first
    // because the properties are set on them.
    void Fill(Object& object, const Resolved& r) {
        object.Add<UiNode>();
        r.type->make(object, env_);
        // A style first, so that the sizes and colours written beside it win over it whatever their order.
        for (const Property& p : r.properties)
            if (!r.type->firstProperty.empty() && p.key == r.type->firstProperty) Apply(object, r, p);
        // The type's first property has been applied by now, wherever it came from. So a style
        // given in the use of a piece still yields to a size written in the piece itself.
        for (const Property& p : r.properties)
            if (r.type->firstProperty.empty() || p.key != r.type->firstProperty) Apply(object, r, p);
        if (r.component) AddNodeComponent(object, *r.component, r.componentAt);
        for (const Resolved& child : r.children)
            object.GetScene().Create(child.name, &object, [&](Object& o) { Fill(o, child); });
        // Recorded by name for Named; the list may hold one name several times.
        named_.emplace_back(r.name, Ref<Object>(object));
    }

    // Reports the problem itself and returns null, so callers only need to stop.
    const ComponentType* FindComponent(const JsonValue& named, const Path& at) {
        if (!named.IsString()) {
            Problem(at, "expected a component name, got " + Detail::ShapeOf(named));
            return nullptr;
        }
        const ComponentType* type = types_.FindComponent(named.AsString());
        if (!type)
            Problem(at, fmt::format("unknown component '{}'; expected one of: {}", named.AsString(),
                                    types_.ComponentNames()));
        return type;
    }

    // A node's own component keeps its defaults: setting fields and binding handlers is the work of the
    // layout's component, so one with objects to bind has no place on a node.
    void AddNodeComponent(Object& object, const JsonValue& named, const Path& at) {
        const ComponentType* type = FindComponent(named, at);
        if (!type) return;
        for (const ComponentField& field : type->fields)
            if (field.ref || field.refList) {
                Problem(at, fmt::format("{} has objects to bind ('{}'), which only the layout's component at its "
                                        "top may do",
                                        type->name, field.name));
                // The component is not added at all, as its refs would stay unbound.
                return;
            }
        type->add(object);
    }

    // Looks for the key among the properties common to all nodes, then the type's own, then its
    // events, so an earlier kind hides a later one of the same name. A plain property is set at
    // once; events and late properties are put aside until the tree is complete.
    void Apply(Object& object, const Resolved& r, const Property& p) {
        const WidgetProperty* property = nullptr;
        for (const WidgetProperty& common : types_.NodeProperties())
            if (common.name == p.key) property = &common;
        if (!property) property = r.type->Property(p.key);
        if (!property) {
            if (const WidgetEvent* event = r.type->Event(p.key)) {
                if (!p.value->IsString() || p.value->AsString().empty())
                    Problem(p.path, "expected a handler name, got " + Detail::ShapeOf(*p.value));
                else
                    events_.push_back({Ref<Object>(object), event, p.value->AsString(), p.path});
                return;
            }
            Problem(p.path, fmt::format("unknown property '{}' of {}; expected one of: {}", p.key, r.type->name,
                                        PropertyNames(*r.type)));
            return;
        }
        if (property->late) {
            // The property is copied whole, so its path is still at hand if setting it fails after
            // the tree is built.
            late_.push_back({Ref<Object>(object), property, p});
            return;
        }
        // A setter returns its error as text, and an empty text means the value was taken.
        if (std::string error = property->set(object, *p.value, env_); !error.empty()) {
            Problem(p.path, error);
            return;
        }
        // Reached only by values that were set, so a malformed one is reported once and not again
        // for the grid.
        CheckGrid(p);
    }

    // Reports measures that are not a multiple of the grid unit, after they have been set. With a
    // unit of 8, a size of [120, 44] is reported: 120 is 15 units, but 44 leaves 4 over. It counts
    // as a problem like the others, so LoadLayout refuses such a layout.
    void CheckGrid(const Property& p) {
        const int unit = env_.theme.gridUnit;
        // A unit of zero or less turns the check off, which also keeps the division below away
        // from zero.
        if (unit <= 0 ||
            std::find(std::begin(kGridProperties), std::end(kGridProperties), p.key) == std::end(kGridProperties))
            return;
        auto off = [&](const JsonValue& v) {
            // A value that is not a number passes. The absolute value treats -12 as 12, since a
            // position may be negative.
            return v.IsNumber() && std::fmod(std::fabs(v.AsDouble()), static_cast<double>(unit)) != 0.0;
        };
        bool offGrid = off(*p.value);
        // Looks one level into a list and no deeper.
        if (p.value->IsArray())
            for (const JsonValue& v : p.value->AsArray()) offGrid = offGrid || off(v);
        if (offGrid) Problem(p.path, fmt::format("{} {} is off the {}-unit grid", p.key, p.value->ToText(), unit));
    }

    std::string PropertyNames(const WidgetType& type) const {
        std::string names;
        auto add = [&](const std::string& n) { names += (names.empty() ? "" : ", ") + n; };
        for (const WidgetProperty& p : types_.NodeProperties()) add(p.name);
        for (const WidgetProperty& p : type.properties) add(p.name);
        for (const WidgetEvent& e : type.events) add(e.name);
        // Not a property, but listed since a node accepts it as a key.
        add(std::string(kChildren));
        return names;
    }

    void BindComponent(Object& root) {
        const JsonValue* named = document_.Find("component");
        const JsonValue* fields = document_.Find("fields");
        if (!named) {
            if (fields) Problem({"fields"}, "fields need a component to fill; name one with component:");
            // Each event is reported at its own path, so every node that names a handler can be
            // found.
            for (const PendingEvent& e : events_)
                Problem(e.path, fmt::format("'{}' names a handler, but the layout has no component", e.handler));
            return;
        }
        const ComponentType* type = FindComponent(*named, {"component"});
        if (!type) return;
        // Added only now, when all the objects it may refer to exist.
        Component& component = type->add(root);
        BindFields(root, component, *type, fields);
        for (const PendingEvent& e : events_) Connect(component, *type, e);
    }

    void BindFields(Object& root, Component& component, const ComponentType& type, const JsonValue* fields) {
        if (fields && !fields->IsObject()) {
            Problem({"fields"}, "expected a table of field values, got " + Detail::ShapeOf(*fields));
            // From here on it is as if no fields were given, so refs are still tried by name and
            // their problems show in the same run.
            fields = nullptr;
        }
        if (fields)
            for (const auto& [key, value] : fields->AsObject())
                if (!type.Field(key))
                    Problem({"fields", key},
                            fmt::format("unknown field '{}' of {}; it has: {}", key, type.name, FieldNames(type)));
        // Goes through the type's fields and not the document's, so a ref the layout forgot is
        // noticed. A single ref left out is sought by name: a field `title` binds to the only
        // object called `title`. A plain value left out keeps its default, and a list has to be
        // given.
        for (const ComponentField& field : type.fields) {
            const JsonValue* given = fields ? fields->Find(field.name) : nullptr;
            // A field the layout does not mention has no place of its own in the document, so its
            // problems point at `component`.
            const Path at = given ? Path{"fields", field.name} : Path{"component"};
            if (field.refList) {
                BindList(root, component, type, field, given, at);
            } else if (field.ref) {
                Object* target =
                    given ? AtPath(root, *given, at, field.name, type.name) : Named(field.name, type.name, at);
                if (target) Bind(*field.ref(component), *target, at, field.name, type.name);
            } else if (given) {
                if (std::string error = field.set(component, *given, env_); !error.empty()) Problem(at, error);
            }
        }
    }

    // A list of refs is bound in the order its paths are given.
    void BindList(Object& root, Component& component, const ComponentType& type, const ComponentField& field,
                  const JsonValue* given, const Path& at) {
        if (!given || !given->IsArray()) {
            Problem(at, fmt::format("field '{}' of {} is a list: give the paths of its objects under fields:",
                                    field.name, type.name));
            return;
        }
        // The component is asked for as many refs as there are paths. The loop indexes the paths
        // by the refs it got, so `refList` must not return more than it was asked for.
        const std::vector<RefBase*> refs = field.refList(component, given->AsArray().size());
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const Path item = Then(at, std::to_string(i));
            if (Object* target = AtPath(root, given->AsArray()[i], item, field.name, type.name))
                Bind(*refs[i], *target, item, field.name, type.name);
        }
    }

    Object* AtPath(Object& root, const JsonValue& path, const Path& at, const std::string& field,
                   const std::string& typeName) {
        if (!path.IsString()) {
            Problem(at, "expected the path of an object in this layout, got " + Detail::ShapeOf(path));
            return nullptr;
        }
        // The root can be named by its own name; any other path is looked up from the root.
        Object* target = path.AsString() == root.Name() ? &root : root.Find(path.AsString());
        if (!target) Problem(at, fmt::format("field '{}' of {}: no object at '{}'", field, typeName, path.AsString()));
        return target;
    }

    // The one object of the field's own name.
    Object* Named(const std::string& field, const std::string& typeName, const Path& at) {
        // All objects of that name are collected and not just the first, because the count
        // decides: one is bound, while none or several are a problem with its own message.
        std::vector<Object*> found;
        for (const auto& [name, object] : named_)
            if (name == field && object) found.push_back(object.Get());
        if (found.size() == 1) return found.front();
        Problem(at, found.empty() ? fmt::format("field '{}' of {} is not bound: no object is named '{}' (name one "
                                                "so, or give its path under fields:)",
                                                field, typeName, field)
                                  : fmt::format("field '{}' of {} is not bound: {} objects are named '{}'; give "
                                                "its path under fields:",
                                                field, typeName, found.size(), field));
        return nullptr;
    }

    // The object itself for a Ref<Object>, else the first of its components the ref takes.
    void Bind(RefBase& ref, Object& target, const Path& at, const std::string& field, const std::string& typeName) {
        bool bound = ref.Bind(&target);
        for (std::size_t i = 0; !bound && i < target.ComponentCount(); ++i) bound = ref.Bind(&target.ComponentAt(i));
        if (!bound)
            Problem(at, fmt::format("field '{}' of {} wants a {}, and '{}' has none", field, typeName,
                                    TypeName(ref.TargetType()), target.Name()));
    }

    void Connect(Component& component, const ComponentType& type, const PendingEvent& e) {
        const Handler* handler = type.FindHandler(e.handler);
        if (!handler) {
            std::string names;
            for (const Handler& h : type.handlers) names += (names.empty() ? "" : ", ") + std::string(h.name);
            Problem(e.path, fmt::format("unknown handler '{}' of {}; it has: {}", e.handler, type.name,
                                        names.empty() ? "none" : names));
            return;
        }
        // The argument types have to match exactly and in order: an event that gives a bool is not
        // connected to a handler that takes an int.
        if (!SameTypes(handler->arguments, e.event->arguments)) {
            Problem(e.path, fmt::format("handler '{}' of {} takes ({}), but '{}' gives ({})", e.handler, type.name,
                                        TypeList(handler->arguments), e.event->name, TypeList(e.event->arguments)));
            return;
        }
        // The object is held by a Ref, so one that has gone since Fill is passed over.
        if (Object* object = e.object.Get()) e.event->connect(*object, component, *handler);
    }

    static bool SameTypes(const std::vector<const std::type_info*>& a, const std::vector<const std::type_info*>& b) {
        // Compares the type_info objects and not their addresses, as one type may have more than
        // one of them in a program. Lists of different lengths are never equal.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto* x, auto* y) { return *x == *y; });
    }
    static std::string TypeList(const std::vector<const std::type_info*>& types) {
        std::string list;
        for (const auto* t : types) list += (list.empty() ? "" : ", ") + TypeName(*t);
        return list;
    }

    static std::string FieldNames(const ComponentType& type) {
        std::string names;
        for (const auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
        return names.empty() ? "none" : names;
    }

    // References, not copies: the Resolved tree and the waiting lists also point into the document
    // and the types.
    const JsonValue& document_;
    const LayoutTypes& types_;
    const LayoutEnv& env_;
    Resolved root_;
    std::vector<std::pair<std::string, Ref<Object>>> named_;
    std::vector<PendingEvent> events_;
    // A property whose setter needs the finished tree, such as one that names another object.
    // Build sets these in the order they were met.
    struct LateProperty {
        Ref<Object> object;
        const WidgetProperty* property;
        Property at;
    };
    std::vector<LateProperty> late_;
};

}  // namespace

// Writes the path as one would in code: root, children, 2, size becomes `root.children[2].size`,
// followed by the message. A step made of digits alone is shown as an index. With an empty path,
// as for a fault of the whole document, only the message is given.
std::string LayoutProblem::Describe() const {
    std::string where;
    for (const std::string& step : path) {
        const bool index =
            !step.empty() && std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; });
        where += index ? "[" + step + "]" : (where.empty() ? "" : ".") + step;
    }
    return where.empty() ? message : where + ": " + message;
}

namespace {
// One line with the layout's name, then an indented line for each problem.
std::string Summary(const std::string& layoutName, const std::vector<LayoutProblem>& problems) {
    std::string text = layoutName + ":";
    for (const LayoutProblem& p : problems) text += "\n  " + p.Describe();
    return text;
}
}  // namespace

// The base class is initialised before the member, so Summary reads the problems before they are
// moved away.
LayoutError::LayoutError(const std::string& layoutName, std::vector<LayoutProblem> problems)
    : std::runtime_error(Summary(layoutName, problems)), problems_(std::move(problems)) {}

Object& LoadLayout(Scene& scene, Object* parent, const JsonValue& layout, const LayoutTypes& types,
                   const LayoutEnv& env, const std::string& layoutName) {
    LayoutBuilder builder(layout, types, env);
    // Nothing has been created yet when this throws.
    if (!builder.Prepare()) throw LayoutError(layoutName, builder.problems);
    return scene.Create(builder.RootName(), parent, [&](Object& root) {
        builder.Build(root);
        // Problems noted in Prepare count here as well: Build ran in spite of them, so the error
        // lists both kinds. It is thrown before Create returns, so the caller never receives a
        // half-bound root.
        if (!builder.problems.empty()) throw LayoutError(layoutName, builder.problems);
    });
}

// Never throws LayoutError: the problems are the result, and an empty list means LoadLayout would
// find none with the same types and environment.
std::vector<LayoutProblem> CheckLayout(const JsonValue& layout, const LayoutTypes& types, const LayoutEnv& env) {
    LayoutBuilder builder(layout, types, env);
    if (!builder.Prepare()) return builder.problems;
    // A template runs no hooks: nothing of the game starts while the layout is only being read.
    Scene scene;
    // The template lives in a scene local to this call and goes away with it; the problems hold
    // only text, so they outlast it.
    scene.CreateTemplate(builder.RootName(), [&](Object& root) { builder.Build(root); });
    return builder.problems;
}

}  // namespace Engine
