// The reward screen after the result screen: the result's title, the player's hero dropping in from above
// and stepping aside, and the league panel with the arena's 3D medal growing in the middle of the screen,
// counting the trophies into the player's place (a burst of light and the new medal on a rank-up, a shudder
// and the lower medal on a rank-down) and settling in its place, with the trophy change (green with the trophy
// icon when it is not a loss, red without it when it is). Then a row per reward that is there (battle keys,
// experience, glory, the hero-up and division-up keys, pig keys) or a "no reward" panel (or, while the server's
// answer is awaited or came as an error, a line saying so in their place), and last the home and
// play-again buttons, which take no touch until they have faded in. A reward a boost doubled first shows its
// half; then its badge comes and the count runs up to the whole, each step with a pulse and a tick. The
// play-again button counts down the seconds the party has left to queue again and is disabled at 0 (where a
// party waits: survival and king have no countdown). The
// timings are `effectCfg`'s; words, colours and places are the layout's (content/ui/layouts/match/reward.yaml).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/data/player/arena_medal.h"
#include "client/data/player/records/reply_records.h"
#include "client/match/gameover/battle_end/battle_end_flow_effect_config.h"
#include "client/match/gameover/battle_end/text_vibrator.h"
#include "client/match/gameover/game_over_logic.h"
#include "client/progression/progression.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

struct RewardView {
    int32_t result = 0;  // -1 lose, 0 draw, 1 win
    std::string heroName;
    int32_t heroType = -1;  // none: no hero drops in
    int32_t skinId = 0;
    RewardBattleEnd reward;
    // The player's place in the league before and after this match's trophies; none where the league is not
    // shown (special events).
    struct League {
        ArenaMedalData before, after;
    };
    std::optional<League> league;
    // A special event's battle: the trophies shown are the event's it moved (the reward's `trophy`), not the league's.
    bool eventTrophies = false;
    // The season points the hero gained, shown where the account keeps them and the hero is owned; none shows
    // the panel saying there are none (local-data play).
    std::optional<int32_t> seasonPoints;
    // The seconds the party has left to queue again; none hides the play-again button (a watched match, the
    // tutorial).
    std::optional<int32_t> playAgainSeconds;
    // False where no party waits (survival, king): the button takes touches without a countdown.
    bool playAgainCountsDown = true;
    // The server's word on the reward. Until it answers, the screen says the rewards are being counted; after an
    // error answer, that whatever the battle earned will show in the menu. Neither shows trophies, rows or the
    // no-reward line.
    enum class Pay { Answered, Awaited, Later };
    Pay pay = Pay::Answered;
};

class RewardScreen : public Engine::Component {
public:
    BattleEndFlowEffectConfig effectCfg;
    // The shortest time between two pulses of a counting text.
    float animRate = 0.1f;
    // The run's sound the counting and the medal are heard through; handed in as the screen is made.
    const UiServices* services = nullptr;

    // Stands a model in its anchor and answers it, or null when there is none; the screen hands every model
    // back through `despawnModel` when it goes. Without them the screen shows no hero and no medal.
    std::function<Engine::Object*(int32_t heroType, int32_t skinId, Engine::Object& anchor)> spawnHero;
    std::function<Engine::Object*(int32_t arena, Engine::Object& anchor)> spawnMedal;
    std::function<void(Engine::Object& model)> despawnModel;

