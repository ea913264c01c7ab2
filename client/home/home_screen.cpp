/*
 * Runs the screen between matches: it loads the top bar and the tabs' pages, then keeps the shown
 * page, the music and the bar in step with the selected tab. OnCreated makes the top bar, OnStart
 * builds the tabs and selects home, and OnScreenShow does the work repeated at each showing. A tap
 * goes from HomeTabButton::OnClick through ToggleSwap to OnSelectedHandle, which hides the old
 * page, stores the new one in currentTabContent_ and shows it. Pages reach the top bar through
 * their home pointer, so SetUpTabs fills it before a page can be shown.
 */
#include "client/home/home_screen.h"

#include <exception>
#include <random>

#include "client/audio/audio_manager.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/user_status.h"
#include "client/home/tab_home.h"
#include "client/home/top_bar/currency_fly_in.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/home/top_bar/top_bar.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/ui_util.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

namespace {

void LogTabException(const char* what, const std::exception& e) { Base::Log::Error("home tab {}: {}", what, e.what()); }

}  // namespace

// ---- HomeContentBase

Engine::UiGroup& HomeContentBase::Group() {
    // A page whose layout has no group gets one at first use, so callers need no null check.
    if (auto* group = Owner().Get<Engine::UiGroup>()) return *group;
    return Owner().Add<Engine::UiGroup>();
}

void HomeContentBase::SetActive(bool isActive) {
    shown_ = isActive;
    fade_.Kill();
    Engine::UiGroup& group = Group();
    group.SetAlpha(isActive ? 1.0f : 0.0f);
    // Alpha alone would leave an unseen page catching touches: the pages share one root, so a
    // hidden one may lie over the shown one.
    group.blocksTouches = isActive;
    group.interactable = isActive;
}

// Loads, shows, sets the top bar for the tab and fades in; a failure is logged and skips the rest.
void HomeContentBase::OnShowTab() {
    try {
        // Runs at each showing, not only the first, so an override has to bear being repeated.
        LoadData();
        BaseTabContent::OnShowTab();
        if (TopBarManager* bar = home ? home->TopBar() : nullptr) {
            bar->ShowTopBar();
            bar->Refresh();
            // By index: 2 gets both buttons, 3 only the tickets, 4 neither.
            // NewHomeScreen::SetTopBarFor holds the same rules, and the two have to change
            // together.
            bar->SetActiveTopBarCurrency(true)
                .ActiveButtonSetting(tabIndex == NewHomeScreen::kHomeTab)
                .ActiveButtonTicket(tabIndex == NewHomeScreen::kHomeTab || tabIndex == NewHomeScreen::kShopTab);
            // Has to follow ShowTopBar above, or the bar would end up shown over tabs 0 and 1.
            if (tabIndex == NewHomeScreen::kHeroTab || tabIndex == NewHomeScreen::kSkillTab) bar->HideTopBar();
        }
        PlayEffectAppear();
    } catch (const std::exception& e) {
        // The screen has already stored this page as current, so the selection stands even when
        // showing it fails.
        LogTabException("show", e);
    }
}

void HomeContentBase::OnHideTab() {
    fade_.Kill();
    BaseTabContent::OnHideTab();
}

void HomeContentBase::PlayEffectAppear() { UIUtil::Show(Group(), kFadeSeconds, 0.0f); }

// ---- TabComingSoon

void TabComingSoon::SetTab(int index, const std::string& title, const Engine::Texture* icon) {
    tabIndex = index;
    Owner().SetName("tab" + std::to_string(index));
    txtTitle->text = title;
    // Without an icon the picture set in the layout stays.
    if (icon) imgIcon->texture = icon;
}

// ---- HomeTabButton

void HomeTabButton::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        clicked_ = button->clicked.Connect(*this, [this] { OnClick(); });
}

void HomeTabButton::OnSelected() {
    ToggleInHome::OnSelected();
    if (auto* button = Owner().Get<Engine::UiButton>()) button->role = Engine::UiButtonRole::Ally;
}

void HomeTabButton::OnDeselected() {
    ToggleInHome::OnDeselected();
    // Deselecting sets Panel whatever role the layout gave the button.
    if (auto* button = Owner().Get<Engine::UiButton>()) button->role = Engine::UiButtonRole::Panel;
}

