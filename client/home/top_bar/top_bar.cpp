#include "client/home/top_bar/top_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "client/data/config/sound_types.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/home/popups/home_popups.h"
#include "client/home/top_bar/currency_fly_in.h"
#include "client/home/top_bar/share_toast_view.h"
#include "client/home/top_bar/toast_info_variants.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

const char* CurrencyName(TopBarManager::CurrencyType type) {
    switch (type) {
        case TopBarManager::CurrencyType::COIN:
            return "coins";
        case TopBarManager::CurrencyType::GEM:
            return "gems";
        case TopBarManager::CurrencyType::TICKET:
            return "tickets";
        case TopBarManager::CurrencyType::BATTLE_KEY:
            return "battle keys";
        case TopBarManager::CurrencyType::PIG_KEY:
            return "pig keys";
        default:
            return "rewards";
    }
}

void TopBarManager::Initialize(ApplicationUser& user) {
    IsVisible = true;
    user_ = &user;
    coinChanged_ =
        user.onAddCoinEvent.Connect([this](int32_t n, bool effect, bool credit) { AddCoinHandle(n, effect, credit); });
    gemChanged_ =
        user.onAddGemEvent.Connect([this](int32_t n, bool effect, bool credit) { AddGemHandle(n, effect, credit); });
    ticketChanged_ = user.onAddTicketEvent.Connect(
        [this](int32_t n, bool effect, bool credit) { AddTicketHandle(n, effect, credit); });
    expChanged_ = user.onAddExpEvent.Connect(
        [this](int32_t value, int32_t levels, bool atHome, bool effect, const std::function<void()>& done) {
            AddExpHandle(value, levels, atHome, effect, done);
        });
    pendingEffects_.clear();
    counts_.End();
    counting_ = 0;
    playingAnEffect_ = false;
    Refresh();
    LoadExp();
}

FakeTopBarCurrency* TopBarManager::FlyIn() const { return dynamic_cast<FakeTopBarCurrency*>(flyIn_.Get()); }

void TopBarManager::SetFlyIn(FakeTopBarCurrency* layer) { flyIn_ = Engine::Ref<Engine::Component>(layer); }

ToastInfoView* TopBarManager::Toast() const { return dynamic_cast<ToastInfoView*>(toast_.Get()); }

void TopBarManager::SetToast(ToastInfoView* toast) { toast_ = Engine::Ref<Engine::Component>(toast); }

ShareToastView* TopBarManager::ShareToast() {
    if (auto* made = dynamic_cast<ShareToastView*>(shareToast_.Get())) return made;
    Engine::Object* beside = Owner().Parent();
    if (!links || !links->actions.load || !beside) return nullptr;
    auto* view = links->actions.load(ShareToastView::kLayout, *beside).Get<ShareToastView>();
    shareToast_ = Engine::Ref<Engine::Component>(view);
    return view;
}

template <class T>
T* TopBarManager::ToastKind() {
    Engine::Ref<Engine::Component>& made = toastKinds_[T::kLayout];
    if (auto* kept = dynamic_cast<T*>(made.Get())) return kept;
    Engine::Object* beside = Owner().Parent();
    if (!links || !links->actions.load || !beside) return nullptr;
    auto* toast = links->actions.load(T::kLayout, *beside).template Get<T>();
    made = Engine::Ref<Engine::Component>(toast);
    return toast;
}

ToastInfoItemShop* TopBarManager::GetToastInfoItemShop() { return ToastKind<ToastInfoItemShop>(); }
ToastInfoItemShopGuild* TopBarManager::GetToastInfoItemShopGuild() { return ToastKind<ToastInfoItemShopGuild>(); }
ToastInfoSkill* TopBarManager::GetToastInfoSkillNomal() { return ToastKind<ToastInfoSkill>(); }
ToastInfoViewSkill* TopBarManager::GetToastInfoViewSkill() { return ToastKind<ToastInfoViewSkill>(); }
ToastInfoViewSeasonLevel* TopBarManager::GetToastInfoSP() { return ToastKind<ToastInfoViewSeasonLevel>(); }

