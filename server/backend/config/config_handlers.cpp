#include "server/backend/config/config_handlers.h"

#include "protocol/records.h"
#include "server/backend/config/remote_config.h"

namespace Server {

void RegisterConfigHandlers(Router& router) {
    router.Kind(Protocol::RequestKind::config, Right::Anyone, [](Call& call, Transaction& tx) {
        const auto wanted = call.Attributes<Protocol::RemoteConfigAttributes>();
        return Outcome::Ok(Protocol::WriteRecord(AnswerRemoteConfig(ReadRemoteConfig(tx), wanted.version)));
    });
}

}  // namespace Server
