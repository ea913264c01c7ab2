#include "client/data/save/replay_history.h"

#include <system_error>

#include "platform/base/log.h"

namespace Game {

UserReplaysDataManager::UserReplaysDataManager(std::filesystem::path folder, std::string appVersion)
    : SaveFile(std::move(folder), "userReplayHistory.dat", "DTUserReplayModel"), appVersion_(std::move(appVersion)) {
    isHaveData = false;
    Load();
    if (dataModel_.VersionDatabase != appVersion_) {
        Base::Log::Info("replays of version '{}' are removed", dataModel_.VersionDatabase);
        RemoveOldVerReplay();
        dataModel_.VersionDatabase = appVersion_;
        Save();
    }
}

std::optional<std::filesystem::path> UserReplaysDataManager::ReplayPath(const std::string& matchId) const {
    // Letters, digits, '-' and '_' only: no separators, no "..", nothing that leaves the folder.
    if (matchId.empty() || matchId.size() > 128) return std::nullopt;
    for (char c : matchId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return std::nullopt;
    }
    return Folder() / ("replay_" + matchId + ".bytes");
}

bool UserReplaysDataManager::DeleteReplay(const std::string& matchId) {
    std::optional<std::filesystem::path> path = ReplayPath(matchId);
    if (!path) {
        Base::Log::Warn("the replay id '{}' names no file of the data folder; nothing deleted", matchId);
        return true;
    }
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        Base::Log::Warn("On Delete failed {}: {}", path->string(), ec.message());
        return false;
    }
    return true;
}

void UserReplaysDataManager::RemoveOldVerReplay() {
    if (!dataModel_.historyReplayMatch) return;
    for (const auto& entry : dataModel_.historyReplayMatch->HistoryMatchs) DeleteReplay(entry.MatchID);
    dataModel_.historyReplayMatch->HistoryMatchs.clear();
}

void UserReplaysDataManager::AddHistoryReplayMatch(const std::string& matchId, int32_t arenaType, uint8_t teamId,
                                                   std::vector<PlayerReplayCachedInfo> players, int32_t localIndex) {
    if (!dataModel_.historyReplayMatch) return;
    auto& list = dataModel_.historyReplayMatch->HistoryMatchs;
    if (list.size() >= REPLAYS_SIZE_MAX) {
        Base::Log::Debug("Is full replays size");
        if (DeleteReplay(list.front().MatchID)) list.erase(list.begin());
    }
    list.push_back(MatchReplayInfo{matchId, arenaType, teamId, localIndex, std::move(players)});
    dataModel_.VersionDatabase = appVersion_;
    Save();
}

const std::vector<MatchReplayInfo>* UserReplaysDataManager::GetListMatchReplayInfo() const {
    return dataModel_.historyReplayMatch ? &dataModel_.historyReplayMatch->HistoryMatchs : nullptr;
}

const MatchReplayInfo* UserReplaysDataManager::GetMatchReplayByID(const std::string& matchId) const {
    if (!dataModel_.historyReplayMatch) return nullptr;
    for (const auto& entry : dataModel_.historyReplayMatch->HistoryMatchs) {
        if (entry.MatchID == matchId) return &entry;
    }
    return nullptr;
}

}  // namespace Game
