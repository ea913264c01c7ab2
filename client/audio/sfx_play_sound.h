// A button's click sound: as it starts it takes its button (its own object's when none is set) and plays its
// menu sound through the audio manager it is handed on every click. SFXTabButton is the same for the buttons of tabs.
// AddButtonSounds gives every button of a screen the sound of a plain touch.
#pragma once

#include <functional>

#include "client/data/config/sound_types.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"

namespace Engine {
class Object;
}

namespace Game {

class AudioManager;

class SFXPlaySound : public Engine::Component {
public:
    MenuSfxType audioType = MenuSfxType::snd_gui_touch_normal;
    Engine::Ref<Engine::UiButton> myButton;
    // The run's sound as it is at the moment of the click; none: the click is silent.
    std::function<AudioManager*()> audio;

protected:
    void OnStart() override;
};

class SFXTabButton : public SFXPlaySound {};

// Every button under `root` that has no sound yet gets the plain touch's, heard through `audio`.
void AddButtonSounds(Engine::Object& root, const std::function<AudioManager*()>& audio);

}  // namespace Game
