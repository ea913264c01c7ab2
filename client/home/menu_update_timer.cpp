/*
 * Turns frame time and time spent paused into one-second ticks: MenuTick does the counting, and
 * MenuUpdateTimer emits OnceTimeEvent for each tick it reports.
 */
#include "client/home/menu_update_timer.h"

#include "platform/engine/time/time.h"

namespace Game {

bool MenuTick::Advance(float frameSeconds) {
    if (timer_ < 1.0f) {
        timer_ += frameSeconds;
        return false;
    }
    // Subtracting instead of clearing keeps the excess: 1.02 gathered leaves 0.02. The ticking
    // frame's own time is not added.
    timer_ -= 1.0f;
    return true;
}

int MenuTick::Resume(double realSeconds) {
    double away = realSeconds - timeRealExit_;
    int ticks = 0;
    // Exactly one second away is gathered, not ticked: it ticks on the next frame.
    while (away > 1.0) {
        ++ticks;
        away -= 1.0;
    }
    // After 3.4 seconds away, three ticks are returned and about 0.4 joins what was gathered
    // before the pause.
    if (away > 0.0) timer_ += static_cast<float>(away);
    return ticks;
}

void MenuUpdateTimer::OnCreated() { Register(*this); }

void MenuUpdateTimer::HearPauses(Engine::Signal<bool>& pauseNotice) {
    if (heard_ == &pauseNotice) return;
    heard_ = &pauseNotice;
    pauses_ = pauseNotice.Connect([this](bool paused) { OnPause(paused); });
}

void MenuUpdateTimer::OnUpdate() {
    if (tick_.Advance(static_cast<float>(GetTime().Delta()))) OnceTimeEvent.Emit();
}

void MenuUpdateTimer::OnPause(bool paused) {
    const double now = GetTime().RealTime();
    if (paused) {
        tick_.Pause(now);
        return;
    }
    for (int n = tick_.Resume(now); n > 0; --n) OnceTimeEvent.Emit();
}

}  // namespace Game
