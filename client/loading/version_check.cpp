/*
 * Turns the first list entry of the client's version into at most one dialog and a stop answer; an
 * action left unset is skipped and the answer stays the same.
 */
#include "client/loading/version_check.h"

#include "client/common/helper.h"

namespace Game {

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
    // Tested before maintenance: with both flags set, a tutorial player gets the new-version
    // panel.
    if (entry->isForceTutorial && isTutorial) {
        if (actions.showPopupNewVersion) actions.showPopupNewVersion();
        return true;
    }
    // Holds for tutorial and online play alike; forceDisconnect is only handed to the dialog here.
    if (entry->isMaintenance) {
        if (actions.showMaintenance)
            actions.showMaintenance(Helper::GetDayByTimestamp(entry->timeExpire), actions.forceDisconnect);
        if (actions.forceStopLoading) actions.forceStopLoading();
        return true;
    }
    return false;
}

}  // namespace Game
