/*
 * Turns idle warnings into dialogs and, at the last step, a ban. A first warning only shows a
 * dialog; later ones are counted, and the count chooses between the reconnect dialog and the ban.
 * isShowingDisconnect records that this class raised the loading screen and muted the match, so
 * that the match's end undoes only what was done here.
 */
#include "client/match/view/hero/local_player/idle_warning.h"

#include "platform/base/log.h"

namespace Game {

void IdleWarning::OnWarning(bool wasWarned) {
    // With no watched service the player counts as watched.
    if (services_.watched && !services_.watched()) return;
    // A warning that comes as the match ends (its frame was confirmed late) is not shown over the results.
    if (MatchOver()) {
        Base::Log::Info("match: an idle warning after the end is not shown");
        return;
    }
    Base::Log::Info("match: the local player is idle ({} warning)", wasWarned ? "second" : "first");
    if (!wasWarned) {
        if (!DisconnectShowing() && services_.showDialog) services_.showDialog(IdleDialog::DIALOG_824, {}, false);
        return;
    }
    // The count rises even when another disconnect dialog keeps this one from showing, so the next
    // such warning goes on to the ban.
    const int before = countIdleDisconnect++;
    if (before == 0) {
        if (DisconnectShowing()) return;
        if (services_.loadingScreen) services_.loadingScreen(true);
        if (services_.matchSound) services_.matchSound(false);
        // Set before the dialog opens, since OnReconnectOk clears it and could run as soon as the
        // dialog has its callback. That callback holds this object's address, so the object must
        // outlive the dialog.
        isShowingDisconnect = true;
        if (services_.showDialog)
            services_.showDialog(
                IdleDialog::DIALOG_825, [this] { OnReconnectOk(); }, true);
        return;
    }
    // Away again after the reconnect dialog: no more battles for a while, whatever dialog is up.
    if (services_.banBattle) services_.banBattle();
    // The order of the conditions matters: the room is left only after the shutdown has run and
    // returned true.
    if (services_.matchRunning && services_.matchRunning() && services_.shutdownRunners &&
        services_.shutdownRunners() && services_.leaveRoom)
        services_.leaveRoom();
    if (services_.showDialog) services_.showDialog(IdleDialog::BANNED_BATTLE, {}, false);
}

void IdleWarning::OnMatchOver() {
    if (services_.hideDialog) services_.hideDialog(IdleDialog::DIALOG_824);
    if (!isShowingDisconnect) return;
    isShowingDisconnect = false;
    if (services_.hideDialog) services_.hideDialog(IdleDialog::DIALOG_825);
    if (services_.loadingScreen) services_.loadingScreen(false);
    if (services_.matchSound) services_.matchSound(true);
}

void IdleWarning::OnReconnectOk() {
    isShowingDisconnect = false;
    // A missing matchRunning service counts as a match that is gone. On this path the loading
    // screen stays up and the sound stays off for the reload.
    if (!services_.matchRunning || !services_.matchRunning()) {
        if (services_.reloadToReconnect) services_.reloadToReconnect();
        return;
    }
    if (services_.loadingScreen) services_.loadingScreen(false);
    if (services_.sendPlayerConnect) services_.sendPlayerConnect();
    if (services_.syncStateWhenLate) services_.syncStateWhenLate();
    if (services_.matchSound) services_.matchSound(true);
}

}  // namespace Game