void HomeTabButton::OnClick() {
    // The check comes before the toggle changes, so a refused tap leaves the selection as it was.
    // MoveToShop and MoveToSocial select without passing here and therefore ask CanOpenTab
    // themselves.
    if (home && !home->CanOpenTab(index)) return;
    SelectedToggle();
}

// ---- NewHomeScreen

void NewHomeScreen::OnCreated() {
    UIScreenBase::OnCreated();
    // The top bar stands over every tab.
    if (links && links->actions.load && topBarSlot) {
        // This needs links, its load function and the slot in place when the screen is created.
        // Without them topBar_ stays null, which is why the other methods test it before use.
        Engine::Object& bar = links->actions.load(TopBarManager::kLayout, *topBarSlot);
        topBar_ = bar.Get<TopBarManager>();
        // The information bubble lies over the bar, and the icons of a gain fly over both and over the tabs.
        Engine::Object& toast = links->actions.load(ToastInfoView::kLayout, *topBarSlot);
        Engine::Object& fly = links->actions.load(TopBarManager::kFlyInLayout, *topBarSlot);
        if (topBar_) {
            topBar_->SetToast(toast.Get<ToastInfoView>());
            topBar_->SetFlyIn(fly.Get<FakeTopBarCurrency>());
        }
    }
    if (topBar_) {
        topBar_->links = links;
        topBar_->services = services;
        // Comes last, when the toast, the fly-in, links and services are already handed over. With
        // no user the bar is there but not initialized.
        if (ApplicationUser* user = LinksOr(links).data.User()) topBar_->Initialize(*user);
    }
}

// The first frame: the tune of this visit, the tab pages made hidden, then the home tab selected.
void NewHomeScreen::OnStart() {
    std::mt19937 draw{std::random_device{}()};
    // Drawn once and kept, so coming back from the shop tab returns to the same tune. It has to be
    // settled before the home tab is selected, because the selection handler plays it.
    randomBgMusic = std::uniform_int_distribution<int>(0, 1)(draw) == 0 ? MenuMusicType::snd_music_gui_1
                                                                        : MenuMusicType::snd_music_gui_2;
    SetUpTabs();
    if (toggleSwap_) toggleSwap_->SetIndex(kHomeTab, true);
}

void NewHomeScreen::SetUpTabs() {
    // setUp_ keeps a second call from adding another ToggleSwap and more tab buttons. It is set
    // only once all the needed parts are there, so a call that returned early can be repeated
    // later.
    if (setUp_ || !tabBar || !contentRoot || !links || !links->actions.load) return;
    setUp_ = true;
    toggleSwap_ = &tabBar->Add<ToggleSwap>();
    for (std::size_t i = 0; i < tabBar->ChildCount(); ++i) {
        Engine::Object& tab = tabBar->Child(i);
        // Children of the bar without a button are not tabs and get no toggle.
        if (!tab.Get<Engine::UiButton>()) continue;
        auto& button = tab.Add<HomeTabButton>();
        button.home = this;
    }
    // Stands between adding the HomeTabButtons and reading arrayToggleItem: called earlier, it
    // would meet a bar without its toggles.
    toggleSwap_->GetItem();
    // A selection takes two hops: the toggle tells the swap, and the swap tells the screen through
    // the handler set below.
    for (const Engine::Ref<ToggleBase>& toggle : toggleSwap_->arrayToggleItem)
        toggle->OnSelectedEvent = [swap = toggleSwap_](int i) { swap->OnSelectedHandle(i); };
    toggleSwap_->SetEventSelected([this](int i) { OnSelectedHandle(i); });
    // One page a tab, in the bar's order: the home tab, the heroes tab (the collection's), and the coming pages
    // named and drawn as their tabs.
    for (const Engine::Ref<ToggleBase>& toggle : toggleSwap_->arrayToggleItem) {
        const int index = toggle->index;
        // When two toggles share an index, the first keeps its page and no second one is loaded.
        if (dicContent_.contains(index)) continue;
        HomeContentBase* content = nullptr;
        if (index == kHomeTab) {
            content = links->actions.load(TabHome::kLayout, *contentRoot).Get<TabHome>();
        } else if (index == kHeroTab) {
            content = links->actions.load(kHeroTabLayout, *contentRoot).Get<HomeContentBase>();
        } else if (auto* coming = links->actions.load(TabComingSoon::kLayout, *contentRoot).Get<TabComingSoon>()) {
            Engine::Object& tab = toggle->Owner();
            // Either child may be absent: a tab without a "name" text gives an empty title, one
            // without an "icon" image gives a null texture.
            const Engine::Object* label = tab.Find("name");
            const Engine::Object* icon = tab.Find("icon");
            const auto* text = label ? label->Get<Engine::UiText>() : nullptr;
            const auto* image = icon ? icon->Get<Engine::UiImage>() : nullptr;
            coming->SetTab(index, text ? text->text : std::string(), image ? image->texture : nullptr);
            content = coming;
        }
        // A layout that lacks the expected component gives no page. Content() then returns null
        // for that index, and OnSelectedHandle keeps the tab that was shown.
        if (!content) continue;
        content->tabIndex = index;
        content->home = this;
        content->links = links;
        content->services = services;
        dicContent_[index] = content;
        // Called after the fields above are set, so an override of Initiate may use them. The base
        // version hides the page, which stays so until its tab is selected.
        content->Initiate();
    }
    RefreshLocks();
}

