/*
 * Runs the home tab of the menu: it draws the player's card, league, hero, keys and season from
 * the account data, and lets gains won earlier fly in before they are applied. LoadData fills the
 * tab once per menu visit, OnShowTab refreshes it at each showing, and SetActive starts the
 * routine that turns pending gains into waves. A wave ends up in counts_ through CountBar,
 * OnUpdate advances it, and its callback then changes the account data and the bars are redrawn.
 * playingAnEffect_, pendingEffects_ and haveLevelUpProfile_ together decide whether a wave plays,
 * queues or is left out. Account, services and links can be absent, so the methods look them up
 * when needed and return early.
 */
#include "client/home/tab_home.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/user_status.h"
#include "client/home/popups/streamer_gift_popup.h"
#include "client/home/top_bar/currency_fly_in.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/home/top_bar/top_bar.h"
#include "client/progression/progression.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace Game {

// Without a localization manager, or without an entry for the key, the key itself is returned, so
// a missing text shows up on screen as its key instead of a blank.
std::string TabHome::Word(const std::string& key) const {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

void TabHome::LoadData() {
    // OnShowTab clears this flag when the visit number changes. While it is set, a further call
    // leaves the chosen mode and the mail subscription alone.
    if (isLoadData) return;
    HomeContentBase::LoadData();
    if (links && links->actions.nameNewPlayer) links->actions.nameNewPlayer();
    // The level's row gives the experience the next level needs.
    if (ApplicationUser* user = LinksOr(links).data.User()) {
        MainPlayer& player = user->GetMainPlayer();
        player.expNeed = user->ProfileConfig().ExpRequire(player.level);
    }
    ShowLeague();
    ShowAvatar();
    ShowExp();
    ShowKeys();
    ShowHero();
    // A season reward left by a season that ended waits for the player.
    if (ApplicationUser* user = LinksOr(links).data.User()) user->CheckRewardSeason({});
    // The last choice of mode, or team star.
    const UserStatusDataManager* status = LinksOr(links).data.Status();
    // One branch is an object of the save data and the other a temporary, so the conditional
    // yields a copy, which the reference keeps alive to the end of the method. The save made
    // inside OnChangeGameMode cannot change it underway.
    const std::optional<LastChoseGameMode>& last =
        status ? status->DataModel().lastChoseGameMode : std::optional<LastChoseGameMode>{};
    if (last) {
        // Set before the call because OnChangeGameMode overrides it just for the modes its switch
        // lists; for another mode the saved value is what gets kept and saved again.
        choosingGameMode = last->gameMode;
        OnChangeGameMode(last->inGameMode);
    } else {
        choosingGameMode = GameMode::RANKED;
        OnChangeGameMode(InGameMode::TEAM_COLLECT_STAR);
    }
    // The mailbox comes with an account: it is fetched once a visit, and its pushes keep the badge up to date.
    if (links && links->mail.onMailChanged) mailChanged_ = links->mail.onMailChanged([this] { OnSetupMailNotify(); });
    OnSetupMailNotify();
}

void TabHome::OnShowTab() {
    // A new visit of the menu loads the tab again, fetches the mail that came meanwhile (a push during a match is
    // not taken) and brings the one-off offers up again.
    if (const int32_t visit = LinksOr(links).menuVisit; visit != visit_) {
        visit_ = visit;
        isLoadData = false;
        mailFetched_ = false;
        oneOffShown_ = false;
        // The routine of the earlier visit may still be waiting for the scene data; left running,
        // it could bring up its offer next to the one of the new visit.
        laterOffers_.Stop();
    }
    HomeContentBase::OnShowTab();
    ShowAvatar();
    ShowExp();
    ShowKeys();
    ShowDailyQuests();
    if (const ApplicationUser* user = LinksOr(links).data.User()) {
        const MainPlayer& player = user->GetMainPlayer();
        std::printf("home: keys %d battle, %d pig; free today %d battle, %d pig\n", player.battleKey, player.pigGKey,
                    user->BKRewardDaily, user->PKRewardDaily);
        std::fflush(stdout);
    }
    ShowHero();
    // Comes after ShowHero, which creates hero_ on its first successful run; hero_ stays null when
    // there is no account, stage or way to dress the hero.
    if (hero_) hero_->PlayEffectAffear();
    // The season's countdown runs while the tab is shown online; play without an account has no season.
    seasonTick_ = {};
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user || LinksOr(links).data.PlayingFakeOrLocal()) {
        totalSecondSeason = 0;
    } else {
        // Read anew at each showing: the tick is dropped while the tab is hidden, so the counter
        // stands still then and would lag behind the season.
        totalSecondSeason = user->GetDurationSeason();
        if (Base::Signal<>* timer = links->actions.menuTimer ? links->actions.menuTimer() : nullptr)
            seasonTick_ = timer->Connect([this] { OnSeasonTick(); });
    }
    ShowSeasonTime();
    // The flag is set only when an account is present and online. A visit that begins without one
    // keeps its offers for a later showing of the tab.
    if (!oneOffShown_ && user && !LinksOr(links).data.PlayingFakeOrLocal()) {
        oneOffShown_ = true;
        OneOffPopups();
    }
    // The fetch counts as done only once a mailbox exists; until then each showing tries again.
    if (!mailFetched_ && !LinksOr(links).data.PlayingFakeOrLocal()) {
        if (MailBox* mail = LinksOr(links).mail.Mail()) {
            mailFetched_ = true;
            mail->GetMailBox();
        }
    }
    OnSetupMailNotify();
}

void TabHome::OnHideTab() {
    HomeContentBase::OnHideTab();
    // From here on nothing lowers totalSecondSeason, and a season that ends while the tab is
    // hidden is noticed by the ticks of the next showing.
    seasonTick_ = {};
}

