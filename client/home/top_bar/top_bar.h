// The bar at the top of the menu screens: the player's coins, gems and tickets, the settings button and the
// ticket counter. It follows the balances only through the player data's change events and shows what they
// say; it never writes a balance back, so a gain still queued on the player's side is never lost to the display.
// A gain with its effect flies its icons from the middle of the screen into its counter (or, while the bar is
// covered, into the fly-in's panel over the cover), which counts up in
// waves once they land: one wave at a time, the next starting once the one before has had its time
// (the fly-in's itemsWaveRate x the square root of its size, capped); each count adds its change to what is shown, so a
// spending or a second gain meanwhile ends the counts exactly at the balance. A level-up raised through the experience
// event opens the level-up gift, once for the change, once the experience has been shown: on the home tab its level bar
// draws it, elsewhere the fly-in's experience panel counts it over whatever covers the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/common/callback_scope.h"
#include "client/home/popups/home_links.h"
#include "client/ui_kit/ui_services.h"
#include "platform/base/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ApplicationUser;
class FakeTopBarCurrency;
class ShareToastView;
class ToastInfoItemShop;
class ToastInfoItemShopGuild;
class ToastInfoSkill;
class ToastInfoViewSkill;
class ToastInfoView;
class ToastInfoViewSeasonLevel;

class TopBarManager : public Engine::Component {
public:
    static constexpr const char* kLayout = "top_bar";
    // The popups the bar opens.
    static constexpr const char* kSettingsPopup = "settings";
    static constexpr const char* kLevelUpPopup = "level_up_gift";
    // The gift of a level crossed opens this long after the experience has landed.
    static constexpr float kGiftDelaySeconds = 0.5f;

    // Currency and reward kinds that fly into a counter.
    enum class CurrencyType : int32_t {
        COIN = 0,
        GEM = 1,
        TICKET = 2,
        EXP = 3,
        SEASON_POINT = 4,
        BATTLE_KEY = 5,
        QUEST_POINT = 6,
        GLORY_POINT = 7,
        COIN_GUILD = 8,
        GEM_GUILD = 9,
        PIG_KEY = 10,
        BOOST_EXP = 11,
        BOOST_BATTLE_KEY = 12,
        BOOST_SEASON_POINT = 13,
        BOOST_GLORY = 14,
        BOOST_QUEST = 15,
        CARD = 16,
        PINATA = 17,
    };

    // One queued gain: the kind, the amount shown when it came and the change.
    struct CurrencyEffectParams {
        CurrencyType type = CurrencyType::COIN;
        int32_t currVal = 0;
        int32_t delta = 0;
        bool isCredit = true;
    };

    const HomeLinks* links = nullptr;
    const UiServices* services = nullptr;

    // Listens to the player's four change events (replacing any earlier listener) and shows the balances.
    void Initialize(ApplicationUser& user);
    // The balances as the player's data holds them, unless a wave still counts.
    void Refresh();

    void AddCoinHandle(int32_t quantity, bool hasEffect, bool isCredit);
    void AddGemHandle(int32_t quantity, bool hasEffect, bool isCredit);
    void AddTicketHandle(int32_t quantity, bool hasEffect, bool isCredit);
    void AddExpHandle(int32_t value, int32_t nLvlUps, bool isAtHomeScreen, bool hasEffect,
                      const std::function<void()>& effectDone);

    // The experience shown before a change, which a gain away from the home tab counts on from.
    int32_t CurrentExp() const { return currentExp_; }
    int32_t CurrentExpNeed() const { return currentExpNeed_; }
    int32_t CurrentLevel() const { return currentLevel_; }
    // The experience mirror, as the player's data holds it.
    void LoadExp();

    void ShowTopBar() {
        LoadExp();
        SetActive(true);
    }
    void HideTopBar() { SetActive(false); }
    void SetActive(bool isActive);
    bool IsShown() const { return canvasGroup->Alpha() > 0.0f; }
    TopBarManager& SetActiveTopBarCurrency(bool isActive);
    TopBarManager& ActiveButtonSetting(bool isActive);
    TopBarManager& ActiveButtonTicket(bool isActive);

    // Popups that cover the bar say so while they are open.
    bool IsVisible = true;

