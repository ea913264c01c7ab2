#include "client/match/gameover/effect_end_game_controller.h"

#include <algorithm>

#include "platform/engine/scene/object.h"

namespace Game {

namespace {
constexpr float kFullBlur = 0.35f, kFullTint = 0.6f;
}  // namespace

void EffectEndGameController::ShowEffectResultBattle() {
    if (!blurCamera) return;
    blurCamera->SetLook({.tint = 0.0f, .blur = 0.0f});
    blurCamera->Owner().SetActive(true);
}

bool EffectEndGameController::Shown() const { return blurCamera && blurCamera->Owner().ActiveSelf(); }

void EffectEndGameController::SetProgress(float done) {
    if (!Shown()) return;
    done = std::clamp(done, 0.0f, 1.0f);
    // A new look takes a new picture of the world as it is now, so the blur grows over the moving camera. At
    // its full strength the fight can still be made out: softer than the blur behind a popup.
    blurCamera->SetLook({.tint = kFullTint * done, .blur = kFullBlur * done});
}

}  // namespace Game
