#include "client/ui/battle_end/reward_screen.h"

#include <algorithm>

#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

std::string Times(int32_t n) { return "x" + std::to_string(n); }

}  // namespace

void RewardScreen::Show(const RewardView& view) {
    const RewardBattleEnd& reward = view.reward;
    victoryWin->SetActive(view.result > 0);
    victoryDraw->SetActive(view.result == 0);
    victoryLose->SetActive(view.result < 0);
    txtCharacterName->SetText(view.heroName);
    const bool loss = reward.trophieChange < 0;
    txtTrophieUp->Owner().SetActive(!loss);
    txtTrophieDown->Owner().SetActive(loss);
    objTrophyIcon->SetActive(!loss);
    if (loss)
        txtTrophieDown->SetText(std::to_string(reward.trophieChange));
    else
        txtTrophieUp->SetText("+" + std::to_string(reward.trophieChange));

    // A row is there only for an amount above 0; a doubled one starts at its half, rounded down.
    std::vector<DoubledRow> doubled;
    std::vector<Engine::Ref<Engine::Object>> shown;
    auto row = [&doubled, &shown](Engine::Ref<Engine::Object>& object, Engine::Ref<Engine::UiText>& text,
                                  int32_t amount, bool isDouble, Engine::Ref<Engine::Object>* badge) {
        object->SetActive(amount > 0);
        if (amount > 0) shown.push_back(object);
        if (badge) (*badge)->SetActive(false);
        const bool counts = amount > 0 && isDouble && badge;
        text->SetText(Times(counts ? amount / 2 : amount));
        if (counts) doubled.push_back({.text = text, .badge = *badge, .amount = amount});
    };
    row(objKey, txtKey, reward.battleKey, reward.isDoubleKey, &objDoubleKey);
    row(objExp, txtExp, reward.exp, reward.isDoubleExp, &objDoubleExp);
    row(objGlory, txtGlory, reward.glory, reward.isDoubleGlory, &objDoubleGlory);
    row(objKeyHeroUp, txtKeyHeroUp, reward.battleKeyHero, false, nullptr);
    row(objKeyDevisionUp, txtKeyDevisionUp, reward.battleKeyDevision, false, nullptr);
    row(objPigKey, txtPigKey, reward.pigKey, false, nullptr);
    rowsLeft->SetActive(reward.battleKey > 0 || reward.exp > 0 || reward.glory > 0);
    rowsRight->SetActive(reward.battleKeyHero > 0 || reward.battleKeyDevision > 0 || reward.pigKey > 0);
    noReward->SetActive(!reward.HasAny());
    rowsIn_.Stop();
    rowsIn_ = Start(BringRowsIn(std::move(shown)));
    doubling_.Stop();
    if (!doubled.empty()) doubling_ = Start(CountDoubled(std::move(doubled)));

    leagueCount_.Stop();
    leagueGui->SetActive(view.league.has_value());
    if (view.league) {
        LeagueGUI* gui = leagueGui->Get<LeagueGUI>();
        (gui ? *gui : leagueGui->Add<LeagueGUI>()).Initiate(view.league->before);
        leagueCount_ = Start(CountLeague(*view.league));
    }
}

Engine::Routine RewardScreen::CountLeague(RewardView::League league) {
    const ArenaMedalData& before = league.before;
    const ArenaMedalData& after = league.after;
    struct Stretch {
        const ArenaMedalData* shown;
        int32_t from, to;
    };
    std::vector<Stretch> stretches;
    if (before.arena == after.arena && before.devision == after.devision) {
        stretches.push_back({&before, before.trophieOnDivision, after.trophieOnDivision});
    } else {
        // Up fills the old division and starts the new one empty; down empties the old and starts the new full.
        const bool up = after.arena > before.arena || (after.arena == before.arena && after.devision < before.devision);
        stretches.push_back({&before, before.trophieOnDivision, up ? before.maxTrophieOnDivision : 0});
        stretches.push_back({&after, up ? 0 : after.maxTrophieOnDivision, after.trophieOnDivision});
    }
    LeagueGUI& gui = leagueGui->Require<LeagueGUI>();
    co_await Engine::Seconds(kAppearSeconds);
    for (const Stretch& stretch : stretches) {
        gui.Initiate(*stretch.shown);
        if (stretch.shown->IsChampion()) continue;
        for (float t = 0.0f; t < kIncreaseTextSeconds; t += static_cast<float>(GetTime().Delta())) {
            const float done = std::clamp(t / kIncreaseTextSeconds, 0.0f, 1.0f);
            gui.SetTrophyProgress(
                stretch.from + static_cast<int32_t>(static_cast<float>(stretch.to - stretch.from) * done),
                stretch.shown->maxTrophieOnDivision);
            co_await Engine::NextFrame();
        }
        gui.SetTrophyProgress(stretch.to, stretch.shown->maxTrophieOnDivision);
    }
}

Engine::Routine RewardScreen::BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows) {
    // Row i starts i rates after the first: it fades in while it shrinks from the first scale to the second,
    // then grows back to its own size.
    auto place = [&rows](float t) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const float done = std::clamp((t - kRowRateSeconds * static_cast<float>(i)) / kRowFadeSeconds, 0.0f, 1.0f);
            rows[i]->Require<Engine::UiGroup>().SetAlpha(done);
            const float scale = done < 0.5f ? kRowScaleFirst + (kRowScaleSecond - kRowScaleFirst) * done * 2.0f
                                            : kRowScaleSecond + (1.0f - kRowScaleSecond) * (done - 0.5f) * 2.0f;
            rows[i]->Require<Engine::UiNode>().scale = glm::vec2(scale);
        }
    };
    const float total = kRowFadeSeconds + kRowRateSeconds * static_cast<float>(rows.size());
    for (float t = 0.0f; t < total; t += static_cast<float>(GetTime().Delta())) {
        place(t);
        co_await Engine::NextFrame();
    }
    place(total);
}

Engine::Routine RewardScreen::CountDoubled(std::vector<DoubledRow> rows) {
    co_await Engine::Seconds(kAppearSeconds);
    for (DoubledRow& row : rows) {
        row.badge->SetActive(true);
        co_await Engine::Seconds(kShowBoostSeconds);
        const int32_t half = row.amount / 2;
        for (float t = 0.0f; t < kIncreaseTextSeconds; t += static_cast<float>(GetTime().Delta())) {
            const float done = std::clamp(t / kIncreaseTextSeconds, 0.0f, 1.0f);
            row.text->SetText(Times(half + static_cast<int32_t>(static_cast<float>(row.amount - half) * done)));
            co_await Engine::NextFrame();
        }
        row.text->SetText(Times(row.amount));
    }
}

void RewardScreen::OnClickPlayAgain() {
    if (onPlayAgain) onPlayAgain();
}

}  // namespace Game
