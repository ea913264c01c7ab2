// The layouts of the bundles made into the interface: a layout below a parent, a popup (the same, its buttons
// sounding) and a screen on the interface's root. Each is made against the registry of the moment, so that a
// component sees the services and links of the features open by then.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ui/layout/layout_types.h"

namespace Base {
class JsonValue;
}

namespace Engine {
class Bundles;
class Object;
class Scene;
struct LayoutEnv;
}  // namespace Engine

namespace Game {

struct LayoutLoaderNeeds {
    Engine::Scene& scene;
    const Engine::Bundles& bundles;
    // The interface's root, which the screens stand on, and the layouts' look and names; each outlives the loader.
    Engine::Object& interfaceRoot;
    const Engine::LayoutEnv& env;
    std::function<Engine::LayoutTypes()> types;
    // What a popup or a screen gets once it is made: the sound of its buttons.
    std::function<void(Engine::Object& made)> dress;
};

class LayoutLoader {
public:
    explicit LayoutLoader(LayoutLoaderNeeds needs) : needs_(std::move(needs)) {}

    // The layout at `path` of the bundles below `parent` (nullptr: a root). Throws Engine::LayoutError naming
    // every mistake, or the bundles' error for a layout that is not there.
    Engine::Object& Load(Engine::Object* parent, const std::string& path) const;
    // The same, dressed as a popup.
    Engine::Object& LoadPopup(Engine::Object& parent, const std::string& path) const;
    // The screen of a layout read already, and the one named `name` ("ui/layouts/<name>.json"), on the root.
    Engine::Object& MakeScreen(const Base::JsonValue& layout, const std::string& path) const;
    Engine::Object& LoadScreen(const std::string& name) const;

    // Where the layout named `name` is in the bundles.
    static std::string PathOf(const std::string& name) { return "ui/layouts/" + name + ".json"; }

private:
    LayoutLoaderNeeds needs_;
};

}  // namespace Game
