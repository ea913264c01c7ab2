/*
 * Plays the reward screen as up to four routines that Show starts side by side: the hero's drop,
 * the league's count, the rows' entrance and the doubled counts. They do not wait on one another:
 * the last two sleep for a time worked out beforehand by LeagueSeconds, which must therefore add
 * up the same steps that CountLeague plays. Show stops the routines of an earlier call and hands
 * its models back before it starts new ones.
 */
#include "client/ui/battle_end/reward_screen.h"

#include <algorithm>
#include <cmath>

#include "client/match/audio/audio_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/ease.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

std::string Times(int32_t n) { return "x" + std::to_string(n); }

Engine::UiNode& Node(Engine::Ref<Engine::Object>& object) { return object->Require<Engine::UiNode>(); }

// Lower division numbers are higher.
bool RankUp(const RewardView::League& league) {
    // The arena decides first: arena 3 division 1 to arena 4 division 5 is up, as is division 2 to
    // division 1 within arena 3. An unchanged place gives false, just as a fall does.
    const ArenaMedalData& before = league.before;
    const ArenaMedalData& after = league.after;
    return after.arena > before.arena || (after.arena == before.arena && after.devision < before.devision);
}

// A stretch of the league bar's count, in the place it shows.
struct Stretch {
    // Points into the league given to StretchesOf, which must outlive the stretches.
    const ArenaMedalData* shown;
    int32_t from, to;
};

std::vector<Stretch> StretchesOf(const RewardView::League& league) {
    const ArenaMedalData& before = league.before;
    const ArenaMedalData& after = league.after;
    if (before.arena == after.arena && before.devision == after.devision)
        return {{&before, before.trophieOnDivision, after.trophieOnDivision}};
    // Up fills the old division and starts the new one empty; down empties the old and starts the new full.
    const bool up = RankUp(league);
    // From 80 of 100 up to 10 of 120 this gives 80 to 100, then 0 to 10. The way back down gives
    // 10 to 0, then 100 to 80.
    return {{&before, before.trophieOnDivision, up ? before.maxTrophieOnDivision : 0},
            {&after, up ? 0 : after.maxTrophieOnDivision, after.trophieOnDivision}};
}

// How long the league panel takes to grow, count, change and settle: the rows come after it.
float LeagueSeconds(const RewardView::League& league) {
    // Growing, settling and appearing take 0.6 + 0.35 + 0.4 = 1.35 seconds. An unchanged place
    // adds one count of 0.8, making 2.15; a changed one adds the effect's 0.6 and two counts,
    // making 3.55. A champion's stretch has no count and adds nothing.
    const std::vector<Stretch> stretches = StretchesOf(league);
    float seconds = RewardScreen::kAppearSeconds + RewardScreen::kScaleMedalSeconds + RewardScreen::kMoveMedalSeconds;
    if (stretches.size() > 1) seconds += RewardScreen::kRankEffectSeconds;
    for (const Stretch& stretch : stretches)
        if (!stretch.shown->IsChampion()) seconds += RewardScreen::kIncreaseTextSeconds;
    return seconds;
}

}  // namespace

// The step is held by value in the routine's frame, but what it captures by reference must last
// until the routine ends; callers here await it, which keeps their locals alive. OutBack carries
// the eased value above 1 on the way, so a step must bear that.
template <typename Step>
Engine::Routine RewardScreen::Over(float seconds, Engine::Ease ease, Step step) {
    for (float t = 0.0f; t < seconds; t += static_cast<float>(GetTime().Delta())) {
        step(Engine::Evaluate(ease, std::clamp(t / seconds, 0.0f, 1.0f)));
        co_await Engine::NextFrame();
    }
    // The loop leaves once t reaches `seconds` without a step for it, so this call sets the final
    // values. For a length of 0 it is the only call.
    step(1.0f);
}

void RewardScreen::OnCreated() {
    // The layout's places are where the hero and the league end up; their animations start elsewhere.
    charHome_ = Node(characterRoot).position;
    // Both places are stored once because DropHero and CountLeague move these very nodes: a later
    // Show could find them stopped midway.
    leagueHome_ = Node(leaguePanel).position;
}

