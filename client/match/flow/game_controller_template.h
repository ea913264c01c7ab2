// The match's controller is made from a template: the game-controller entry of its mode's control objects, a
// layout whose root holds the NewGameController and whose children hold the parts the match takes from it: the
// intro, the middle star's spawner, the effect controller and the in-match audio. The bundle manager makes it
// as the mode's objects are loaded and keeps what was found, and the match takes over the one made; a match on
// loaders of its own makes it from the same template.
#pragma once

#include <string>

#include "platform/engine/scene/ref.h"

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

class GameStartEffect;
class InGameAudioController;
class NewEffectController;
class NewGameController;
class SpawnStarMid;

// The template every mode names, below the layouts of the game-control bundle.
inline constexpr const char* kGameControllerTemplate = "game_controller";

// A controller as its template made it, with the first component of each part's kind found in it or below
// it, inactive objects included; a part the template lacks stays none, and the match goes without it.
struct GameControllerInstance {
    Engine::Ref<NewGameController> controller;
    Engine::Ref<GameStartEffect> startEffect;
    Engine::Ref<SpawnStarMid> SpawnStar;
    Engine::Ref<NewEffectController> newEffectController;
    Engine::Ref<InGameAudioController> ingameAudio;
};

// The layout names of the match's flow, for the screens' list of types (client/app/screen_types.cpp).
void AddFlowTypes(Engine::LayoutTypes& types);

// Makes the controller of `layout` under `parent` (nullptr: a root). Throws Engine::LayoutError for a faulty
// template and std::runtime_error, leaving nothing behind, for one whose root holds no controller.
GameControllerInstance InstantiateGameController(Engine::Scene& scene, Engine::Object* parent,
                                                 const Base::JsonValue& layout, const Engine::LayoutEnv& env,
                                                 const std::string& layoutName = kGameControllerTemplate);

// The same from the template in the bundles; throws Engine::BundleError when it is missing or damaged.
GameControllerInstance InstantiateGameController(Engine::Scene& scene, const Engine::Bundles& bundles);

}  // namespace Game
