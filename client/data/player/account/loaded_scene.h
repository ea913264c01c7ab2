// Puts the loaded-scene reply into the player data, in a fixed order: the server's shop record over the shipped
// catalogue when it is newer, shop and event packs, invite rewards, battle log, owned items, skill and hero
// collections, keys, emotes, then the skin choices. A shop record that cannot be read or applied is logged and
// the rest goes on. The caller clears the pending rewards first.
#pragma once

#include "client/data/config/skin_config.h"
#include "client/data/player/account/application_user.h"
#include "client/data/shop/shop_config.h"

namespace Game {

void ApplyToApplicationUser(DTDataLoadedSceneModel reply, ApplicationUser& user, SkinConfig& skins, ShopConfig& shop);

}  // namespace Game
