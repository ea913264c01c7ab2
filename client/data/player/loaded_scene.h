// Puts the loaded-scene reply into the player data, in a fixed order: shop and event packs, invite rewards, battle
// log, owned items, skill and hero collections, keys, emotes, then the skin choices. The caller clears the
// pending rewards first.
#pragma once

#include "client/data/config/skin_config.h"
#include "client/data/player/application_user.h"

namespace Game {

void ApplyToApplicationUser(DTDataLoadedSceneModel reply, ApplicationUser& user, SkinConfig& skins);

}  // namespace Game
