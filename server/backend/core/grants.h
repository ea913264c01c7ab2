// A grant (coins, items, an upload taken once) is paid once per its request's grant key: a request sent again
// after a lost reply, or a frame that arrives twice, gets the first payment's answer and pays nothing.
//
//   router.Event("SyncData", Right::Player, [](Call& call, Transaction& tx) {
//       return PayOnce(call, tx, [&] { return Outcome::Ok(Pay(tx, call.Player().PlayerId)); });
//   });
//
// A grant without a key is refused (badAttributes); an error answer is not kept, so a later try runs afresh.
#pragma once

#include <functional>

#include "server/backend/core/router.h"
#include "server/backend/store/store.h"

namespace Server {

Outcome PayOnce(Call& call, Transaction& tx, const std::function<Outcome()>& pay);

}  // namespace Server
