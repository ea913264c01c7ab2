// A button's click sound: as it starts it takes its button (its own object's when none is set) and plays its
// menu sound through the audio manager on every click. SFXTabButton is the same for the buttons of tabs.
// AddButtonSounds gives every button of a screen the sound of a plain touch.
#pragma once

#include "client/match/audio/sound_types.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"

namespace Engine {
class Object;
}

namespace Game {

class SFXPlaySound : public Engine::Component {
public:
    MenuSfxType audioType = MenuSfxType::snd_gui_touch_normal;
    Engine::Ref<Engine::UiButton> myButton;

protected:
    void OnStart() override;
};

class SFXTabButton : public SFXPlaySound {};

// Every button under `root` that has no sound yet gets the plain touch's.
void AddButtonSounds(Engine::Object& root);

}  // namespace Game
