// The lock over the screen while the game waits for a reply (layout lock_screen): the blocker takes every
// touch at once, and the shade fades in after a delay, so a short wait never shows it. Unlocking hides the
// blocker at once and fades the shade out; the lock counts as off once the fade has ended.
#pragma once

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

class LockScreen : public Engine::Component {
public:
    // The shade's opacity once it has faded in.
    float shadeAlpha = 0.6f;

    // Blocks now and shows the shade after 0.5 s over 0.3 s; nothing when already locked.
    void Lock() { Lock(0.5, 0.3); }
    // Blocks now and shows the shade over 0.2 s.
    void LockNow() { Lock(0.0, 0.2); }
    void Unlock();

    bool IsLocked() const { return isLocked_; }
    bool BlocksTouches() const;
    float ShadeAlpha() const { return lockScreenCanvas->Alpha(); }

private:
    void OnCreated() override;
    void Lock(double delay, double fade);
    Engine::Routine Fade(double delay, float from, float to, double seconds, bool unlockAtEnd);

    Engine::Ref<Engine::UiGroup> lockScreenCanvas;
    Engine::Ref<Engine::UiGroup> objBlockTouch;
    ENGINE_FIELDS(LockScreen, shadeAlpha, lockScreenCanvas, objBlockTouch)

    Engine::RoutineHandle fading_;
    bool isLocked_ = false;
};

}  // namespace Game
