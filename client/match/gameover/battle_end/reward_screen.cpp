/*
 * Plays the reward screen as routines that Show starts together, each waiting out its own offset
 * from one running sum of seconds, so they follow one another without signalling. The sum holds
 * only while the lengths added in Show match what the routines really play. Over and Count are the
 * timing loops the routines share, driven by the frame's delta. Show may be called again: it hands
 * back the models and stops the routines of the last showing first. The play-again countdown runs
 * beside all this in OnUpdate.
 */
#include "client/match/gameover/battle_end/reward_screen.h"

#include <algorithm>
#include <cmath>

#include "client/audio/audio_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

// The widest sideways swing of the shudder, in the layout's position units; ChangeRank shrinks it
// to 0.
constexpr float kRankDownShake = 18.0f;
// The league bar of a match without trophies gained only blinks.
constexpr float kNoGainCountSeconds = 0.3f;

std::string Times(int32_t n) { return "x" + std::to_string(n); }

Engine::UiNode& Node(Engine::Ref<Engine::Object>& object) { return object->Require<Engine::UiNode>(); }

// Lower division numbers are higher.
bool RankUp(const RewardView::League& league) {
    // The arena outweighs the division: arena 2 division 1 to arena 3 division 5 is a rise, though
    // the division's number grew. An unchanged place answers false, so callers must tell it apart
    // themselves.
    const ArenaMedalData& before = league.before;
    const ArenaMedalData& after = league.after;
    return after.arena > before.arena || (after.arena == before.arena && after.devision < before.devision);
}

// A stretch of the league bar's count, in the place it shows.
struct Stretch {
    // Points into the League given to StretchesOf, which must outlive the stretch.
    const ArenaMedalData* shown;
    int32_t from, to;
};

std::vector<Stretch> StretchesOf(const RewardView::League& league) {
    const ArenaMedalData& before = league.before;
    const ArenaMedalData& after = league.after;
    // The same place needs one stretch, and no medal change is played for it.
    if (before.arena == after.arena && before.devision == after.devision)
        return {{&before, before.trophieOnDivision, after.trophieOnDivision}};
    // Up fills the old division and starts the new one empty; down empties the old and starts the new full.
    const bool up = RankUp(league);
    // With 100 trophies to a division, a rise from 80 to 10 counts 80 to 100, then 0 to 10; a fall
    // from 5 to 90 counts 5 to 0, then 100 to 90. Only the old and the new place get a stretch,
    // even if others lie between.
    return {{&before, before.trophieOnDivision, up ? before.maxTrophieOnDivision : 0},
            {&after, up ? 0 : after.maxTrophieOnDivision, after.trophieOnDivision}};
}

}  // namespace

// Calls the step once a frame. With `seconds` at 0 or less the loop is skipped, which also avoids
// the division, and only the final step runs.
template <typename Step>
Engine::Routine RewardScreen::Over(float seconds, Engine::Ease ease, Step step) {
    for (float t = 0.0f; t < seconds; t += static_cast<float>(GetTime().Delta())) {
        step(Engine::Evaluate(ease, std::clamp(t / seconds, 0.0f, 1.0f)));
        co_await Engine::NextFrame();
    }
    // Frames rarely land on the end exactly, so the final value is given outright, past the ease.
    step(1.0f);
}

template <typename Shown>
Engine::Routine RewardScreen::Count(int32_t from, int32_t to, float seconds, TextVibrater& pulse, Shown shown) {
    int32_t last = from;
    // Starts as if a whole rate had gone by, so the first changed number pulses at once.
    float sincePulse = animRate;
    shown(from);
    for (float t = 0.0f; t < seconds;) {
        const float dt = static_cast<float>(GetTime().Delta());
        t += dt;
        sincePulse += dt;
        // The cast cuts towards zero, so the count does not run past `to` in either direction:
        // halfway from 10 to 25 shows 17, halfway from 5 to 0 shows 3.
        const int32_t value = from + static_cast<int32_t>(static_cast<float>(to - from) * std::min(1.0f, t / seconds));
        shown(value);
        // `last` moves only with a pulse, so a change inside the rate is held over, not lost.
        // Counting 0 to 30 in half a second at a rate of 0.1 gives about five pulses, not thirty.
        if (value != last && sincePulse >= animRate) {
            pulse.Vibrate();
            last = value;
            sincePulse = 0.0f;
        }
        co_await Engine::NextFrame();
    }
    shown(to);
}