    int32_t CurrentCoin() const { return currentCoin_; }
    int32_t CurrentGem() const { return currentGem_; }
    int32_t CurrentTicket() const { return currentTicket_; }
    bool PlayingAnEffect() const { return playingAnEffect_; }
    std::size_t PendingEffects() const { return pendingEffects_.size(); }
    // Seconds a wave of `delta` holds the queue.
    float WaveSeconds(int32_t delta) const;
    // The icon bursts of the menus fly over the bar; none without the layout's fly layer.
    FakeTopBarCurrency* FlyIn() const;
    void SetFlyIn(FakeTopBarCurrency* layer);
    static constexpr const char* kFlyInLayout = "currency_fly_in";
    // The one information bubble of the screen; none without its layout.
    ToastInfoView* Toast() const;
    void SetToast(ToastInfoView* toast);
    // The one action bubble of the screen, made beside the bar on first use; none without the home's layouts.
    ShareToastView* ShareToast();
    // The information bubble's other kinds, one of each a screen, made beside the bar on first use; none
    // without the home's layouts.
    ToastInfoItemShop* GetToastInfoItemShop();
    ToastInfoItemShopGuild* GetToastInfoItemShopGuild();
    ToastInfoSkill* GetToastInfoSkillNomal();
    ToastInfoViewSkill* GetToastInfoViewSkill();
    ToastInfoViewSeasonLevel* GetToastInfoSP();

    void OnClickSetting();
    void OnClickAddCoin();
    void OnClickAddGem();
    void ShowInforTicket();

    // The level-up gift was opened for the current experience change.
    bool IsJustLevelUp() const { return isJustLevelUp_; }
    // Opens the level-up gift for `nLvlUps` levels: once until the next experience change.
    void ShowLevelUpReward(int32_t nLvlUps);

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnCurrency(CurrencyType type, int32_t quantity, bool hasEffect, bool isCredit);
    int32_t& Shown(CurrencyType type);
    Engine::UiText* TextOf(CurrencyType type) const;
    void SetShown(CurrencyType type, int32_t value);
    void PlayCurrencyEffect(const CurrencyEffectParams& params);
    // Tells the figure the player sees once a wave of `type` has been counted in: the bar's own, or the fly-in
    // panel's over the cover.
    void WaveIn(CurrencyType type, bool overCover);
    void OnEndIncExp(int32_t nLvlUps, const std::function<void()>& effectDone);
    template <class T>
    T* ToastKind();
    std::string Word(const std::string& key) const;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiGroup> canvasGroupTopBarCurrency;
    Engine::Ref<Engine::UiText> txtCoin;
    Engine::Ref<Engine::UiText> txtGem;
    Engine::Ref<Engine::UiText> txtTicket;
    Engine::Ref<Engine::Object> objSettingButton;
    Engine::Ref<Engine::Object> objTicket;
    // Where a burst of each currency lands.
    Engine::Ref<Engine::UiNode> coinIcon, gemIcon, ticketIcon;
    ENGINE_FIELDS(TopBarManager, canvasGroup, canvasGroupTopBarCurrency, txtCoin, txtGem, txtTicket, objSettingButton,
                  objTicket, coinIcon, gemIcon, ticketIcon)
    ENGINE_HANDLERS(TopBarManager, OnClickSetting, OnClickAddCoin, OnClickAddGem, ShowInforTicket)

    ApplicationUser* user_ = nullptr;
    int32_t currentCoin_ = 0, currentGem_ = 0, currentTicket_ = 0;
    bool playingAnEffect_ = false;
    float waveLeft_ = 0.0f;
    std::deque<CurrencyEffectParams> pendingEffects_;
    // Counts still running on the fly-in; they stop counting for a bar initialised again.
    int32_t counting_ = 0;
    CallbackScope counts_;
    int32_t currentExp_ = 0, currentExpNeed_ = 0, currentLevel_ = 0;
    bool isJustLevelUp_ = false;
    int32_t giftLevels_ = 0;
    float giftIn_ = 0.0f;
    Base::Subscription coinChanged_, gemChanged_, ticketChanged_, expChanged_;
    Engine::Ref<Engine::Component> flyIn_, toast_, shareToast_;
    std::map<std::string, Engine::Ref<Engine::Component>, std::less<>> toastKinds_;
    CallbackScope bound_;
};

const char* CurrencyName(TopBarManager::CurrencyType type);
// The top bar of the screen shown now, when it has one.
TopBarManager* TopBarOfCurrentScreen(const UiServices* services);

}  // namespace Game
