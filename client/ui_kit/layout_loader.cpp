/*
 * Reads a layout's JSON from the bundles and builds it into the scene, asking for the component
 * types anew at each load. Popups go through Load and named screens through MakeScreen, and both
 * are dressed last.
 */
#include "client/ui_kit/layout_loader.h"

#include <utility>

#include "platform/base/json_value.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/ui/layout/layout.h"

namespace Game {

Engine::Object& LayoutLoader::Load(Engine::Object* parent, const std::string& path) const {
    return Engine::LoadLayout(needs_.scene, parent, Engine::ReadBundleJson(needs_.bundles, path), needs_.types(),
                              needs_.env, path);
}

Engine::Object& LayoutLoader::LoadPopup(Engine::Object& parent, const std::string& path) const {
    Engine::Object& popup = Load(&parent, path);
    // The dressing is optional, and it comes after the build because it works on the finished
    // object.
    if (needs_.dress) needs_.dress(popup);
    return popup;
}

Engine::Object& LayoutLoader::MakeScreen(const Base::JsonValue& layout, const std::string& path) const {
    Engine::Object& screen =
        Engine::LoadLayout(needs_.scene, &needs_.interfaceRoot, layout, needs_.types(), needs_.env, path);
    if (needs_.dress) needs_.dress(screen);
    return screen;
}

Engine::Object& LayoutLoader::LoadScreen(const std::string& name) const {
    const std::string path = PathOf(name);
    // The path goes along with the JSON, as MakeScreen receives a layout already read.
    return MakeScreen(Engine::ReadBundleJson(needs_.bundles, path), path);
}

}  // namespace Game
