/*
 * Calls the registration function of each feature on the one router it is given, so a feature's
 * requests are answered only if its function is in this list.
 */
#include "server/backend/handlers.h"

#include "server/backend/accounts/account_handlers.h"
#include "server/backend/ads/ad_handlers.h"
#include "server/backend/ads/ad_rewards.h"
#include "server/backend/battle/battle_end_handlers.h"
#include "server/backend/config/config_handlers.h"
#include "server/backend/core/sessions/session_handlers.h"
#include "server/backend/home/home_handlers.h"
#include "server/backend/party/party_handlers.h"
#include "server/backend/player/player_handlers.h"
#include "server/backend/shop/gift_codes.h"
#include "server/backend/social/chat_handlers.h"

namespace Server {

void RegisterBackendHandlers(Router& router) {
    RegisterSessionHandlers(router);
    RegisterAccountHandlers(router);
    RegisterPlayerHandlers(router);
    RegisterPartyHandlers(router);
    // No limits are passed, so the home requests run on the default amounts of HomeLimits; other
    // amounts would have to be handed over here.
    RegisterHomeHandlers(router);
    RegisterBattleEndHandlers(router);
    RegisterConfigHandlers(router);
    RegisterChatHandlers(router);
    RegisterGiftCodeHandlers(router);
    RegisterAdHandlers(router);
    RegisterForcedAdHandlers(router);
    // Each feature adds its Register...Handlers(router) here.
}

}  // namespace Server
