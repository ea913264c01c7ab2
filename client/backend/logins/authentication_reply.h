// The script data of a successful login as the game reads it: the protocol's reply, the player's data read into
// the main player's record.
#pragma once

#include "client/backend/logins/account_types.h"
#include "client/data/player/account/main_player.h"
#include "client/data/player/records/event_records.h"
#include "client/data/player/records/reply_records.h"
#include "protocol/account_records.h"

namespace Game {

using GameVersion = Protocol::GameVersion;
using DTAuthenticationResponseModel = Protocol::AuthenticationReplyOf<MainPlayer>;

}  // namespace Game
