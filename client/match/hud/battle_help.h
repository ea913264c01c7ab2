// The help over a newcomer's first battles (the template "TutorialHelper" of a bundle of its own, which the
// bundle manager loads for the match): how to move, aim and fire, and cast, in a panel at the left between the
// radar and the stick, which the bars over the fight keep clear of. It shows when play starts (after the
// countdown), takes no touches, so the fight goes on under it, and fades out by itself after a few seconds, or
// goes at once when the player's hero falls.
#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

class BattleHelp : public Engine::Component {
public:
    static constexpr float kShowSeconds = 8.0f;
    static constexpr float kFadeSeconds = 0.5f;

    void Show();
    void Hide();
    bool IsShown() const { return canvasGroup->Alpha() > 0.0f; }
    // The panel's rectangle on the canvas, which the bars over the fight keep clear of while it shows.
    Engine::Rect PanelRect() const { return helpPanel->ShownRect(); }

private:
    void OnCreated() override;
    void OnUpdate() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiNode> helpPanel;
    ENGINE_FIELDS(BattleHelp, canvasGroup, helpPanel)

    // Seconds left on screen, the fade included; below 0 while hidden.
    float left_ = -1.0f;
};

}  // namespace Game
