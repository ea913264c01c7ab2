/*
 * Fetches another player's profile and hands it over as a completed object. Both requests send the
 * same event and use the same two readers, first for the outer profile object and then for the
 * player record inside it; when either finds nothing, the reply ends without a callback. The short
 * request adds a flag to the event, while the other leaves it out and also reads the match
 * statistics.
 */
#include "client/backend/requests/player/player_profile_request.h"

#include <optional>
#include <utility>

#include "client/backend/gs_data_helpers.h"
#include "client/backend/gs_event.h"
#include "client/data/player/account/player_info.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "rules/league.h"

namespace Game {

namespace {

constexpr const char* kEventKey = "GetPlayerProfile";

// The "playerProfile" object of a reply, or none (logged) when the reply has no such object.
const Base::JsonValue* ProfileOf(const Backend::Reply& reply, const std::string& playerId) {
    if (reply.HasErrors()) {
        Base::Log::Error("player profile {} refused: {}", playerId, reply.Errors().ToText());
        return nullptr;
    }
    const Base::JsonValue* profile = reply.ScriptData().Find("playerProfile");
    if (!profile || !profile->IsObject()) {
        Base::Log::Error("player profile {}: the reply has no playerProfile", playerId);
        return nullptr;
    }
    // This points into the reply's data, so it is for use inside the reply callback and must not
    // be kept after it.
    return profile;
}

// The "profile" record of the profile object; none (logged) when it is missing or no object.
std::optional<OtherPlayer> PlayerOf(const Base::JsonValue& profile, const std::string& playerId) {
    const Base::JsonValue* player = profile.Find("profile");
    if (!player || !player->IsObject()) {
        Base::Log::Error("player profile {}: the reply has no profile", playerId);
        return std::nullopt;
    }
    // The conversion may give none as well; the callers treat that like a missing record.
    return GSDataHelpers::GSDataToObject<OtherPlayer>(*player);
}

}  // namespace

void GetChatmateInfo(Backend::ServiceClient& service, Backend::ReplyScope& owner, const Rules::ArenaConfig& league,
                     const std::string& playerId, std::function<void(const OtherPlayer&)> callback) {
    Backend::EventRequest request(kEventKey);
    request.SetString("id", playerId).SetNumber("isFullProfile", 0);
    // `playerId` is copied into the callback, as the caller's string may be gone when the reply
    // comes; `league` is only held by reference.
    owner.Send(service, std::move(request),
               [&league, playerId, callback = std::move(callback)](const Backend::Reply& reply) {
                   const Base::JsonValue* profile = ProfileOf(reply, playerId);
                   if (!profile) return;
                   std::optional<OtherPlayer> player = PlayerOf(*profile, playerId);
                   if (!player) return;
                   player->LoadMoreData(league);
                   if (callback) callback(*player);
               });
}

void GetOtherPlayerProfile(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                           const Rules::ArenaConfig& league, const std::string& playerId,
                           std::function<void(const OtherPlayer&)> callback) {
    Backend::EventRequest request(kEventKey);
    request.SetString("id", playerId);
    owner.Send(
        service, std::move(request), [&league, playerId, callback = std::move(callback)](const Backend::Reply& reply) {
            const Base::JsonValue* profile = ProfileOf(reply, playerId);
            if (!profile) return;
            std::optional<OtherPlayer> player = PlayerOf(*profile, playerId);
            if (!player) return;
            // The statistics are optional: when the key is missing or its value does not convert,
            // `playerMatch` keeps its initial value and the callback still gets the player.
            if (const Base::JsonValue* match = profile->Find(GsKeyConst::strPlayerMatchKey)) {
                if (std::optional<PlayerMatchInfo> stats = GSDataHelpers::GSDataToObject<PlayerMatchInfo>(*match))
                    player->playerMatch = *stats;
            }
            // Runs after the statistics are stored, so they are in place for it, and before the
            // callback, which receives the completed player.
            player->LoadMoreData(league);
            if (callback) callback(*player);
        });
}

}  // namespace Game
