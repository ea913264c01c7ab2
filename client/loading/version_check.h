// The version check of the start-up and tutorial sequences: the client's version against the version list of
// remote configuration. An empty list passes. The first entry of the client's version decides: a version whose
// offline play must update stops offline play on the new-version panel; a version under maintenance shows the
// maintenance dialog, whose OK resets the backend client; a version missing from the list stops online play
// on the new-version panel and lets offline play go on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/data/config/remote/remote_config.h"

namespace Game {

struct VersionCheckActions {
    // The new-version panel; it also stops the loading.
    std::function<void()> showPopupNewVersion;
    // The maintenance dialog with the local time it ends, its OK action and no close button.
    std::function<void(const std::string& until, std::function<void()> ok)> showMaintenance;
    std::function<void()> forceDisconnect;
    std::function<void()> forceStopLoading;
};

// True when the check stopped the loading: the caller ends its step at once.
bool CheckUpdateVersion(const ListGameVersion& list, int32_t clientVersion, bool isTutorial,
                        const VersionCheckActions& actions);

}  // namespace Game
