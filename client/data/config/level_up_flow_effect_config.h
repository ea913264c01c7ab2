// The timings of the level-up gift's animation: the medal pops up in the middle, hangs there and flies home
// while it shrinks back, its sparkle bursts on the way; then the rewards fade in with a bounce of their scale,
// and last the button. Times in seconds; the scale amounts are factors of the resting size.
#pragma once

#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "platform/engine/tween/ease.h"

namespace Game {

struct LevelUpFlowEffectConfig {
    float scaleMedalDuration = 0.5f;
    float scaleMedalAmount = 2.0f;
    Engine::Ease scaleMedalEase = Engine::Ease::Linear;
    float delayMoveMedal = 0.0f;
    float moveMedalDuration = 0.5f;
    Engine::Ease moveMedalEase = Engine::Ease::Linear;
    float delayShowFxMedal = 0.4f;
    float delayShowReward = 0.0f;
    float fadeRewardDuration = 0.3f;
    float rewardScaleAmount1 = 1.25f;
    float rewardScaleAmount2 = 0.9f;
    float rewardScaleDuration1 = 0.3f;
    float rewardScaleDuration2 = 0.2f;
    float delayShowButton = 0.0f;
    float fadeButtonDuration = 0.3f;

    // What the animation could not play: a negative time, or a scale that is not above 0 (the medal or the
    // rewards would vanish or turn inside out); one line each, naming the field.
    std::vector<std::string> Check() const;
};
BOOST_DESCRIBE_STRUCT(LevelUpFlowEffectConfig, (),
                      (scaleMedalDuration, scaleMedalAmount, scaleMedalEase, delayMoveMedal, moveMedalDuration,
                       moveMedalEase, delayShowFxMedal, delayShowReward, fadeRewardDuration, rewardScaleAmount1,
                       rewardScaleAmount2, rewardScaleDuration1, rewardScaleDuration2, delayShowButton,
                       fadeButtonDuration))

}  // namespace Game
