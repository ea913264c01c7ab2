/*
 * Builds one card per offered mode from a template, fills the cards at every show, and hands the
 * player's pick to the home tab. A card works on its own copy of the key count and countdown:
 * SetData loads them from the player, OnUpdate ticks them, and the refill and video answers add to
 * them. Its back pointer to the popup gives it the links and services, and through the popup's
 * IsCheckingAdAvailability flag the cards share one video check. A pick ends in Apply, which tells
 * the home tab and then closes the popup.
 */
#include "client/home/popups/game_mode_popup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/home/home_screen.h"
#include "client/home/tab_home.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

// The cards of the choice, in their order: the party mode and the in-game mode each plays.
struct OfferedMode {
    GameMode gameMode;
    InGameMode inGameMode;
};
// Survival has one card, which starts as solo; duo is reached only through the card's own solo or
// duo buttons. Adding a row adds a card, and the row order is also the order of the pop-in.
constexpr OfferedMode kOfferedModes[] = {{GameMode::RANKED, InGameMode::TEAM_COLLECT_STAR},
                                         {GameMode::SURVIVAL, InGameMode::SOLO_SURVIVAL},
                                         {GameMode::KING, InGameMode::KING}};

// Falls back to the key itself when there is no localization or the key has no text, so a missing
// translation shows up as its key instead of a blank.
std::string Word(const UiServices* services, const std::string& key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

}  // namespace

std::string ModeIcon(const std::string& folder, InGameMode mode) {
    std::string name = Base::EnumToString(mode);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folder + "/" + name;
}

// Both survival modes end in the default branch, and so does any in-game mode without a case here;
// a new mode with a party mode of its own needs a case.
GameMode GameModeOf(InGameMode mode) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return GameMode::RANKED;
        case InGameMode::KING:
            return GameMode::KING;
        default:
            return GameMode::SURVIVAL;
    }
}

// ---- GameModeChoiceItemView

Engine::UiText& GameModeChoiceItemView::TextAt(const char* path) const {
    // For texts the card can't do without: a missing one throws with its path. Parts looked up
    // directly with Find are optional and are skipped when the layout lacks them.
    Engine::Object* found = Owner().Find(path);
    if (!found) throw std::logic_error(std::string("the mode card has no ") + path);
    return found->Require<Engine::UiText>();
}

void GameModeChoiceItemView::OnCreated() {
    // A null path means the card itself is the button, so the whole card takes the choosing tap.
    // The buttons named by a path must exist, otherwise creation throws.
    auto tap = [this](const char* path, void (GameModeChoiceItemView::*handler)()) {
        Engine::Object* found = path ? Owner().Find(path) : &Owner();
        if (!found) throw std::logic_error(std::string("the mode card has no ") + path);
        taps_.push_back(
            found->Require<Engine::UiButton>().clicked.Connect(*this, [this, handler] { (this->*handler)(); }));
    };
    tap(nullptr, &GameModeChoiceItemView::OnClickChooseMode);
    tap("btnRules", &GameModeChoiceItemView::OnClickModeRules);
    tap("matching/btnSolo", &GameModeChoiceItemView::OnClickSoloMode);
    tap("matching/btnDuo", &GameModeChoiceItemView::OnClickDualMode);
    tap("btnWatchAds", &GameModeChoiceItemView::OnClickWatchAd);
}

void GameModeChoiceItemView::OnEnabled() {
    // A card left on the solo or duo question comes back showing its keys, and the video button
    // returns to what hasBonusKeysAd last said.
    if (Engine::Object* group = Owner().Find("matching")) group->SetActive(false);
    if (Engine::Object* keys = Owner().Find("keysGroup")) keys->SetActive(true);
    ShowWatchAds(hasBonusKeysAd);
}

// Shown or hidden; a button shown anew takes taps, in its colours.
void GameModeChoiceItemView::ShowWatchAds(bool shown) {
    Engine::Object* button = Owner().Find("btnWatchAds");
    if (!button) return;
    button->SetActive(shown);
    if (shown) EnableWatchAds(*button, true);
}

