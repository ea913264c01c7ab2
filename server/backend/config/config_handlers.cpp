#include "server/backend/config/config_handlers.h"

#include <memory>

#include "protocol/player_requests.h"
#include "protocol/records.h"
#include "rules/battle_end_rewards.h"
#include "server/backend/config/content_table.h"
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

    // The place tables the server pays survival and king battles by, with their versions: a game whose cached
    // table has another version than the log-in reply names asks for it again.
    auto places = std::make_shared<ContentTable<Rules::ModeRewardTables>>(router.Need().TablesFolder, kModeRewardsFile);
    router.Property(std::string(Protocol::kSurvivalModeProp), Right::Player, [places](Call&, Transaction&) {
        return Outcome::Ok(Protocol::WriteRecord(places->Get().survivalConfig));
    });
    router.Property(std::string(Protocol::kKingModeProp), Right::Player, [places](Call&, Transaction&) {
        return Outcome::Ok(Protocol::WriteRecord(places->Get().kingModeConfig));
    });
}

}  // namespace Server
