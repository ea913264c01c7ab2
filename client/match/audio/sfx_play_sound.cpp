/*
 * Ties a button's click to a menu sound, and can give that behaviour to the buttons below an
 * object.
 */
#include "client/match/audio/sfx_play_sound.h"

#include "client/match/audio/audio_manager.h"
#include "platform/engine/scene/object.h"

namespace Game {

void SFXPlaySound::OnStart() {
    if (!myButton) myButton = Engine::Ref<Engine::UiButton>(Owner().Get<Engine::UiButton>());
    if (!myButton) return;
    myButton->clicked.Connect(*this, [this] {
        // The manager and audioType are looked up at click time, so a click without a manager is
        // silent.
        if (AudioManager* audio = AudioManager::Existing()) audio->PlayFX(audioType);
    });
}

void AddButtonSounds(Engine::Object& root) {
    for (Engine::UiButton* button : root.GetAllInChildren<Engine::UiButton>(true))
        if (!button->Owner().Get<SFXPlaySound>()) button->Owner().Add<SFXPlaySound>();
}

}  // namespace Game
