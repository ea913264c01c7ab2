// The timings of the reward screen's animations, in seconds unless named otherwise, and the pulse of its
// counting texts: a data asset whose values on creation are these.
#pragma once

#include "platform/engine/tween/ease.h"

namespace Game {

struct BattleEndFlowEffectConfig {
    // The hero: it falls in after a moment, stands while its landing flash lasts, then steps to its place.
    float moveCharDuration = 0.5f;
    Engine::Ease moveCharEase = Engine::Ease::OutQuint;
    float charFallDelay = 0.35f;
    float fallCharDuration = 0.05f;
    Engine::Ease fallCharEase = Engine::Ease::InQuad;
    float characterAppearDuration = 1.4f;
    // The league medal: it grows in the middle, counts, changes with its effect and flies to its place.
    float arenaUpMedalDuration = 1.2f;
    float arenaDownMedalDuration = 1.2f;
    float moveMedalDuration = 0.8f;
    Engine::Ease moveMedalEase = Engine::Ease::OutQuint;
    float scaleMedalDuration = 0.3f;
    Engine::Ease scaleMedalEase = Engine::Ease::OutBack;
    float increaseTextDuration = 0.5f;
    float increaseProgessBarDuration = 0.8f;
    // The reward rows: each fades in from a bounce, one rate after the one before it.
    float delayShowReward = 0.2f;
    float fadeCurrencyRewardDuration = 0.3f;
    float appearRewardRate = 0.07f;
    float rewardScale1 = 1.25f;
    float rewardScale2 = 0.9f;
    // A counting text swells by this much and back, each half this long.
    float vibrateTextAmount = 1.2f;
    float vibrateTextDuration = 0.08f;
    float showBoostEffectDuration = 0.5f;
};

}  // namespace Game
