// The end effect's look (layout effect_end_game): as the camera pulls back from the last of the fight, the
// world blurs in, and it stays blurred under the results. It lies below every other piece of the match's
// interface, so that it takes in the world alone.
#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/effects/ui_backdrop.h"

namespace Game {

class EffectEndGameController : public Engine::Component {
public:
    // The end effect begins: the blur shows, not yet blurring anything.
    void ShowEffectResultBattle();
    // How far the end effect has come, 0 to 1: the blur grows with it and holds at its full strength.
    void SetProgress(float done);
    bool Shown() const;

    // The world's picture, blurred and darkened by the theme's backdrop look.
    Engine::Ref<Engine::UiBackdrop> blurCamera;
    ENGINE_FIELDS(EffectEndGameController, blurCamera)
};

}  // namespace Game
