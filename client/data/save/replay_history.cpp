/*
 * Keeps a capped list of played matches in one save file and maps each match id to the path of its
 * replay file in the same folder. The constructor loads the list and, when it was stored under
 * another version, deletes the listed files and empties it before a caller can read it. Adding an
 * entry to a full list first evicts the oldest together with its file. The lookups hand out
 * pointers into the list itself, and the replay bytes are neither read nor written here.
 */
#include "client/data/save/replay_history.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/base/log.h"

namespace Game {

UserReplaysDataManager::UserReplaysDataManager(std::filesystem::path folder, std::string appVersion)
    : SaveFile(std::move(folder), "userReplayHistory.dat", "DTUserReplayModel"), appVersion_(std::move(appVersion)) {
    isHaveData = false;
    Load();
    // A list just created from the defaults has an empty version, so a first run normally passes
    // here too: there is nothing to delete and only the version is stamped.
    if (dataModel_.VersionDatabase != appVersion_) {
        Base::Log::Info("Old  Replay  files dosomething: the replays of version '{}' are removed",
                        dataModel_.VersionDatabase);
        // The files go before the new version is saved: a kill in between leaves the old version
        // on disk, and the next start repeats the removal.
        RemoveOldVerReplay();
        dataModel_.VersionDatabase = appVersion_;
        Save();
    }
}

std::optional<std::filesystem::path> UserReplaysDataManager::ReplayPath(const std::string& matchId) const {
    // A match id comes from a room's name, which any player may choose: letters, digits, '-' and '_' stand as
    // they are, every other byte as "%XX". No separator and no ".." survive, so the file stays in the folder,
    // and two ids never share a file.
    if (matchId.empty()) return std::nullopt;
    std::string name = "replay_";
    for (char c : matchId) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            name += c;
        } else {
            // The cast keeps bytes above 0x7F from being formatted as negative numbers where char
            // is signed. "a/b" becomes "replay_a%2Fb.bytes", and '%' itself becomes "%25", so an
            // id that already holds "%2F" gets another name.
            name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    name += ".bytes";
    // Prefix and suffix take 13 characters, which leaves 242 for the encoded id: 242 plain
    // characters, but only 80 bytes that need encoding.
    if (name.size() > kMaxFileName) return std::nullopt;
    return Folder() / name;
}

bool UserReplaysDataManager::DeleteReplay(const std::string& matchId) {
    std::optional<std::filesystem::path> path = ReplayPath(matchId);
    if (!path) {
        Base::Log::Warn("the replay id '{}' names no file; nothing deleted", matchId);
        // Counts as deleted, so that an entry without a possible file can still leave the list.
        return true;
    }
    std::error_code ec;
    // A file that is already missing sets no error and also counts as deleted.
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
        // An entry whose file could not be deleted stays first in the list, so the next add tries
        // it again.
        if (DeleteReplay(list.front().MatchID)) list.erase(list.begin());
    }
    list.push_back(MatchReplayInfo{matchId, arenaType, teamId, localIndex, std::move(players)});
    dataModel_.VersionDatabase = appVersion_;
    Save();
}

const std::vector<MatchReplayInfo>* UserReplaysDataManager::GetListMatchReplayInfo() const {
    return dataModel_.historyReplayMatch ? &dataModel_.historyReplayMatch->HistoryMatchs : nullptr;
}

// Adding does not check for duplicates, so the oldest entry with the id is found. The pointer must
// not be held across an add, which may move or erase entries.
const MatchReplayInfo* UserReplaysDataManager::GetMatchReplayByID(const std::string& matchId) const {
    if (!dataModel_.historyReplayMatch) return nullptr;
    for (const auto& entry : dataModel_.historyReplayMatch->HistoryMatchs) {
        if (entry.MatchID == matchId) return &entry;
    }
    return nullptr;
}

}  // namespace Game
