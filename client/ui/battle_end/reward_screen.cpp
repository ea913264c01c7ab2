#include "client/ui/battle_end/reward_screen.h"

#include "platform/engine/scene/object.h"

namespace Game {

void RewardScreen::Show(const RewardView& view) {
    victoryWin->SetActive(view.result > 0);
    victoryDraw->SetActive(view.result == 0);
    victoryLose->SetActive(view.result < 0);
    txtCharacterName->SetText(view.heroName);
    const bool loss = view.trophieChange < 0;
    txtTrophieUp->Owner().SetActive(!loss);
    txtTrophieDown->Owner().SetActive(loss);
    objTrophyIcon->SetActive(!loss);
    if (loss)
        txtTrophieDown->SetText(std::to_string(view.trophieChange));
    else
        txtTrophieUp->SetText("+" + std::to_string(view.trophieChange));
    auto row = [](Engine::Object& object, Engine::UiText& text, int32_t amount) {
        object.SetActive(amount > 0);
        text.SetText("x" + std::to_string(amount));
    };
    row(*objKey, *txtKey, view.battleKey);
    row(*objExp, *txtExp, view.exp);
    row(*objPigKey, *txtPigKey, view.pigKey);
    noReward->SetActive(view.battleKey <= 0 && view.exp <= 0 && view.pigKey <= 0);
}

void RewardScreen::OnClickHome() {
    if (onHome) onHome();
}

void RewardScreen::OnClickPlayAgain() {
    if (onPlayAgain) onPlayAgain();
}

}  // namespace Game
