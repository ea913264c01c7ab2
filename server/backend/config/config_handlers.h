// The remote configuration's request, the kind "config": served to anyone, before log-in too, since the game
// reads its remote values (the version list among them) before it logs in.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

void RegisterConfigHandlers(Router& router);

}  // namespace Server
