#include "client/ui/battle_end/game_over_screen.h"

#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

namespace {

void SetLabel(Engine::Object& card, std::string_view path, const std::string& text) {
    Engine::Object* part = card.Find(path);
    Engine::UiText* label = part ? part->Get<Engine::UiText>() : nullptr;
    if (!label) throw std::logic_error("the result card has no label '" + std::string(path) + "'");
    label->SetText(text);
}

void ShowPart(Engine::Object& card, std::string_view path, bool shown) {
    Engine::Object* part = card.Find(path);
    if (!part) throw std::logic_error("the result card has no part '" + std::string(path) + "'");
    part->SetActive(shown);
}

}  // namespace

void GameOverScreen::Show(const GameOverView& view) {
    medalWin->SetActive(view.result > 0);
    medalDraw->SetActive(view.result == 0);
    medalLose->SetActive(view.result < 0);
    const bool byPlace = !view.place.empty();
    teamScores->SetActive(!byPlace);
    txtPlace->Owner().SetActive(byPlace);
    txtScoreTeamBlue->SetText(view.ownScore);
    txtScoreTeamRed->SetText(view.otherScore);
    txtPlace->SetText(view.place);
    txtTrophy->SetText(view.trophy);

    for (auto& card : cards_)
        if (card) GetScene().Destroy(*card);
    cards_.clear();
    int index = 0;
    for (const ResultCard& data : view.cards) {
        Engine::Object& card =
            GetScene().Instantiate(*itemPrefabs, data.ownSide ? transCardBlue.Get() : transCardRed.Get());
        card.SetName("card" + std::to_string(index++));
        card.SetActive(true);
        SetLabel(card, "name", data.name);
        SetLabel(card, "stats/stars", std::to_string(data.stars));
        SetLabel(card, "stats/kills", std::to_string(data.kills));
        SetLabel(card, "stats/deaths", std::to_string(data.deaths));
        SetLabel(card, "stats/assists", std::to_string(data.assists));
        ShowPart(card, "backMain", data.mainPlayer);
        ShowPart(card, "backAlly", !data.mainPlayer && data.ownSide);
        ShowPart(card, "backEnemy", !data.ownSide);
        ShowPart(card, "mvp", data.mvp);
        ShowPart(card, "superStar", data.superStar);
        cards_.emplace_back(card);
    }
}

void GameOverScreen::OnClickNext() {
    if (onNext) onNext();
}

}  // namespace Game