    void Show(const RewardView& view);
    // The doubled rows have counted up to their whole amounts.
    bool DoublingDone() const { return !doubling_.IsRunning(); }
    // The league bar has reached the new place.
    bool LeagueDone() const { return !leagueCount_.IsRunning(); }
    // Every shown row has come in.
    bool RowsDone() const { return !rowsIn_.IsRunning(); }
    // The hero has landed and stepped to its place.
    bool HeroDone() const { return !heroIn_.IsRunning(); }
    // The buttons have faded in and take touches.
    bool ButtonsDone() const { return !buttonsIn_.IsRunning(); }
    int32_t PlayAgainTimeLeft() const { return playAgain_.TimeLeft(); }
    // Seconds from Show until the buttons start to fade in.
    float ButtonsAt() const { return buttonsAt_; }
    std::function<void()> onHome, onPlayAgain;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override { DespawnModels(); }

private:
    struct DoubledRow {
        Engine::Ref<Engine::UiText> text;
        Engine::Ref<Engine::Object> badge;
        int32_t amount = 0;
        TextVibrater pulse;
    };
    // Each waits `after` seconds from Show.
    Engine::Routine CountDoubled(std::vector<DoubledRow> rows, float after);
    Engine::Routine BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows, float after);
    // Clear at once; then, after `after`, in over the rows' fade time.
    Engine::Routine FadeIn(Engine::UiGroup& group, float after);
    Engine::Routine BringButtonsIn(float after);
    // The league bar runs from the old place to the new, through the division's edge when the place changed.
    // A match without trophies gained only blinks the bar.
    Engine::Routine CountLeague(RewardView::League league, bool gained, float after);
    // Runs `step` with the eased progress of `seconds`, ending exactly at 1.
    template <typename Step>
    Engine::Routine Over(float seconds, Engine::Ease ease, Step step);
    // Counts from `from` to `to` over `seconds`, pulsing `pulse` when the shown number changed, at most once a
    // rate.
    template <typename Shown>
    Engine::Routine Count(int32_t from, int32_t to, float seconds, TextVibrater& pulse, Shown shown);
    Engine::Routine DropHero();
    // The old medal gives way to the new one with the effect of the change.
    Engine::Routine ChangeRank(const ArenaMedalData& to, bool up);
    float LeagueSeconds(const RewardView::League& league, bool gained) const;
    void ShowMedal(const ArenaMedalData& place);
    void SetPlayAgainTimeLeft(int32_t seconds);
    // Once the countdown is over the button takes no touches and greys.
    void SetPlayAgainEnabled(bool enabled);
    void DespawnModels();
    void OnClickHome();
    void OnClickPlayAgain();

    Engine::Ref<Engine::Object> victoryWin, victoryDraw, victoryLose;
    Engine::Ref<Engine::UiText> txtCharacterName;
    Engine::Ref<Engine::UiText> txtTrophieUp, txtTrophieDown;
    Engine::Ref<Engine::Object> objTrophyIcon;
    Engine::Ref<Engine::Object> objKey, objExp, objGlory, objKeyHeroUp, objKeyDevisionUp, objPigKey;
    Engine::Ref<Engine::UiGroup> noReward;
    // The line in the rows' place while the server's answer is awaited, or after it answered that the pay is late.
    Engine::Ref<Engine::UiGroup> waitReward;
    Engine::Ref<Engine::Object> txtRewardCounting, txtRewardLater;
    Engine::Ref<Engine::UiText> txtKey, txtExp, txtGlory, txtKeyHeroUp, txtKeyDevisionUp, txtPigKey;
    Engine::Ref<Engine::Object> objDoubleKey, objDoubleExp, objDoubleGlory;
    // The two columns of rows; one without a row makes way, so that the other stands in the middle.
    Engine::Ref<Engine::Object> rowsLeft, rowsRight;
    Engine::Ref<Engine::Object> leagueGui;
    Engine::Ref<Engine::UiText> txtProgressTrophy;
    // The hero's place and the two it starts from: it falls from above the middle, then steps to its place.
    Engine::Ref<Engine::Object> characterRoot, characterCenterPos, characterUpPos, objAppearEffect;
    // The league panel moves from the middle of the screen to its own place; the medal stands in its box.
    Engine::Ref<Engine::Object> leaguePanel, leagueGuiCenterPos, transMedalContain, rankUpEffect;
    // The season points of the hero, or the line saying the match brought none.
    Engine::Ref<Engine::Object> objHaveSP, objNoSP;
    Engine::Ref<Engine::UiText> txtSeasonPointAdd;
    Engine::Ref<Engine::UiGroup> btnCanvas;
    Engine::Ref<Engine::UiButton> btnPlayAgain;
    Engine::Ref<Engine::UiText> txtPlayAgainTimer;
    ENGINE_FIELDS(RewardScreen, leagueGui, characterRoot, characterCenterPos, characterUpPos, objAppearEffect,
                  leaguePanel, leagueGuiCenterPos, transMedalContain, rankUpEffect, victoryWin, victoryDraw,
                  victoryLose, txtCharacterName, txtTrophieUp, txtTrophieDown, objTrophyIcon, objKey, objExp, objGlory,
                  objKeyHeroUp, objKeyDevisionUp, objPigKey, noReward, txtKey, txtExp, txtGlory, txtKeyHeroUp,
                  txtKeyDevisionUp, txtPigKey, objDoubleKey, objDoubleExp, objDoubleGlory, rowsLeft, rowsRight,
                  txtProgressTrophy, objHaveSP, objNoSP, txtSeasonPointAdd, btnCanvas, btnPlayAgain, txtPlayAgainTimer,
                  waitReward, txtRewardCounting, txtRewardLater)
    ENGINE_HANDLERS(RewardScreen, OnClickHome, OnClickPlayAgain)
    Engine::RoutineHandle doubling_, leagueCount_, rowsIn_, heroIn_, noRewardIn_, waitRewardIn_, buttonsIn_;
    Engine::Ref<Engine::Object> hero_, medal_;
    glm::vec2 charHome_{0.0f}, leagueHome_{0.0f};
    PlayAgainTimer playAgain_;
    bool playAgainFree_ = false;
    float buttonsAt_ = 0.0f;
};

}  // namespace Game
