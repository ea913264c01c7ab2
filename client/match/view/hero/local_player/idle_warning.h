// The away-from-keyboard warning of the local player. The match warns an idle player once (a dialog) and,
// if the player stays away, again: then the game shows the reconnect dialog, whose OK takes the hero back
// (or reloads when the match is gone); a further warning bans the player from battles. Only a live match of
// a real account is watched, and only while it runs: once the match has ended no warning shows, and a warning's
// dialog still up gives way to the results. The dialogs, the ban and the match's commands are the caller's
// services.
#pragma once

#include <cstdint>
#include <functional>

namespace Game {

// The dialogs of the warning, by their names in the dialog table.
enum class IdleDialog : uint8_t { DIALOG_824, DIALOG_825, BANNED_BATTLE };

struct IdleWarningServices {
    // A live match (not a replay or a watch) of an account that does not play on fake data, and the backend
    // is not forcing a disconnect.
    std::function<bool()> watched;
    // Shows a dialog; `onOk` may be empty, `hideClose` hides its close button.
    std::function<void(IdleDialog dialog, std::function<void()> onOk, bool hideClose)> showDialog;
    // Hides the dialog when it is the one that shows.
    std::function<void(IdleDialog dialog)> hideDialog;
    // The match has reached its end (its results are up or on their way).
    std::function<bool()> matchOver;
    // Another disconnect dialog of the game (a lost link's) is up; the warning then shows none of its own.
    std::function<bool()> disconnectDialogShown;
    std::function<void(bool shown)> loadingScreen;
    std::function<void(bool on)> matchSound;
    // True while the runner and the game exist.
    std::function<bool()> matchRunning;
    std::function<void()> reloadToReconnect;
    std::function<void()> sendPlayerConnect;
    std::function<void()> syncStateWhenLate;
    std::function<void()> banBattle;
    // Shuts the runners down; true when they went, so that the room may be left.
    std::function<bool()> shutdownRunners;
    std::function<void()> leaveRoom;
};

class IdleWarning {
public:
    explicit IdleWarning(IdleWarningServices services) : services_(std::move(services)) {}

    // The handlers are registered for a new match.
    void Reset() { countIdleDisconnect = 0; }
    // An idle warning of the local player's hero.
    void OnWarning(bool wasWarned);
    // The match has ended: a warning's dialog still up goes, with the loading screen and the silence of the
    // reconnect dialog.
    void OnMatchOver();

    int countIdleDisconnect = 0;
    // The reconnect dialog is up (or the caller's own disconnect dialog is).
    bool isShowingDisconnect = false;

private:
    bool DisconnectShowing() const {
        return isShowingDisconnect || (services_.disconnectDialogShown && services_.disconnectDialogShown());
    }
    void OnReconnectOk();
    bool MatchOver() const { return services_.matchOver && services_.matchOver(); }

    IdleWarningServices services_;
};

}  // namespace Game
