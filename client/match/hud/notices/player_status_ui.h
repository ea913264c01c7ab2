// The line of words over the local hero that rises and fades: a skill that is locked or cooling down, a bonus.
// One line shows at a time; coloured status lines that arrive meanwhile wait their turn, other lines are
// dropped. It drives a text of the overhead GUI's layout.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/hero/text_fly_effect.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PlayerStatusUI {
public:
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kFadeFrom = 1.5f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kFadeTo = 0.1f;

    // Binds the line's text; its node's position now is where lines start.
    void Bind(Engine::UiText& text, glm::vec2 rise, glm::vec4 statusColour);
    void Setup(const std::string& content, bool isStatus);
    void Step(float deltaTime);

    bool IsShowStatus() const { return isShowStatus_; }
    // While a line shows: the room it takes on its whole way up, for numbers to keep clear of.
    std::optional<TextSpot> Spot() const;
    size_t Waiting() const { return status_.size(); }

private:
    Engine::Ref<Engine::UiText> txtStatus_;
    glm::vec2 startAnchor_{0.0f}, toAnchor_{0.0f};
    glm::vec4 statusColor_{0.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 colour_{1.0f};
    std::deque<std::string> status_;
    bool isShowStatus_ = false;
    float time_ = 0.0f;
};

}  // namespace Game
