// The notice of a feature still to come that slides in (layout coming_soon_manager): shown, its words fade in
// just below the middle of the screen, stay for a moment, then slide up as they fade out. While it shows, a
// tap anywhere lands on it instead of on the screen under it. Hidden fast, it slides and fades away at once.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class CommingSoonManager : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.2f;

    // Where the words come to rest, and where they slide off to.
    glm::vec2 anchorTo{0.0f, 60.0f};
    glm::vec2 anchorRoot{0.0f, -65.0f};

    void ShowCommingSoon(const std::string& text);
    void HideFastCommingSoon();

    bool CatchesTaps() const { return imgBackground->blocksTouches; }
    float Alpha() const { return canvasGroupCommingSoon->Alpha(); }
    glm::vec2 TextPosition() const { return rectransText->position; }
    const std::string& Text() const { return txtContent->text; }

private:
    void KillTweens();
    Engine::Tween MoveText(glm::vec2 to);

    Engine::Ref<Engine::UiGroup> imgBackground;
    Engine::Ref<Engine::UiText> txtContent;
    Engine::Ref<Engine::UiNode> rectransText;
    Engine::Ref<Engine::UiGroup> canvasGroupCommingSoon;
    ENGINE_FIELDS(CommingSoonManager, imgBackground, txtContent, rectransText, canvasGroupCommingSoon)

    Engine::Tween fade_, move_;
};

}  // namespace Game