TopBarManager* TopBarOfCurrentScreen(const UiServices* services) {
    UIScreenManager* screens = ServicesOr(services).Screens();
    UIScreenBase* current = screens ? screens->CurrentScreen() : nullptr;
    return current ? current->Owner().GetInChildren<TopBarManager>(true) : nullptr;
}

void TopBarManager::OnDestroyed() {
    for (Base::Subscription* listening : {&coinChanged_, &gemChanged_, &ticketChanged_, &expChanged_})
        listening->Cancel();
}

void TopBarManager::Refresh() {
    if (!user_ || playingAnEffect_ || !pendingEffects_.empty() || counting_ > 0) return;
    const MainPlayer& player = user_->GetMainPlayer();
    SetShown(CurrencyType::COIN, player.coin);
    SetShown(CurrencyType::GEM, player.gem);
    SetShown(CurrencyType::TICKET, player.ticket);
}

int32_t& TopBarManager::Shown(CurrencyType type) {
    switch (type) {
        case CurrencyType::GEM:
            return currentGem_;
        case CurrencyType::TICKET:
            return currentTicket_;
        default:
            return currentCoin_;
    }
}

Engine::UiText* TopBarManager::TextOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::GEM:
            return txtGem.Get();
        case CurrencyType::TICKET:
            return txtTicket.Get();
        default:
            return txtCoin.Get();
    }
}

// A missing text only skips the display: the amount is still kept.
void TopBarManager::SetShown(CurrencyType type, int32_t value) {
    Shown(type) = value;
    if (Engine::UiText* text = TextOf(type))
        text->SetText(Utils::FormatUnitInteger(ServicesOr(services).Texts(), value));
}

void TopBarManager::AddCoinHandle(int32_t quantity, bool hasEffect, bool isCredit) {
    OnCurrency(CurrencyType::COIN, quantity, hasEffect, isCredit);
}
void TopBarManager::AddGemHandle(int32_t quantity, bool hasEffect, bool isCredit) {
    OnCurrency(CurrencyType::GEM, quantity, hasEffect, isCredit);
}
void TopBarManager::AddTicketHandle(int32_t quantity, bool hasEffect, bool isCredit) {
    OnCurrency(CurrencyType::TICKET, quantity, hasEffect, isCredit);
}

// The player's data has changed the balance already; the bar only shows it. A gain with its effect counts up in
// its wave while the bar can be seen; while something covers the bar the fly-in's own panel plays it over the
// cover and the amount under it moves at once, as it does for any change without an effect.
void TopBarManager::OnCurrency(CurrencyType type, int32_t quantity, bool hasEffect, bool isCredit) {
    // A count adds its change bit by bit to whatever is shown, so a change meanwhile is never lost.
    if (!hasEffect || !IsVisible || !IsShown()) {
        if (hasEffect && isCredit)
            if (FakeTopBarCurrency* fly = FlyIn())
                fly->ShowCurrency(type, Shown(type), quantity, bound_.Bind([this, type] { WaveIn(type, true); }));
        SetShown(type, Shown(type) + (isCredit ? quantity : -quantity));
        return;
    }
    PlayCurrencyEffect({type, Shown(type), quantity, isCredit});
}

// The pace is the fly-in's configuration, whose burst the wave is; a bar without its fly-in keeps that
// configuration's defaults.
float TopBarManager::WaveSeconds(int32_t delta) const {
    if (const FakeTopBarCurrency* fly = FlyIn()) return fly->PanelWaveSeconds(delta);
    return FakeTopBarCurrency::DefaultWaveSeconds(delta);
}