void RewardScreen::OnCreated() {
    // The layout's places are where the hero and the league end up; their animations start elsewhere.
    charHome_ = Node(characterRoot).position;
    // Read once, here: a routine that Show stops midway leaves its node off its place, and reading
    // the position then would move the target.
    leagueHome_ = Node(leaguePanel).position;
}

void RewardScreen::OnUpdate() {
    const PlayAgainTimer::Step step = playAgain_.Advance(static_cast<float>(GetTime().Delta()));
    if (step == PlayAgainTimer::Step::NONE) return;
    SetPlayAgainTimeLeft(playAgain_.TimeLeft());
    // At 0 the countdown ends for good: its text goes and the button is disabled, while the rest
    // of the screen stays as it is.
    if (playAgain_.TimeLeft() > 0) return;
    playAgain_.Stop();
    txtPlayAgainTimer->Owner().SetActive(false);
    SetPlayAgainEnabled(false);
}

void RewardScreen::SetPlayAgainTimeLeft(int32_t seconds) { txtPlayAgainTimer->SetText(std::to_string(seconds) + "s"); }

// Uses the button's own group and grey effect, adding them at the first call if the layout has
// none. Later calls find them again, so they do not pile up.
void RewardScreen::SetPlayAgainEnabled(bool enabled) {
    Engine::Object& button = btnPlayAgain->Owner();
    Engine::UiGroup* group = button.Get<Engine::UiGroup>();
    (group ? *group : button.Add<Engine::UiGroup>()).interactable = enabled;
    Engine::UiGrey* grey = button.Get<Engine::UiGrey>();
    (grey ? *grey : button.Add<Engine::UiGrey>()).amount = enabled ? 0.0f : 1.0f;
}

