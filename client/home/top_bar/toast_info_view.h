// The information bubble of the menus: an explanation (a currency, the season, a booster) shown above or below
// the control that was tapped, with an arrow pointing at it. It grows and fades in; a tap anywhere else or the
// back key makes it shrink and fade out. While it is up it is on the back-key stack, once, and it takes only
// itself off. The top bar holds the one bubble of the home screen and the layer under it that catches the
// tap that closes it.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class UiGroup;
class UiNode;
class UiText;
}  // namespace Engine

namespace Game {

enum class ToastTypeInfo { UP = 0, DOWN = 1 };

// Moves a bubble just laid out (at its full size) by the least that keeps it whole inside `screen`, and answers
// that move, which its arrow takes back so as to point where it did.
glm::vec2 KeepOnScreen(Engine::UiNode& bubble, const Engine::UiNode& screen);

// Shows or hides a bubble of the menus: its group seen and touchable or not, the layer that catches the closing
// tap (`close`, if any) with it, and the bubble on the back-key stack while it shows.
void SetBubbleShown(Engine::Component& bubble, Engine::UiGroup& group, Engine::Object* close,
                    const UiServices* services, bool shown);

class ToastInfoView : public Engine::Component {
public:
    static constexpr const char* kLayout = "toast_info";
    const UiServices* services = nullptr;

    // The text (each "<br>" a new line) next to `anchor` (a world position): above it for UP, below for DOWN,
    // the bubble's pivot at `pivotX` of its width.
    void SetupToastInfo(glm::vec2 anchor, float pivotX, const std::string& text, ToastTypeInfo placement);
    void HideToastExplain();
    bool IsActive() const { return isActive; }
    const std::string& Text() const;

    float scaleDuration = 0.25f;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    // Shows the bubble next to `anchor` as SetupToastInfo does, its words left as they are: the variants fill
    // their own.
    void CommonSetup(glm::vec2 anchor, float pivotX, ToastTypeInfo placement);
    std::string Word(const std::string& key) const;

private:
    void SetActive(bool active);

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiNode> rectPivot;
    Engine::Ref<Engine::UiText> txtInfo;
    Engine::Ref<Engine::Object> posArrowUP, posArrowDown;
    // The layer under the bubble that catches the tap that closes it.
    Engine::Ref<Engine::Object> objClose;
    ENGINE_FIELDS(ToastInfoView, canvasGroup, rectPivot, txtInfo, posArrowUP, posArrowDown, objClose, scaleDuration)
    ENGINE_HANDLERS(ToastInfoView, HideToastExplain)

    bool isActive = false;
    bool hiding_ = false;
};

// The boosters' explanations on the shop: a tap on a booster's marker says what it doubles in the screen's one
// information bubble, under the marker. The screen that holds the markers gives their nodes.
class ExplainItemGame : public Engine::Component {
public:
    const UiServices* services = nullptr;
    Engine::Ref<Engine::UiNode> posSeasonPoint, posKey, posExp;

    static constexpr const char* gloryStr = "<color=#F4A903FF> Double Glory </color> win battle.";
    static constexpr const char* keyStr = "<color=#F4A903FF> Double Key </color> win battle.";
    static constexpr const char* expStr = "<color=#F4A903FF> Double Epx </color> win battle.";

    // Nothing shows, with an error logged, without the marker or without the home's bubble.
    void ClickShowInfoExplainSeasonPoint() { Explain(posSeasonPoint, gloryStr); }
    void ClickShowInfoExplainKey() { Explain(posKey, keyStr); }
    void ClickShowInfoExplainExp() { Explain(posExp, expStr); }

    ENGINE_FIELDS(ExplainItemGame, posSeasonPoint, posKey, posExp)
    ENGINE_HANDLERS(ExplainItemGame, ClickShowInfoExplainSeasonPoint, ClickShowInfoExplainKey, ClickShowInfoExplainExp)

private:
    void Explain(const Engine::Ref<Engine::UiNode>& anchor, const char* text);
};

}  // namespace Game
