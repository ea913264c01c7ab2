/*
 * Builds the match controller's object tree from a JSON layout and gathers the components the
 * match takes from it. The bundle overload reads the template and passes it to the general one,
 * which loads it with a table of known types, insists on a controller at the root and then
 * searches the tree for the other parts. Only the controller is mandatory.
 */
#include "client/match/flow/game_controller_template.h"

#include <stdexcept>

#include "client/match/audio/in_game_audio_controller.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/hud/scores/game_start_effect.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/world/items/star_spawners.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

// The strings are the names layouts use for these components, so renaming one means changing the
// templates that mention it.
void AddFlowTypes(Engine::LayoutTypes& types) {
    types.Component<NewGameController>("NewGameController");
    types.Component<GameStartEffect>("GameStartEffect");
    types.Component<SpawnStarMid>("SpawnStarMid");
    types.Component<NewEffectController>("NewEffectController");
    types.Component<InGameAudioController>("InGameAudioController");
}

GameControllerInstance InstantiateGameController(Engine::Scene& scene, Engine::Object* parent,
                                                 const Base::JsonValue& layout, const Engine::LayoutEnv& env,
                                                 const std::string& layoutName) {
    // Built on the first call and reused by later ones, since the table does not depend on the
    // layout being loaded.
    static const Engine::LayoutTypes types = [] {
        Engine::LayoutTypes t;
        Engine::AddStandardWidgets(t);
        AddFlowTypes(t);
        return t;
    }();
    Engine::Object& root = Engine::LoadLayout(scene, parent, layout, types, env, layoutName);
    NewGameController* controller = root.Get<NewGameController>();
    if (!controller) {
        // The tree is already in the scene at this point, so it is removed before throwing.
        scene.Destroy(root);
        throw std::runtime_error("the game-controller template " + layoutName + " makes no NewGameController");
    }
    return {.controller = controller,
            .startEffect = root.GetInChildren<GameStartEffect>(true),
            .SpawnStar = root.GetInChildren<SpawnStarMid>(true),
            .newEffectController = root.GetInChildren<NewEffectController>(true),
            .ingameAudio = root.GetInChildren<InGameAudioController>(true)};
}

GameControllerInstance InstantiateGameController(Engine::Scene& scene, const Engine::Bundles& bundles) {
    // Gives "ui/layouts/game_controller.json". The same path serves as the layout name below, so
    // the error for a missing controller names the file.
    const std::string path = std::string("ui/layouts/") + kGameControllerTemplate + ".json";
    const Base::JsonValue layout = Engine::ReadBundleJson(bundles, path);
    // The template draws nothing: the theme and texts of a screen play no part in it.
    static const Engine::LayoutEnv kNoScreen;
    return InstantiateGameController(scene, nullptr, layout, kNoScreen, path);
}

}  // namespace Game