void RewardScreen::Show(const RewardView& view) {
    // Models are handed back and routines stopped within this one call, so no old routine resumes
    // a frame later on a model that is gone.
    DespawnModels();
    for (Engine::RoutineHandle* running :
         {&heroIn_, &rowsIn_, &doubling_, &leagueCount_, &noRewardIn_, &waitRewardIn_, &buttonsIn_})
        running->Stop();
    // A routine stopped midway does not reach the line that hides its effect, so both are hidden
    // here.
    objAppearEffect->SetActive(false);
    rankUpEffect->SetActive(false);
    const BattleEndFlowEffectConfig& cfg = effectCfg;
    if (spawnHero && view.heroType >= 0)
        hero_ = Engine::Ref<Engine::Object>(spawnHero(view.heroType, view.skinId, *characterRoot));
    // DropHero needs a model, so it starts only with one. The sum below counts the hero's seconds
    // either way, and the other parts keep their times.
    if (hero_) heroIn_ = Start(DropHero());
    const RewardBattleEnd& reward = view.reward;
    victoryWin->SetActive(view.result > 0);
    victoryDraw->SetActive(view.result == 0);
    victoryLose->SetActive(view.result < 0);
    txtCharacterName->SetText(view.heroName);
    objHaveSP->SetActive(view.seasonPoints.has_value());
    objNoSP->SetActive(!view.seasonPoints);
    if (view.seasonPoints) txtSeasonPointAdd->SetText("+" + std::to_string(*view.seasonPoints));
    const bool answered = view.pay == RewardView::Pay::Answered;
    const int32_t trophies = view.eventTrophies ? reward.trophy : reward.trophieChange;
    // Zero is no loss and shows as "+0"; a negative number brings its own minus sign.
    const bool loss = trophies < 0;
    txtTrophieUp->Owner().SetActive(answered && !loss);
    txtTrophieDown->Owner().SetActive(answered && loss);
    // An event's battle that moved none of its trophies shows no trophy icon.
    objTrophyIcon->SetActive(answered && (view.eventTrophies ? trophies != 0 : !loss));
    if (loss)
        txtTrophieDown->SetText(std::to_string(trophies));
    else
        txtTrophieUp->SetText("+" + std::to_string(trophies));

    // A row is there only for an amount above 0; a doubled one starts at its half, rounded down.
    std::vector<DoubledRow> doubled;
    std::vector<Engine::Ref<Engine::Object>> shown;
    auto row = [&](Engine::Ref<Engine::Object>& object, Engine::Ref<Engine::UiText>& text, int32_t amount,
                   bool isDouble, Engine::Ref<Engine::Object>* badge) {
        object->SetActive(amount > 0);
        if (amount > 0) shown.push_back(object);
        // The badge stays hidden until CountDoubled reaches its row.
        if (badge) (*badge)->SetActive(false);
        // A doubled 7 is written as x3 here and later runs from 3 to 7; a doubled 1 starts at x0.
        const bool counts = amount > 0 && isDouble && badge;
        text->SetText(Times(counts ? amount / 2 : amount));
        if (counts)
            doubled.push_back(
                {.text = text,
                 .badge = *badge,
                 .amount = amount,
                 .pulse = TextVibrater(text->Owner().Require<Engine::UiNode>(), cfg, cfg.vibrateTextAmount, services)});
    };
    // The order of these calls is the order in which rows come in and doubled ones count. The last
    // three have no badge and show their whole amount from the start.
    row(objKey, txtKey, reward.battleKey, reward.isDoubleKey, &objDoubleKey);
    row(objExp, txtExp, reward.exp, reward.isDoubleExp, &objDoubleExp);
    row(objGlory, txtGlory, reward.glory, reward.isDoubleGlory, &objDoubleGlory);
    row(objKeyHeroUp, txtKeyHeroUp, reward.battleKeyHero, false, nullptr);
    row(objKeyDevisionUp, txtKeyDevisionUp, reward.battleKeyDevision, false, nullptr);
    row(objPigKey, txtPigKey, reward.pigKey, false, nullptr);
    // A column stands when one of its rows does, so these tests must name the same amounts as the
    // calls above.
    rowsLeft->SetActive(reward.battleKey > 0 || reward.exp > 0 || reward.glory > 0);
    rowsRight->SetActive(reward.battleKeyHero > 0 || reward.battleKeyDevision > 0 || reward.pigKey > 0);
    noReward->Owner().SetActive(answered && !reward.HasAny());
    waitReward->Owner().SetActive(!answered);
    txtRewardCounting->SetActive(view.pay == RewardView::Pay::Awaited);
    txtRewardLater->SetActive(view.pay == RewardView::Pay::Later);

    // One sequence: the hero lands and steps aside, then the league counts, then the rows come in one rate
    // apart, then the doubled ones count up one after another, and last the buttons fade in.
    float d = cfg.characterAppearDuration + cfg.moveCharDuration;
    leagueGui->SetActive(view.league.has_value());
    if (view.league) {
        // CountLeague fetches this component with Require, so it is added here when the layout
        // lacks it.
        LeagueGUI* gui = leagueGui->Get<LeagueGUI>();
        (gui ? *gui : leagueGui->Add<LeagueGUI>()).Initiate(view.league->before);
        ShowMedal(view.league->before);
        const bool gained = reward.trophieChange >= 1;
        leagueCount_ = Start(CountLeague(*view.league, gained, d));
        d += LeagueSeconds(*view.league, gained);
    }
    d += cfg.delayShowReward;
    // Taken before the move on the next line empties the list.
    const size_t rows = shown.size();
    rowsIn_ = Start(BringRowsIn(std::move(shown), d));
    // The last row starts rows - 1 rates after the first and then needs its own fade. With a rate
    // of 0.2 and a fade of 0.5, three rows take 0.6 + 0.5 - 0.2 = 0.9 seconds. Without rows
    // nothing is added.
    if (rows > 0)
        d += cfg.appearRewardRate * static_cast<float>(rows) + cfg.fadeCurrencyRewardDuration - cfg.appearRewardRate;
    const size_t doubles = doubled.size();
    if (!doubled.empty()) doubling_ = Start(CountDoubled(std::move(doubled), d));
    // Doubled rows run one after another, so their times add up: the badge's showing plus the
    // count for each.
    d += static_cast<float>(doubles) * (cfg.showBoostEffectDuration + cfg.increaseTextDuration);
    // This panel needs an answer and the waiting line needs none, so at most one of the two adds
    // its fade.
    if (noReward->Owner().ActiveSelf()) {
        noRewardIn_ = Start(FadeIn(*noReward, d));
        d += cfg.fadeCurrencyRewardDuration;
    }
    if (waitReward->Owner().ActiveSelf()) {
        waitRewardIn_ = Start(FadeIn(*waitReward, d));
        d += cfg.fadeCurrencyRewardDuration;
    }
    buttonsAt_ = d;
    buttonsIn_ = Start(BringButtonsIn(d));

    playAgain_.Stop();
    btnPlayAgain->Owner().SetActive(view.playAgainSeconds.has_value());
    // Remembers a button that is shown without a countdown, since the timer then has no seconds
    // left to tell it from one that ran out.
    playAgainFree_ = view.playAgainSeconds && !view.playAgainCountsDown;
    txtPlayAgainTimer->Owner().SetActive(false);
    if (view.playAgainSeconds && view.playAgainCountsDown) {
        txtPlayAgainTimer->Owner().SetActive(true);
        SetPlayAgainTimeLeft(*view.playAgainSeconds);
        // The seconds run from now, not from when the buttons appear: of 20 seconds, about 14 are
        // left when the fade starts at 6.
        playAgain_.Start(*view.playAgainSeconds, true);
    }
}

