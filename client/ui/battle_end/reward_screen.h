// The reward screen after the result screen: the result's title, the player's hero dropping in from above
// and stepping aside, and the league panel with the arena's 3D medal growing in the middle of the screen,
// counting the trophies into the player's place (a burst of light and the new medal on a rank-up, a shudder
// and the lower medal on a rank-down) and settling in its place, with the trophy change (green with the trophy
// icon when it is not a loss, red without it when it is). Then a row per reward that is there (battle keys,
// experience, glory, the hero-up and division-up keys, pig keys) or a "no reward" panel, and the play-again
// button (the way home comes with the home screen). A reward a boost doubled first shows its half; then its
// badge comes and the count runs up to the whole. Words, colours and places are the layout's
// (content/ui/layouts/reward.yaml).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/data/player/reply_records.h"
#include "client/progression/league_gui.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/tween/ease.h"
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
};

class RewardScreen : public Engine::Component {
public:
    // Once the league panel has settled, the rows come in one after another, each fading in and settling from
    // a bounce; then the doubled ones count up one after another.
    static constexpr float kRowFadeSeconds = 0.3f;
    static constexpr float kRowRateSeconds = 0.07f;
    static constexpr float kRowScaleFirst = 1.25f;
    static constexpr float kRowScaleSecond = 0.9f;
    static constexpr float kAppearSeconds = 0.6f;
    static constexpr float kShowBoostSeconds = 0.4f;
    static constexpr float kIncreaseTextSeconds = 0.8f;
    // The hero falls in, fading up, lands with a flash, and then steps from the middle to its place.
    static constexpr float kCharFallDelay = 0.1f;
    static constexpr float kFallCharSeconds = 0.45f;
    static constexpr float kCharacterAppearSeconds = 0.8f;
    static constexpr float kMoveCharSeconds = 0.4f;
    // The medal grows in the middle, counts, changes with its effect, and flies to the widget's place.
    static constexpr float kScaleMedalSeconds = 0.35f;
    static constexpr float kRankEffectSeconds = 0.6f;
    static constexpr float kMoveMedalSeconds = 0.4f;
    static constexpr float kRankDownShake = 18.0f;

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
    std::function<void()> onPlayAgain;

protected:
    void OnCreated() override;
    void OnDestroyed() override { DespawnModels(); }

private:
    struct DoubledRow {
        Engine::Ref<Engine::UiText> text;
        Engine::Ref<Engine::Object> badge;
        int32_t amount = 0;
    };
    // Both wait `after` seconds, for the league panel to settle.
    Engine::Routine CountDoubled(std::vector<DoubledRow> rows, float after);
    Engine::Routine BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows, float after);
    // The league bar runs from the old place to the new, through the division's edge when the place changed.
    Engine::Routine CountLeague(RewardView::League league);
    // Runs `step` with the eased progress of `seconds`, ending exactly at 1.
    template <typename Step>
    Engine::Routine Over(float seconds, Engine::Ease ease, Step step);
    Engine::Routine DropHero();
    // The old medal gives way to the new one with the effect of the change.
    Engine::Routine ChangeRank(const ArenaMedalData& to, bool up);
    void ShowMedal(const ArenaMedalData& place);
    void DespawnModels();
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
    // The hero's place and the two it starts from: it falls from above the middle, then steps to its place.
    Engine::Ref<Engine::Object> characterRoot, characterCenterPos, characterUpPos, objAppearEffect;
    // The league panel moves from the middle of the screen to its own place; the medal stands in its box.
    Engine::Ref<Engine::Object> leaguePanel, leagueGuiCenterPos, transMedalContain, rankUpEffect;
    ENGINE_FIELDS(RewardScreen, leagueGui, characterRoot, characterCenterPos, characterUpPos, objAppearEffect,
                  leaguePanel, leagueGuiCenterPos, transMedalContain, rankUpEffect, victoryWin, victoryDraw,
                  victoryLose, txtCharacterName, txtTrophieUp, txtTrophieDown, objTrophyIcon, objKey, objExp, objGlory,
                  objKeyHeroUp, objKeyDevisionUp, objPigKey, noReward, txtKey, txtExp, txtGlory, txtKeyHeroUp,
                  txtKeyDevisionUp, txtPigKey, objDoubleKey, objDoubleExp, objDoubleGlory, rowsLeft, rowsRight)
    ENGINE_HANDLERS(RewardScreen, OnClickPlayAgain)
    Engine::RoutineHandle doubling_, leagueCount_, rowsIn_, heroIn_;
    Engine::Ref<Engine::Object> hero_, medal_;
    glm::vec2 charHome_{0.0f}, leagueHome_{0.0f};
};

}  // namespace Game