HomeContentBase* NewHomeScreen::Content(int tabIndex) const {
    auto found = dicContent_.find(tabIndex);
    return found == dicContent_.end() ? nullptr : found->second;
}

// Null both when the home page was not made and when the page at that index is not a TabHome.
TabHome* NewHomeScreen::Home() const { return dynamic_cast<TabHome*>(Content(kHomeTab)); }

void NewHomeScreen::PlayMusic(MenuMusicType music) {
    tune_ = music;
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayMusic(music, false, true);
}

void NewHomeScreen::OnScreenShow() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->SetScreenBackGround(false);
    // What the screen before left under way (a fade to its tune, the lobby's loop) does not follow into the menu.
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->StopAllRoutines();
    UIScreenBase::OnScreenShow();
    // Null until the first selection. A showing before that skips the music and the page here, and
    // OnSelectedHandle sees to both when the selection comes.
    if (currentTabContent_) {
        PlayMusic(currentTabContent_->tabIndex == kShopTab ? MenuMusicType::snd_music_shop : randomBgMusic);
        if (topBar_) topBar_->ShowTopBar();
        SetTopBarFor(currentTabContent_->tabIndex);
        // Back from a match: the home tab shows itself again, its pending rewards flying in.
        currentTabContent_->OnShowTab();
    }
    if (topBar_) topBar_->Refresh();
    RefreshLocks();
    // A weak link of the last match is no news on the home: the icon shows again when the menu's link weakens.
    DialogSystem* dialog = ServicesOr(services).Dialog();
    if (dialog) dialog->ShowConnectionWarningIcon(false);
    if (ApplicationUser* user = LinksOr(links).data.User()) {
        // On fake or local data no online status is reported.
        if (!LinksOr(links).data.PlayingFakeOrLocal()) user->ChangeStatus(PlayerStatus::ONLINE, true);
    }
    // After a match a forced advert may come; the rating question then waits for a later visit.
    const bool forcedAd = links && links->actions.showForcedAd && links->actions.showForcedAd();
    if (!forcedAd) OfferRating();
    TellEndedEventRound(dialog);
    // The social data comes once a menu visit, as with a home screen made for each.
    if (links && links->menuVisit != socialVisit_) {
        socialVisit_ = links->menuVisit;
        if (links->actions.loadSocialData) links->actions.loadSocialData();
    }
    if (links && links->actions.shown) links->actions.shown();
    if (topBar_) {
        const ApplicationUser* user = LinksOr(links).data.User();
        std::printf("home: shown, %d coins %d gems %d tickets, level %d with %d exp\n", topBar_->CurrentCoin(),
                    topBar_->CurrentGem(), topBar_->CurrentTicket(), user ? user->GetMainPlayer().level : 0,
                    user ? user->GetMainPlayer().exp : 0);
    } else {
        std::printf("home: shown\n");
    }
    std::fflush(stdout);
}

// After a won battle, once more than five battles were counted since the last offer, unless rated already.
void NewHomeScreen::OfferRating() {
    const ApplicationUser* user = LinksOr(links).data.User();
    const UserStatusDataManager* status = LinksOr(links).data.Status();
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!user || !status || !screens || status->DataModel().hasRatedGame) return;
    // Five counted battles are not enough. Six and a win bring the popup; six and a loss do not,
    // but the count is only read here, so a later win can still bring it.
    if (user->battlesCountToRating <= 5 || user->lastBattleResult != BattleEndResult::WIN) return;
    screens->ShowPopup(kRatingPopup);
}

