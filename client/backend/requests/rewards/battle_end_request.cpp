/*
 * Each send fills one event from its arguments and hands it to `owner` with a lambda that runs
 * when the reply comes. The reward and the titles end in `answer`, as a record or as none. The
 * likes end in a log line alone. Nothing is stored between the calls, so what the reply needs
 * travels in the lambda.
 */
#include "client/backend/requests/rewards/battle_end_request.h"

#include <utility>

#include "client/backend/requests/reply_record.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void SendBattleEnd(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                   const Protocol::BattleEndAttributes& report,
                   std::function<void(std::optional<Protocol::RewardBattleEnd>)> answer) {
    Backend::EventRequest request("BattleEndNew2");
    request.SetObject("data", Protocol::WriteRecord(report.data))
        .SetNumber("heroId", report.heroId)
        .SetNumber("s1", report.s1)
        .SetNumber("s2", report.s2);
    // The send returns before the reply is handled, so `answer` is moved into the lambda. `report`
    // is not captured: its values are already in the request, and the caller need not keep it.
    owner.Send(service, std::move(request), [answer = std::move(answer)](const Backend::Reply& reply) {
        // `answer` is called without a check for an empty function, so the caller must pass a real
        // one.
        answer(ReplyRecord<Protocol::RewardBattleEnd>(reply, "the battle end"));
    });
}

void SendBattleEndTitles(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         const Protocol::LeaderboardTrackingModel& titles,
                         std::function<void(std::optional<Protocol::LeaderboardTrackingModel>)> answer) {
    Backend::EventRequest request("LBTrackBattleEndEvent");
    request.SetObject("data", Base::ToJson(titles));
    owner.Send(service, std::move(request), [answer = std::move(answer)](const Backend::Reply& reply) {
        // A refusal is not logged here, as ReplyRecord would do; the caller only sees none. A
        // reply that does not read is logged below.
        if (reply.HasErrors()) return answer(std::nullopt);
        try {
            answer(Base::FromJson<Protocol::LeaderboardTrackingModel>(reply.ScriptData()));
        } catch (const Base::JsonError& e) {
            Base::Log::Error("the titles' reply does not read: {}", e.what());
            answer(std::nullopt);
        }
    });
}

void SendBattleEndLikes(Backend::ServiceClient& service, Backend::ReplyScope& owner, int32_t likes) {
    Backend::EventRequest request("LBTrackBattleEndLike");
    request.SetNumber("like", likes);
    // `likes` is captured by value so that the log line can name the number sent next to the
    // server's answer.
    owner.Send(service, std::move(request), [likes](const Backend::Reply& reply) {
        Base::Log::Info("battle-end likes ({}) sent: {}", likes,
                        reply.HasErrors() ? reply.Errors().ToText() : reply.ScriptData().ToText());
    });
}

}  // namespace Game
