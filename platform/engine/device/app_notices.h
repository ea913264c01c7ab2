#pragma once
// The notices the system gives the running game: going to the background and back (a pause), quitting,
// and focus. Losing focus is not a pause: a game that loses focus to another window keeps running.
// The window layer calls the Notify functions; everyone else connects to the signals, best with an owner.

#include <utility>

#include "platform/engine/core/signal.h"

namespace Engine {

class AppNotices {
public:
    // true when the game goes to the background, false when it comes back.
    Signal<bool> paused{"pause notice"};
    Signal<bool> focusChanged{"focus notice"};
    // Last chance to save: emitted once.
    Signal<> quitting{"quit notice"};

    // Each emits only on a change, so that repeated system events are harmless.
    void NotifyPause(bool pause);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    // The game asks to end: the window layer takes the request at its next input and quits as when the
    // window is closed.
    void RequestQuit() { quitRequested_ = true; }
    bool TakeQuitRequest() { return std::exchange(quitRequested_, false); }

    bool IsPaused() const { return paused_; }
    // The quit notice has gone out; it stays so for the rest of the run.
    bool IsQuitting() const { return quitting_; }
    bool HasFocus() const { return focused_; }

private:
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool quitRequested_ = false;
};

// The notices of this run.
AppNotices& App();

}  // namespace Engine