Engine::Routine RewardScreen::FadeIn(Engine::UiGroup& group, float after) {
    group.SetAlpha(0.0f);
    co_await Engine::Seconds(after);
    co_await Over(effectCfg.fadeCurrencyRewardDuration, Engine::Ease::Linear, [&group](float u) { group.SetAlpha(u); });
}

Engine::Routine RewardScreen::BringButtonsIn(float after) {
    Engine::UiGroup& buttons = *btnCanvas;
    // Blocked through the whole wait and fade, so a press on a button still invisible does
    // nothing.
    buttons.interactable = false;
    co_await FadeIn(buttons, after);
    buttons.interactable = true;
    // The countdown may have run out while the buttons came in; seconds left give the button back its touches.
    if (playAgainFree_ || playAgain_.TimeLeft() > 0) SetPlayAgainEnabled(true);
}

// Must add up the same parts that CountLeague plays, or the rows start too early or too late. With
// 0.5 each for growing and moving, 1 for the rank-up and 1 for a count, a rise between two
// divisions with bars takes 0.5 + 0.5 + 1 + 2 = 4 seconds.
float RewardScreen::LeagueSeconds(const RewardView::League& league, bool gained) const {
    const BattleEndFlowEffectConfig& cfg = effectCfg;
    const std::vector<Stretch> stretches = StretchesOf(league);
    float seconds = cfg.scaleMedalDuration + cfg.moveMedalDuration;
    if (stretches.size() > 1) seconds += RankUp(league) ? cfg.arenaUpMedalDuration : cfg.arenaDownMedalDuration;
    for (const Stretch& stretch : stretches)
        if (!stretch.shown->IsChampion()) seconds += gained ? cfg.increaseProgessBarDuration : kNoGainCountSeconds;
    return seconds;
}

// The league comes by value because the stretches point into it: the copy lives as long as the
// routine, while the view given to Show may be gone by then.
Engine::Routine RewardScreen::CountLeague(RewardView::League league, bool gained, float after) {
    const BattleEndFlowEffectConfig& cfg = effectCfg;
    const std::vector<Stretch> stretches = StretchesOf(league);
    const bool up = RankUp(league);
    LeagueGUI& gui = leagueGui->Require<LeagueGUI>();
    TextVibrater pulse(txtProgressTrophy->Owner().Require<Engine::UiNode>(), cfg, cfg.vibrateTextAmount, services);
    // The panel grows in the middle of the screen, counts there and then flies to its own place.
    Engine::UiNode& panel = Node(leaguePanel);
    const glm::vec2 home = leagueHome_;
    // Only the height is taken from the centre mark; the panel keeps its own x and so flies
    // straight up or down.
    const glm::vec2 middle{home.x, Node(leagueGuiCenterPos).position.y};
    panel.position = middle;
    panel.scale = glm::vec2(0.0f);
    co_await Engine::Seconds(after);
    co_await Over(cfg.scaleMedalDuration, cfg.scaleMedalEase, [&panel](float u) { panel.scale = glm::vec2(u); });
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& stretch = stretches[i];
        gui.Initiate(*stretch.shown);
        // Sets the bar to the start of the stretch before the medal changes, so the new division
        // waits empty or full rather than at its final count.
        if (!stretch.shown->IsChampion()) gui.SetTrophyProgress(stretch.from, stretch.shown->maxTrophieOnDivision);
        if (i > 0) co_await ChangeRank(*stretch.shown, up);
        // A champion's place has no bar to count, but its medal change has already played;
        // LeagueSeconds leaves out the same count.
        if (stretch.shown->IsChampion()) continue;
        co_await Count(
            stretch.from, stretch.to, gained ? cfg.increaseProgessBarDuration : kNoGainCountSeconds, pulse,
            [&gui, &stretch](int32_t value) { gui.SetTrophyProgress(value, stretch.shown->maxTrophieOnDivision); });
    }
    co_await Over(cfg.moveMedalDuration, cfg.moveMedalEase,
                  [&panel, home, middle](float u) { panel.position = middle + (home - middle) * u; });
}

