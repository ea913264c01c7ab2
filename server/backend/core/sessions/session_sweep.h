// The sessions a node holds that are no longer their player's newest: a newer log-in or resume on any node, or a
// ban, moved the player's session number on. The push that ends such a session can go astray (a node that
// missed a notification, a ban set by a server command in another process), so the service looks now and then
// and ends what it finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/backend/store/store.h"

namespace Server {

struct LiveSession {
    std::string PlayerId;
    int64_t SessionNumber = 0;
};

struct EndedSession {
    std::size_t Index = 0;    // into the sessions given
    std::string_view Reason;  // Protocol::kBannedReason or Protocol::kLoggedInElsewhere
};

std::vector<EndedSession> FindEndedSessions(Transaction& tx, std::span<const LiveSession> live, int64_t nowSeconds);

}  // namespace Server