void RewardScreen::Show(const RewardView& view) {
    DespawnModels();
    heroIn_.Stop();
    // A routine stopped midway never reaches the line that switches its effect off, so both are
    // reset here.
    objAppearEffect->SetActive(false);
    rankUpEffect->SetActive(false);
    if (spawnHero && view.heroType >= 0)
        hero_ = Engine::Ref<Engine::Object>(spawnHero(view.heroType, view.skinId, *characterRoot));
    // DropHero needs a hero; without one it is not started and HeroDone holds at once.
    if (hero_) heroIn_ = Start(DropHero());
    const RewardBattleEnd& reward = view.reward;
    victoryWin->SetActive(view.result > 0);
    victoryDraw->SetActive(view.result == 0);
    victoryLose->SetActive(view.result < 0);
    txtCharacterName->SetText(view.heroName);
    // No change counts as no loss and reads "+0". A loss brings its own minus sign from the
    // number.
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
        // Only rows with a badge can count up; the three without one show their whole amount at
        // once.
        const bool counts = amount > 0 && isDouble && badge;
        // A doubled 15 starts as x7 and is counted up to x15 by CountDoubled.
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
    // Without a league there is nothing to wait for, and the rows start at once.
    const float rowsAfter = view.league ? LeagueSeconds(*view.league) : 0.0f;
    rowsIn_ = Start(BringRowsIn(std::move(shown), rowsAfter));
    doubling_.Stop();
    if (!doubled.empty()) doubling_ = Start(CountDoubled(std::move(doubled), rowsAfter));

    leagueCount_.Stop();
    leagueGui->SetActive(view.league.has_value());
    if (view.league) {
        LeagueGUI* gui = leagueGui->Get<LeagueGUI>();
        (gui ? *gui : leagueGui->Add<LeagueGUI>()).Initiate(view.league->before);
        // The old medal stands from the start; ChangeRank swaps it if the place changes.
        ShowMedal(view.league->before);
        leagueCount_ = Start(CountLeague(*view.league));
    }
}

// The league is taken by value because the routine outlives the view given to Show, and the
// stretches point into this copy.
Engine::Routine RewardScreen::CountLeague(RewardView::League league) {
    const std::vector<Stretch> stretches = StretchesOf(league);
    const bool up = RankUp(league);
    LeagueGUI& gui = leagueGui->Require<LeagueGUI>();
    // The panel grows in the middle of the screen, counts there and then flies to its own place.
    Engine::UiNode& panel = Node(leaguePanel);
    const glm::vec2 home = leagueHome_;
    // Only the height comes from the centre marker, so the panel's flight home is straight up or
    // down.
    const glm::vec2 middle{home.x, Node(leagueGuiCenterPos).position.y};
    panel.position = middle;
    panel.scale = glm::vec2(0.0f);
    co_await Engine::Seconds(kAppearSeconds);
    co_await Over(kScaleMedalSeconds, Engine::Ease::OutBack, [&panel](float u) { panel.scale = glm::vec2(u); });
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& stretch = stretches[i];
        gui.Initiate(*stretch.shown);
        // The bar is set to the stretch's start before ChangeRank waits, so it stands there while
        // the effect plays.
        if (!stretch.shown->IsChampion()) gui.SetTrophyProgress(stretch.from, stretch.shown->maxTrophieOnDivision);
        if (i > 0) co_await ChangeRank(*stretch.shown, up);
        // A champion's place has no bar to run; LeagueSeconds leaves out the same count.
        if (stretch.shown->IsChampion()) continue;
        co_await Over(kIncreaseTextSeconds, Engine::Ease::Linear, [&gui, &stretch](float u) {
            // The cast cuts towards the start: from 80 to 100 at u = 0.33 it shows 86, and only u
            // = 1 gives 100.
            gui.SetTrophyProgress(
                stretch.from + static_cast<int32_t>(static_cast<float>(stretch.to - stretch.from) * u),
                stretch.shown->maxTrophieOnDivision);
        });
    }
    co_await Over(kMoveMedalSeconds, Engine::Ease::InOutCubic,
                  [&panel, home, middle](float u) { panel.position = middle + (home - middle) * u; });
}

Engine::Routine RewardScreen::ChangeRank(const ArenaMedalData& to, bool up) {
    // The medal is swapped before either effect, so both play on the new one.
    ShowMedal(to);
    if (AudioManager* audio = AudioManager::Existing())
        audio->PlayFX(up ? MenuSfxType::snd_gui_medal_rankup_01 : MenuSfxType::snd_gui_medal_rankdown_01);
    if (up) {
        // A burst of light swells behind the new medal and fades.
        rankUpEffect->SetActive(false);
        rankUpEffect->SetActive(true);
        Engine::UiNode& burst = Node(rankUpEffect);
        Engine::UiGroup& glow = rankUpEffect->Require<Engine::UiGroup>();
        co_await Over(kRankEffectSeconds, Engine::Ease::OutCubic, [&burst, &glow](float u) {
            // The burst grows from 0.4 to 1.6 of its size; at u = 0.5 it is at 1.0 and half faded.
            burst.scale = glm::vec2(0.4f + 1.2f * u);
            glow.SetAlpha(1.0f - u);
        });
        rankUpEffect->SetActive(false);
        co_return;
    }
    // The lower medal drops in with a shudder, greyed for a moment.
    Engine::UiNode& box = Node(transMedalContain);
    const glm::vec2 rest = box.position;
    co_await Over(kRankEffectSeconds, Engine::Ease::Linear, [this, &box, rest](float u) {
        // Six pi is three full swings, whose reach shrinks from 18 to 0: the first peak, at u =
        // 1/12, is 16.5 to the side.
        box.position = rest + glm::vec2(kRankDownShake * (1.0f - u) * std::sin(u * 6.0f * 3.14159265f), 0.0f);
        if (auto* shown = medal_ ? medal_->Get<Engine::UiModel>() : nullptr)
            shown->values.tint = glm::vec4(glm::vec3(0.55f + 0.45f * u), 1.0f);
    });
    box.position = rest;
}

