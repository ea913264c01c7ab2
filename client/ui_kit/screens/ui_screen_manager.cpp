/*
 * Runs the menu's screens and the popups over them. A screen is built by its registered maker when
 * first asked for, then kept and only hidden or shown; a popup is built at each opening and
 * destroyed at closing. Open popups stand both in stackPopup_, which decides the top one and the
 * place of the dimmer, and in panels_, which deals with the back key. OnKeyDown records that key
 * with its frame, and OnUpdate turns a press that belongs to no panel into the quit question.
 */
#include "client/ui_kit/screens/ui_screen_manager.h"

#include <algorithm>
#include <stdexcept>

#include "client/data/config/param_mgr.h"
#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/widgets/small_widgets.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {

void UIScreenBase::OnCreated() { GetScreenNeed(); }

// Finds the object's group, or adds one, the first time and keeps it. SetActive comes through here
// too, so it does not depend on OnCreated having run.
Engine::UiGroup& UIScreenBase::GetScreenNeed() {
    if (!canvasGroup) {
        Engine::UiGroup* own = Owner().Get<Engine::UiGroup>();
        canvasGroup = Engine::Ref<Engine::UiGroup>(own ? own : &Owner().Add<Engine::UiGroup>());
    }
    return *canvasGroup;
}

// MakeScreen calls this once, before the first show, so the listed objects stay off until
// OnScreenShow turns them on.
void UIScreenBase::LoadData() {
    isInitiate = true;
    SetActiveObject(false);
}

void UIScreenBase::OnScreenShow() {
    SetActive(true);
    PlayEffectAppear(true);
    SetActiveObject(true);
}

void UIScreenBase::OnScreenHide() {
    SetActive(false);
    PlayEffectAppear(false);
    SetActiveObject(false);
}

// Hides by transparency and deaf touches while the object itself stays active. A full-screen popup
// uses this alone to cover the screen, without OnScreenHide and without touching
// arrayObjectActive.
void UIScreenBase::SetActive(bool active) {
    Engine::UiGroup& group = GetScreenNeed();
    group.SetAlpha(active ? 1.0f : 0.0f);
    group.blocksTouches = active;
    group.interactable = active;
}

void UIScreenBase::SetActiveObject(bool active) {
    for (const Engine::Ref<Engine::Object>& object : arrayObjectActive)
        if (object) object->SetActive(active);
}

void UIScreenBase::NextScreen() {
    if (manager_) manager_->ShowScreenByType(nextScreen);
}

void UIScreenBase::BackScreen() {
    if (manager_) manager_->ShowScreenByType(backScreen);
}

// The feature levels of the player-level table, the first row naming a feature winning; survival opens at 2,
// the game-mode choice and king at 3 and guild founding at 4 whatever the table says, unless a row has
// named them already.
void UIScreenManager::Initialize() { BuildFeatureUnlockLevels(); }

void UIScreenManager::BuildFeatureUnlockLevels() {
    using Rules::FeatureID;
    static const std::map<int32_t, std::vector<FeatureID>> kFixed = {{2, {FeatureID::SURVIVAL_MODE}},
                                                                     {3, {FeatureID::GAME_MODE, FeatureID::KING_MODE}},
                                                                     {4, {FeatureID::CREATE_GUILD}}};
    if (!profileConfig) return;
    for (const Rules::ProfileLevelRow& row : profileConfig->Rows()) {
        // An entry already there is kept: rows naming one feature at level 5 and then at 7 leave
        // it at 5.
        if (row.featureUnlockID != FeatureID::NONE) featureUnlockLevelDict.try_emplace(row.featureUnlockID, row.level);
        // The fixed features enter only when a row of their level comes up, and after that row's
        // own feature. If a level 5 row naming CREATE_GUILD stands before the level 4 row, the
        // guild stays at 5.
        if (auto fixed = kFixed.find(row.level); fixed != kFixed.end())
            for (FeatureID feature : fixed->second) featureUnlockLevelDict.try_emplace(feature, row.level);
    }
}

// The first maker of a type stays; a second one is refused with false.
bool UIScreenManager::RegisterScreen(UIScreenType type, ScreenMaker make) {
    return dicScreenPrefabs_.emplace(type, std::move(make)).second;
}

