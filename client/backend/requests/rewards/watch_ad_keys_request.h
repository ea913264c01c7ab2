// The keys a watched video adds to a mode: "AddWatchAdMaxBattleKeys" with the mode, sent once a video was
// watched to the end, under a grant key of its own, so that the server pays one video once. The server decides
// the keys and counts the day's videos; on its answer the player's cap of the mode and the videos left today are
// the server's.
#pragma once

#include <functional>
#include <optional>

#include "client/backend/requests/request_fwd.h"
#include "client/data/save/game_modes.h"
#include "protocol/home_records.h"

namespace Game {

// `done` runs once, while `owner` lives, with what the server answered, or none when it refused.
void AddWatchAdKeys(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                    GameMode gameMode, RecordAnswer<Protocol::WatchAdKeysReply> done);

}  // namespace Game
