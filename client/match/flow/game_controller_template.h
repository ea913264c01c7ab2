// The match's controller is made from a template: the game-controller entry of its mode's control objects, a
// layout whose root holds the NewGameController. The bundle manager makes it as the mode's objects are loaded,
// and the match takes over the one made; a match on loaders of its own makes it from the same template.
#pragma once

#include <string>

namespace Base {
class JsonValue;
}

namespace Engine {
class Bundles;
class LayoutTypes;
class Object;
class Scene;
struct LayoutEnv;
}  // namespace Engine

namespace Game {

class NewGameController;

// The template every mode names, below the layouts of the game-control bundle.
inline constexpr const char* kGameControllerTemplate = "game_controller";

// The layout names of the match's flow, for the screens' list of types (client/ui/screen_types.cpp).
void AddFlowTypes(Engine::LayoutTypes& types);

// Makes the controller of `layout` under `parent` (nullptr: a root). Throws Engine::LayoutError for a faulty
// template and std::runtime_error, leaving nothing behind, for one whose root holds no controller.
NewGameController& InstantiateGameController(Engine::Scene& scene, Engine::Object* parent,
                                             const Base::JsonValue& layout, const Engine::LayoutEnv& env,
                                             const std::string& layoutName = kGameControllerTemplate);

// The same from the template in the bundles; throws Engine::BundleError when it is missing or damaged.
NewGameController& InstantiateGameController(Engine::Scene& scene, const Engine::Bundles& bundles);

}  // namespace Game
