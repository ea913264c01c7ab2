/*
 * Picks the push bus by the setting's prefix; whatever is not a PostgreSQL address gets the bus of
 * one process.
 */
#include "server/backend/core/push/open_push_bus.h"

#include "server/backend/core/push/postgres_push_bus.h"

namespace Server {

std::unique_ptr<PushBus> OpenPushBus(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<PostgresPushBus>(database);
    return std::make_unique<InProcessBus>();
}

}  // namespace Server
