// The other players this run has met, as recent players: the real players of the matches played, which
// the friends and party screens offer to invite. Neither bots nor the local player are recent players, and a
// player is recorded once.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Game {

struct RecentPlayer {
    std::string id;  // the player's account id
    std::string playerName;
};

class OtherPlayerManager {
public:
    explicit OtherPlayerManager(std::string localPlayerId) : localPlayerId_(std::move(localPlayerId)) {}

    // Records the players of a match's two teams that are not recent yet; answers their ids, team A's first.
    // A player without an id, the local player and bots (whose ids name them "BOT") are left out.
    std::vector<std::string> AddRecentPlayers(const std::vector<RecentPlayer>& teamA,
                                              const std::vector<RecentPlayer>& teamB);
    const std::map<std::string, RecentPlayer>& RecentPlayers() const { return recentPlayersDict_; }

private:
    std::vector<std::string> AddRecentByTeam(const std::vector<RecentPlayer>& team);

    std::string localPlayerId_;
    std::map<std::string, RecentPlayer> recentPlayersDict_;
};

}  // namespace Game
