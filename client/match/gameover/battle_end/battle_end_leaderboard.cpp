/*
 * Fills the title popup and runs its entrance from a single clock, elapsed_. ShowTittleLeaderboard
 * picks the medal, sound, words and delay for a title, then sets the clock to zero. OnUpdate works
 * out positions and alphas afresh from that clock each frame, and puts it to -1, meaning idle,
 * once the buttons are fully in. OnClickOk also idles it, and hands over to onOk.
 */
#include "client/match/gameover/battle_end/battle_end_leaderboard.h"

#include <algorithm>
#include <cmath>

#include "client/data/localization/localization_utils.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

namespace {

// The clamp holds the result at 0 before the slide starts and at 1 after it ends, so callers may
// pass times outside the slide. Halfway, t = 0.5 gives 1 - 0.5^5, about 0.97.
float OutQuint(float t) { return 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 5.0f); }

struct TitleLook {
    MenuSfxType sound;
    const char* argument;
    LBValueType board;
    const char* congratTitle;
};

TitleLook LookOf(ERewardCollection title) {
    switch (title) {
        case ERewardCollection::TRIPLE:
            return {MenuSfxType::snd_gui_title_triple, "Triple Kill", LBValueType::TRIPLE, " TRIPLE KILL"};
        case ERewardCollection::MEGA:
            return {MenuSfxType::snd_gui_title_mega, "Mega Kill", LBValueType::MEGA, " MEGA"};
        case ERewardCollection::MVP:
            break;
    }
    return {MenuSfxType::snd_gui_title_mvp, "MVP", LBValueType::MVP, " MVP"};
}

}  // namespace

void BattleEndLeaderboard::ShowTittleLeaderboard(ERewardCollection title) {
    Owner().SetActive(true);
    testKindLB = title;
    // The resting places are taken once, at the first show. OnUpdate moves these same nodes, so
    // reading them again during a slide would record a displaced position as the place to return
    // to.
    if (!leftOriPos) leftOriPos = leftPanel->Owner().Require<Engine::UiNode>().position;
    if (!rightOriPos) rightOriPos = rightPanel->position;

    const TitleLook look = LookOf(title);
    mvpMedal->SetActive(title == ERewardCollection::MVP);
    tripleKillMedal->SetActive(title == ERewardCollection::TRIPLE);
    megaKillMedal->SetActive(title == ERewardCollection::MEGA);
    if (playSound) playSound(look.sound);
    rewardTittle = look.congratTitle;
    strTitle = Base::FormatText(text ? text("LB_TITLE") : std::string("{0}"), look.argument);
    txtFieldChangeTitle->SetText(LocalizeUtils::GetLeaderboardFilter(ServicesOr(services).Texts(), look.board));
    switch (title) {
        case ERewardCollection::MVP:
            delay_ = effectCfg.mvpMedalEffectDuration;
            break;
        case ERewardCollection::TRIPLE:
            delay_ = effectCfg.tripleMedalEffectDuration;
            break;
        case ERewardCollection::MEGA:
            delay_ = effectCfg.megaMedalEffectDuration;
            break;
    }
    txtTitle->SetText(strTitle);
    SetCongratText();

    // Everything starts where it slides from, and the buttons wait.
    leftPanel->SetAlpha(0.0f);
    buttonsCanvas->SetAlpha(0.0f);
    buttonsCanvas->interactable = false;
    elapsed_ = 0.0f;
    // One step at once puts both panels at their starting points, so they are not seen at their
    // resting places first.
    OnUpdate();
}

// With no count known the line is hidden. An exception from the count or the formatting is logged
// and goes no further, so the popup still opens and its slide still runs.
void BattleEndLeaderboard::SetCongratText() {
    try {
        const std::optional<int32_t> count = ownCount ? ownCount(testKindLB) : std::nullopt;
        txtCongrat->Owner().SetActive(count.has_value());
        if (count)
            txtCongrat->SetText(
                Base::FormatText(text ? text("LB_ECOLLECTION_CONGRAT") : std::string("{0} {1}"), rewardTittle, *count));
    } catch (const std::exception& e) {
        Base::Log::Error("the title popup's congratulation failed: {}", e.what());
    }
}

void BattleEndLeaderboard::OnUpdate() {
    // The clock also starts out negative, which keeps the code below from reading the resting
    // places before the first show has stored them.
    if (elapsed_ < 0.0f) return;
    elapsed_ += static_cast<float>(GetTime().UnscaledDelta());
    const float moved = OutQuint((elapsed_ - delay_) / effectCfg.moveDuration);
    // The left panel comes from as far left of its place as the right panel's place is right of the centre.
    const float offset = rightOriPos->x - centerPos->position.x;
    Engine::UiNode& left = leftPanel->Owner().Require<Engine::UiNode>();
    // With the centre at 0, the right panel's place at 300 and the left one's at -300, the left
    // panel starts at -600 and ends at -300.
    left.position = {leftOriPos->x - offset * (1.0f - moved), leftOriPos->y};
    leftPanel->SetAlpha(moved);
    rightPanel->position = {centerPos->position.x + (rightOriPos->x - centerPos->position.x) * moved, rightOriPos->y};
    // With the default timings and a delay of 1 s, the fade begins at 1.0 + 0.5 + 0.2 = 1.7 s and
    // ends at 2.2 s.
    const float buttonsAt = delay_ + effectCfg.moveDuration + effectCfg.delayShowButton;
    const float fade = std::clamp((elapsed_ - buttonsAt) / effectCfg.buttonFadeDuration, 0.0f, 1.0f);
    buttonsCanvas->SetAlpha(fade);
    if (fade >= 1.0f) {
        buttonsCanvas->interactable = true;
        elapsed_ = -1.0f;
    }
}

void BattleEndLeaderboard::OnClickOk() {
    if (!buttonsCanvas->interactable) return;
    elapsed_ = -1.0f;
    // The popup is hidden before onOk runs, so a handler that shows it again for the next title is
    // not undone by this line.
    Owner().SetActive(false);
    if (onOk) onOk();
}

}  // namespace Game
