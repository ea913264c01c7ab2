/*
 * Stores the new state before emitting, so a handler that queries it sees the change and one that
 * repeats the same notice causes no second emit.
 */
#include "platform/engine/device/app_notices.h"

namespace Engine {

void AppNotices::NotifyPause(bool pause) {
    if (pause == paused_) return;
    paused_ = pause;
    paused.Emit(pause);
}

void AppNotices::NotifyFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusChanged.Emit(focused);
}

void AppNotices::NotifyQuit() {
    if (quitting_) return;
    quitting_ = true;
    quitting.Emit();
}

AppNotices& App() {
    static AppNotices notices;
    return notices;
}

}  // namespace Engine
