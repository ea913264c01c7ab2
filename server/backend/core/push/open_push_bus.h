// The push bus a --database setting calls for: the bus of one process for SQLite, the bus across nodes for a
// postgresql:// address (every node on that database hears every other).
#pragma once

#include <memory>
#include <string>

#include "server/backend/core/push/push_bus.h"

namespace Server {

std::unique_ptr<PushBus> OpenPushBus(const std::string& database);

}  // namespace Server