UIScreenBase* UIScreenManager::ShowScreenByType(UIScreenType type) {
    auto cached = dicScreenScripts_.find(type);
    // An entry whose screen is gone reads as null, so the screen is made again and MakeScreen
    // overwrites the entry.
    UIScreenBase* screen = cached != dicScreenScripts_.end() ? cached->second.Get() : nullptr;
    if (!screen) {
        auto found = dicScreenPrefabs_.find(type);
        // A home screen without a maker is left to the callback. The current screen is neither
        // hidden nor replaced then, and the caller gets null.
        if (found == dicScreenPrefabs_.end() && type == UIScreenType::HOME_SCREEN && homeInMenuScene) {
            homeInMenuScene();
            return nullptr;
        }
        if (found == dicScreenPrefabs_.end())
            throw std::invalid_argument("no screen of type " + Base::EnumToString(type));
        screen = &MakeScreen(type, found->second);
    }
    // The new screen already exists here, so a maker that throws leaves the old one showing.
    // Hiding comes before showing because both may be the same screen, which must end up visible.
    if (currentScreen_) currentScreen_->OnScreenHide();
    currentScreen_ = Engine::Ref<UIScreenBase>(screen);
    screen->OnScreenShow();
    return screen;
}

// A screen stands behind the dimmer and the popups.
UIScreenBase& UIScreenManager::MakeScreen(UIScreenType type, const ScreenMaker& make) {
    UIScreenBase& screen = SpawnScreen<UIScreenBase>(type, make);
    screen.LoadData();
    dicScreenScripts_[type] = Engine::Ref<UIScreenBase>(&screen);
    return screen;
}

bool UIScreenManager::RegisterPopup(const std::string& name, PopupMaker make) {
    return dicPopup_.emplace(name, std::move(make)).second;
}

// Drops the entries that GetTopPopup and GetStackPopup skip: popups that are gone or switched off.
// Those two are const and cannot tidy the stack themselves.
void UIScreenManager::DropGone() {
    std::erase_if(stackPopup_, [](const Engine::Ref<PopupBase>& p) { return !p || !p->Owner().ActiveSelf(); });
}

PopupBase* UIScreenManager::GetTopPopup() const {
    for (auto it = stackPopup_.rbegin(); it != stackPopup_.rend(); ++it) {
        if (PopupBase* popup = it->Get(); popup && popup->Owner().ActiveSelf()) return popup;
    }
    return nullptr;
}

std::vector<PopupBase*> UIScreenManager::GetStackPopup() const {
    std::vector<PopupBase*> open;
    for (const Engine::Ref<PopupBase>& popup : stackPopup_)
        if (popup && popup->Owner().ActiveSelf()) open.push_back(popup.Get());
    return open;
}

void UIScreenManager::ShowToastUnlock(int32_t level) {
    ShowToastSetSuccess(
        Base::FormatText(LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), ELRud::TOAST_UNLOCK_FEATURE), level));
}

void UIScreenManager::ShowToastSetSuccess(const std::string& text) {
    if (ConfirmMgr* confirm = ServicesOr(services).Confirm()) {
        confirm->PushNoti(text);
    } else {
        Base::Log::Error("no confirmation overlay for the toast '{}'", text);
    }
}

std::size_t UIScreenManager::PopupCount() const { return GetStackPopup().size(); }

PopupBase& UIScreenManager::ShowPopup(const std::string& name, std::function<void()> onClose) {
    auto found = dicPopup_.find(name);
    if (found == dicPopup_.end()) throw std::invalid_argument("Dictionary popup is null! '" + name + "'");
    Engine::Object& made = found->second(Owner());
    PopupBase* popup = made.Get<PopupBase>();
    if (!popup) {
        // The maker has already put the object in the scene, so it is removed before the error
        // leaves.
        GetScene().Destroy(made);
        throw std::invalid_argument("the popup '" + name + "' has no PopupBase");
    }
    // The controller and the close handler are set before OnShowPopup, which may need them. An
    // empty onClose leaves the popup's own handler in place.
    popup->SetController(*this);
    if (onClose) popup->onCloseEvent = std::move(onClose);
    popup->OnShowPopup();
    DropGone();
    // On the stack before PlaceDimmer runs, since that arranges everything around the top popup it
    // finds there.
    stackPopup_.emplace_back(popup);
    panels_.PushUIPanel(*popup);
    if (popup->IsFullScreen()) SetActiveCurrentScreen(false);
    PlaceDimmer();
    return *popup;
}

