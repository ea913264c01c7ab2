/*
 * Shows a match's result in two steps: scores and cards at once, the medal when the shade has
 * finished deepening. Show stores the result and starts the FadeIn routine, which reads result_ at
 * its end; ShowPaid may therefore correct the result before or after that moment, with medalShown_
 * telling which. The play-again methods work on their own button and leave the rest of the screen
 * alone.
 */
#include "client/match/gameover/battle_end/game_over_screen.h"

#include <string>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void GameOverScreen::Show(const GameOverView& view, const std::function<void(const std::string&)>& like) {
    for (auto* medal : {&medalWin, &medalDraw, &medalLose}) (*medal)->SetActive(false);
    // A fade left from an earlier Show has to stop before the state is reset, or it would go on
    // writing the shade's alpha and bring up the medal too early.
    fade_.Stop();
    result_ = view.result;
    medalShown_ = false;
    fade_ = Start(FadeIn());
    // The place text alone decides the layout: filled in, it replaces the team scores.
    const bool byPlace = !view.place.empty();
    teamScores->SetActive(!byPlace);
    txtPlace->Owner().SetActive(byPlace);
    txtScoreTeamBlue->SetText(view.ownScore);
    txtScoreTeamRed->SetText(view.otherScore);
    txtPlace->SetText(view.place);
    ShowTrophy(view.trophy);

    // The last Show's cards are destroyed before new ones are made, so showing the screen again
    // does not pile them up.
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
        // onOpenCard is looked up at the press, so it may be set or changed after the cards are
        // made.
        item.onPointerDownCard = [this](const ResultCard& pressed) {
            if (onOpenCard) onOpenCard(pressed);
        };
        cards_.emplace_back(card);
    }
}

void GameOverScreen::ShowTrophy(const std::string& trophy) {
    txtTrophy->SetText(trophy);
    // The trophy and its figure show once the change is known, and only where the league moves.
    trophies->SetActive(!trophy.empty());
}

void GameOverScreen::ShowPlayAgain(int32_t seconds) {
    if (!btnPlayAgain || !btnNext) return;
    btnPlayAgain->SetActive(true);
    Engine::UiNode& next = btnNext->Require<Engine::UiNode>();
    // The two buttons stand on either side of the middle, next at 276 and play again at -276;
    // their heights are kept.
    next.position.x = kPlayAgainShift;
    btnPlayAgain->Require<Engine::UiNode>().position.x = -kPlayAgainShift;
    if (txtPlayAgainTimer) txtPlayAgainTimer->Owner().SetActive(true);
    SetPlayAgainTimeLeft(seconds);
    // The group and the grey effect are added when the button lacks them. Both are set here to
    // undo what DisablePlayAgain does.
    Engine::UiGroup* group = btnPlayAgain->Get<Engine::UiGroup>();
    (group ? *group : btnPlayAgain->Add<Engine::UiGroup>()).interactable = true;
    Engine::UiGrey* grey = btnPlayAgain->Get<Engine::UiGrey>();
    (grey ? *grey : btnPlayAgain->Add<Engine::UiGrey>()).amount = 0.0f;
}

bool GameOverScreen::PlayAgainShown() const { return btnPlayAgain && btnPlayAgain->ActiveInHierarchy(); }

void GameOverScreen::SetPlayAgainTimeLeft(int32_t seconds) {
    if (txtPlayAgainTimer) txtPlayAgainTimer->SetText(std::to_string(seconds) + "s");
}

// The button stays active, so PlayAgainShown still answers true afterwards.
void GameOverScreen::DisablePlayAgain() {
    if (!btnPlayAgain) return;
    if (txtPlayAgainTimer) txtPlayAgainTimer->Owner().SetActive(false);
    Engine::UiGroup* group = btnPlayAgain->Get<Engine::UiGroup>();
    (group ? *group : btnPlayAgain->Add<Engine::UiGroup>()).interactable = false;
    Engine::UiGrey* grey = btnPlayAgain->Get<Engine::UiGrey>();
    (grey ? *grey : btnPlayAgain->Add<Engine::UiGrey>()).amount = 1.0f;
}

void GameOverScreen::OnClickPlayAgain() {
    const Engine::UiGroup* group = btnPlayAgain ? btnPlayAgain->Get<Engine::UiGroup>() : nullptr;
    if (group && !group->interactable) return;
    if (onPlayAgain) onPlayAgain();
}

void GameOverScreen::ShowPaid(int32_t result, const std::string& trophy) {
    result_ = result;
    // Before the medal is up, storing the result is enough, because FadeIn picks it up. Positive
    // maps to 0 (win), zero to 1 (draw) and negative to 2 (loss).
    if (medalShown_) SetResurt(result > 0 ? 0 : result == 0 ? 1 : 2);
    ShowTrophy(trophy);
}

Engine::Routine GameOverScreen::FadeIn() {
    // The layout's alpha is remembered once. A later Show may interrupt a fade, and reading the
    // shade then would take a half-faded value as the target.
    if (!shadeAlpha_) shadeAlpha_ = shade->colour.a;
    const float own = *shadeAlpha_;
    shade->colour.a = kBeginAlpha;
    co_await Engine::Seconds(kDelayShow);
    for (float t = 0.0f; t < kFadeDuration; t += static_cast<float>(GetTime().Delta())) {
        // For an own alpha of 0.8, halfway through (t = 0.15) gives 0.2 + 0.6 * 0.5 = 0.5.
        shade->colour.a = kBeginAlpha + (own - kBeginAlpha) * t / kFadeDuration;
        co_await Engine::NextFrame();
    }
    // The loop leaves before t reaches the full duration, so the exact final alpha is set here.
    shade->colour.a = own;
    medalShown_ = true;
    SetResurt(result_ > 0 ? 0 : result_ == 0 ? 1 : 2);
}

void GameOverScreen::SetResurt(int index) {
    if (index < 0 || index > 2) return;
    medalWin->SetActive(index == 0);
    medalDraw->SetActive(index == 1);
    medalLose->SetActive(index == 2);
}

// Names are compared exactly, and the first card that matches is returned if two players share a
// name.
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
