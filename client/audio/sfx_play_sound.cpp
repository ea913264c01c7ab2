/*
 * Connects button clicks to menu sounds, looking the audio manager up at the click and not at the
 * start.
 */
#include "client/audio/sfx_play_sound.h"

#include "client/audio/audio_manager.h"
#include "platform/engine/scene/object.h"

namespace Game {

void SFXPlaySound::OnStart() {
    if (!myButton) myButton = Engine::Ref<Engine::UiButton>(Owner().Get<Engine::UiButton>());
    if (!myButton) return;
    myButton->clicked.Connect(*this, [this] {
        if (AudioManager* manager = audio ? audio() : nullptr) manager->PlayFX(audioType);
    });
}

void AddButtonSounds(Engine::Object& root, const std::function<AudioManager*()>& audio) {
    // Running this twice on one root adds no second component, so a click does not sound twice.
    for (Engine::UiButton* button : root.GetAllInChildren<Engine::UiButton>(true))
        if (!button->Owner().Get<SFXPlaySound>()) button->Owner().Add<SFXPlaySound>().audio = audio;
}

}  // namespace Game
