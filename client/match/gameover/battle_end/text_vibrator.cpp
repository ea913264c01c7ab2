/*
 * Pulses a text node with two scale tweens built around one resting scale; the constructor
 * prepares them, and Vibrate replays both together.
 */
#include "client/match/gameover/battle_end/text_vibrator.h"

#include "client/audio/audio_manager.h"
#include "client/ui_kit/ui_util.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

TextVibrater::TextVibrater(Engine::UiNode& text, const BattleEndFlowEffectConfig& config, float vibrateAmount,
                           const UiServices* services)
    : services_(services) {
    // Read before either tween runs, because this is the scale that the second tween brings the
    // text back to.
    const glm::vec2 rest = text.scale;
    tween1_ = UIUtil::ScaleTo(text, rest * vibrateAmount, config.vibrateTextDuration);
    // The delay equals the first tween's length, so shrinking starts as growing ends.
    tween2_ = UIUtil::ScaleTo(text, rest, config.vibrateTextDuration).SetDelay(config.vibrateTextDuration);
    tween1_.Pause();
    tween2_.Pause();
}

void TextVibrater::Vibrate() {
    if (AudioManager* audio = ServicesOr(services_).Audio()) audio->PlayFX(MenuSfxType::snd_gui_statcount);
    tween1_.Restart();
    tween2_.Restart();
}

}  // namespace Game
