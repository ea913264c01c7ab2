#include "client/social/friends/other_player_manager.h"

namespace Game {

std::vector<std::string> OtherPlayerManager::AddRecentByTeam(const std::vector<RecentPlayer>& team) {
    std::vector<std::string> added;
    for (const RecentPlayer& player : team) {
        if (player.id.empty() || player.id == localPlayerId_ || player.id.find("BOT") != std::string::npos) continue;
        if (!recentPlayersDict_.emplace(player.id, player).second) continue;
        added.push_back(player.id);
    }
    return added;
}

std::vector<std::string> OtherPlayerManager::AddRecentPlayers(const std::vector<RecentPlayer>& teamA,
                                                              const std::vector<RecentPlayer>& teamB) {
    std::vector<std::string> ids = AddRecentByTeam(teamA);
    const std::vector<std::string> more = AddRecentByTeam(teamB);
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

}  // namespace Game