void TabHome::OnDestroyed() {
    mailChanged_ = {};
    seasonTick_ = {};
    // hero_ and model_ are components of the stage and hold plain pointers to the animator that
    // this tab owns through animator_. They are cleared here so that neither points at a freed
    // animator once the tab is gone.
    if (hero_) hero_->anim = nullptr;
    if (model_) {
        model_->animator = nullptr;
        model_->mesh = nullptr;
    }
}

void TabHome::ShowExp() {
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    const MainPlayer& player = user->GetMainPlayer();
    txtLevel->SetText(player.level);
    // While the experience bar counts, OnUpdate owns its text and fill; writing the stored value
    // here would make the bar jump back. The level above is refreshed regardless.
    if (ExpCounting()) return;
    const Rules::ProfileLevels& levels = user->ProfileConfig();
    // The last level has no next one to fill towards, so it shows the maximum text and a full bar.
    if (player.level < levels.Count()) {
        // The lower bound of 1 keeps the division below defined when the table gives 0. With 30
        // experience and a need of 120 the fill is 0.25.
        const int32_t need = std::max(1, levels.ExpRequire(player.level));
        txtExp->text = fmt::format("{}/{}", Utils::FormatUnitInteger(ServicesOr(services).Texts(), player.exp),
                                   Utils::FormatUnitInteger(ServicesOr(services).Texts(), need));
        imgExpFill->fill = std::clamp(static_cast<float>(player.exp) / static_cast<float>(need), 0.0f, 1.0f);
    } else {
        txtExp->text = Word("UH_MAX_LEVEL");
        imgExpFill->fill = 1.0f;
    }
}

void TabHome::ShowAvatar() {
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    txtUserName->text = user->GetMainPlayer().playerName;
    // With no avatar to show, the sprite already on the card stays.
    if (const std::optional<std::string> avatar =
            links && links->data.avatarSprite ? links->data.avatarSprite() : std::nullopt)
        imgAvatar->SetSprite(*avatar);
    // A frame the table cannot draw leaves the plain border of the card.
    const std::optional<std::string> frame =
        links && links->data.avatarFrameSprite ? links->data.avatarFrameSprite() : std::nullopt;
    imgAvatarFrame->SetEnabled(frame && imgAvatarFrame->SetSprite(*frame));
}

void TabHome::ShowLeague() {
    ApplicationUser* user = LinksOr(links).data.User();
    const GameDataConfig* tables = LinksOr(links).data.GameData();
    if (!user || !tables || !arenaManager) return;
    // Worked out from the trophies held now, so that the card never shows a place the trophies have left.
    MainPlayer& player = user->GetMainPlayer();
    // The division name and the card are both built from the medal data, so the league has to be
    // worked out from the trophies before either is touched.
    player.ParseLeague(tables->leagueSystemConfig);
    ArenaMedalData& medal = *player.arenaDataModel;
    medal.GetDivisionName(ServicesOr(services).Texts(), tables->leagueSystemConfig);
    // Reuses the component of an earlier call: this method runs at each load and again after a
    // season's reward, and adding one each time would stack them on the same object.
    auto* found = arenaManager->Get<LeagueGUI>();
    LeagueGUI& gui = found ? *found : arenaManager->Add<LeagueGUI>();
    gui.dressMedal = links ? links->actions.dressMedal : nullptr;
    gui.Initiate(medal);
    std::printf("home: league arena %d division %d, %d/%d trophies, medal %s\n", medal.arena, medal.devision,
                medal.trophieOnDivision, medal.maxTrophieOnDivision, gui.MedalShown() ? "shown" : "none");
    std::fflush(stdout);
}

// The player's hero in the skin in use, standing idle on the stage as a menu model that a sideways drag turns;
// dressed anew only when either changed.
void TabHome::ShowHero() {
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user || !heroStage || !links || !links->actions.dressHero) return;
    const MainPlayer& player = user->GetMainPlayer();
    // The test of model_ lets the first call through even if the hero and skin happen to equal the
    // initial values of shownHero_ and shownSkin_.
    if (player.heroUsing == shownHero_ && player.skinUsing == shownSkin_ && model_) return;
    // The two components are made once and kept; a later change of hero or skin only dresses the
    // same model again.
    if (!model_) {
        model_ = &heroStage->Add<Engine::UiModel>();
        hero_ = &heroStage->Add<CharacterMenu>();
        hero_->Initiate({0.0f, 0.0f, 0.0f}).SetRotation(true).EnableRotate();
    }
    // Both pointers are cleared before animator_ is replaced, because that assignment destroys the
    // old animator. They are set again only when the new one is in place, and stay null if the
    // dressing returned none.
    hero_->anim = nullptr;
    model_->animator = nullptr;
    std::unique_ptr<Engine::Animator> dressed = links->actions.dressHero(*model_, player.heroUsing, player.skinUsing);
    animator_ = std::move(dressed);
    model_->animator = animator_.get();
    hero_->anim = animator_.get();
    // Noted even when the dressing brought no mesh, so the same pair is not tried again at each
    // showing, only after the hero or skin changes.
    shownHero_ = player.heroUsing;
    shownSkin_ = player.skinUsing;
    std::printf("home: hero %d in skin %d%s\n", shownHero_, shownSkin_, model_->mesh ? "" : " (no model)");
    std::fflush(stdout);
}

