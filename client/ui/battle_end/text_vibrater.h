// The pulse of a counting text on the reward screens: the text swells by an amount and settles back, with the
// counting tick. Both halves are made once, paused, and kept: each pulse plays them again from the start.
#pragma once

#include "client/ui/battle_end/battle_end_flow_effect_config.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class UiNode;
}

namespace Game {

class TextVibrater {
public:
    TextVibrater(Engine::UiNode& text, const BattleEndFlowEffectConfig& config, float vibrateAmount);
    void Vibrate();

private:
    Engine::Tween tween1_, tween2_;
};

}  // namespace Game
