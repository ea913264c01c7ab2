// The result screen of a finished match: the result's medal, both sides' scores, the trophy change (once it is
// known, where the league moves) and one card per player (own side and other side), then the next button. The words,
// colours and places are the layout's (content/ui/layouts/match/game_over.yaml); this component copies the card
// template and fills in the numbers. The screen's shade comes in faint and deepens to its own alpha; only then does
// the result's medal show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct GameOverView {
    int32_t result = 0;                // -1 lose, 0 draw, 1 win
    std::string ownScore, otherScore;  // both empty in modes scored by place
    std::string place;                 // "#3" in modes scored by place
    std::string trophy;                // "+30", "-30", "13"; empty: none shown (not paid yet, or no league)
    std::vector<ResultCard> cards;
};

class GameOverScreen : public Engine::Component {
public:
    static constexpr float kDelayShow = 0.5f;
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kBeginAlpha = 0.2f;
    // How far the next and play-again buttons stand apart from the middle when both show.
    static constexpr float kPlayAgainShift = 276.0f;

    // `like` sends the local player's like of a card; null where no room carries likes.
    void Show(const GameOverView& view, const std::function<void(const std::string& playerName)>& like = nullptr);
    // The result and the trophy change the server paid, after the screen was first shown.
    void ShowPaid(int32_t result, const std::string& trophy);
    std::function<void()> onNext;
    // A custom battle's play again with `seconds` left: its button beside the next one, the seconds over it.
    void ShowPlayAgain(int32_t seconds);
    void SetPlayAgainTimeLeft(int32_t seconds);
    // The seconds are up: the button stays, greyed and deaf to taps, without its seconds.
    void DisablePlayAgain();
    bool PlayAgainShown() const;
    std::function<void()> onPlayAgain;
    // A card was pressed: its player's detail.
    std::function<void(const ResultCard&)> onOpenCard;
    // The cards made by the last Show, own side first, in the order given.
    const std::vector<Engine::Ref<Engine::Object>>& Cards() const { return cards_; }
    // The card of a player by its name, or null.
    GOItemPlayerResult* CardOf(const std::string& playerName) const;

    // Shows the medal of a result (0 win, 1 draw, 2 loss) and hides the other two; another index changes
    // nothing.
    void SetResurt(int index);

private:
    void OnClickNext();
    void OnClickPlayAgain();
    Engine::Routine FadeIn();
    void ShowTrophy(const std::string& trophy);

    Engine::Ref<Engine::Object> medalWin, medalDraw, medalLose;
    Engine::Ref<Engine::UiText> txtScoreTeamBlue, txtScoreTeamRed, txtPlace, txtTrophy;
    Engine::Ref<Engine::Object> teamScores, trophies;
    Engine::Ref<Engine::Object> transCardBlue, transCardRed;
    Engine::Ref<Engine::Object> itemPrefabs;
    Engine::Ref<Engine::UiImage> shade;
    Engine::Ref<Engine::Object> btnNext, btnPlayAgain;
    Engine::Ref<Engine::UiText> txtPlayAgainTimer;
    ENGINE_FIELDS(GameOverScreen, shade, medalWin, medalDraw, medalLose, txtScoreTeamBlue, txtScoreTeamRed, txtPlace,
                  txtTrophy, teamScores, trophies, transCardBlue, transCardRed, itemPrefabs, btnNext, btnPlayAgain,
                  txtPlayAgainTimer)
    ENGINE_HANDLERS(GameOverScreen, OnClickNext, OnClickPlayAgain)

    std::vector<Engine::Ref<Engine::Object>> cards_;
    Engine::RoutineHandle fade_;
    int32_t result_ = 0;
    bool medalShown_ = false;
    std::optional<float> shadeAlpha_;  // the layout's, taken at the first fade
};

}  // namespace Game