void TabHome::OnUpdate() {
    // Unscaled time keeps the bars moving when the game's time scale is slowed or stopped.
    const auto dt = static_cast<float>(GetTime().UnscaledDelta());
    // Counts that end call back into the tab, which may start new ones: those run from the next frame.
    std::vector<std::function<void()>> ended;
    for (auto it = counts_.begin(); it != counts_.end();) {
        BarCount& c = *it;
        c.elapsed += dt;
        // A negative elapsed time is the rest of the wait: with a wait of 0.5 it starts at -0.5,
        // and the bar stays at its starting fill until the icons have had half a second to land.
        if (c.elapsed < 0.0f) {
            ++it;
            continue;
        }
        // A count with no duration finishes in the first frame after its wait, without dividing by
        // zero.
        const float t = c.seconds > 0.0f ? std::min(1.0f, c.elapsed / c.seconds) : 1.0f;
        // Linear from start to goal. From 40 to 100 with a need of 80, the halfway value is 70 and
        // the fill 0.875; at the end the fill is held at 1 while the text reads 100/80.
        const float value = c.from + (c.to - c.from) * t;
        // The bar never wraps: a gain past the box leaves it full until the data is applied.
        if (c.bar) c.bar->fill = std::clamp(value / c.need, 0.0f, 1.0f);
        if (c.text) {
            const LocalizationMgr* texts = ServicesOr(services).Texts();
            c.text->text = fmt::format("{}/{}", Utils::FormatUnitInteger(texts, std::lround(value)),
                                       Utils::FormatUnitInteger(texts, static_cast<int64_t>(c.need)));
        }
        if (t < 1.0f) {
            ++it;
            continue;
        }
        // The callback is moved out before the entry is erased and runs after the loop. Run in
        // here, it could reach CountBar, whose push_back may invalidate the iterator.
        ended.push_back(std::move(c.done));
        it = counts_.erase(it);
    }
    for (std::function<void()>& done : ended)
        if (done) done();
    // The callbacks have applied their gains by now, so the finished bars can be drawn from the
    // account data. Bars that are still counting are skipped by both methods.
    if (!ended.empty()) {
        ShowExp();
        ShowKeys();
    }
}

bool TabHome::ExpCounting() const {
    // An entry that is still waiting for its icons counts too, since it is in the list from the
    // moment CountBar adds it.
    return std::any_of(counts_.begin(), counts_.end(), [this](const BarCount& c) { return c.bar == imgExpFill; });
}

void TabHome::CountBar(Engine::Ref<Engine::UiText> text, Engine::Ref<Engine::UiImage> bar, int32_t from, int32_t need,
                       int32_t delta, float wait, float seconds, std::function<void()> done) {
    // Text and bar may both be empty, as for season points; the entry then serves as a timer that
    // calls done after wait plus seconds. A negative delta counts as 0 and a need below 1 as 1.
    BarCount count;
    count.text = std::move(text);
    count.bar = std::move(bar);
    count.from = static_cast<float>(from);
    count.to = static_cast<float>(from + std::max(0, delta));
    count.need = static_cast<float>(std::max(1, need));
    count.elapsed = -std::max(0.0f, wait);
    count.seconds = seconds;
    count.done = std::move(done);
    // The bar is put at its starting fill right away, so it does not show another value during the
    // wait. The text is first written when the count begins.
    if (count.bar) count.bar->fill = std::clamp(count.from / count.need, 0.0f, 1.0f);
    counts_.push_back(std::move(count));
}

// The experience's icons fly from the middle of the screen into the card's level badge; the bar counts once the
// first has landed.
void TabHome::PlayExpEffect(int32_t from, int32_t need, int32_t delta, std::function<void()> done) {
    const TopBarManager* bar = home ? home->TopBar() : nullptr;
    // Small gains still take at least 0.4 seconds to count, and 0.8 is used when there is no top
    // bar to ask.
    const float seconds = bar ? std::max(0.4f, bar->WaveSeconds(delta)) : 0.8f;
    float wait = 0.0f;
    if (FakeTopBarCurrency* fly = bar ? bar->FlyIn() : nullptr; fly && expIcon) {
        fly->PlayFlyEffect(glm::vec2(0.0f), expIcon->WorldPosition(), TopBarManager::CurrencyType::EXP, delta);
        wait = fly->FlightSeconds();
    }
    // The count stops at the end of the current level: from 70 with a need of 100, a gain of 50
    // counts 30 and ends at 100/100. This trims the picture only; the callback from AddExpEffect
    // still applies the full 50.
    CountBar(txtExp, imgExpFill, from, need, std::min(delta, std::max(0, need - from)), wait, seconds, std::move(done));
    if (services) services->PlaySound(MenuSfxType::snd_gui_expcount);
    std::printf("home: experience +%d flying in\n", delta);
    std::fflush(stdout);
}

// The pending rewards fly in each time the tab is shown, one wave after the other.
void TabHome::SetActive(bool isActive) {
    HomeContentBase::SetActive(isActive);
    // Pending gains stay in the account data until their bars have finished, so starting the
    // routine again during a wave or during its opening wait could fly the same gain twice.
    if (isActive && playingAnEffect_ == 0 && !waitingToFly_ && CanHostRoutines() && Owner().ActiveInHierarchy())
        Start(PendingRewards());
}

HomeRunState& TabHome::RunState() {
    // The fallback state belongs to this tab, so with it the delay and the shop promotion flag
    // last only as long as the tab does.
    HomeRunState* state = LinksOr(links).data.RunState();
    return state ? *state : ownRunState_;
}

Engine::Routine TabHome::PendingRewards() {
    waitingToFly_ = true;
    // Real time, so the delay also runs out while game time is stopped.
    co_await Engine::RealSeconds(RunState().s_delayFly);
    waitingToFly_ = false;
    // A delay stored beforehand applies to a single wait; later showings use the standard one
    // until somebody stores another.
    RunState().s_delayFly = DELAY_FLY_BACK_FROM_NO_BATTLE;
    // Experience goes first because it decides haveLevelUpProfile_, which holds back the three
    // waves after it. If it plays without a level up, those three find the counter raised and
    // queue in this order.
    AddExpEffect();
    AddSeasonPointEffect();
    AddBattleKeyEffect();
    AddPigKeyEffect();
}

float TabHome::WaveSeconds(int32_t delta) const {
    const TopBarManager* bar = home ? home->TopBar() : nullptr;
    return bar ? bar->WaveSeconds(delta) : FakeTopBarCurrency::DefaultWaveSeconds(delta);
}

