// The reward of the season that ended: the "RewardSeasonEnd" event. Its reply opens the reward box, starts the
// league over and sets the next season's end; without a next season the client is reset.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/backend/requests/request_fwd.h"
#include "client/data/player/records/event_records.h"

namespace Game {

// The box type of the season-end reward.
inline constexpr int32_t BOX_SEASON_END = 7;

// What the reply drives besides the player's data. A hook left empty is skipped.
struct SeasonRewardHooks {
    // The box-opening popup of a box type with the box's items; onClose runs when it closes.
    std::function<void(int32_t boxType, std::vector<CollectedItem> items, std::function<void()> onClose)>
        showBoxOpening;
    // A box opened, for the player's value: the source and the box type's name.
    std::function<void(const std::string& source, const std::string& boxName)> reportBoxOpened;
    // The battle pass's season data cleared.
    std::function<void()> clearBattlePass;
    // The full reset to the login check, which logs in again and reloads the player's data.
    std::function<void()> forceDisconnect;
};

// Claims the season-end reward. A reply with errors only clears the season's reward mark. Otherwise a reward in
// the reply (errorCode 1) opens the box-opening popup, whose closing resets the client so that the reward's
// contents are loaded; the reward mark is cleared, the league and the battle pass start over, and the season
// ends at the reply's "newTimeSeasonExpire", or, when the reply has none, the client is reset. `callback` runs
// once the reply is handled, also after an error; without a "RewardSeasonEnd" entry in the event table nothing
// is sent and it runs at once. The reply is
// `owner`'s, and `user` must outlive it: once the owner has gone, a late reply does nothing.
void RequestRewardSeason(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                         Backend::ReplyScope& owner, SeasonRewardHooks hooks, std::function<void()> callback);

}  // namespace Game
