/*
 * Lock raises the touch blocker at once and starts Fade towards 1; Unlock drops the blocker and
 * starts Fade back to 0, which ends in Unlocked. Both stop the fade held in fading_ first, so two
 * fades never write the overlay's alpha against each other.
 */
#include "client/loading/lock_screen.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

void LockScreen::OnCreated() {
    lockScreenCanvas->SetAlpha(0.0f);
    lockScreenCanvas->blocksTouches = false;
    uiLockScreenBG->Owner().SetActive(false);
    objBlockTouch->Owner().SetActive(false);
}

bool LockScreen::BlocksTouches() const {
    return objBlockTouch->Owner().ActiveSelf() || lockScreenCanvas->blocksTouches;
}

void LockScreen::Lock(double delay, double fade) {
    if (isLocked_) return;
    Owner().SetActive(true);
    // Over every screen made before the lock.
    if (Engine::Object* parent = Owner().Parent()) Owner().SetSiblingIndex(parent->ChildCount() - 1);
    fading_.Stop();
    lockScreenCanvas->SetAlpha(0.0f);
    lockScreenCanvas->blocksTouches = true;
    // The screen as it stands, read back at the first frame the overlay shows.
    uiLockScreenBG->Owner().SetActive(true);
    uiLockScreenBG->Recapture();
    objBlockTouch->Owner().SetActive(true);
    isLocked_ = true;
    fading_ = Start(Fade(delay, 0.0f, 1.0f, fade, false));
}

void LockScreen::Unlock() {
    fading_.Stop();
    objBlockTouch->Owner().SetActive(false);
    // A component that cannot host routines would never get to the end of a fade, so the unlocked
    // state is set here at once.
    if (!CanHostRoutines()) {
        lockScreenCanvas->SetAlpha(0.0f);
        Unlocked();
        return;
    }
    // Starting from the present alpha avoids a jump: an unlock while the overlay stands at 0.4
    // fades from 0.4 to 0.
    fading_ = Start(Fade(0.0, lockScreenCanvas->Alpha(), 0.0f, 0.2, true));
}

void LockScreen::Unlocked() {
    lockScreenCanvas->blocksTouches = false;
    // Hidden, the picture gives its texture back.
    uiLockScreenBG->Owner().SetActive(false);
    isLocked_ = false;
}

Engine::Routine LockScreen::Fade(double delay, float from, float to, double seconds, bool unlockAtEnd) {
    if (delay > 0.0) co_await Engine::RealSeconds(delay);
    const double start = GetTime().RealTime();
    while (GetTime().RealTime() - start < seconds) {
        const float share = static_cast<float>((GetTime().RealTime() - start) / seconds);
        lockScreenCanvas->SetAlpha(from + (to - from) * share);
        co_await Engine::NextFrame();
    }
    // The last frame inside the loop writes a share below 1, so the exact end value is set here.
    lockScreenCanvas->SetAlpha(to);
    if (unlockAtEnd) Unlocked();
}

}  // namespace Game