void TabHome::After(float seconds, std::function<void()> call) {
    // Used as a timer: the tweened value is ignored and the delay does the timing. Negative delays
    // count as zero, and the unscaled setting ties it to real time like the bars.
    Engine::Value<float>(*this, 0.0f, 1.0f, 0.0, [](const float&) {})
        .SetDelay(std::max(0.0f, seconds))
        .SetUnscaled()
        .OnComplete(std::move(call));
}

void TabHome::PlayNextPending() {
    if (pendingEffects_.empty()) return;
    // Taken off the queue before it plays, and played by force: the bar of the wave before may
    // still be counting, and without force this one would go straight back into the queue.
    FlyEffectManager next = std::move(pendingEffects_.front());
    pendingEffects_.pop_front();
    PlayFlyEffect(std::move(next), true);
}

void TabHome::AddExpEffect() {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user || user->tempExp <= 0) return;
    const MainPlayer& player = user->GetMainPlayer();
    const int32_t from = player.exp;
    const int32_t need = user->ProfileConfig().ExpRequire(player.level);
    const int32_t gain = user->tempExp;
    // Raised before the other gains are looked at, so that their waves queue behind this one.
    ++playingAnEffect_;
    // A gain that fills the bar raises the level: the waves of this visit wait for the next one.
    haveLevelUpProfile_ = player.level < user->ProfileConfig().Count() && from + gain >= need;
    PlayExpEffect(from, need, gain, [user, gain] {
        // The player's data takes the gain once it has flown in; the top bar hears of any level it crossed.
        user->DoAddAndSubExp(gain, true, false);
        // Whatever is left of the pending gain is cleared once it has been applied; otherwise the
        // next showing would fly it in and add it again.
        if (user->tempExp > 0) user->tempExp = 0;
    });
    // The counter falls on the wave's own time and not when the bar is full, so the next queued
    // wave may start while the experience is still counting.
    After(WaveSeconds(gain), [this] {
        haveLevelUpProfile_ = false;
        --playingAnEffect_;
        PlayNextPending();
    });
}

// The keys won since the last visit fly to their bar, which counts on within the box they are filling.
void TabHome::AddKeyEffect(FlyEffectManager wave, int32_t held, int32_t won) {
    if (won <= 0) return;
    // The bar shows just the box in progress. With a box of 10, 23 held keys start at 3; 4 won
    // keys count to 7, while 9 count to 12 with the bar full, until the callback runs and ShowKeys
    // draws the remainder.
    wave.currVal = held % wave.maxVal;
    wave.dtVal = won;
    PlayFlyEffect(std::move(wave), false);
}

void TabHome::AddBattleKeyEffect() {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    // currVal and dtVal are left out because AddKeyEffect fills them in. With no source given, the
    // icons start from the middle of the screen.
    AddKeyEffect({.posDestFly = battleKeyIcon,
                  .txtProcess = txtBattleKey,
                  .imgProcess = imgBattleKeyFill,
                  .currencyType = TopBarManager::CurrencyType::BATTLE_KEY,
                  .maxVal = kBattleKeysABox,
                  .doneCallback = [user] { user->ApplyBattleKey(); }},
                 user->GetMainPlayer().battleKey, user->battleKeyTemp);
}

// The season points of a battle fly into the season button, and the battle pass takes them when they have landed.
// Play without an account has no season to show them on: they are taken at once.
void TabHome::AddSeasonPointEffect() {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user || user->seasonPointTemp <= 0) return;
    FlyEffectManager wave;
    // Without a destination PlayEffect skips the flight, and the wave just runs its default time
    // without a bar. Its callback still fires, so the points are applied even when the button is
    // hidden.
    if (btnSeasonReward && btnSeasonReward->Owner().ActiveInHierarchy()) wave.posDestFly = seasonIcon;
    wave.currencyType = TopBarManager::CurrencyType::SEASON_POINT;
    wave.dtVal = user->seasonPointTemp;
    wave.doneCallback = [user] { user->ApplySeasonPoint(); };
    PlayFlyEffect(std::move(wave), false);
}

void TabHome::AddPigKeyEffect() {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    AddKeyEffect({.posDestFly = pigKeyIcon,
                  .txtProcess = txtPigKey,
                  .imgProcess = imgPigKeyFill,
                  .currencyType = TopBarManager::CurrencyType::PIG_KEY,
                  .maxVal = kPigKeysABox,
                  .doneCallback = [user] { user->ApplyPigGKey(); }},
                 user->GetMainPlayer().pigGKey, user->pigGKeyTemp);
}

void TabHome::PlayFlyEffect(FlyEffectManager effectMng, bool forcePlay) {
    // A wave turned away here is not queued. Its gain is not lost, since only doneCallback applies
    // it and the pending amount stays on the account for a later showing.
    if (effectMng.dtVal <= 0 || haveLevelUpProfile_) return;
    if (playingAnEffect_ > 0 && !forcePlay) {
        pendingEffects_.push_back(std::move(effectMng));
        return;
    }
    // The counter falls when this wave's bar is done, whereas the queue moves on after the wave
    // time. Of three gains added in a row, the first plays, two queue, and each wave pulls the
    // next one out.
    ++playingAnEffect_;
    const int32_t delta = effectMng.dtVal;
    PlayEffect(effectMng, [this] { --playingAnEffect_; });
    // The next wave starts once this one has had its time, while its bar may still be filling.
    After(WaveSeconds(delta), [this] { PlayNextPending(); });
}

