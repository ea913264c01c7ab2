/*
 * Sends the backend's add-to-collection events and reduces each reply to a yes or no. The public
 * functions only choose the table key and its values; one shared helper builds the request from
 * the event table, sends it under the reply owner and judges the answer. A key with no table entry
 * is answered before the call returns, a sent request from its reply.
 */
#include "client/backend/requests/player/card_request.h"

#include <optional>
#include <utility>
#include <vector>

#include "client/backend/gs_event.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// A reply counts only when the backend says it added the item: no errors and "success" 1.
bool Succeeded(const Backend::Reply& reply) {
    if (reply.HasErrors()) return false;
    const Base::JsonValue* success = reply.ScriptData().Find(GsKeyConst::strSuccessKey);
    // A missing key, a value that is no number and a number other than 1 all count as failure, so
    // "success" 0 gives false.
    return success && success->IsNumber() && success->AsInt() == 1;
}

void SendAndReport(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                   GsEventKey key, const std::vector<GsValue>& values, std::function<void(bool)> answer) {
    std::optional<Backend::EventRequest> request = events.GetGSRequest(key, values);
    if (!request) {
        Base::Log::Error("the event table has no {} entry", Base::EnumToString(key));
        if (answer) answer(false);
        return;
    }
    owner.Send(service, std::move(*request), [answer = std::move(answer)](const Backend::Reply& reply) {
        const bool ok = Succeeded(reply);
        // A reply without errors whose "success" is not 1 also gives false, but leaves no log line
        // here.
        if (!ok && reply.HasErrors()) Base::Log::Error("add to collection refused: {}", reply.Errors().ToText());
        if (answer) answer(ok);
    });
}

}  // namespace

void RequestAddSkillCard(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         int32_t skillType, int32_t amount, std::function<void(bool)> onSuccess) {
    SendAndReport(events, service, owner, GsEventKey::AddSkillCard, {skillType, amount}, std::move(onSuccess));
}

void RequestAddEquipment(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         const std::string& equipmentId, std::function<void(bool)> onSuccessEvent) {
    SendAndReport(events, service, owner, GsEventKey::AddEquipment, {equipmentId}, std::move(onSuccessEvent));
}

}  // namespace Game
