// The menus' one full screen at a time and the popups over it (layout popups). Screens are made from their
// makers by type on first use and kept, one instance a type, hidden when another shows. Popups open from their
// layouts by name and stack, the last opened in front; the dimmer sits right behind the front popup when that
// one is windowed and hides behind a full-screen one. The manager also holds the game's one back-key stack:
// popups, the dialog and the confirmation overlay stand on it while they are open, and the back key closes the
// one in front only, one a press; with nothing open the back key asks whether to leave the game. Popups and the
// back-key stack move together, so a closed popup is never left on either. A windowed popup stands on a blurred
// picture of what is under it, taken as it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/common/mono_singleton.h"
#include "client/data/localization/dialog_data.h"
#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/widgets/small_widgets.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "rules/profile_levels.h"

namespace Game {

enum class UIScreenType : int32_t {
    NONE = 0,
    HOME_SCREEN = 1,
    RANKED_BATTLE = 2,
    FIND_BATTLE = 3,
    HERO_CHOISE = 4,
    HERO_LIST = 5,
    HERO_DETAIL = 6,
    SPECIAL_EVENT = 7,
    CUSTOM_BATTLE = 8,
};
BOOST_DESCRIBE_ENUM(UIScreenType, NONE, HOME_SCREEN, RANKED_BATTLE, FIND_BATTLE, HERO_CHOISE, HERO_LIST, HERO_DETAIL,
                    SPECIAL_EVENT, CUSTOM_BATTLE)

class UIScreenManager;

// What the home screen offers the shortcuts into its shop tab: the shop moved to its resource offers at
// `position` (0 the coin offers, 1 the gem offers).
class ShopTabHolder {
public:
    virtual void MoveToShop(int position) = 0;

protected:
    ~ShopTabHolder() = default;
};

// A full screen of the menus, on the root of its layout beside a UiGroup. A hidden screen stays in the scene,
// invisible and letting touches through. Kinds fill their content in LoadData, once, and may play an entrance
// in PlayEffectAppear.
class UIScreenBase : public Engine::Component {
public:
    UIScreenType screenType = UIScreenType::NONE;
    UIScreenType nextScreen = UIScreenType::NONE;
    UIScreenType backScreen = UIScreenType::NONE;
    bool isInitiate = false;

    // Once, when the screen is first made.
    virtual void LoadData();
    virtual void OnScreenShow();
    virtual void OnScreenHide();
    // Seen and touchable, or neither; the screen's objects stay active.
    virtual void SetActive(bool active);
    virtual void PlayEffectAppear(bool /*appear*/) {}
    // Switches the objects that come and go with the screen.
    virtual void SetActiveObject(bool active);
    virtual void NextScreen();
    virtual void BackScreen();
    UIScreenType GetScreenType() const { return screenType; }
    // The screen's own UiGroup, added when its layout has none.
    Engine::UiGroup& GetScreenNeed();

protected:
    void OnCreated() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::Object>> arrayObjectActive;
    ENGINE_FIELDS(UIScreenBase, canvasGroup, arrayObjectActive)

private:
    friend class UIScreenManager;
    UIScreenManager* manager_ = nullptr;
};

class UIScreenManager : public Engine::Component, public MonoSingleton<UIScreenManager> {
public:
    static constexpr const char* kSingletonName = "UIScreenManager";

    // Makes a screen's or a popup's objects under `parent` and returns the object holding its component.
    using Maker = std::function<Engine::Object&(Engine::Object& parent)>;
    using PopupMaker = Maker;
    using ScreenMaker = Maker;

    // The player-level table the feature unlock levels are read from; set before the first Instance.
    const Rules::ProfileLevels* profileConfig = nullptr;
    // The player level each feature opens at; built once, by Initialize.
    std::map<Rules::FeatureID, int32_t> featureUnlockLevelDict;
    // What the home screen's place does while no home screen is registered: in local-data play the menu's
    // start, which loads the next match.
    std::function<void()> homeInMenuScene;

    // Whether the run plays on the tutorial's fake data, which has no shop; set by the game.
    std::function<bool()> isPlayWithFakeData;

    // What the quit question's Yes does: the app's end of the game, which lets everyone save as closing the
    // window does.
    std::function<void()> quitGame;
    // The run's sound, texts, constants and the other run-wide parts; handed in as the manager is made.
    const UiServices* services = nullptr;

    // The screens the manager can show, by type. A second maker for a type is refused (the first wins).
    bool RegisterScreen(UIScreenType type, ScreenMaker make);
    bool HasScreen(UIScreenType type) const { return dicScreenPrefabs_.contains(type); }
    // Shows the screen of that type (made on first use), hiding the current one, the same one too. Throws
    // std::invalid_argument for a type with no screen registered, changing nothing; the home screen's place
    // without a home screen is `homeInMenuScene`, and answers null.
    UIScreenBase* ShowScreenByType(UIScreenType type);
    // A fresh screen of that type, made every time and never kept nor given its LoadData, shown in the
    // current one's place. The current screen is hidden first; a type with no screen registered gives none.
    // Throws std::invalid_argument when the screen made is no T.
    template <class T>
    T* ShowScreen(UIScreenType type);
    UIScreenBase* CurrentScreen() const { return currentScreen_.Get(); }

    // The popups the manager can open, by name. A second maker for a name is refused (the first wins).
    bool RegisterPopup(const std::string& name, PopupMaker make);
    bool HasPopup(const std::string& name) const { return dicPopup_.contains(name); }
    // Opens the popup of that name in front. Throws std::invalid_argument for a name never registered.
    PopupBase& ShowPopup(const std::string& name, std::function<void()> onClose = {});
    // Closes the front popup; with none open, nothing.
    void HideAheadPopup(bool setActiveCurrentScreen = true);
    // Closes this popup wherever it stands.
    void HidePopup(PopupBase& popup, bool setActiveCurrentScreen = true);
    void HideAllPopups();
    // Every popup closes and every screen made so far goes, to be made anew when it is next shown: the texts of a
    // new language, for one, are laid out only as a screen is made.
    void DropScreens();
    // Closes popups from the front until the settings popup is the front one (it and those under it stay
    // open) or none is left: the way back to the settings once an account sign-in begun there is done.
    void HideAllTVIDPopups();

