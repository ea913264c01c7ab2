/*
 * A request built from the event table carries the claim, and OnReply handles its answer. A reply
 * with errors clears the reward mark and ends there. Any other shows the box if there is one,
 * clears the mark, starts the season's data over and then sets the new end or resets the client.
 * The box comes from RewardBox, and the popup, the battle pass and the reset are reached through
 * the hooks. `callback` comes last on every path that returns normally.
 */
#include "client/backend/requests/rewards/season_reward_request.h"

#include <exception>
#include <optional>

#include "client/backend/gs_event.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// The reward box the reply carries: an object, or JSON text of one; none when the reply gives no reward.
std::optional<DTBattleBoxModel> RewardBox(const Base::JsonValue& data) {
    const Base::JsonValue* code = data.Find("errorCode");
    const Base::JsonValue* reward = data.Find("reward");
    // A box counts only with a numeric errorCode of 1; an absent code, another number or the text
    // "1" gives none.
    if (!code || !code->IsNumber() || code->AsInt() != 1 || !reward) return std::nullopt;
    // What the two reads below throw is left to OnReply, which catches it and goes on with the
    // season.
    if (reward->IsString()) return Base::ReadJson<DTBattleBoxModel>(reward->AsString());
    if (reward->IsObject()) return Base::FromJson<DTBattleBoxModel>(*reward);
    return std::nullopt;
}

// The reward is claimed or refused: none waits, nor what a log-in told of it.
void NoRewardWaits(DTSeasonInfoModel& season) {
    // Run both after an error and after a handled reply, so that the user is not left with a
    // reward to claim.
    season.isRewardSeason = false;
    season.rewardArena = season.rewardCoin = season.rewardGem = 0;
}

void OnReply(ApplicationUser& user, const SeasonRewardHooks& hooks, const std::function<void()>& callback,
             const Backend::Reply& reply) {
    if (reply.HasErrors()) {
        Base::Log::Error("season reward refused: {}", reply.Errors().ToText());
        // On this path the league, the battle pass and the season's end stay as they are, and no
        // reset is asked for.
        NoRewardWaits(user.seasonInfo);
        if (callback) callback();
        return;
    }
    const Base::JsonValue& data = reply.ScriptData();
    // Guards the box alone: if it does not read, or a hook throws a standard exception, this is
    // logged and the season still starts over below.
    try {
        if (std::optional<DTBattleBoxModel> box = RewardBox(data)) {
            // forceDisconnect is handed over as the popup's onClose, so the reset waits until the
            // player has closed the box.
            if (hooks.showBoxOpening) hooks.showBoxOpening(BOX_SEASON_END, box->GetListItem(), hooks.forceDisconnect);
            if (hooks.reportBoxOpened) hooks.reportBoxOpened("Season_End", "BOX_SEASON_END");
        }
    } catch (const std::exception& e) {
        Base::Log::Error("season reward box unreadable: {}", e.what());
    }
    NoRewardWaits(user.seasonInfo);
    user.ResetDataEndSeasion();
    if (hooks.clearBattlePass) hooks.clearBattlePass();
    const Base::JsonValue* next = data.Find("newTimeSeasonExpire");
    // A missing or non-numeric time becomes 0 and falls under the check for less than 1, as a sent
    // 0 or negative time does.
    const double expire = next && next->IsNumber() ? next->AsDouble() : 0;
    if (expire < 1) {
        Base::Log::Error("get new time season expire has error");
        if (hooks.forceDisconnect) hooks.forceDisconnect();
    } else {
        user.seasonInfo.seasonTimeExpire = expire;
    }
    // Reached after a reset was asked for too, so `callback` must allow for that.
    if (callback) callback();
}

}  // namespace

void RequestRewardSeason(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                         Backend::ReplyScope& owner, SeasonRewardHooks hooks, std::function<void()> callback) {
    std::optional<Backend::EventRequest> request = events.GetGSRequest(GsEventKey::RewardSeasonEnd, {});
    if (!request) {
        Base::Log::Error("season reward: the event table has no RewardSeasonEnd entry");
        // Runs before this function returns, whereas with a request sent it runs from the reply.
        if (callback) callback();
        return;
    }
    // The hooks and `callback` are moved into the lambda and live as long as it does; `user` is
    // only referred to.
    owner.Send(service, std::move(*request),
               [&user, hooks = std::move(hooks), callback = std::move(callback)](const Backend::Reply& reply) {
                   OnReply(user, hooks, callback, reply);
               });
}

}  // namespace Game