void RewardScreen::ShowMedal(const ArenaMedalData& place) {
    // The old model goes back before the new one is made, so the box never holds both.
    if (medal_ && despawnModel) despawnModel(*medal_);
    medal_ = nullptr;
    if (spawnMedal) medal_ = Engine::Ref<Engine::Object>(spawnMedal(place.arena, *transMedalContain));
}

Engine::Routine RewardScreen::DropHero() {
    // The hero falls from above the middle, coming out of a white flash, lands with a burst at its feet, and
    // steps across to its place.
    Engine::UiNode& root = Node(characterRoot);
    Engine::UiModel& model = hero_->Require<Engine::UiModel>();
    const glm::vec2 home = charHome_;
    const float centre = Node(characterCenterPos).position.x;
    const float top = Node(characterUpPos).position.y;
    root.position = {centre, top};
    model.values.flash = 1.0f;
    co_await Engine::Seconds(kCharFallDelay);
    // Only the height changes during the fall. The flash is gone when u reaches two thirds, before
    // the landing at 1.
    co_await Over(kFallCharSeconds, Engine::Ease::OutBounce, [&root, &model, centre, top, home](float u) {
        root.position = {centre, top + (home.y - top) * u};
        model.values.flash = 1.0f - std::min(1.0f, u * 1.5f);
    });
    objAppearEffect->SetActive(true);
    // What is left of the 0.8 seconds counted from the start of the drop: 0.8 - 0.45 - 0.1 = 0.25
    // for the burst.
    co_await Engine::Seconds(kCharacterAppearSeconds - kFallCharSeconds - kCharFallDelay);
    objAppearEffect->SetActive(false);
    co_await Over(kMoveCharSeconds, Engine::Ease::InOutCubic,
                  [&root, centre, home](float u) { root.position.x = centre + (home.x - centre) * u; });
}

void RewardScreen::DespawnModels() {
    for (Engine::Ref<Engine::Object>* model : {&hero_, &medal_}) {
        // Either model may never have been made. Clearing the reference afterwards makes a second
        // call, as from Show and then OnDestroyed, do nothing.
        if (*model && despawnModel) despawnModel(**model);
        *model = nullptr;
    }
}

Engine::Routine RewardScreen::BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows, float after) {
    // Row i starts i rates after the first: it fades in while it shrinks from the first scale to the second,
    // then grows back to its own size.
    auto place = [&rows](float t) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row 2 starts at 0.14 seconds and is done at 0.44; at 0.29 it is halfway, at its
            // smallest scale of 0.9.
            const float done = std::clamp((t - kRowRateSeconds * static_cast<float>(i)) / kRowFadeSeconds, 0.0f, 1.0f);
            rows[i]->Require<Engine::UiGroup>().SetAlpha(done);
            const float scale = done < 0.5f ? kRowScaleFirst + (kRowScaleSecond - kRowScaleFirst) * done * 2.0f
                                            : kRowScaleSecond + (1.0f - kRowScaleSecond) * (done - 0.5f) * 2.0f;
            rows[i]->Require<Engine::UiNode>().scale = glm::vec2(scale);
        }
    };
    // One rate per row leaves a little spare after the last: three rows end at 0.44 of 0.51
    // seconds. With no rows the routine still runs 0.3 seconds past the wait, and RowsDone holds
    // only then.
    const float total = kRowFadeSeconds + kRowRateSeconds * static_cast<float>(rows.size());
    // Hides the rows before the wait; otherwise they would stand in full view while the league
    // panel plays.
    place(0.0f);
    co_await Engine::Seconds(after);
    for (float t = 0.0f; t < total; t += static_cast<float>(GetTime().Delta())) {
        place(t);
        co_await Engine::NextFrame();
    }
    place(total);
}

Engine::Routine RewardScreen::CountDoubled(std::vector<DoubledRow> rows, float after) {
    // Rows that can double are among the first three, so they are in by 0.44 seconds, before this
    // extra 0.6 is over.
    co_await Engine::Seconds(after + kAppearSeconds);
    for (DoubledRow& row : rows) {
        row.badge->SetActive(true);
        co_await Engine::Seconds(kShowBoostSeconds);
        const int32_t half = row.amount / 2;
        for (float t = 0.0f; t < kIncreaseTextSeconds; t += static_cast<float>(GetTime().Delta())) {
            const float done = std::clamp(t / kIncreaseTextSeconds, 0.0f, 1.0f);
            // For 15 the count starts at 7 and reads 7 + 4 = 11 halfway.
            row.text->SetText(Times(half + static_cast<int32_t>(static_cast<float>(row.amount - half) * done)));
            co_await Engine::NextFrame();
        }
        // The loop ends before the count is full, so the whole amount is written here.
        row.text->SetText(Times(row.amount));
    }
}

void RewardScreen::OnClickPlayAgain() {
    if (onPlayAgain) onPlayAgain();
}

}  // namespace Game
