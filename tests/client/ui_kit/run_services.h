#pragma once
// The run's services as the game hands them, for a test: the managers in the test's scene at the moment of
// asking, the interface constants (ScopedParam sets them), the texts the test names (none until it does) and the menu
// sprites the test sets (none until it does).
// `screen` is what the layout registry is given.

#include "client/app/screen_types.h"
#include "client/audio/audio_manager.h"
#include "client/data/config/param_mgr.h"
#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/ui_kit/scoped_param.h"

namespace GameTest {

struct RunServices {
    explicit RunServices(Engine::Scene& scene) : scene_(scene) {}
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    Game::LocalizationMgr* texts = nullptr;
    const Game::SpriteConfigs* sprites = nullptr;
    Game::UiServices ui{.audio = [this] { return Found<Game::AudioManager>(); },
                        .playSound =
                            [this](Game::MenuSfxType sound) {
                                if (Game::AudioManager* audio = Found<Game::AudioManager>()) audio->PlayFX(sound);
                            },
                        .transitSnapshot =
                            [this](Game::AudioSnapshot snapshot, float delay, float transitionTime) {
                                if (Game::AudioManager* audio = Found<Game::AudioManager>())
                                    audio->TransitAudioSnapshot(snapshot, delay, transitionTime);
                            },
                        .texts = [this] { return texts; },
                        .param = []() -> const Game::ConstParam& { return TestParam(); },
                        .screens = [this] { return Found<Game::UIScreenManager>(); },
                        .dialog = [this] { return Found<Game::DialogSystem>(); },
                        .confirm = [this] { return Found<Game::ConfirmMgr>(); },
                        .menuKeys = [this] { return Found<Game::MenuInputKey>(); },
                        .sprites = [this] { return sprites; }};
    Game::ScreenServices screen{.ui = &ui, .earlierTexts = {}, .accounts = nullptr};

private:
    // The manager of that type in the scene, active or not; none when the test has made none.
    template <class T>
    T* Found() const {
        return scene_.Find<T>(true);
    }

    Engine::Scene& scene_;
};

}  // namespace GameTest
