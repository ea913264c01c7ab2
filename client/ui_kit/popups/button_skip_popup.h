// The skip control of the tutorial's guide texts: turned on, it shows its guide text and counts down the whole
// seconds left; when the count runs out it hides the text (auto-hide) or asks to tap and continue, after which
// the next tap dismisses the text.
#pragma once

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ButtonSkipPopUp : public Engine::Component {
public:
    // A false `autoHide` leaves an earlier true in place.
    void TurnOn(bool autoHide);
    void EnableCountDownTime(float seconds) { _TimeCurent = seconds; }
    // The tap that dismisses once the prompt shows; nothing before.
    void DoClickContinue();
    void TimeRemain(Engine::UiText& text) const;

    bool IsCanClick() const { return isCanClick_; }
    bool IsCounting() const { return switch_; }
    float _TimeCurent = 2.2f;
    // Where the tap-to-continue prompt's text comes from.
    const UiServices* services = nullptr;
    Engine::Ref<Engine::UiText> txtTexTime;
    Engine::Ref<Engine::Object> dialogTextHelper;

private:
    void OnStart() override;
    void OnUpdate() override;

    ENGINE_FIELDS(ButtonSkipPopUp, txtTexTime, dialogTextHelper)
    ENGINE_HANDLERS(ButtonSkipPopUp, DoClickContinue)

    float timeCount_ = 0.0f;
    bool isCanClick_ = false;
    bool switch_ = false;
    bool autoHide_ = false;
};

}  // namespace Game