// The challenge round the last battle ended is told of once; a new round starts in three hours.
void NewHomeScreen::TellEndedEventRound(DialogSystem* dialog) {
    ApplicationUser* user = LinksOr(links).data.User();
    if (!user || !user->hasJustEndedEventRound || !dialog) return;
    dialog->ShowDialog(EDialogType::DIALOG_608, {std::string(kNextEventRoundHours)});
    // Cleared only once the dialog was asked for. When there is no dialog system the early return
    // keeps the flag, and a later showing can still tell the player.
    user->hasJustEndedEventRound = false;
}

void NewHomeScreen::OnScreenHide() {
    // currentTabContent_ is kept, so the next OnScreenShow comes back to the same tab and puts the
    // bar up again.
    if (topBar_) topBar_->HideTopBar();
    UIScreenBase::OnScreenHide();
}

void NewHomeScreen::SetActive(bool isActive) {
    UIScreenBase::SetActive(isActive);
    if (auto* content = dynamic_cast<HomeContentBase*>(currentTabContent_)) {
        // Only the current page follows the screen; the others stay hidden. The comparison matters
        // because SetActive(true) on a page already shown would put its alpha straight to 1 in the
        // middle of a fade-in.
        if (isActive != content->IsShownTab()) content->SetActive(isActive);
    }
}

// Used when the screen returns to a tab it already had; a new selection gets the same settings
// from the page's own OnShowTab.
void NewHomeScreen::SetTopBarFor(int tabIndex) {
    if (!topBar_) return;
    if (tabIndex == kHeroTab || tabIndex == kSkillTab) {
        topBar_->HideTopBar();
        return;
    }
    topBar_->ShowTopBar();
    topBar_->SetActiveTopBarCurrency(true)
        .ActiveButtonSetting(tabIndex == kHomeTab)
        .ActiveButtonTicket(tabIndex == kHomeTab || tabIndex == kShopTab);
}

void NewHomeScreen::OnSelectedHandle(int tabIndex) {
    // A tab the screen has not got changes nothing: the tab shown stays, with its tune and top bar.
    HomeContentBase* next = Content(tabIndex);
    if (!next) {
        Base::Log::Error("home: there is no tab {}; tab {} stays", tabIndex, CurrentTabIndex());
        // The bar may already mark the tapped tab, so the mark is put back on the one still shown.
        if (toggleSwap_) toggleSwap_->SetIndex(CurrentTabIndex(), false);
        return;
    }
    UIScreenManager* screens = ServicesOr(services).Screens();
    // Read before currentTabContent_ changes below; it is -1 at the first selection.
    const int leaving = CurrentTabIndex();
    if (tabIndex == kHomeTab) {
        PlayMusic(randomBgMusic);
        if (screens) screens->SetScreenBackGround(false);
    } else {
        TabHome* homeTab = Home();
        // The event's effects and its audio snapshot would otherwise go on under the next tab.
        // Selecting home again while on it takes the other branch and leaves them alone.
        if (leaving == kHomeTab && homeTab && homeTab->isInSpecialEvent) {
            if (AudioManager* audio = ServicesOr(services).Audio()) {
                audio->StopPlayingFX();
                audio->TransitAudioSnapshot(AudioSnapshot::NORMAL, 0.0f, 0.3f);
            }
        }
        PlayMusic(tabIndex == kShopTab ? MenuMusicType::snd_music_shop : randomBgMusic);
        if (screens) screens->SetScreenBackGround(true);
    }
    if (topBar_) topBar_->SetActiveTopBarCurrency(true);
    if (currentTabContent_) currentTabContent_->OnHideTab();
    // Stored before OnShowTab, so a page that asks the screen for the current tab while showing
    // finds itself. Selecting the tab already shown hides its page and shows it afresh.
    currentTabContent_ = next;
    next->OnShowTab();
    std::printf("home: tab %d, music %s, top bar %s\n", tabIndex, Base::EnumToString(tune_).c_str(),
                topBar_ && topBar_->IsShown() ? "shown" : "hidden");
    std::fflush(stdout);
}

void NewHomeScreen::MoveToMenu() {
    // No CanOpenTab here: RequiredLevel gives 0 for the home tab, so it is never locked.
    if (toggleSwap_) toggleSwap_->SetIndex(kHomeTab, true);
}