void UIScreenManager::PlaceDimmer() {
    PopupBase* top = GetTopPopup();
    if (!top) {
        SetActiveBG(false);
        SetBgPopup(false);
        return;
    }
    // Reordering does not change the child count, so one index serves every move. With four
    // children it is 3: the backdrop, the dimmer and the popup are each sent to 3 in turn and end
    // at 1, 2 and 3.
    const std::size_t last = Owner().ChildCount() - 1;
    // Under a windowed popup the blurred picture, the dimmer over it, then the popup; a full-screen popup
    // covers everything and needs neither.
    if (top->IsFullScreen()) {
        SetActiveBG(false);
    } else {
        InitBGPopup();
    }
    if (canvasBg && canvasBg->Owner().Parent() == &Owner()) canvasBg->Owner().SetSiblingIndex(last);
    top->Owner().SetSiblingIndex(last);
    SetBgPopup(!top->IsFullScreen());
    // Under a popup that cannot be closed the dimmer still blocks touches; only its own
    // interaction is off.
    if (canvasBg) canvasBg->interactable = !top->IsFullScreen() && top->CanClose();
}

void UIScreenManager::HideAheadPopup(bool setActiveCurrentScreen) {
    if (PopupBase* top = GetTopPopup()) HidePopup(*top, setActiveCurrentScreen);
}

void UIScreenManager::HidePopup(PopupBase& popup, bool setActiveCurrentScreen) {
    DropGone();
    auto at = std::find_if(stackPopup_.begin(), stackPopup_.end(), [&](const auto& p) { return p.Get() == &popup; });
    // A popup no longer on the stack is ignored, so closing it twice does nothing more.
    if (at == stackPopup_.end()) return;
    // Taken off both lists before OnHidePopup, so that a call back into the manager from there no
    // longer finds it.
    stackPopup_.erase(at);
    panels_.PopUIPanel(popup);
    popup.OnHidePopup();
    // Off at once, so that it neither draws nor takes the back key again in this frame; gone at its end.
    popup.Owner().SetActive(false);
    GetScene().Destroy(popup.Owner());
    // While another popup is open the dimmer moves under that one and the screen is left as it is;
    // setActiveCurrentScreen counts only when the last popup closes.
    if (GetTopPopup()) {
        PlaceDimmer();
        return;
    }
    if (setActiveCurrentScreen) SetActiveCurrentScreen(true);
    SetActiveBG(false);
    SetBgPopup(false);
}

void UIScreenManager::HideAllPopups() {
    SetBgPopup(false);
    Base::Log::Debug("Stack popup count: {}", PopupCount());
    while (GetTopPopup()) HideAheadPopup(true);
}

// Popups go first, and the current screen gets its OnScreenHide while it still exists. The makers
// stay registered, so the next ShowScreenByType builds a fresh screen.
void UIScreenManager::DropScreens() {
    HideAllPopups();
    if (currentScreen_) currentScreen_->OnScreenHide();
    currentScreen_ = {};
    for (auto& [type, screen] : dicScreenScripts_)
        if (screen) GetScene().Destroy(screen->Owner());
    dicScreenScripts_.clear();
}

void UIScreenManager::HideAllTVIDPopups() {
    // Stops at the first settings popup from the top and keeps whatever lies under it: with
    // settings, A and B opened in that order, B and A close. Without a settings popup all of them
    // close.
    for (PopupBase* top = GetTopPopup(); top && !top->IsSettingsPopup(); top = GetTopPopup()) HideAheadPopup(true);
}

void UIScreenManager::GoToShop(int position) {
    if (isPlayWithFakeData && isPlayWithFakeData()) return;
    UIScreenBase* current = CurrentScreen();
    auto* home = dynamic_cast<ShopTabHolder*>(current);
    // The cast gives null for no current screen as well as for one that holds no shop tab.
    if (!home || current->GetScreenType() != UIScreenType::HOME_SCREEN) return;
    HideAllPopups();
    home->MoveToShop(position);
}

