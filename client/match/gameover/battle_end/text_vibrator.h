// The pulse of a counting text on the reward screens: the text swells by an amount and settles back, with the
// counting tick through the run's sound it is handed. Both halves are made once, paused, and kept: each pulse plays
// them again from the start.
#pragma once

#include "client/match/gameover/battle_end/battle_end_flow_effect_config.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class UiNode;
}

namespace Game {

class TextVibrater {
public:
    TextVibrater(Engine::UiNode& text, const BattleEndFlowEffectConfig& config, float vibrateAmount,
                 const UiServices* services);
    void Vibrate();

private:
    const UiServices* services_;
    Engine::Tween tween1_, tween2_;
};

}  // namespace Game
