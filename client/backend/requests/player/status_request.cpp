/*
 * Sends the player's status as its number and turns the reply into an optional error text, where
 * none means the backend took it.
 */
#include "client/backend/requests/player/status_request.h"

#include "client/backend/gs_event.h"
#include "platform/backend/service_client.h"

namespace Game {

void RequestChangeStatus(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         PlayerStatus status, std::function<void(std::optional<std::string> error)> answer) {
    std::optional<Backend::EventRequest> request =
        events.GetGSRequest(GsEventKey::ChangeStatusPlaying, {static_cast<int32_t>(status)});
    if (!request) {
        // This runs before the call returns. `answer` is called without a test for empty, here and
        // in the reply, so it must hold a function.
        answer("the event table has no ChangeStatusPlaying entry");
        return;
    }
    owner.Send(service, std::move(*request), [answer = std::move(answer)](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            answer(reply.Errors().ToText());
        } else {
            answer(std::nullopt);
        }
    });
}

}  // namespace Game
