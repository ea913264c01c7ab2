/*
 * Keeps a map of players by id and a list of the same ids in meeting order. Both change together,
 * so each listed id has its map entry.
 */
#include "client/social/friends/other_player_manager.h"

#include <algorithm>

namespace Game {

std::vector<std::string> OtherPlayerManager::AddRecentByTeam(const std::vector<RecentPlayer>& team) {
    std::vector<std::string> added;
    for (const RecentPlayer& player : team) {
        if (player.id.empty() || player.id == localPlayerId_ || player.id.find("BOT") != std::string::npos) continue;
        // A player met again keeps the name first recorded and is not reported as added.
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
    // This match's players go first, in the teams' order.
    std::vector<std::string> met;
    // The map was filled above, so looking ids up in it leaves out bots and the local player
    // without repeating those tests.
    for (const std::vector<RecentPlayer>* team : {&teamA, &teamB})
        for (const RecentPlayer& player : *team)
            if (recentPlayersDict_.contains(player.id) && std::find(met.begin(), met.end(), player.id) == met.end())
                met.push_back(player.id);
    // Old positions go before the new ones come in, or an id would stand twice: A, B, C meeting C,
    // D becomes C, D, A, B.
    std::erase_if(lastMet_, [&](const std::string& id) { return std::find(met.begin(), met.end(), id) != met.end(); });
    lastMet_.insert(lastMet_.begin(), met.begin(), met.end());
    return ids;
}

std::vector<RecentPlayer> OtherPlayerManager::LastMet() const {
    std::vector<RecentPlayer> players;
    for (const std::string& id : lastMet_) players.push_back(recentPlayersDict_.at(id));
    return players;
}

void OtherPlayerManager::UpdateOtherPlayerStatus(const std::string& playerId, PlayerStatus status) {
    if (status != PlayerStatus::OFFLINE) return;
    recentPlayersDict_.erase(playerId);
    std::erase(lastMet_, playerId);
}

}  // namespace Game