void GameModeChoiceItemView::EnableWatchAds(Engine::Object& button, bool enabled) {
    // The grey effect is added the first time it is needed and reused afterwards; an amount of 0
    // keeps the colours and 1 is fully grey. The button's sold-out look is switched together with
    // it.
    Engine::UiGrey* grey = button.Get<Engine::UiGrey>();
    (grey ? *grey : button.Add<Engine::UiGrey>()).amount = enabled ? 0.0f : 1.0f;
    UIUtil::FormatSoldOut(&button.Require<Engine::UiButton>(), !enabled);
}

bool GameModeChoiceItemView::ShowsMatchingChoice() const {
    const Engine::Object* group = Owner().Find("matching");
    return group && group->ActiveSelf();
}

// Safe to call again at every show, since it first puts the card back to its keys view. It stops
// early without a configuration, and after name and icon without a user, leaving the keys as they
// were.
void GameModeChoiceItemView::SetData() {
    const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
    const GameDataConfig* data = links.data.GameData();
    gameModeConfig = data ? data->GetGameModeConfig(inGameMode) : nullptr;
    if (Engine::Object* group = Owner().Find("matching")) group->SetActive(false);
    if (Engine::Object* keys = Owner().Find("keysGroup")) keys->SetActive(true);
    if (!gameModeConfig) return;
    const UiServices* services = popup ? popup->services : nullptr;
    TextAt("name").text = Word(services, gameModeConfig->localizedModeNameKey);
    if (Engine::Object* icon = Owner().Find("icon"))
        icon->Require<Engine::UiImage>().SetSprite(ModeIcon("ui/icons/modes", inGameMode));
    ApplicationUser* user = links.data.User();
    if (!user) return;
    MainPlayer& player = user->GetMainPlayer();
    // The period is read first: a refill that has come due lands on the player's cap, and a new period starts.
    // The keys are then read from the cap, so a refill is never counted twice.
    const auto now = static_cast<int32_t>(user->ServerTime());
    int32_t left = player.GetDurationCanGetBonusMaxKey(gameMode, gameModeConfig->bonusKeysPerPeriod, now);
    // A result below 1 means the refill was due at the first read; the second read gives the
    // countdown of the period that has just started.
    if (left < 1) left = player.GetDurationCanGetBonusMaxKey(gameMode, gameModeConfig->bonusKeysPerPeriod, now);
    // Held between 0 and the mode's maximum: with a maximum of 5, a stored 7 shows as 5 and a
    // stored -1 as 0.
    currentBattleKeys =
        std::max(0, std::min(gameModeConfig->maxBattleKeys, player.GetMaxBattleKeysByGameMode(gameMode)));
    SetTimeToGetNextBonusKeys(left);
    DrawKeys();
    // The video is offered to a player out of keys with videos left today, while one is ready.
    if (!gameModeConfig->hasAdsBonusKeys) {
        hasBonusKeysAd = false;
        ShowWatchAds(false);
        return;
    }
    // An empty entry counts as no video, so a run without ads makes no offer.
    const bool ready = links.actions.rewardedVideoLoaded && links.actions.rewardedVideoLoaded();
    if (currentBattleKeys == 0 && player.bonusKeysAdsLeftToday >= 1 && ready) {
        hasBonusKeysAd = true;
        if (Engine::Object* text = Owner().Find("btnWatchAds/bonus"))
            text->Require<Engine::UiText>().text = "+" + std::to_string(gameModeConfig->adsBonusKeys);
        ShowWatchAds(true);
    } else {
        hasBonusKeysAd = false;
    }
}

