// The replays kept on the device, listed in "userReplayHistory.dat" (at most 20, oldest first) beside their
// files "replay_<match id>.bytes". A list written by another version of the game has its files removed at start.
// A match id is encoded into its file's name, so that whatever a room is called, its replay is written, read and
// deleted inside the data folder only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/data/save/save_file.h"

namespace Game {

struct PlayerReplayCachedInfo {
    int32_t Index = 0;
    std::string PlayerName;
};
BOOST_DESCRIBE_STRUCT(PlayerReplayCachedInfo, (), (Index, PlayerName))

struct MatchReplayInfo {
    std::string MatchID;
    int32_t ArenaType = 1;
    uint8_t MyTeamID = 0;
    int32_t Local_Index = -1;
    std::vector<PlayerReplayCachedInfo> playerInfo;
};
BOOST_DESCRIBE_STRUCT(MatchReplayInfo, (), (MatchID, ArenaType, MyTeamID, Local_Index, playerInfo))

struct HistoryReplayMatch {
    std::vector<MatchReplayInfo> HistoryMatchs;
};
BOOST_DESCRIBE_STRUCT(HistoryReplayMatch, (), (HistoryMatchs))

struct DTUserReplayModel {
    std::optional<HistoryReplayMatch> historyReplayMatch = HistoryReplayMatch{};
    std::string VersionDatabase;

    void OnInit() { *this = DTUserReplayModel{}; }
};
BOOST_DESCRIBE_STRUCT(DTUserReplayModel, (), (historyReplayMatch, VersionDatabase))

class UserReplaysDataManager : public SaveFile<DTUserReplayModel> {
public:
    static constexpr std::size_t REPLAYS_SIZE_MAX = 20;
    // The longest file name the phones' file systems take.
    static constexpr std::size_t kMaxFileName = 255;

    // Loads at once and drops the replays of another app version.
    UserReplaysDataManager(std::filesystem::path folder, std::string appVersion);

    // The replay file of a match id, in the data folder whatever the id holds; nothing for an empty id or one
    // too long for a file name.
    std::optional<std::filesystem::path> ReplayPath(const std::string& matchId) const;
    void AddHistoryReplayMatch(const std::string& matchId, int32_t arenaType, uint8_t teamId,
                               std::vector<PlayerReplayCachedInfo> players, int32_t localIndex);
    const std::vector<MatchReplayInfo>* GetListMatchReplayInfo() const;
    const MatchReplayInfo* GetMatchReplayByID(const std::string& matchId) const;

private:
    void RemoveOldVerReplay();
    bool DeleteReplay(const std::string& matchId);

    std::string appVersion_;
};

}  // namespace Game
