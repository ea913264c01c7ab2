// The lock over the screen while the game waits for a reply (layout lock_screen): the blocker takes every
// touch at once, and after a delay the overlay fades in, a blurred and darkened picture of the screen as it
// stood, so a short wait never shows it. The picture is taken as the overlay first shows (a lock undone
// within the delay reads nothing back) and given back once it has faded out. Unlocking hides the blocker at
// once and fades the overlay out; the lock counts as off once the fade has ended.
#pragma once

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

class LockScreen : public Engine::Component {
public:
    // Blocks now and shows the overlay after 0.5 s over 0.3 s; nothing when already locked.
    void Lock() { Lock(0.5, 0.3); }
    // Blocks now and shows the overlay over 0.2 s.
    void LockNow() { Lock(0.0, 0.2); }
    void Unlock();

    bool IsLocked() const { return isLocked_; }
    bool BlocksTouches() const;
    float OverlayAlpha() const { return lockScreenCanvas->Alpha(); }
    // The picture of the screen the overlay shows; none while it is unlocked.
    const Engine::UiBackdrop& Picture() const { return *uiLockScreenBG; }

private:
    void OnCreated() override;
    void Lock(double delay, double fade);
    Engine::Routine Fade(double delay, float from, float to, double seconds, bool unlockAtEnd);
    void Unlocked();

    Engine::Ref<Engine::UiGroup> lockScreenCanvas;
    Engine::Ref<Engine::UiBackdrop> uiLockScreenBG;
    Engine::Ref<Engine::UiGroup> objBlockTouch;
    ENGINE_FIELDS(LockScreen, lockScreenCanvas, uiLockScreenBG, objBlockTouch)

    Engine::RoutineHandle fading_;
    bool isLocked_ = false;
};

}  // namespace Game