// Writes the card's own count, so whatever changes currentBattleKeys has to call this afterwards.
void GameModeChoiceItemView::DrawKeys() {
    if (!gameModeConfig) return;
    TextAt("keysGroup/keys").text = fmt::format("{}/{}", currentBattleKeys, gameModeConfig->maxBattleKeys);
    if (Engine::Object* bar = Owner().Find("keysGroup/keysBar/fill")) {
        // The divisor is at least 1, so a maximum of 0 can't divide by zero. The bar is clamped
        // but the text is not: 6 keys of 4 read "6/4" over a full bar, 3 of 4 fill it to 0.75.
        const float max = static_cast<float>(std::max(1, gameModeConfig->maxBattleKeys));
        bar->Require<Engine::UiImage>().fill = std::clamp(static_cast<float>(currentBattleKeys) / max, 0.0f, 1.0f);
    }
}

// At 1 or more the countdown shows; below it the refill lands on the shown keys, even past the maximum.
void GameModeChoiceItemView::SetTimeToGetNextBonusKeys(int32_t seconds) {
    // Stored before the configuration is checked, so the countdown value is kept even on a card
    // that can't show it.
    timeToGetNextBonusKeys = seconds;
    if (!gameModeConfig) return;
    if (seconds >= 1) {
        const UiServices* services = popup ? popup->services : nullptr;
        TextAt("keysGroup/refill").text =
            Base::FormatText(Word(services, "HOME_ADD_KEY_AFTER"), gameModeConfig->bonusKeysPerPeriod,
                             Utils::ToStringTime(ServicesOr(services).Texts(), seconds));
        return;
    }
    // There is no upper limit here, unlike in SetData: with 4 keys, a maximum of 5 and a refill of
    // 3, the card shows 7 until SetData runs again.
    currentBattleKeys = std::max(0, currentBattleKeys + gameModeConfig->bonusKeysPerPeriod);
    DrawKeys();
}

void GameModeChoiceItemView::OnUpdate() {
    // Unscaled time keeps the countdown going when the game's time is slowed or stopped.
    const auto seconds = static_cast<float>(GetTime().UnscaledDelta());
    deltaTime += seconds;
    if (deltaTime >= 1.0f) {
        deltaTime = 0.0f;
        // Between refills the card counts down by itself, one per pass; only when the countdown
        // has run out does it ask the player's account for the next wait.
        if (timeToGetNextBonusKeys < 1) {
            const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
            if (ApplicationUser* user = links.data.User(); user && gameModeConfig)
                SetTimeToGetNextBonusKeys(user->GetMainPlayer().GetDurationCanGetBonusMaxKey(
                    gameMode, gameModeConfig->bonusKeysPerPeriod, static_cast<int32_t>(user->ServerTime())));
            // A refill has come: the keys are back, and with them the video is no longer offered.
            ShowWatchAds(false);
        } else {
            SetTimeToGetNextBonusKeys(timeToGetNextBonusKeys - 1);
        }
    }
    // Only a card with an offer, in a popup that is checking, goes on to the video check, at most
    // once a second. CheckAdAvailability relies on this test, as it uses popup without one of its
    // own.
    if (!popup || !popup->IsCheckingAdAvailability || !hasBonusKeysAd) return;
    checkingAdDeltaTime += seconds;
    if (checkingAdDeltaTime < 1.0f) return;
    checkingAdDeltaTime = 0.0f;
    CheckAdAvailability();
}

// While the popup checks, the offer waits greyed for a video to be ready; once one is, the check ends.
void GameModeChoiceItemView::CheckAdAvailability() {
    Engine::Object* button = Owner().Find("btnWatchAds");
    if (!button) return;
    const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
    const bool ready = links.actions.rewardedVideoLoaded && links.actions.rewardedVideoLoaded();
    // The flag belongs to the popup, so one card finding a video ends the check for all the cards.
    if (ready) popup->IsCheckingAdAvailability = false;
    EnableWatchAds(*button, ready);
}

