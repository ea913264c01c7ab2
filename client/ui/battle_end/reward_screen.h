// The reward screen after the result screen: the result's title, the trophy change (green with the trophy icon
// when it is not a loss, red without it when it is), a row per reward that is there (battle keys, experience,
// pig keys), a "no reward" panel when nothing came, and the home and play-again buttons. Words, colours and
// places are the layout's (content/ui/layouts/reward.yaml).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct RewardView {
    int32_t result = 0;  // -1 lose, 0 draw, 1 win
    std::string heroName;
    int32_t trophieChange = 0;
    int32_t battleKey = 0, exp = 0, pigKey = 0;
};

class RewardScreen : public Engine::Component {
public:
    void Show(const RewardView& view);
    std::function<void()> onHome, onPlayAgain;

private:
    void OnClickHome();
    void OnClickPlayAgain();

    Engine::Ref<Engine::Object> victoryWin, victoryDraw, victoryLose;
    Engine::Ref<Engine::UiText> txtCharacterName;
    Engine::Ref<Engine::UiText> txtTrophieUp, txtTrophieDown;
    Engine::Ref<Engine::Object> objTrophyIcon;
    Engine::Ref<Engine::Object> objKey, objExp, objPigKey, noReward;
    Engine::Ref<Engine::UiText> txtKey, txtExp, txtPigKey;
    ENGINE_FIELDS(RewardScreen, victoryWin, victoryDraw, victoryLose, txtCharacterName, txtTrophieUp, txtTrophieDown,
                  objTrophyIcon, objKey, objExp, objPigKey, noReward, txtKey, txtExp, txtPigKey)
    ENGINE_HANDLERS(RewardScreen, OnClickHome, OnClickPlayAgain)
};

}  // namespace Game