void UIScreenManager::SetActiveCurrentScreen(bool active) {
    if (currentScreen_) currentScreen_->SetActive(active);
}

void UIScreenManager::SetScreenBackGround(bool shown) {
    if (imgBgOtherScreenTap) imgBgOtherScreenTap->Owner().SetActive(shown);
}

// The sibling index just in front of the background picture: a picture at 2 gives 3. Without one
// among this object's children, it is 0.
std::size_t UIScreenManager::FirstScreenIndex() const {
    if (!imgBgOtherScreenTap || imgBgOtherScreenTap->Owner().Parent() != &Owner()) return 0;
    return imgBgOtherScreenTap->Owner().SiblingIndex() + 1;
}

void UIScreenManager::SetActiveBG(bool active) {
    if (uiBackgroundPopup) uiBackgroundPopup->Owner().SetActive(active);
}

void UIScreenManager::InitBGPopup() {
    if (!uiBackgroundPopup) return;
    Engine::Object& backdrop = uiBackgroundPopup->Owner();
    backdrop.SetActive(true);
    // The captured background is darkened, blurred and greyed by the interface constants.
    const ConstParam& param = ServicesOr(services).Param();
    uiBackgroundPopup->SetLook({param.BG_COLOR_FACTOR_, param.BG_BLUR_FACTOR_, param.BG_EFFECT_FACTOR_});
    uiBackgroundPopup->Recapture();
    // In front only for the moment: PlaceDimmer then sends the dimmer and the popup past it. A
    // backdrop under another parent keeps its place.
    if (backdrop.Parent() == &Owner()) backdrop.SetSiblingIndex(Owner().ChildCount() - 1);
}

void UIScreenManager::SetBgPopup(bool shown) {
    if (!canvasBg) return;
    canvasBg->SetAlpha(shown ? 1.0f : 0.0f);
    canvasBg->blocksTouches = shown;
}

void UIScreenManager::OnUpdate() {
    if (panels_.IsPressedBackButton(nullptr, GetTime().Frame())) AskToQuit();
    // Gone spinners are dropped first, which lets the loop below use each reference without a
    // test.
    std::erase_if(rotateObjects_, [](const Engine::Ref<RotationObject>& spinner) { return !spinner; });
    const auto delta = static_cast<float>(GetTime().Delta());
    for (const Engine::Ref<RotationObject>& spinner : rotateObjects_)
        if (spinner->IsLive()) spinner->DoUpdate(delta);
}

bool UIScreenManager::AddRotateObject(RotationObject& spinner) {
    std::vector<Engine::Ref<RotationObject>>& slots = rotateObjects_;
    // Cleared before counting, so that gone spinners do not use up the limit.
    std::erase_if(slots, [](const Engine::Ref<RotationObject>& s) { return !s; });
    if (slots.size() >= kMaxRotateObjects) return false;
    slots.emplace_back(&spinner);
    return true;
}

bool UIScreenManager::OnKeyDown(const std::string& key) {
    if (key != "Escape") return false;
    // The menu's listener hears of the key even when false is returned below.
    if (MenuInputKey* listener = ServicesOr(services).MenuKeys()) listener->BackKeyDown();
    // With no panel open the press is still recorded if there is a dialog system, because OnUpdate
    // may then ask about quitting.
    if (panels_.Count() == 0 && !ServicesOr(services).Dialog()) return false;
    panels_.BackKeyDown(GetTime().Frame());
    return true;
}

// Yes leaves; No and the back key again stay.
void UIScreenManager::AskToQuit() {
    DialogSystem* dialog = ServicesOr(services).Dialog();
    if (!dialog) return;
    // The Yes handler holds its own copy of quitGame, so it needs no pointer to this manager, and
    // a quitGame set later does not reach a question already open.
    dialog->ShowDialog(EDialogType::DIALOG_832)
        .SetEvent(
            [quit = quitGame] {
                if (quit) {
                    quit();
                } else {
                    Base::Log::Warn("the quit question's Yes has no quit to do: the game goes on");
                }
            },
            {});
}

}  // namespace Game