void GameModeChoiceItemView::OnClickWatchAd() {
    const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
    // Asked again at the tap, because the video that was ready when the offer was drawn may be
    // gone by now.
    if (!links.actions.rewardedVideoLoaded || !links.actions.rewardedVideoLoaded() ||
        !links.actions.showRewardedVideo) {
        Base::Log::Info("the {} card's video is not ready", Base::EnumToString(gameMode));
        return;
    }
    // Nothing is added here: the keys come only after the video was watched and the server has
    // answered.
    links.actions.showRewardedVideo(bound_.Bind([this] { OnSuccessWatchedRewardVideo(); }));
}

void GameModeChoiceItemView::OnSuccessWatchedRewardVideo() {
    // Until the server answers, hasBonusKeysAd is still true, so OnUpdate goes on checking and the
    // button greys out if no further video is ready.
    if (popup) popup->IsCheckingAdAvailability = true;
    const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
    // False both when the entry is empty and when the request could not be sent; in either case
    // the reply callback is not what reports it, the warning below is.
    const bool sent = links.actions.addWatchAdKeys &&
                      links.actions.addWatchAdKeys(
                          gameMode, bound_.Bind([this](const std::optional<Protocol::WatchAdKeysReply>& paid) {
                              // A refusal changes neither the keys nor the offer.
                              if (!paid) {
                                  std::printf("home: video keys refused\n");
                                  std::fflush(stdout);
                                  return;
                              }
                              hasBonusKeysAd = false;
                              ShowWatchAds(false);
                              // The amount is the server's, not the configured adsBonusKeys shown
                              // on the button, and it is added to the card's count without a cap.
                              currentBattleKeys = std::max(0, currentBattleKeys + paid->adsBonusKeys);
                              DrawKeys();
                              std::printf("home: video keys +%d for %s, %d videos left today\n", paid->adsBonusKeys,
                                          Base::EnumToString(gameMode).c_str(), paid->bonusKeysAdsLeftToday);
                              std::fflush(stdout);
                          }));
    if (!sent) Base::Log::Warn("the video's keys of {} could not be asked for", Base::EnumToString(gameMode));
}

// Only past the local battles: survival first asks solo or duo, every other mode goes to the home tab.
void GameModeChoiceItemView::OnClickChooseMode() {
    const HomeLinks& links = LinksOr(popup ? popup->links : nullptr);
    const ApplicationUser* user = links.data.User();
    const int32_t battles = user ? user->GetMainPlayer().playerMatch.battle : 0;
    const int32_t needed = links.data.CountBattleDataLocal();
    // The count itself is still locked: with 3 local battles, a player with 3 battles gets the
    // notice and one with 4 goes on. Without a user the count is 0.
    if (battles <= needed) {
        const std::string notice =
            Base::FormatText(Word(popup ? popup->services : nullptr, kUnlockAtBattleKey), needed);
        if (ConfirmMgr* confirm = ServicesOr(popup ? popup->services : nullptr).Confirm()) confirm->PushNoti(notice);
        std::printf("home: modes open after battle %d\n", needed);
        std::fflush(stdout);
        return;
    }
    if (gameModeConfig && gameModeConfig->hasMatchingModeOptions) {
        // The question takes the place of the keys, and nothing is applied until solo or duo is
        // tapped.
        if (Engine::Object* group = Owner().Find("matching")) group->SetActive(true);
        if (Engine::Object* keys = Owner().Find("keysGroup")) keys->SetActive(false);
        return;
    }
    Apply();
}

void GameModeChoiceItemView::OnClickSoloMode() {
    // The pick stays in inGameMode, so the rules button and the next SetData use the survival mode
    // chosen last.
    if (gameMode == GameMode::SURVIVAL) inGameMode = InGameMode::SOLO_SURVIVAL;
    Apply();
}

void GameModeChoiceItemView::OnClickDualMode() {
    if (gameMode == GameMode::SURVIVAL) inGameMode = InGameMode::DUAL_SURVIVAL;
    Apply();
}

// Closing comes last because it may destroy the popup and its cards; nothing here may touch either
// after it.
void GameModeChoiceItemView::Apply() {
    if (!popup) return;
    if (popup->home) popup->home->OnChangeGameMode(inGameMode);
    if (Engine::Object* group = Owner().Find("matching")) group->SetActive(false);
    popup->ClosePopup();
}

