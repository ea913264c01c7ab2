// The playing status the backend keeps for the player: the "ChangeStatusPlaying" event with the status number.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/backend/requests/request_fwd.h"
#include "client/data/save/game_modes.h"

namespace Game {

// Tells the backend the player's status. `answer` runs once: with none when the backend took it, else with the
// error text of the reply, or at once when the event table has no "ChangeStatusPlaying" entry. The reply is
// `owner`'s: once it has gone (or cancelled), a late reply does nothing.
void RequestChangeStatus(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         PlayerStatus status, std::function<void(std::optional<std::string> error)> answer);

}  // namespace Game