// `to` lies in the routine of CountLeague, which awaits this one and so keeps it alive. The new
// medal is put up first, and the effect plays on it.
Engine::Routine RewardScreen::ChangeRank(const ArenaMedalData& to, bool up) {
    ShowMedal(to);
    if (AudioManager* audio = ServicesOr(services).Audio())
        audio->PlayFX(up ? MenuSfxType::snd_gui_medal_rankup_01 : MenuSfxType::snd_gui_medal_rankdown_01);
    if (up) {
        // A burst of light swells behind the new medal and fades.
        rankUpEffect->SetActive(false);
        rankUpEffect->SetActive(true);
        Engine::UiNode& burst = Node(rankUpEffect);
        Engine::UiGroup& glow = rankUpEffect->Require<Engine::UiGroup>();
        co_await Over(effectCfg.arenaUpMedalDuration, Engine::Ease::OutCubic, [&burst, &glow](float u) {
            // The burst grows from 0.4 to 1.6 of its size while it fades; halfway it has its own
            // size at half strength.
            burst.scale = glm::vec2(0.4f + 1.2f * u);
            glow.SetAlpha(1.0f - u);
        });
        rankUpEffect->SetActive(false);
        co_return;
    }
    // The lower medal drops in with a shudder, greyed for a moment.
    Engine::UiNode& box = Node(transMedalContain);
    const glm::vec2 rest = box.position;
    co_await Over(effectCfg.arenaDownMedalDuration, Engine::Ease::Linear, [this, &box, rest](float u) {
        // Three full swings, each weaker than the last: the first peak, at u = 1/12, is 18 * 11/12
        // = 16.5 to the side, and at u = 1 the box is at rest.
        box.position = rest + glm::vec2(kRankDownShake * (1.0f - u) * std::sin(u * 6.0f * 3.14159265f), 0.0f);
        // Without a medal, or with one that carries no UiModel, only the box shakes.
        if (auto* medal = medal_ ? medal_->Get<Engine::UiModel>() : nullptr)
            medal->values.tint = glm::vec4(glm::vec3(0.55f + 0.45f * u), 1.0f);
    });
    box.position = rest;
}

void RewardScreen::ShowMedal(const ArenaMedalData& place) {
    // The old medal goes back before the new one is asked for, so the box does not hold two.
    if (medal_ && despawnModel) despawnModel(*medal_);
    medal_ = nullptr;
    if (spawnMedal) medal_ = Engine::Ref<Engine::Object>(spawnMedal(place.arena, *transMedalContain));
}

