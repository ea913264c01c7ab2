// What the interface's parts use of the run: its sound, its texts, the interface's constants, the screen
// manager, the message box, the confirmation overlay and the back key's listener. The app fills one for the run and
// hands it to every component a layout makes that asks for it (a `const UiServices* services` member, set before the
// component's hooks run); a screen hands its own on to the parts it makes itself, and a test fills its own. Each entry
// answers at the moment it is asked, so a part sees the run's sound or screen manager as it is then, and none once it
// has gone. An entry left empty answers none, and the constants and the menu's sprites are then the records'
// defaults.
//
//   Services().PlaySound(MenuSfxType::snd_gui_back);
#pragma once

#include <cstdint>
#include <functional>

namespace Game {

class AudioManager;
class ConfirmMgr;
class DialogSystem;
class MenuInputKey;
class LocalizationMgr;
class UIScreenManager;
class SpriteConfigs;
struct ConstParam;
enum class AudioSnapshot : uint8_t;
enum class MenuSfxType : int32_t;

struct UiServices {
    // The run's sound, for the features; the toolkit's own parts play through the two entries after it.
    std::function<AudioManager*()> audio;
    // A menu sound, and a change of the mix's snapshot (the mix muffled under a popup) over `transitionTime`.
    std::function<void(MenuSfxType sound)> playSound;
    std::function<void(AudioSnapshot snapshot, float delay, float transitionTime)> transitSnapshot;
    std::function<LocalizationMgr*()> texts;
    std::function<const ConstParam&()> param;
    std::function<UIScreenManager*()> screens;
    std::function<DialogSystem*()> dialog;
    std::function<ConfirmMgr*()> confirm;
    std::function<MenuInputKey*()> menuKeys;
    // The menu's sprites by kind, which prices, rarities, progress bars and disabled buttons show.
    std::function<const SpriteConfigs*()> sprites;

    AudioManager* Audio() const { return audio ? audio() : nullptr; }
    void PlaySound(MenuSfxType sound) const {
        if (playSound) playSound(sound);
    }
    void TransitSnapshot(AudioSnapshot snapshot, float delay, float transitionTime) const {
        if (transitSnapshot) transitSnapshot(snapshot, delay, transitionTime);
    }
    LocalizationMgr* Texts() const { return texts ? texts() : nullptr; }
    const ConstParam& Param() const;
    UIScreenManager* Screens() const { return screens ? screens() : nullptr; }
    DialogSystem* Dialog() const { return dialog ? dialog() : nullptr; }
    ConfirmMgr* Confirm() const { return confirm ? confirm() : nullptr; }
    MenuInputKey* MenuKeys() const { return menuKeys ? menuKeys() : nullptr; }
    const SpriteConfigs& Sprites() const;

    // The services of a part that was handed none: every entry empty.
    static const UiServices& None();
};

// For a part holding `const UiServices* services`: what it was handed, or none.
inline const UiServices& ServicesOr(const UiServices* services) { return services ? *services : UiServices::None(); }

}  // namespace Game