void TabHome::PlayEffect(const FlyEffectManager& wave, std::function<void()> callback) {
    FakeTopBarCurrency* fly = home && home->TopBar() ? home->TopBar()->FlyIn() : nullptr;
    float wait = 0.0f, seconds = 0.6f;
    if (fly && wave.posDestFly) {
        // A wave with no source starts at the origin, the middle of the screen; a daily claim
        // gives the pressed button instead.
        const glm::vec2 from = wave.posSourceFly ? wave.posSourceFly->WorldPosition() : glm::vec2(0.0f);
        fly->PlayFlyEffect(from, wave.posDestFly->WorldPosition(), wave.currencyType, wave.dtVal);
        wait = fly->FlightSeconds();
        seconds = std::max(0.3f, fly->CountSeconds(wave.dtVal));
    }
    std::printf("home: %s +%d flying in\n", CurrencyName(wave.currencyType), wave.dtVal);
    std::fflush(stdout);
    // Copied because the wave is only borrowed from the caller and is gone by the time the bar
    // finishes, many frames later.
    std::function<void()> done = wave.doneCallback;
    // The data takes the gain first and the counter falls after it, so whoever sees the counter at
    // zero also sees the new balance.
    CountBar(wave.txtProcess, wave.imgProcess, wave.currVal, wave.maxVal, wave.dtVal, wait, seconds,
             [done = std::move(done), callback = std::move(callback)] {
                 if (done) done();
                 if (callback) callback();
             });
}

void TabHome::ShowKeys() {
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    const MainPlayer& player = user->GetMainPlayer();
    // A bar in a running or waiting count belongs to OnUpdate; redrawing it here would reset it to
    // the old balance in the middle of its wave.
    const auto counting = [this](const Engine::Ref<Engine::UiImage>& bar) {
        return std::any_of(counts_.begin(), counts_.end(), [&](const BarCount& c) { return c.bar == bar; });
    };
    if (imgBattleKeyFill && !counting(imgBattleKeyFill)) {
        // Full boxes are left out of the bar: with a box of 10, 27 keys show as 7/10 and 20 keys
        // as 0/10.
        const int32_t keys = player.battleKey % kBattleKeysABox;
        imgBattleKeyFill->fill = static_cast<float>(keys) / kBattleKeysABox;
        if (txtBattleKey) txtBattleKey->text = fmt::format("{}/{}", keys, kBattleKeysABox);
    }
    if (imgPigKeyFill && !counting(imgPigKeyFill)) {
        const int32_t keys = player.pigGKey % kPigKeysABox;
        imgPigKeyFill->fill = static_cast<float>(keys) / kPigKeysABox;
        if (txtPigKey) txtPigKey->text = fmt::format("{}/{}", keys, kPigKeysABox);
    }
    const bool online = !LinksOr(links).data.PlayingFakeOrLocal();
    // The marker needs both an online account and a free amount left for today, so it goes out as
    // soon as the amount drops to zero.
    if (objBKReward) objBKReward->SetActive(online && user->BKRewardDaily > 0);
    if (objPKReward) objPKReward->SetActive(online && user->PKRewardDaily > 0);
}

void TabHome::ShowDailyQuests() {
    if (!txtDailyQuestState) return;
    const int32_t level = links && links->data.dailyQuestLevel ? links->data.dailyQuestLevel() : 0;
    const ApplicationUser* user = LinksOr(links).data.User();
    // With no account, or no level supplied (taken as 0), the quests do not count as locked and
    // the text says they are coming.
    const bool locked = user && user->GetMainPlayer().level < level;
    txtDailyQuestState->text = locked ? Base::FormatText(Word("TOAST_UNLOCK_FEATURE"), level) : Word("UH_COMING_SOON");
}

// Below their level the quests tell it; at it, that they are coming (no quest is handed out in this build).
void TabHome::OnClickDailyQuest() {
    const int32_t level = links && links->data.dailyQuestLevel ? links->data.dailyQuestLevel() : 0;
    const ApplicationUser* user = LinksOr(links).data.User();
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (user && user->GetMainPlayer().level < level) {
        if (screens) screens->ShowToastUnlock(level);
    } else if (screens) {
        screens->ShowToastSetSuccess(Word("UH_COMING_SOON"));
    }
    std::printf("home: daily quests %s\n", txtDailyQuestState ? txtDailyQuestState->text.c_str() : "");
    std::fflush(stdout);
}

void TabHome::OnBtnClicked_RewardBattleKey() { ClaimDaily(DailyKeyKind::Battle); }
void TabHome::OnBtnClicked_RewardPigKey() { ClaimDaily(DailyKeyKind::Pig); }

// The server pays its own amount; the bar counts in what it paid, and the balances are the server's after.
void TabHome::ClaimDaily(DailyKeyKind kind) {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user || !links || !links->actions.claimDailyKeys) return;
    const bool battle = kind == DailyKeyKind::Battle;
    // Taken before the request goes out, because the balance may already include the payment when
    // the answer comes. With a box of 10, 18 keys before and 5 paid, the bar runs from 8 to 13 and
    // then shows 3 of 23.
    const int32_t before = battle ? user->GetMainPlayer().battleKey : user->GetMainPlayer().pigGKey;
    const bool sent =
        links->actions.claimDailyKeys(kind, bound_.Bind([this, battle, before](const DailyKeyOutcome& outcome) {
            if (!outcome.paid || outcome.paid->amount <= 0) {
                // Refused, or taken today already (on another device say): nothing flies, the balances are the
                // server's of now.
                std::printf("home: daily %s keys %s\n", battle ? "battle" : "pig",
                            outcome.paid ? "taken already today" : "refused");
                std::fflush(stdout);
                ShowKeys();
                return;
            }
            // No doneCallback is set: the balances already are the server's, so this wave is only
            // a picture, and a callback applying keys would count them twice.
            FlyEffectManager wave;
            wave.posSourceFly = battle ? btnBattleKey : btnPigGKey;
            wave.posDestFly = battle ? battleKeyIcon : pigKeyIcon;
            wave.txtProcess = battle ? txtBattleKey : txtPigKey;
            wave.imgProcess = battle ? imgBattleKeyFill : imgPigKeyFill;
            wave.currencyType = battle ? TopBarManager::CurrencyType::BATTLE_KEY : TopBarManager::CurrencyType::PIG_KEY;
            wave.maxVal = battle ? kBattleKeysABox : kPigKeysABox;
            wave.currVal = before % wave.maxVal;
            wave.dtVal = outcome.paid->amount;
            std::printf("home: daily %s keys +%d, now %d\n", battle ? "battle" : "pig", wave.dtVal,
                        battle ? outcome.paid->battleKey : outcome.paid->pigKey);
            std::fflush(stdout);
            // The player-value reports take the free keys as acquired for the free claim, both kinds alike.
            if (ApplicationUser* player = LinksOr(links).data.User(); player && player->reports.resourceChanged)
                player->reports.resourceChanged(true, battle ? "Battle_Key" : "Pig_Key", wave.dtVal, "Free_Pig_Key", 1,
                                                "Home_Screen");
            // At once, not through the queue.
            ++playingAnEffect_;
            // Calling PlayEffect directly also passes by the level up check. The raised counter
            // still keeps SetActive from starting the pending rewards until this bar has finished.
            PlayEffect(wave, bound_.Bind([this] { --playingAnEffect_; }));
        }));
    // The marker goes at once: a second press sends nothing.
    ShowKeys();
    if (sent && services) services->PlaySound(MenuSfxType::snd_gui_key_solo);
}

