// The confirmation overlay (layout confirm): darkens the screen over a copy of what the player is about to get
// and offers one confirm button bearing the price ("#120" gems, "&500" coins). The confirm button closes the
// overlay and then runs the purchase once; every other close (the back key among them) drops the purchase, so a
// later confirm can never buy an earlier item. Also the program-wide toast: one line that rises and fades. A
// manager reached through Instance: the game loads its layout once.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "client/ui/framework/back_key_panels.h"
#include "client/ui/framework/mono_singleton.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ConfirmMgr : public Engine::Component, public MonoSingleton<ConfirmMgr> {
public:
    static constexpr const char* kSingletonName = "ConfirmMgr";

    void SetPanels(BackKeyPanels* panels) { panels_ = panels; }

    // Opens the overlay over a copy of `view` (none: the overlay alone).
    ConfirmMgr& SetData(const Engine::Object* view);
    // The price caption, by the price-string rules, and what confirming does. A gem or coin price without a
    // whole amount changes nothing and stores no purchase.
    ConfirmMgr& SetEvent(const std::string& price, std::function<void()> onConfirm);
    void OnClick();
    void Close();
    bool IsOpen() const { return open_; }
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
    std::function<void()> eventHandle_;
    Engine::Ref<Engine::Object> transTempClone_;
    bool open_ = false;
    double notiAge_ = -1.0;  // seconds since the toast was pushed; below 0 while idle
    glm::vec2 notiHome_{0.0f};
};

}  // namespace Game
