/*
 * Calls DisposeData on the player's data, if set, at scene teardown.
 */
#include "client/home/menu_scene.h"

#include "client/data/player/account/application_user.h"

namespace Game {

void MenuScene::OnDestroyed() {
    if (applicationUser) applicationUser->DisposeData();
}

}  // namespace Game