// The first of the one-off offers that applies, once a visit: a season's reward that waits comes before any.
void TabHome::OneOffPopups() {
    ApplicationUser* user = LinksOr(links).data.User();
    // OnShowTab has already marked the offers as shown, so a waiting season reward uses up this
    // visit's turn and they come up again with the next visit.
    if (!user || user->seasonInfo.isRewardSeason || !links) return;
    UIScreenManager* screens = ServicesOr(services).Screens();
    // A player who holds a rename card is offered the rename once on this device.
    UserStatusDataManager* status = LinksOr(links).data.Status();
    // The popup's existence is tested first, so the once-per-device mark is not spent on an offer
    // that cannot be shown.
    if (status && !status->IsShowChangeName() && user->dtPlayerItems.changeNameTicket >= 1 && screens &&
        screens->HasPopup(kRenamePopup)) {
        screens->ShowPopup(kRenamePopup);
        status->ShowChangeName();
        std::printf("home: rename offered\n");
        std::fflush(stdout);
        return;
    }
    // The gift's popup shows the answer either way: the gift, or why there is none.
    if (links->actions.claimStreamerGift &&
        links->actions.claimStreamerGift(bound_.Bind([this](const StreamerGiftOutcome& outcome,
                                                            const std::string& streamerId) {
            // The answer comes later than the request, so the screens are looked up again here. A
            // request that went out already ends the search for offers, whatever the answer turns
            // out to be.
            UIScreenManager* shown = ServicesOr(services).Screens();
            if (!shown || !shown->HasPopup(PUReceiveStreamerGift::kPopupName)) {
                Base::Log::Error("home: no popup for the streamer gift ({})", outcome.reward ? "paid" : "refused");
                return;
            }
            if (auto* popup =
                    dynamic_cast<PUReceiveStreamerGift*>(&shown->ShowPopup(PUReceiveStreamerGift::kPopupName)))
                popup->SetData(outcome.reward.value_or(Protocol::StreamerGiftReward{}), outcome.errorCode, streamerId);
        })))
        return;
    MainPlayer& player = user->GetMainPlayer();
    if (player.showCommunityInvite == 1 && links->actions.communityLinks) {
        // Asked for once: the invitation is not due again this run, whatever the answer.
        player.showCommunityInvite = 0;
        const bool sent = links->actions.communityLinks(bound_.Bind([this](std::vector<std::string> pages) {
            if (pages.empty()) return;
            const bool opened = links->actions.openCommunityInvite && links->actions.openCommunityInvite(pages);
            std::printf("home: community invite, %zu links%s\n", pages.size(), opened ? "" : " (no popup yet)");
            std::fflush(stdout);
        }));
        // If the request could not be sent, the later offers still get their chance.
        if (sent) return;
    }
    if (CanHostRoutines()) laterOffers_ = Start(LaterOffers());
}

Engine::Routine TabHome::LaterOffers() {
    // Waits just when the links supply a test for the loaded scene data; without one the offers go
    // on at once. The account is looked up after the wait, as it may have gone in the meantime.
    if (links->data.loadedSceneData) co_await Engine::Until([this] { return links->data.loadedSceneData(); });
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user) co_return;
    if (user->DTInviteReward.isShowPopup == 1) {
        // Cleared before opening, so the invitation rewards come up once even if the popup cannot
        // be opened. They also take the turn of the shop promotion.
        user->DTInviteReward.isShowPopup = 0;
        const bool opened = links->actions.openInviteFriendRewards && links->actions.openInviteFriendRewards();
        std::printf("home: invitation rewards%s\n", opened ? "" : " (no popup yet)");
        std::fflush(stdout);
        co_return;
    }
    if (!RunState().shownPromoteDialog && links->data.shopPromotion && links->data.shopPromotion()) PromoteShop();
}

// Collects the packs active now. The order gives no preference, because PromoteShop draws evenly
// among them; a pack type can be promoted only if it is tested here.
std::vector<ShopPackType> TabHome::PromotableOffers(const DTShopModel& shop) {
    std::vector<ShopPackType> offers;
    if (shop.specialEventPack.IsActive()) offers.push_back(ShopPackType::SPECIAL_EVENT_PACK);
    if (shop.skinPack.isActive == 1) offers.push_back(ShopPackType::SPECIAL_SKIN_PACK);
    if (shop.pigGPack.IsActive()) offers.push_back(ShopPackType::PIGG_PACK);
    if (shop.arenaPack.IsActive()) offers.push_back(ShopPackType::ARENA_PACK);
    if (shop.boosterPack.IsActive()) offers.push_back(ShopPackType::BOOSTER_PACK);
    if (shop.monthPack.IsActive()) offers.push_back(ShopPackType::MONTH_PACK);
    return offers;
}

