// A grant pays once per idempotency key. The client sends a key with each grant; a retry after a lost reply, or
// a request that arrives twice, finds the key taken and gets the first run's reply instead of paying again.
//
//   std::string reply = Server::RunOnce(tx, playerId, key, now, [&] { Pay(tx); return ReplyText(); });
//
// The key is claimed before the payment inside the caller's transaction, so two runs racing on two nodes meet
// at the key's row: the second waits for the first and reads its reply.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

// Keys are 1 to 160 printable ASCII characters (an event key and a grant key); throws std::invalid_argument
// otherwise.
std::string RunOnce(Transaction& tx, const std::string& playerId, const std::string& key, int64_t now,
                    const std::function<std::string()>& pay);
// Keeps a reply given later than its request (a payment made when what it waited for came) under the request's
// key, so that the request sent again gets it; a key answered meanwhile keeps its own.
void KeepLateReply(Transaction& tx, const std::string& playerId, const std::string& key, int64_t now,
                   const std::string& reply);

}  // namespace Server