    // The shortcut of the not-enough-coins (0) and not-enough-gems (1) paths into the shop: every popup
    // closes and the home screen shows its shop at that position. Only from the home screen, and never on the
    // tutorial's fake data; elsewhere nothing.
    void GoToShop(int position);

    // The toast of a feature that opens at `level`, and a toast of any text. Without the confirmation overlay
    // loaded there is nowhere to show one: logged.
    void ShowToastUnlock(int32_t level);
    void ShowToastSetSuccess(const std::string& text);

    PopupBase* GetTopPopup() const;
    // The open popups, back to front.
    std::vector<PopupBase*> GetStackPopup() const;
    bool IsNonPopUpOnCreen() const { return GetTopPopup() == nullptr; }
    std::size_t PopupCount() const;
    bool IsDimmed() const { return canvasBg && canvasBg->Alpha() > 0.0f && canvasBg->blocksTouches; }
    // The blurred picture behind the front popup is up.
    bool IsBackdropShown() const { return uiBackgroundPopup && uiBackgroundPopup->Owner().ActiveSelf(); }
    // The blurred picture behind windowed popups; none in a scene without one.
    const Engine::UiBackdrop* Backdrop() const { return uiBackgroundPopup.Get(); }
    const Engine::UiGroup& Dimmer() const { return *canvasBg; }

    // The current screen is seen and touchable, or neither (under a full-screen popup).
    void SetActiveCurrentScreen(bool active);
    // The background behind every screen but the home, which draws its own: shown or hidden. It lies under
    // the screens and the popups.
    void SetScreenBackGround(bool shown);
    bool IsScreenBackGroundShown() const { return imgBgOtherScreenTap && imgBgOtherScreenTap->Owner().ActiveSelf(); }

    BackKeyPanels& Panels() { return panels_; }
    // Every key press the game gets; the back key is Escape. Answers whether the menus take the press: the
    // element in front closes, or with nothing open the quit question (DIALOG_832) comes up. False only for
    // other keys, and when there is no dialog box to ask with. The menu's back-key listener (MenuInputKey)
    // hears every back key either way.
    bool OnKeyDown(const std::string& key);

    // The menus' spinners, turned by the screen manager every frame in the order they came, while they live,
    // at most kMaxRotateObjects at a time. False for one more, and with no screen manager: such a spinner is
    // left to turn itself. Switching the manager off drops them all.
    static constexpr std::size_t kMaxRotateObjects = 100;
    bool AddRotateObject(RotationObject& spinner);
    std::size_t RotateObjectCount() const { return rotateObjects_.size(); }

protected:
    void OnCreated() override { Register(*this); }
    void Initialize() override;
    void OnUpdate() override;
    void OnDisabled() override { rotateObjects_.clear(); }

private:
    void BuildFeatureUnlockLevels();
    UIScreenBase& MakeScreen(UIScreenType type, const ScreenMaker& make);
    // Makes the screen of a maker behind the dimmer, owned by this manager; throws when it is no T.
    template <class T>
    T& SpawnScreen(UIScreenType type, const ScreenMaker& make);
    void SetBgPopup(bool shown);
    // The blurred picture: up or down, and up right under the dimmer with a fresh capture.
    void SetActiveBG(bool active);
    void InitBGPopup();
    void PlaceDimmer();
    void AskToQuit();
    // Where a new screen goes among the manager's children: right over the background of the screens.
    std::size_t FirstScreenIndex() const;
    void DropGone();

    Engine::Ref<Engine::UiBackdrop> uiBackgroundPopup;
    Engine::Ref<Engine::UiGroup> canvasBg;
    Engine::Ref<Engine::UiImage> imgBgOtherScreenTap;
    ENGINE_FIELDS(UIScreenManager, uiBackgroundPopup, canvasBg, imgBgOtherScreenTap)

    std::map<UIScreenType, ScreenMaker> dicScreenPrefabs_;
    std::map<UIScreenType, Engine::Ref<UIScreenBase>> dicScreenScripts_;
    Engine::Ref<UIScreenBase> currentScreen_;
    std::map<std::string, PopupMaker> dicPopup_;
    std::vector<Engine::Ref<PopupBase>> stackPopup_;
    BackKeyPanels panels_;
    std::vector<Engine::Ref<RotationObject>> rotateObjects_;
};

template <class T>
T& UIScreenManager::SpawnScreen(UIScreenType type, const ScreenMaker& make) {
    Engine::Object& made = make(Owner());
    T* screen = made.Get<T>();
    if (!screen) {
        GetScene().Destroy(made);
        throw std::invalid_argument("the screen of type " + Base::EnumToString(type) + " is not the one asked for");
    }
    made.SetSiblingIndex(FirstScreenIndex());
    screen->screenType = type;
    screen->manager_ = this;
    return *screen;
}

template <class T>
T* UIScreenManager::ShowScreen(UIScreenType type) {
    if (currentScreen_) currentScreen_->OnScreenHide();
    auto found = dicScreenPrefabs_.find(type);
    if (found == dicScreenPrefabs_.end()) return nullptr;
    T& screen = SpawnScreen<T>(type, found->second);
    currentScreen_ = Engine::Ref<UIScreenBase>(&screen);
    screen.OnScreenShow();
    return &screen;
}

}  // namespace Game