// One of the shop's running offers, drawn at random; with none running it is tried again on the next visit. While
// the battle pass runs at a discount, no other offer is promoted in this run.
void TabHome::PromoteShop() {
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    if (user->dtShops.battlePassPack.percentOff >= 1) {
        RunState().shownPromoteDialog = true;
        std::printf("home: no shop promotion, the battle pass is %d%% off\n", user->dtShops.battlePassPack.percentOff);
        std::fflush(stdout);
        return;
    }
    const std::vector<ShopPackType> offers = PromotableOffers(user->dtShops);
    if (offers.empty()) return;
    // The distribution includes both ends, hence size minus one: three offers give 0 to 2. The
    // return on an empty list has to stay ahead of this, as 0 minus 1 would wrap to a huge index.
    const ShopPackType pick = offers[std::uniform_int_distribution<std::size_t>(0, offers.size() - 1)(Utils::Rng())];
    // Set whether or not the shop opens, so a pack without a section also uses up the promotion of
    // this run.
    RunState().shownPromoteDialog = true;
    const bool opened = links->actions.openShopPromote && links->actions.openShopPromote(pick);
    std::printf("home: shop promotion %s%s\n", Base::EnumToString(pick).c_str(),
                opened ? "" : " (the shop shows no section for it)");
    std::fflush(stdout);
}

void TabHome::OnSeasonTick() {
    // Tested before counting down, so the end comes one tick after zero: at 1 the tick goes to 0
    // and shows the ended text, and the next tick expires the season. Dropping the connection
    // first keeps further ticks from expiring it again.
    if (totalSecondSeason < 1) {
        seasonTick_ = {};
        SeasonExpired();
        return;
    }
    --totalSecondSeason;
    ShowSeasonTime();
}

// The season has ended: its reward is due, and the countdown starts again with the next season once it is taken.
void TabHome::SeasonExpired() {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    // Set before the check so that the reward is already due when CheckRewardSeason runs;
    // OneOffPopups also holds back its offers while it is set.
    user->seasonInfo.isRewardSeason = true;
    std::printf("home: season ended\n");
    std::fflush(stdout);
    user->CheckRewardSeason(bound_.Bind([this, user] {
        // The season's reward moved the player in the league.
        ShowLeague();
        totalSecondSeason = user->GetDurationSeason();
        ShowSeasonTime();
        std::printf("home: the next season ends in %d s\n", totalSecondSeason);
        std::fflush(stdout);
        // The countdown restarts only with time left. Connected at zero, the first tick would
        // declare the season ended again.
        if (totalSecondSeason < 1 || !links || !links->actions.menuTimer) return;
        if (Base::Signal<>* timer = links->actions.menuTimer())
            seasonTick_ = timer->Connect([this] { OnSeasonTick(); });
    }));
}

void TabHome::OnClickShowSeasonInfo() {
    ToastInfoView* toast = home && home->TopBar() ? home->TopBar()->Toast() : nullptr;
    if (!toast || !btnSeasonReward) return;
    std::string text = Word("HOMETAB_SEASON_INFO");
    // A translation without the placeholder is shown as it is; calling replace with npos would
    // throw. Just the first occurrence is filled in, with "0" once the season is over.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3,
                     totalSecondSeason > 0 ? Utils::ToStringTime(ServicesOr(services).Texts(), totalSecondSeason)
                                           : std::string("0"));
    toast->SetupToastInfo(btnSeasonReward->WorldPosition() - glm::vec2(0.0f, 0.8f), 0.25f, text, ToastTypeInfo::DOWN);
}

void TabHome::ShowSeasonTime() {
    if (!txtSeasonTime) return;
    // This also settles whether season points fly: AddSeasonPointEffect takes the button as
    // destination only while it is active.
    if (btnSeasonReward) btnSeasonReward->Owner().SetActive(!LinksOr(links).data.PlayingFakeOrLocal());
    txtSeasonTime->text = totalSecondSeason > 0 ? Utils::ToStringTime(ServicesOr(services).Texts(), totalSecondSeason)
                                                : Word("HOMETAB_SEASON_ENDED");
}

