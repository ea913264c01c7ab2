// The log-ins (device, account, social token, games-service code) with the whole authentication reply, the
// offline upload, the maker-account functions and the linking of outside accounts.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

// The outbox and the identity provider's key are in the router's data folder.
inline constexpr const char* kOutboxFolder = "outbox";
inline constexpr const char* kIdentityKeyFile = "identity.key";
// The key the maker codes' digests are keyed with.
inline constexpr const char* kCodeKeyFile = "maker-code.key";

void RegisterAccountHandlers(Router& router);

}  // namespace Server