void GameModeChoiceItemView::OnClickModeRules() {
    UIScreenManager* screens = ServicesOr(popup ? popup->services : nullptr).Screens();
    if (!screens) return;
    // The cast gives null when the popup shown under that name is of another type, and then there
    // is nothing to fill.
    if (auto* rules = dynamic_cast<PUGameModeRules*>(&screens->ShowPopup(PUGameModeRules::kPopupName)))
        rules->SetData(inGameMode);
}

// ---- PUGameMode

void PUGameMode::OnCreated() {
    PopupBase::OnCreated();
    if (!cards || !cardTemplate) throw std::logic_error("the mode choice has no card to copy");
    // The template is only a pattern and stays hidden, which is why each copy is switched on by
    // itself.
    cardTemplate->SetActive(false);
    for (const OfferedMode& mode : kOfferedModes) {
        Engine::Object& copy = GetScene().Instantiate(*cardTemplate, &*cards);
        // With an empty folder ModeIcon gives "/king"; dropping the slash names the card
        // "mode_king".
        copy.SetName("mode_" + ModeIcon("", mode.inGameMode).substr(1));
        copy.SetActive(true);
        auto& item = copy.Add<GameModeChoiceItemView>();
        // These are set after Add returns, so a hook that runs inside Add sees the defaults and a
        // null popup; the card's OnCreated therefore uses none of them.
        item.gameMode = mode.gameMode;
        item.inGameMode = mode.inGameMode;
        item.popup = this;
        items_.push_back(&item);
    }
}

void PUGameMode::OnShowPopup() {
    PopupBase::OnShowPopup();
    // Filled anew at each show, since keys, countdown and video may have changed while the popup
    // was closed.
    for (GameModeChoiceItemView* item : items_) item->SetData();
    ShowAnimation();
}

void PUGameMode::ShowAnimation() {
    // Tweens of an earlier show are stopped first, or they would go on writing the same scales as
    // the new ones.
    for (Engine::Tween& tween : listTween_) tween.Kill();
    listTween_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& node = items_[i]->Owner().Require<Engine::UiNode>();
        // The small scale is set at once, so a card still waiting for its delay doesn't stand at
        // full size. With the default fields the three cards start at 0, 0.08 and 0.16 seconds and
        // the last ends at 0.41.
        node.scale = glm::vec2(itemScale);
        listTween_.push_back(UIUtil::ScaleTo(node, glm::vec2(1.0f), durationTime)
                                 .SetDelay(static_cast<double>(i) * delayTime)
                                 .SetEase(Engine::Ease::OutBack)
                                 .SetUnscaled());
    }
}

void PUGameMode::OnBtnClicked_LockMode() {
    if (ConfirmMgr* confirm = ServicesOr(services).Confirm()) confirm->PushNoti(Word(services, "UH_COMING_SOON"));
}

// ---- PUGameModeRules

void PUGameModeRules::SetData(InGameMode inGameMode) {
    const GameDataConfig* data = LinksOr(links).data.GameData();
    const GameModeConfig* config = data ? data->GetGameModeConfig(inGameMode) : nullptr;
    if (!config) return;
    txtModeName->text = Word(services, config->localizedModeNameKey);
    // The rules may hold {0} where the icon glyph goes; rules that want more keep the text shown before.
    const std::string glyph = "\u0080";
    // Only the rules text can be held back by a failed format; the name above and the icon below
    // change either way.
    if (std::optional<std::string> rules = Base::TryFormatText(Word(services, config->localizedModeRulesKey), glyph)) {
        txtModeRules->text = *rules;
    } else {
        Base::Log::Debug("the rules of {} keep their text", Base::EnumToString(inGameMode));
    }
    imgModeIcon->SetSprite(ModeIcon(modeIconFolder, inGameMode));
}

}  // namespace Game
