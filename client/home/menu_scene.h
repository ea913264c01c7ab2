// The menu scene's own object, made when the scene is built and destroyed with it. The menus' screens listen to
// the player's hero and skill models; when the scene goes, so do their listeners.
#pragma once

#include "platform/engine/scene/component.h"

namespace Game {

class ApplicationUser;

class MenuScene : public Engine::Component {
public:
    static constexpr const char* kObjectName = "MenuScene";

    // The player's data, which outlives every scene.
    ApplicationUser* applicationUser = nullptr;

    void OnDestroyed() override;
};

}  // namespace Game