void TabHome::OnChangeGameMode(InGameMode inGameMode) {
    const GameDataConfig* data = LinksOr(links).data.GameData();
    const GameModeConfig* config = data ? data->GetGameModeConfig(inGameMode) : nullptr;
    // A mode missing from the tables changes nothing: the earlier choice, the card and the saved
    // choice all stay.
    if (!config) return;
    choosingInGameMode = inGameMode;
    // The icon's path is the enum name in lower case, so TEAM_COLLECT_STAR looks for
    // team_collect_star in the icon folder. Renaming an enum value therefore means renaming its
    // sprite.
    std::string icon = Base::EnumToString(inGameMode);
    std::transform(icon.begin(), icon.end(), icon.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    imgModeIcon->SetSprite(modeIconFolder + "/" + icon);
    txtModeName->text = Word(config->localizedModeNameKey);
    const char* subMode = nullptr;
    switch (inGameMode) {
        case InGameMode::TEAM_COLLECT_STAR:
            choosingGameMode = GameMode::RANKED;
            subMode = "GAMEMODE_SUBMODE_NAME_TEAM";
            break;
        case InGameMode::SOLO_SURVIVAL:
            choosingGameMode = GameMode::SURVIVAL;
            subMode = "GAMEMODE_SUBMODE_NAME_SOLO";
            break;
        case InGameMode::DUAL_SURVIVAL:
            choosingGameMode = GameMode::SURVIVAL;
            subMode = "GAMEMODE_SUBMODE_NAME_DUAL";
            break;
        case InGameMode::KING:
            choosingGameMode = GameMode::KING;
            subMode = "GAMEMODE_SUBMODE_NAME_SOLO";
            break;
        // Other modes leave choosingGameMode as the caller set it, and the text of the sub mode as
        // it was.
        default:
            break;
    }
    if (subMode) txtSubMode->text = Word(subMode);
    // Saved after the switch so that both values belong together. LoadData comes through here as
    // well and so writes the restored choice back.
    if (UserStatusDataManager* status = LinksOr(links).data.Status())
        status->SaveLastChoseGameMode(choosingGameMode, choosingInGameMode);
    std::printf("home: mode %s\n", Base::EnumToString(choosingInGameMode).c_str());
    std::fflush(stdout);
}

// The button is taken by value because the routine outlives the call: a reference parameter would
// dangle after the first wait.
Engine::Routine TabHome::DisableButtonForSeconds(Engine::Ref<Engine::UiButton> button, float seconds) {
    Base::Log::Info("disable button: {} for: {} seconds", button->Owner().Name(), seconds);
    button->touchable = false;
    co_await Engine::RealSeconds(seconds);
    // Checked again after the wait, since the button may have been destroyed with the menu in the
    // meantime.
    if (button) button->touchable = true;
}

void TabHome::OnClickBattle() {
    // The touchable flag doubles as the guard against a second press: a click arriving while the
    // button is blocked starts no second battle.
    if (!btnBattle->touchable) return;
    Start(DisableButtonForSeconds(btnBattle, kBattleButtonBlockSeconds));
    std::printf("home: battle %s\n", Base::EnumToString(choosingInGameMode).c_str());
    std::fflush(stdout);
    if (links && links->actions.startBattle) links->actions.startBattle(choosingGameMode, choosingInGameMode);
}

void TabHome::OnClickCustomBattle() {
    if (!btnCustomBattle->touchable) return;
    Start(DisableButtonForSeconds(btnCustomBattle, kBattleButtonBlockSeconds));
    const ApplicationUser* user = LinksOr(links).data.User();
    int32_t level = FeatureUnlockLevel(services, links, Rules::FeatureID::GAME_MODE);
    // With no level from the feature table, the built-in one applies, so the mode is not opened to
    // everyone by a missing entry.
    if (level <= 0) level = kCustomBattleLevel;
    if (user && user->GetMainPlayer().level < level) {
        if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowToastUnlock(level);
        std::printf("home: custom battle opens at level %d\n", level);
        std::fflush(stdout);
        return;
    }
    // A custom battle is a party kept on the backend: play without an account has none.
    if (LinksOr(links).data.PlayingFakeOrLocal()) {
        const int32_t needed = LinksOr(links).data.CountBattleDataLocal();
        if (ConfirmMgr* confirm = ServicesOr(services).Confirm())
            confirm->PushNoti(Base::FormatText(Word(kUnlockAtBattleKey), needed));
        std::printf("home: custom battle needs an account, after battle %d\n", needed);
        std::fflush(stdout);
        return;
    }
    std::printf("home: custom battle\n");
    std::fflush(stdout);
    // The modes are passed directly and choosingGameMode is left alone, so a custom battle does
    // not replace the saved choice of the battle button.
    if (links && links->actions.startBattle)
        links->actions.startBattle(GameMode::CUSTOM_MODE, InGameMode::TEAM_COLLECT_STAR);
}

void TabHome::OnClickGameMode() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(kModePopup);
}

void TabHome::OnClickProfile() {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens) return;
    // The name, avatar and frame chosen there show on the card once it closes.
    screens->ShowPopup(kProfilePopup, [self = Engine::Ref<TabHome>(*this)] {
        // The popup can outlive the tab, so the callback holds a checked reference and does
        // nothing when the tab is gone.
        if (self) self->ShowAvatar();
    });
}

void TabHome::OnClickMailBox() {
    // Hidden on opening, before any mail is read. If unread mail remains, the next mail change or
    // showing of the tab brings the badge back through OnSetupMailNotify.
    objMailNotify->SetActive(false);
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(kMailPopup);
}

void TabHome::OnClickLeaderboard() { OpenFeature(Rules::FeatureID::LEADERBOARD, kLeaderboardPopup, "leaderboard"); }
void TabHome::OnClickChat() { OpenFeature(Rules::FeatureID::CHAT, kChatPopup, "chat"); }
void TabHome::OnClickSocialBtn() { OpenFeature(Rules::FeatureID::SOCIAL, kSocialPopup, "social"); }
void TabHome::OnBtnClicked_RecommendVideo() {
    OpenFeature(Rules::FeatureID::NONE, kRecommendVideosPopup, "recommended videos");
}

void TabHome::OpenFeature(Rules::FeatureID feature, const char* popup, const char* name) {
    UIScreenManager* screens = ServicesOr(services).Screens();
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!screens) return;
    // NONE stands for a feature without a level, so it is never locked. For the others the level
    // is tested before the popup, and a player below it sees the unlock level even where no popup
    // exists.
    const int32_t level = feature == Rules::FeatureID::NONE ? 0 : FeatureUnlockLevel(services, links, feature);
    const char* state = "coming";
    if (user && user->GetMainPlayer().level < level) {
        screens->ShowToastUnlock(level);
        state = "locked";
    } else if (screens->HasPopup(popup)) {
        screens->ShowPopup(popup);
        state = "opened";
    } else {
        // Reached when the level is met but no popup is registered under that name.
        screens->ShowToastSetSuccess(Word("UH_COMING_SOON"));
    }
    std::printf("home: %s %s\n", name, state);
    std::fflush(stdout);
}

void TabHome::OnSetupMailNotify() {
    const MailBox* mail = LinksOr(links).mail.Mail();
    // No mailbox counts as no unread mail.
    const MailBadge badge = SetupNotify(mail ? mail->GetMailNotRead() : 0);
    // Compared with what is on screen before it is updated, so the log gets a line on a real
    // change only and not at each push or showing.
    if (badge.shown != objMailNotify->ActiveSelf() || (badge.shown && badge.text != txtMailAmount->text)) {
        std::printf("home: mail badge %s\n", badge.shown ? badge.text.c_str() : "hidden");
        std::fflush(stdout);
    }
    objMailNotify->SetActive(badge.shown);
    if (badge.shown) txtMailAmount->text = badge.text;
}

}  // namespace Game
