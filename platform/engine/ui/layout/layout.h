// A screen as data: a tree of themed widgets in rows, columns and anchors, with pieces defined once and used by
// name, filling one component's fields and binding its handlers. The content build turns the YAML into this
// JSON form, same shape:
//
//     component: ShopScreen           # added to the root; its Ref fields bind to objects of the same name
//     fields: {price: 120, title: top/title}
//     pieces:
//       tile: {panel: tile, size: [240, 240], children: [{label: name, style: label}]}
//     root:
//       column: shop
//       stretch: 48
//       children:
//         - label: title
//           style: title
//           key: SHOP_TITLE
//         - use: tile                 # the piece, with overrides
//           name: gems
//           colour: gem
//           set: {name: {key: GEM}}
//         - button: buy
//           role: action
//           key: BUY
//           click: OnBuy
//
// A node names its widget type once, with the object's name as the value, and may carry a component of its own
// (`component: Sparkle`), which keeps its defaults. Loading builds the whole tree and
// binds everything before any hook of it runs; a layout with a mistake leaves nothing behind.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Engine {

class Object;
class Scene;

struct LayoutProblem {
    // Where in the document: member names and list indices, "root", "children", "2", "click".
    std::vector<std::string> path;
    std::string message;

    // "root.children[2].click: unknown handler ..."
    std::string Describe() const;
};

class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& layoutName, std::vector<LayoutProblem> problems);
    const std::vector<LayoutProblem>& Problems() const { return problems_; }

private:
    std::vector<LayoutProblem> problems_;
};

// Builds the layout under `parent` (nullptr: a root) and returns its root object, whose hooks, and those of
// everything below, run once all is bound. Throws LayoutError naming every mistake.
Object& LoadLayout(Scene& scene, Object* parent, const Base::JsonValue& layout, const LayoutTypes& types,
                   const LayoutEnv& env, const std::string& layoutName = "layout");

// Builds the layout where no hook runs and returns its mistakes; none when it would load.
std::vector<LayoutProblem> CheckLayout(const Base::JsonValue& layout, const LayoutTypes& types, const LayoutEnv& env);

}  // namespace Engine
