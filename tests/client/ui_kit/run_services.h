#pragma once
// The run's services as the game hands them, for a test: the managers registered at the moment of asking, the
// interface constants (ScopedParam sets them), the texts the test names (none until it does) and the menu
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
#include "tests/client/ui_kit/scoped_param.h"

namespace GameTest {

struct RunServices {
    RunServices() = default;
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    Game::LocalizationMgr* texts = nullptr;
    const Game::SpriteConfigs* sprites = nullptr;
    Game::UiServices ui{.audio = [] { return Game::AudioManager::Existing(); },
                        .playSound =
                            [](Game::MenuSfxType sound) {
                                if (Game::AudioManager* audio = Game::AudioManager::Existing()) audio->PlayFX(sound);
                            },
                        .transitSnapshot =
                            [](Game::AudioSnapshot snapshot, float delay, float transitionTime) {
                                if (Game::AudioManager* audio = Game::AudioManager::Existing())
                                    audio->TransitAudioSnapshot(snapshot, delay, transitionTime);
                            },
                        .texts = [this] { return texts; },
                        .param = []() -> const Game::ConstParam& { return TestParam(); },
                        .screens = [] { return Game::UIScreenManager::Existing(); },
                        .dialog = [] { return Game::DialogSystem::Existing(); },
                        .confirm = [] { return Game::ConfirmMgr::Existing(); },
                        .menuKeys = [] { return Game::MenuInputKey::Existing(); },
                        .sprites = [this] { return sprites; }};
    Game::ScreenServices screen{.ui = &ui, .earlierTexts = {}, .accounts = nullptr};
};

}  // namespace GameTest
