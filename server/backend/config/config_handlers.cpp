#include "server/backend/config/config_handlers.h"

#include "protocol/records.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/matchmaking/realtime_nodes.h"

namespace Server {

void RegisterConfigHandlers(Router& router) {
    router.Kind(Protocol::RequestKind::config, Right::Anyone, [](Call& call, Transaction& tx) {
        const auto wanted = call.Attributes<Protocol::RemoteConfigAttributes>();
        Protocol::RemoteConfigReply reply = AnswerRemoteConfig(ReadRemoteConfig(tx), wanted.version);
        // The node of each region a client measures its ping to: the first of the region's live nodes.
        for (const RealtimeNode& node : LiveNodes(tx, call.Need().Time.NowMs()))
            if (reply.regions.empty() || reply.regions.back().region != node.Region)
                reply.regions.push_back({node.Region, node.Address});
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
}

}  // namespace Server
