// Every handler of the backend, registered once: the core's own, then each feature's.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

void RegisterBackendHandlers(Router& router);

}  // namespace Server