// A gain flies in from the middle of the screen and the counter counts it as the icons land, with the fly-in's
// ticks; the count adds each step to what is shown, so a change meanwhile still ends it at the balance. A
// spending has no burst to wait for and shows at once, as does any change on a bar without its fly-in.
void TopBarManager::PlayCurrencyEffect(const CurrencyEffectParams& params) {
    if (playingAnEffect_) {
        pendingEffects_.push_back(params);
        return;
    }
    playingAnEffect_ = true;
    waveLeft_ = WaveSeconds(params.delta);
    const CurrencyType type = params.type;
    FakeTopBarCurrency* fly = FlyIn();
    if (!fly || !params.isCredit) {
        SetShown(type, Shown(type) + (params.isCredit ? params.delta : -params.delta));
        WaveIn(type, false);
        return;
    }
    const Engine::Ref<Engine::UiNode>& target = type == CurrencyType::GEM      ? gemIcon
                                                : type == CurrencyType::TICKET ? ticketIcon
                                                                               : coinIcon;
    if (target) fly->PlayFlyEffect(glm::vec2(0.0f), target->WorldPosition(), type, params.delta);
    ++counting_;
    auto applied = std::make_shared<int32_t>(0);
    fly->PlayIncTextEffect(type, params.delta, target, counts_.Bind([this, type, applied](int32_t counted) {
        SetShown(type, Shown(type) + counted - *applied);
        *applied = counted;
    }),
                           counts_.Bind([this, type] {
                               --counting_;
                               WaveIn(type, false);
                           }));
    Base::Log::Info("home: {} +{} counting in", CurrencyName(type), params.delta);
}

void TopBarManager::WaveIn(CurrencyType type, bool overCover) {
    const FakeTopBarCurrency* fly = FlyIn();
    if (overCover && fly) {
        std::printf("home: %s wave in over the cover, panel shows %s\n", CurrencyName(type),
                    fly->PanelText(type).c_str());
    } else {
        std::printf("home: %s wave in, bar shows %d\n", CurrencyName(type), Shown(type));
    }
    std::fflush(stdout);
}

void TopBarManager::OnUpdate() {
    // Interface time: the waves go on at a paused game's pace too.
    const auto dt = static_cast<float>(GetTime().UnscaledDelta());
    if (giftLevels_ > 0 && (giftIn_ -= dt) <= 0.0f) {
        const int32_t levels = giftLevels_;
        giftLevels_ = 0;
        ShowLevelUpReward(levels);
    }
    if (!playingAnEffect_) return;
    waveLeft_ -= dt;
    if (waveLeft_ > 0.0f) return;
    playingAnEffect_ = false;
    if (pendingEffects_.empty()) return;
    CurrencyEffectParams next = pendingEffects_.front();
    pendingEffects_.pop_front();
    PlayCurrencyEffect(next);
}

void TopBarManager::LoadExp() {
    if (!user_) return;
    const MainPlayer& player = user_->GetMainPlayer();
    currentExp_ = player.exp;
    currentExpNeed_ = player.expNeed;
    currentLevel_ = player.level;
}

// On the home tab its level bar draws a gain itself before it tells the player's data, without effect. A gain
// with its effect elsewhere counts on the fly-in's experience panel from the experience shown before it; the
// gift of the levels it crossed opens once the count is done.
void TopBarManager::AddExpHandle(int32_t value, int32_t nLvlUps, bool isAtHomeScreen, bool hasEffect,
                                 const std::function<void()>& effectDone) {
    FakeTopBarCurrency* fly = FlyIn();
    if (hasEffect && !isAtHomeScreen && fly && user_) {
        const bool shown =
            fly->ShowEXPCurrency(currentExp_, currentExpNeed_, value, user_->GetMainPlayer().level,
                                 bound_.Bind([this, nLvlUps, effectDone] { OnEndIncExp(nLvlUps, effectDone); }));
        if (shown) return;
    }
    OnEndIncExp(nLvlUps, effectDone);
}