void NewHomeScreen::MoveToShop(int position) {
    // CanOpenTab tells the player the reason itself, so a caller has nothing to report when the
    // move is refused.
    if (!toggleSwap_ || !CanOpenTab(kShopTab)) return;
    toggleSwap_->SetIndex(kShopTab, true);
    // The shop's own page comes with the shop; until then its tab tells what is coming.
    Base::Log::Info("home: the shop at its resources ({})", position);
}

void NewHomeScreen::MoveToSocial(int subtab) {
    if (!toggleSwap_ || !CanOpenTab(kSocialTab)) return;
    toggleSwap_->SetIndex(kSocialTab, true);
    Base::Log::Info("home: the social tab at {}", subtab);
}

void NewHomeScreen::OnShowAllTabsFromBattle() {
    // Hidden pages are told as well as the current one, in ascending tab index.
    for (auto& [index, content] : dicContent_) content->OnShowTabFromBattle();
}

void NewHomeScreen::OnHideAllTabsFromBattle() {
    for (auto& [index, content] : dicContent_) content->OnHideTabFromBattle();
}

int32_t NewHomeScreen::PlayerLevel() const {
    const ApplicationUser* user = LinksOr(links).data.User();
    // With no user the level is 0, which keeps the shop locked at its default level of 3.
    return user ? user->GetMainPlayer().level : 0;
}

// The first row of the level table naming the feature; the screen manager's table when it has one.
int32_t NewHomeScreen::RequiredLevel(int tabIndex) const {
    Rules::FeatureID feature = Rules::FeatureID::NONE;
    int32_t fallback = 0;
    if (tabIndex == kSocialTab) {
        feature = Rules::FeatureID::SOCIAL;
    } else if (tabIndex == kShopTab) {
        feature = Rules::FeatureID::SHOP;
        fallback = kDefaultShopLevel;
    } else {
        return 0;
    }
    const int32_t level = FeatureUnlockLevel(services, links, feature);
    // A result of 0 means that no level was found. The shop then opens at 3, while the social tab
    // falls back to 0 and is open to everyone.
    return level > 0 ? level : fallback;
}

int32_t FeatureUnlockLevel(const UiServices* services, const HomeLinks* links, Rules::FeatureID feature) {
    if (const UIScreenManager* screens = ServicesOr(services).Screens()) {
        // An entry here ends the search even when its level is 0; the profile rows are read only
        // for a feature missing from this table.
        if (auto found = screens->featureUnlockLevelDict.find(feature); found != screens->featureUnlockLevelDict.end())
            return found->second;
    }
    if (const ApplicationUser* user = LinksOr(links).data.User()) {
        // If the rows for levels 4 and 7 both name the feature and come in that order, the answer
        // is 4.
        for (const Rules::ProfileLevelRow& row : user->ProfileConfig().Rows())
            if (row.featureUnlockID == feature) return row.level;
    }
    return 0;
}

bool NewHomeScreen::CanOpenTab(int tabIndex) {
    const int32_t level = RequiredLevel(tabIndex);
    UIScreenManager* screens = ServicesOr(services).Screens();
    // Reaching the level is enough: with 3 required, level 2 is refused and level 3 passes.
    if (PlayerLevel() < level) {
        if (screens) screens->ShowToastUnlock(level);
        std::printf("home: tab %d opens at level %d\n", tabIndex, level);
        std::fflush(stdout);
        return false;
    }
    // isPlayWithFakeData is a callback that may be unset, so it is tested before the call. The
    // shop stays shut on fake data even when there is no dialog system to say so.
    if (tabIndex == kShopTab && screens && screens->isPlayWithFakeData && screens->isPlayWithFakeData()) {
        if (DialogSystem* dialog = ServicesOr(services).Dialog()) dialog->ShowDialog(EDialogType::DIALOG_819);
        return false;
    }
    return true;
}

void NewHomeScreen::RefreshLocks() {
    if (!tabBar) return;
    const int32_t level = PlayerLevel();
    for (std::size_t i = 0; i < tabBar->ChildCount(); ++i) {
        Engine::Object& tab = tabBar->Child(i);
        auto* toggle = tab.Get<HomeTabButton>();
        Engine::Object* lock = tab.Find("lock");
        // Before SetUpTabs has added the toggles, each child is skipped here, so SetUpTabs calls
        // this method again at its end.
        if (!toggle || !lock) continue;
        // The same comparison as in CanOpenTab, so the mark agrees with the level check of a tap.
        // The shop's fake-data rule does not show in the mark.
        lock->SetActive(level < RequiredLevel(toggle->index));
    }
}

}  // namespace Game
