/*
 * Fills the match's result screen from a view and passes its presses on to whoever set the
 * callbacks. Show may run again on the same screen: it destroys the cards of the call before and
 * makes new ones, and CardOf searches only those.
 */
#include "client/ui/battle_end/game_over_screen.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

void GameOverScreen::Show(const GameOverView& view, const std::function<void(const std::string&)>& like) {
    medalWin->SetActive(view.result > 0);
    medalDraw->SetActive(view.result == 0);
    medalLose->SetActive(view.result < 0);
    // A view with a place text shows it instead of the two team scores.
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
        GOItemPlayerResult& item = card.Add<GOItemPlayerResult>();
        item.Setup(data, like);
        // onOpenCard is looked up at the press, so it may be set after Show.
        item.onPointerDownCard = [this](const ResultCard& pressed) {
            if (onOpenCard) onOpenCard(pressed);
        };
        cards_.emplace_back(card);
    }
}

// The first exact match wins, so of two players with one name only the earlier card is found.
GOItemPlayerResult* GameOverScreen::CardOf(const std::string& playerName) const {
    for (const auto& card : cards_) {
        GOItemPlayerResult* item = card ? card->Get<GOItemPlayerResult>() : nullptr;
        if (item && item->Data().name == playerName) return item;
    }
    return nullptr;
}

void GameOverScreen::OnClickNext() {
    if (onNext) onNext();
}

}  // namespace Game
