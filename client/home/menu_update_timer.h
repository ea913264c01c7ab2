// The menus' one-second tick. Every countdown shown in the menus (the season, offers, invitations, the play-again
// wait) connects to OnceTimeEvent instead of keeping a clock of its own, and is called once per elapsed second, in
// the order the handlers were connected. At most one tick falls in a frame: the frame that gathers the second
// does not tick, the next one does, so a tick comes every second and a frame. The seconds spent in the background
// are delivered at once when the game comes back, whole seconds as ticks, the part-second kept.
#pragma once

#include "client/common/mono_singleton.h"
#include "platform/base/signal.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"

namespace Game {

// The counting itself, apart from the frame loop.
class MenuTick {
public:
    // One frame of `frameSeconds`; true when this frame ticks.
    bool Advance(float frameSeconds);
    // The game went to the background at `realSeconds` since start-up.
    void Pause(double realSeconds) { timeRealExit_ = realSeconds; }
    // Back at `realSeconds`: the whole seconds away, to be ticked at once (the rest is gathered).
    int Resume(double realSeconds);
    float Gathered() const { return timer_; }

private:
    float timer_ = 0.0f;
    double timeRealExit_ = 0.0;
};

class MenuUpdateTimer : public Engine::Component, public MonoSingleton<MenuUpdateTimer> {
public:
    static constexpr const char* kSingletonName = "MenuUpdateTimer";

    // The handlers called on each tick; the subscription ends a handler's calls.
    Base::Signal<> OnceTimeEvent;
    // Calls the handlers once, now.
    void UpdateOnce() { OnceTimeEvent.Emit(); }
    // The system's pause notice, whose time in the background is ticked at the return; heard once however often
    // it is handed, and no longer once the timer goes.
    void HearPauses(Engine::Signal<bool>& pauseNotice);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void OnPause(bool paused);

    MenuTick tick_;
    Engine::Signal<bool>* heard_ = nullptr;
    Engine::ScopedConnection pauses_;
};

}  // namespace Game
