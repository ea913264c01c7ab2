// The confirmation overlay (layout confirm): darkens the screen over a copy of what the player is about to get
// and offers one confirm button bearing the price ("#120" gems, "&500" coins). The confirm button closes the
// overlay and then runs the purchase once; every other close (the back key among them) drops the purchase, so a
// later confirm can never buy an earlier item. What is shown is either a copy of a view the caller hands over,
// or the confirm view of the item's kind (a box, a hero or skill card, another item), made once from the view
// registered for the kind and reused. Also the program-wide toast: one line that rises and fades. A manager
// reached through Instance: the game loads its layout once. The darkening fades in as the overlay opens, and
// the confirm button breathes while it waits for the tap. CommingSoon is the notice that shows itself for a
// moment and fades.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/common/mono_singleton.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/ui_services.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

enum class ConfirmType : int32_t { BOX_PYGG = 0, HERO_SKILL_CARD = 1, ITEM = 2 };
BOOST_DESCRIBE_ENUM(ConfirmType, BOX_PYGG, HERO_SKILL_CARD, ITEM)

// An item offered for confirmation: its kind of confirm view, and the kind of item it is.
class IConfirmItem {
public:
    virtual ConfirmType GetConfirmType() const = 0;
    virtual void SetConfirmType(ConfirmType type) = 0;
    virtual int32_t GetItemType() const = 0;

protected:
    ~IConfirmItem() = default;
};

// The confirm view of one kind of item, on the root of its layout beside a UiGroup. Kinds fill their content
// in Fill; SetData then brings the view in: it fades up and swells with an overshoot.
class BaseItemConfirm : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kSwellSeconds = 0.2f;
    static constexpr float kSwellScale = 1.2f;

    void SetData(const IConfirmItem& item);
    // Clear, at its own size.
    void OnClose();

protected:
    virtual void Fill(const IConfirmItem& /*item*/) {}

private:
    Engine::Tween fade_, swell_;
};

class ConfirmMgr : public Engine::Component, public MonoSingleton<ConfirmMgr> {
public:
    static constexpr const char* kSingletonName = "ConfirmMgr";
    static constexpr float kDarkenSeconds = 0.15f;
    // The confirm button's breath: how much it swells and how long one swell takes.
    static constexpr float kBreathScale = 1.06f;
    static constexpr float kBreathSeconds = 0.6f;

    // Makes a confirm view's objects under `parent` and returns the object holding its BaseItemConfirm.
    using ViewMaker = std::function<Engine::Object&(Engine::Object& parent)>;

    void SetPanels(BackKeyPanels* panels) { panels_ = panels; }
    // The run's sound, texts, constants and screens; handed in as the overlay is made.
    const UiServices* services = nullptr;

    // The confirm views by kind; the first registered for a kind is the one used.
    void RegisterView(ConfirmType type, ViewMaker make) { arrayPrefabs_.emplace_back(type, std::move(make)); }
    const ViewMaker* GetPrefabs(ConfirmType type) const;
    // Opens the overlay over the confirm view of the item's kind; a kind without a view darkens the screen
    // alone, and its confirm button still works.
    ConfirmMgr& SetData(const IConfirmItem& item);
    // Opens the overlay over a copy of `view` (none: the overlay alone).
    ConfirmMgr& SetData(const Engine::Object* view);
    // The view shown last, if any.
    BaseItemConfirm* LastViewer() const { return lastViewer_.Get(); }
    // The price caption, by the price-string rules, and what confirming does. A gem or coin price without a
    // whole amount changes nothing and stores no purchase.
    ConfirmMgr& SetEvent(const std::string& price, std::function<void()> onConfirm);
    void OnClick();
    void Close();
    bool IsOpen() const { return open_; }
    float OverlayAlpha() const { return uiBackgroundEf->Alpha(); }
    bool IsButtonBreathing() const { return tweenBtn.IsPlaying(); }
    const std::string& ButtonCaption() const { return txtButton->text; }

    // Shows the one-line notice; a notice on its way is cut off.
    void PushNoti(const std::string& text);
    float NotiAlpha() const { return canvasNoti->Alpha(); }
    const std::string& NotiText() const { return txtNoti->text; }
    // How far the toast has risen from where it shows.
    float NotiRisen() const { return notiHome_.y - canvasNoti->Owner().Require<Engine::UiNode>().position.y; }

protected:
    // Stands on the screen manager's back-key stack.
    void Initialize() override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void ShowOverlay(bool shown);
    void Open();
    void SpawnItem(const IConfirmItem& item);

    Engine::Ref<Engine::UiGroup> uiBackgroundEf;
    Engine::Ref<Engine::UiGroup> canvasContent;  // the copy and the button, over the darkening
    Engine::Ref<Engine::UiNode> viewSlot;
    Engine::Ref<Engine::UiButton> btnConfirm;
    Engine::Ref<Engine::UiText> txtButton;
    Engine::Ref<Engine::UiGroup> canvasNoti;
    Engine::Ref<Engine::UiText> txtNoti;
    float overlayAlpha = 0.85f;
    float notiWorldUnit = 282.0f;  // canvas units of one unit of the height the toast rises to
    float notiFade = 0.25f;        // seconds of the fade after the rise
    ENGINE_FIELDS(ConfirmMgr, uiBackgroundEf, canvasContent, viewSlot, btnConfirm, txtButton, canvasNoti, txtNoti,
                  overlayAlpha, notiWorldUnit, notiFade)
    ENGINE_HANDLERS(ConfirmMgr, OnClick)

    BackKeyPanels* panels_ = nullptr;
    Engine::Tween darken_, tweenBtn;
    std::function<void()> eventHandle_;
    Engine::Ref<Engine::Object> transTempClone_;
    std::vector<std::pair<ConfirmType, ViewMaker>> arrayPrefabs_;
    std::map<ConfirmType, Engine::Ref<BaseItemConfirm>> dicItems_;
    Engine::Ref<BaseItemConfirm> lastViewer_;
    bool open_ = false;
    double notiAge_ = -1.0;  // seconds since the toast was pushed; below 0 while idle
    glm::vec2 notiHome_{0.0f};
};

// A notice that shows itself for a moment: fully seen when its object comes on, fading from 0.3 s on at
// `speed` a second, and off once `timer` seconds are over, ready to show again. Its close control ends it
// at once.
class CommingSoon : public Engine::Component {
public:
    float timeLeft = 2.0f;
    float timer = 2.0f;
    float speed = 3.0f;
    // Time left at which the fade begins.
    static constexpr float kFadeFrom = 1.7f;

    void CloseToast();
    float Alpha() const { return objCanvasGroup->Alpha(); }

protected:
    void OnEnabled() override { objCanvasGroup->SetAlpha(1.0f); }
    void OnUpdate() override;

private:
    Engine::Ref<Engine::UiGroup> objCanvasGroup;
    ENGINE_FIELDS(CommingSoon, objCanvasGroup, timer, speed)
    ENGINE_HANDLERS(CommingSoon, CloseToast)
};

}  // namespace Game
