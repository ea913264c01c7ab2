// The screen between matches: a bottom bar of five tabs over their contents, the top bar above. Tab 2 is the home
// tab (TabHome); 3 is the shop, 4 the social tab, 0 and 1 the heroes (the collection's page, layout tab_heroes)
// and the skills. A tab whose feature is not in this build shows its page with the notice that it is coming,
// never an empty panel; the shop and social tabs open at the player levels of the feature table, and a tap below
// that level only tells the level. Each tab sets the top bar and the music: the home tab plays this visit's menu
// tune and shows the settings and ticket buttons, the shop plays its own tune, 0 and 1 hide the bar.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/data/config/sound_types.h"
#include "client/home/popups/home_links.h"
#include "client/home/settings/badge_notify.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/widgets/tab_bars.h"
#include "client/ui_kit/widgets/toggles.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/profile_levels.h"

namespace Engine {
class Texture;
}

namespace Game {

class NewHomeScreen;
class TabHome;
class TopBarManager;

// The base of the home's tab pages: it sets the top bar for its index and fades in when shown.
class HomeContentBase : public BaseTabContent {
public:
    static constexpr float kFadeSeconds = 0.2f;

    const HomeLinks* links = nullptr;
    const UiServices* services = nullptr;
    // The screen the page belongs to, handed in as the screen makes it.
    NewHomeScreen* home = nullptr;

    // Hidden until shown.
    virtual void Initiate() { SetActive(false); }
    void LoadData() override { isLoadData = true; }
    void OnShowTab() override;
    void OnHideTab() override;
    void SetActive(bool isActive) override;
    virtual void PlayEffectAppear();
    virtual void OnShowTabFromBattle() {}
    virtual void OnHideTabFromBattle() {}
    bool IsShownTab() const { return shown_; }
    bool IsLoaded() const { return isLoadData; }

protected:
    Engine::UiGroup& Group();
    bool isLoadData = false;

private:
    Engine::Tween fade_;
    bool shown_ = false;
};

// The page of a tab whose feature comes later: the tab's own name and icon over the coming-soon notice.
class TabComingSoon : public HomeContentBase {
public:
    static constexpr const char* kLayout = "home_tab_coming";
    void SetTab(int index, const std::string& title, const Engine::Texture* icon);
    const std::string& Title() const { return txtTitle->text; }

private:
    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiImage> imgIcon;
    ENGINE_FIELDS(TabComingSoon, txtTitle, imgIcon)
};

// A tab of the bottom bar: the shop and social tabs open at their feature levels, and not on the tutorial's fake
// data (the shop); a tap below the level tells the level and selects nothing.
class HomeTabButton : public ToggleInHome {
public:
    NewHomeScreen* home = nullptr;
    void OnClick();
    // The selected tab stands out in the ally colour.
    void OnSelected() override;
    void OnDeselected() override;

protected:
    void OnStart() override;

private:
    Engine::Connection clicked_;
};

class NewHomeScreen : public UIScreenBase, public ShopTabHolder {
public:
    static constexpr const char* kLayout = "home_screen";
    static constexpr int kHeroTab = 0;
    static constexpr int kSkillTab = 1;
    static constexpr int kHomeTab = 2;
    static constexpr int kShopTab = 3;
    static constexpr int kSocialTab = 4;
    static constexpr int kTabCount = 5;
    // The layout of the heroes tab's page, whose component the collection registers.
    static constexpr const char* kHeroTabLayout = "tab_heroes";
    // The shop opens at this level when the feature table has no row for it.
    static constexpr int32_t kDefaultShopLevel = 3;
    static constexpr const char* kRatingPopup = "rating";
    // The hours DIALOG_608 says the next challenge round starts in.
    static constexpr const char* kNextEventRoundHours = "3";

    const HomeLinks* links = nullptr;
    const UiServices* services = nullptr;

    void OnScreenShow() override;
    void OnScreenHide() override;
    void SetActive(bool isActive) override;

    // The tab bar's selection.
    void OnSelectedHandle(int tabIndex);
    void MoveToMenu();
    void MoveToShop(int position) override;
    void MoveToSocial(int subtab);
    void OnShowAllTabsFromBattle();
    void OnHideAllTabsFromBattle();

    BaseTabContent* CurrentTabContent() const { return currentTabContent_; }
    int CurrentTabIndex() const { return currentTabContent_ ? currentTabContent_->tabIndex : -1; }
    HomeContentBase* Content(int tabIndex) const;
    TabHome* Home() const;
    TopBarManager* TopBar() const { return topBar_; }
    // The badges the features put on the screen's buttons, the tabs' among them.
    BadgeNotifySysManager* Badges() const { return badges.Get(); }
    MenuMusicType RandomBgMusic() const { return randomBgMusic; }
    // The tune the screen last asked the sound for, whether or not the run has a sound device.
    MenuMusicType Tune() const { return tune_; }

    // The level a tab opens at; 0 for one that is always open.
    int32_t RequiredLevel(int tabIndex) const;
    int32_t PlayerLevel() const;
    // A tap on a tab: false when its lock told the player why not.
    bool CanOpenTab(int tabIndex);
    // The lock marks of the tabs, from the player's level.
    void RefreshLocks();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void SetUpTabs();
    void PlayMusic(MenuMusicType music);
    void SetTopBarFor(int tabIndex);
    void OfferRating();
    void TellEndedEventRound(DialogSystem* dialog);

    Engine::Ref<Engine::Object> topBarSlot;
    Engine::Ref<Engine::Object> contentRoot;
    Engine::Ref<Engine::Object> tabBar;
    Engine::Ref<BadgeNotifySysManager> badges;
    ENGINE_FIELDS_BASED(NewHomeScreen, UIScreenBase, topBarSlot, contentRoot, tabBar, badges)

    MenuMusicType randomBgMusic = MenuMusicType::snd_music_gui_1;
    MenuMusicType tune_ = MenuMusicType::none;
    std::map<int, HomeContentBase*> dicContent_;
    BaseTabContent* currentTabContent_ = nullptr;
    TopBarManager* topBar_ = nullptr;
    ToggleSwap* toggleSwap_ = nullptr;
    bool setUp_ = false;
    // The menu visit whose social data was asked for.
    int32_t socialVisit_ = -1;
};

// The player level a feature of the menus opens at: the screen manager's table, else the player's level rows; 0
// for a feature no level names.
int32_t FeatureUnlockLevel(const UiServices* services, const HomeLinks* links, Rules::FeatureID feature);

}  // namespace Game
