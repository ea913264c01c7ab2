/*
 * Runs one countdown, started by Show and cancelled by Hide, and derives the group's alpha from it
 * on update.
 */
#include "client/match/hud/battle_help.h"

#include <algorithm>

#include "platform/engine/time/time.h"

namespace Game {

void BattleHelp::OnCreated() { Hide(); }

void BattleHelp::Show() {
    left_ = kShowSeconds;
    canvasGroup->SetAlpha(1.0f);
}

void BattleHelp::Hide() {
    left_ = -1.0f;
    canvasGroup->SetAlpha(0.0f);
}

void BattleHelp::OnUpdate() {
    if (left_ < 0.0f) return;
    left_ -= static_cast<float>(GetTime().Delta());
    // The clamp holds alpha at 1 until the last half second; 0.25 s left gives 0.5.
    canvasGroup->SetAlpha(std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f));
    if (left_ <= 0.0f) left_ = -1.0f;
}

}  // namespace Game