Engine::Routine RewardScreen::DropHero() {
    // The hero falls from above the middle, coming out of a white flash, lands with a burst at its feet, and
    // steps across to its place.
    const BattleEndFlowEffectConfig& cfg = effectCfg;
    Engine::UiNode& root = Node(characterRoot);
    Engine::UiModel& model = hero_->Require<Engine::UiModel>();
    const glm::vec2 home = charHome_;
    const float centre = Node(characterCenterPos).position.x;
    const float top = Node(characterUpPos).position.y;
    // Put above the middle before the wait, so the hero is not seen at its place ahead of the
    // fall.
    root.position = {centre, top};
    model.values.flash = 1.0f;
    co_await Engine::Seconds(cfg.charFallDelay);
    co_await Over(cfg.fallCharDuration, cfg.fallCharEase, [&root, centre, top, home](float u) {
        root.position = {centre, top + (home.y - top) * u};
    });
    objAppearEffect->SetActive(true);
    // The flash fades while the burst shows.
    const float standing = cfg.characterAppearDuration - cfg.fallCharDuration - cfg.charFallDelay;
    co_await Over(standing, Engine::Ease::OutQuad, [&model](float u) { model.values.flash = 1.0f - u; });
    objAppearEffect->SetActive(false);
    // The fall already ended at the home height, so only x moves here.
    co_await Over(cfg.moveCharDuration, cfg.moveCharEase,
                  [&root, centre, home](float u) { root.position.x = centre + (home.x - centre) * u; });
}

// Serves both a new Show and the screen's end; cleared references keep a model from being handed
// back twice.
void RewardScreen::DespawnModels() {
    for (Engine::Ref<Engine::Object>* model : {&hero_, &medal_}) {
        if (*model && despawnModel) despawnModel(**model);
        *model = nullptr;
    }
}

Engine::Routine RewardScreen::BringRowsIn(std::vector<Engine::Ref<Engine::Object>> rows, float after) {
    // Row i starts i rates after the first: it fades in while it shrinks from the first scale to the second,
    // then grows back to its own size.
    const BattleEndFlowEffectConfig& cfg = effectCfg;
    auto place = [&rows, &cfg](float t) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // Progress of row i from 0 to 1, held at 0 before its turn and at 1 after it. With a
            // rate of 0.2 and a fade of 0.5, at t = 0.45 the first three rows stand at 0.9, 0.5
            // and 0.1.
            const float done = std::clamp(
                (t - cfg.appearRewardRate * static_cast<float>(i)) / cfg.fadeCurrencyRewardDuration, 0.0f, 1.0f);
            rows[i]->Require<Engine::UiGroup>().SetAlpha(done);
            // The two halves meet at rewardScale2 when done is 0.5, so the size does not jump, and
            // the second half ends at 1.
            const float scale = done < 0.5f ? cfg.rewardScale1 + (cfg.rewardScale2 - cfg.rewardScale1) * done * 2.0f
                                            : cfg.rewardScale2 + (1.0f - cfg.rewardScale2) * (done - 0.5f) * 2.0f;
            rows[i]->Require<Engine::UiNode>().scale = glm::vec2(scale);
        }
    };
    // One rate longer than the last row needs; rows already in are held at 1 by the clamp
    // meanwhile.
    const float total = cfg.fadeCurrencyRewardDuration + cfg.appearRewardRate * static_cast<float>(rows.size());
    // Makes the rows transparent before the wait; otherwise they would stand in full view until
    // their turn.
    place(0.0f);
    co_await Engine::Seconds(after);
    for (float t = 0.0f; t < total; t += static_cast<float>(GetTime().Delta())) {
        place(t);
        co_await Engine::NextFrame();
    }
    place(total);
}

Engine::Routine RewardScreen::CountDoubled(std::vector<DoubledRow> rows, float after) {
    co_await Engine::Seconds(after);
    // The rows belong to this routine, so the references to a row, its text and its pulse hold
    // across the waits.
    for (DoubledRow& row : rows) {
        row.badge->SetActive(true);
        co_await Engine::Seconds(effectCfg.showBoostEffectDuration);
        Engine::UiText& text = *row.text;
        // Starts from the same rounded-down half that Show wrote, so the number does not jump when
        // the count begins.
        co_await Count(row.amount / 2, row.amount, effectCfg.increaseTextDuration, row.pulse,
                       [&text](int32_t value) { text.SetText(Times(value)); });
    }
}

void RewardScreen::OnClickHome() {
    if (onHome) onHome();
}

void RewardScreen::OnClickPlayAgain() {
    // Checked here as well as by the button's look: a press goes on only if the button is free of
    // a countdown or the countdown still runs.
    if (!playAgainFree_ && !playAgain_.Running()) return;
    if (onPlayAgain) onPlayAgain();
}

}  // namespace Game
