// The scenes the loading screen switches between, by the names the game defines them under; and the battles
// in which a newcomer's loads and matches bring the help with the controls.
#pragma once

namespace Game {

struct Constant {
    // Players who have played fewer battles than this get the help.
    static constexpr int BATTLE_NEED_HELP = 2;
    static constexpr const char* SCENE_NAME_TUTORIAL = "Tutorial";
    static constexpr const char* SCENE_NAME_GAME = "Game";
    // The persistent scene of the loading screen itself; nothing loads it by name.
    static constexpr const char* SCENE_NAME_LOADING = "Loading";
    static constexpr const char* SCENE_NAME_LOGGING = "LoginScene";
    static constexpr const char* SCENE_NAME_MENU = "MenuGame";
    // What the screen tracks as current when none of its own loads is.
    static constexpr const char* SCENE_NAME_PRELOADING = "PreLoading";
    static constexpr const char* SCENE_NAME_REPLAY = "ReplayGame";
};

}  // namespace Game
