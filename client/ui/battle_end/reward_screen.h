// The reward screen after the result screen: the result's title, the trophy change (green with the trophy icon
// when it is not a loss, red without it when it is), a row per reward that is there (battle keys, experience,
// glory, the hero-up and division-up keys, pig keys), a "no reward" panel when nothing came, the league widget
// counting the trophies into the player's place, and the play-again button (the way home comes with the home
// screen). A reward a boost doubled first shows its half; then its badge comes and the count runs up to the
// whole. Words, colours and places are the layout's (content/ui/layouts/reward.yaml).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/reply_records.h"
#include "client/progression/league_gui.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct RewardView {
    int32_t result = 0;  // -1 lose, 0 draw, 1 win
    std::string heroName;
    RewardBattleEnd reward;
    // The player's place in the league before and after this match's trophies; none where the league is not
    // shown (special events).
    struct League {
        ArenaMedalData before, after;
    };
    std::optional<League> league;
};

class RewardScreen : public Engine::Component {
public:
    // The rows come in one after another, each fading in and settling from a bounce; then the doubled ones
    // count up one after another.
    static constexpr float kRowFadeSeconds = 0.3f;
    static constexpr float kRowRateSeconds = 0.07f;
    static constexpr float kRowScaleFirst = 1.25f;
    static constexpr float kRowScaleSecond = 0.9f;
    static constexpr float kAppearSeconds = 0.6f;
    static constexpr float kShowBoostSeconds = 0.4f;
    static constexpr float kIncreaseTextSeconds = 0.8f;

    void Show(const RewardView& view);
    // The doubled rows have counted up to their whole amounts.
    bool DoublingDone() const { return !doubling_.IsRunning(); }
    // The league bar has reached the new place.
    bool LeagueDone() const { return !leagueCount_.IsRunning(); }
    // Every shown row has come in.
    bool RowsDone() const { return !rowsIn_.IsRunning(); }
    std::function<void()> onPlayAgain;

private:
    struct DoubledRow {
        Engine::Ref<Engine::UiText> text;
        Engine::Ref<Engine::Object> badge;
        int32_t amount = 0;
    };
    Engine::Routine CountDoubled(std::vector<DoubledRow> rows);
    Engine::Routine BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows);
    // The league bar runs from the old place to the new, through the division's edge when the place changed.
    Engine::Routine CountLeague(RewardView::League league);
    void OnClickPlayAgain();

    Engine::Ref<Engine::Object> victoryWin, victoryDraw, victoryLose;
    Engine::Ref<Engine::UiText> txtCharacterName;
    Engine::Ref<Engine::UiText> txtTrophieUp, txtTrophieDown;
    Engine::Ref<Engine::Object> objTrophyIcon;
    Engine::Ref<Engine::Object> objKey, objExp, objGlory, objKeyHeroUp, objKeyDevisionUp, objPigKey, noReward;
    Engine::Ref<Engine::UiText> txtKey, txtExp, txtGlory, txtKeyHeroUp, txtKeyDevisionUp, txtPigKey;
    Engine::Ref<Engine::Object> objDoubleKey, objDoubleExp, objDoubleGlory;
    // The two columns of rows; one without a row makes way, so that the other stands in the middle.
    Engine::Ref<Engine::Object> rowsLeft, rowsRight;
    Engine::Ref<Engine::Object> leagueGui;
    ENGINE_FIELDS(RewardScreen, leagueGui, victoryWin, victoryDraw, victoryLose, txtCharacterName, txtTrophieUp,
                  txtTrophieDown, objTrophyIcon, objKey, objExp, objGlory, objKeyHeroUp, objKeyDevisionUp, objPigKey,
                  noReward, txtKey, txtExp, txtGlory, txtKeyHeroUp, txtKeyDevisionUp, txtPigKey, objDoubleKey,
                  objDoubleExp, objDoubleGlory, rowsLeft, rowsRight)
    ENGINE_HANDLERS(RewardScreen, OnClickPlayAgain)
    Engine::RoutineHandle doubling_, leagueCount_, rowsIn_;
};

}  // namespace Game
