#include "client/loading/version_check.h"

#include <ctime>

#include <fmt/format.h>

namespace Game {

std::string GetDayByTimestamp(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, n);
}

bool CheckUpdateVersion(const ListGameVersion& list, int32_t clientVersion, bool isTutorial,
                        const VersionCheckActions& actions) {
    if (list.listVersions.empty()) return false;
    const NewGameVersion* entry = nullptr;
    for (const NewGameVersion& v : list.listVersions) {
        if (v.version == clientVersion) {
            entry = &v;
            break;
        }
    }
    if (!entry) {
        if (isTutorial) return false;
        if (actions.showPopupNewVersion) actions.showPopupNewVersion();
        return true;
    }
    if (entry->isForceTutorial && isTutorial) {
        if (actions.showPopupNewVersion) actions.showPopupNewVersion();
        return true;
    }
    if (entry->isMaintenance) {
        if (actions.showMaintenance)
            actions.showMaintenance(GetDayByTimestamp(entry->timeExpire), actions.forceDisconnect);
        if (actions.forceStopLoading) actions.forceStopLoading();
        return true;
    }
    return false;
}

}  // namespace Game
