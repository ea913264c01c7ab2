// The other players this run has met, as recent players: the real players of the matches played, which
// the friends and party screens offer to invite, the last met first. Neither bots nor the local player are
// recent players, a player is recorded once, and one known to have gone offline is recent no more.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"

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
    // The recent players, those of the last match first (a player met again comes first again).
    std::vector<RecentPlayer> LastMet() const;
    // What is known of another player's status; OFFLINE takes a recent player off the list.
    void UpdateOtherPlayerStatus(const std::string& playerId, PlayerStatus status);

private:
    std::vector<std::string> AddRecentByTeam(const std::vector<RecentPlayer>& team);

    std::string localPlayerId_;
    std::map<std::string, RecentPlayer> recentPlayersDict_;
    // The ids of recentPlayersDict_, the last met first.
    std::vector<std::string> lastMet_;
};

}  // namespace Game