void TopBarManager::OnEndIncExp(int32_t nLvlUps, const std::function<void()>& effectDone) {
    if (effectDone) effectDone();
    isJustLevelUp_ = false;
    LoadExp();
    if (nLvlUps <= 0) return;
    giftLevels_ = nLvlUps;
    giftIn_ = kGiftDelaySeconds;
}

void TopBarManager::ShowLevelUpReward(int32_t nLvlUps) {
    if (isJustLevelUp_) return;
    isJustLevelUp_ = true;
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens || !user_ || !user_->GetCurrentProfileConfig()) return;
    PGiftOfLevelUp* popup = nullptr;
    try {
        popup = dynamic_cast<PGiftOfLevelUp*>(&screens->ShowPopup(kLevelUpPopup));
    } catch (const std::exception& e) {
        Base::Log::Error("no level-up gift: {}", e.what());
        return;
    }
    if (!popup) return;
    if (services) services->PlaySound(MenuSfxType::snd_gui_battlepass_unlock);
    const Rules::LevelUpGift gift = user_->TakeLevelUpGift(nLvlUps);
    GiftOfLevelUpModel model;
    model.pigKey = gift.pigKey;
    model.battleKey = gift.battleKey;
    model.dailyDeal = gift.dailyDeal;
    // Every feature that opens at a level gained: the rows' own and those the screen manager adds at fixed levels.
    const int32_t level = user_->GetMainPlayer().level;
    for (const auto& [feature, opensAt] : screens->featureUnlockLevelDict)
        if (opensAt > level - nLvlUps && opensAt <= level) model.featureUnlock.push_back(feature);
    if (gift.featureUnlock != Rules::FeatureID::NONE &&
        std::find(model.featureUnlock.begin(), model.featureUnlock.end(), gift.featureUnlock) ==
            model.featureUnlock.end())
        model.featureUnlock.push_back(gift.featureUnlock);
    popup->SetData(model);
    Base::Log::Info("home: level-up gift for {} level(s), now level {}", nLvlUps, user_->GetMainPlayer().level);
}

void TopBarManager::SetActive(bool isActive) {
    canvasGroup->SetAlpha(isActive ? 1.0f : 0.0f);
    canvasGroup->blocksTouches = isActive;
    canvasGroup->interactable = isActive;
}

TopBarManager& TopBarManager::SetActiveTopBarCurrency(bool isActive) {
    canvasGroupTopBarCurrency->SetAlpha(isActive ? 1.0f : 0.0f);
    canvasGroupTopBarCurrency->blocksTouches = isActive;
    canvasGroupTopBarCurrency->interactable = isActive;
    return *this;
}

TopBarManager& TopBarManager::ActiveButtonSetting(bool isActive) {
    if (objSettingButton) objSettingButton->SetActive(isActive);
    return *this;
}

TopBarManager& TopBarManager::ActiveButtonTicket(bool isActive) {
    if (objTicket) objTicket->SetActive(isActive);
    return *this;
}

void TopBarManager::OnClickSetting() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(kSettingsPopup);
}

void TopBarManager::OnClickAddCoin() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->GoToShop(0);
}

void TopBarManager::OnClickAddGem() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->GoToShop(1);
}

std::string TopBarManager::Word(const std::string& key) const {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

// What tickets are for, in the bubble under the ticket counter.
void TopBarManager::ShowInforTicket() {
    if (ToastInfoView* toast = Toast(); toast && ticketIcon) {
        toast->SetupToastInfo(ticketIcon->WorldPosition() - glm::vec2(0.0f, 0.6f), 0.5f, Word("HOME_MAIN_TICKET_INFO"),
                              ToastTypeInfo::DOWN);
        return;
    }
    if (ConfirmMgr* confirm = ServicesOr(services).Confirm()) confirm->PushNoti(Word("HOME_MAIN_TICKET_INFO"));
}

}  // namespace Game
