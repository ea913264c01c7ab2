/*
 * Sends a skin choice for a hero and records it only once the backend's reply confirms it; until
 * then, and after any other reply, the skin configuration is left alone.
 */
#include "client/backend/requests/player/skin_request.h"

#include "client/backend/gs_event.h"
#include "client/data/config/skin_config.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"

namespace Game {

void RequestSelectedSkin(SkinConfig& skins, const GSEventConfig& events, Backend::ServiceClient& service,
                         Backend::ReplyScope& owner, int32_t heroType, int32_t skinId,
                         std::function<void()> onSuccess) {
    std::optional<Backend::EventRequest> request = events.GetGSRequest(GsEventKey::ChangeSkin, {heroType, skinId});
    if (!request) {
        Base::Log::Error("skin {} of hero {}: the event table has no ChangeSkin entry", skinId, heroType);
        return;
    }
    owner.Send(service, std::move(*request),
               [&skins, heroType, skinId, onSuccess = std::move(onSuccess)](const Backend::Reply& reply) {
                   // An error reply is folded into the missing-code case, so one test covers every
                   // refusal: only a numeric "errorCode" of 1 passes, while 0, a text or no code
                   // at all ends in the warning.
                   const Base::JsonValue* code = reply.HasErrors() ? nullptr : reply.ScriptData().Find("errorCode");
                   if (!code || !code->IsNumber() || code->AsInt() != 1) {
                       Base::Log::Warn("skin {} of hero {}: the backend did not take the choice", skinId, heroType);
                       return;
                   }
                   if (onSuccess) onSuccess();
                   // The ids are the ones captured with the request, so a choice made on the
                   // screen since then does not alter what this reply confirms.
                   skins.ConfirmSelectedSkin(heroType, skinId);
               });
}

}  // namespace Game
