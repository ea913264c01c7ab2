#include "client/match/flow/game_controller_template.h"

#include <stdexcept>

#include "client/match/flow/new_game_controller.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

void AddFlowTypes(Engine::LayoutTypes& types) { types.Component<NewGameController>("NewGameController"); }

NewGameController& InstantiateGameController(Engine::Scene& scene, Engine::Object* parent,
                                             const Base::JsonValue& layout, const Engine::LayoutEnv& env,
                                             const std::string& layoutName) {
    static const Engine::LayoutTypes types = [] {
        Engine::LayoutTypes t;
        Engine::AddStandardWidgets(t);
        AddFlowTypes(t);
        return t;
    }();
    Engine::Object& root = Engine::LoadLayout(scene, parent, layout, types, env, layoutName);
    NewGameController* controller = root.Get<NewGameController>();
    if (!controller) {
        scene.Destroy(root);
        throw std::runtime_error("the game-controller template " + layoutName + " makes no NewGameController");
    }
    return *controller;
}

NewGameController& InstantiateGameController(Engine::Scene& scene, const Engine::Bundles& bundles) {
    const std::string path = std::string("ui/layouts/") + kGameControllerTemplate + ".json";
    Base::JsonValue layout;
    try {
        layout = Base::ParseJson(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw Engine::BundleError("the content bundles hold a damaged " + path + " (" + e.what() + ")");
    }
    // The template draws nothing: the theme and texts of a screen play no part in it.
    static const Engine::LayoutEnv kNoScreen;
    return InstantiateGameController(scene, nullptr, layout, kNoScreen, path);
}

}  // namespace Game
