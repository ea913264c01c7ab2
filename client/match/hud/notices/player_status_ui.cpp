/*
 * Shows one line of text at a time, moving it from its start position to its end position while it
 * fades, driven by the time passed to each step. A request made while a line is up either joins a
 * queue or is discarded. When a line ends, the next queued one starts through the same entry point
 * as a fresh request.
 */
#include "client/match/hud/notices/player_status_ui.h"

#include <algorithm>

#include "platform/engine/scene/object.h"

namespace Game {

void PlayerStatusUI::Bind(Engine::UiText& text, glm::vec2 rise, glm::vec4 statusColour) {
    txtStatus_ = Engine::Ref<Engine::UiText>(text);
    statusColor_ = statusColour;
    if (auto* node = text.Owner().Get<Engine::UiNode>()) startAnchor_ = node->position;
    toAnchor_ = startAnchor_ + rise;
    text.Owner().SetActive(false);
}

void PlayerStatusUI::Setup(const std::string& content, bool isStatus) {
    if (!txtStatus_) return;
    if (isShowStatus_) {
        if (isStatus) status_.push_back(content);
        return;
    }
    isShowStatus_ = true;
    time_ = 0.0f;
    txtStatus_->SetText(content);
    txtStatus_->Owner().SetActive(true);
    colour_ = isStatus ? statusColor_ : glm::vec4{1.0f};
    // Fading leaves the text's alpha at kFadeTo, so each new line must set its full colour again.
    txtStatus_->SetColor(colour_);
    if (auto* node = txtStatus_->Owner().Get<Engine::UiNode>()) node->position = startAnchor_;
}

std::optional<TextSpot> PlayerStatusUI::Spot() const {
    if (!isShowStatus_ || !txtStatus_) return std::nullopt;
    const Engine::UiNode* node = txtStatus_->Owner().Get<Engine::UiNode>();
    const glm::vec2 size = node ? node->size : glm::vec2{0.0f};
    // The rise may go either way: from y 100 to 60 with height 20, the box starts at 60 and is 60
    // tall.
    const float top = std::min(startAnchor_.y, toAnchor_.y);
    const float bottom = std::max(startAnchor_.y, toAnchor_.y) + size.y;
    return TextSpot{.at = {startAnchor_.x, top}, .size = {size.x, bottom - top}};
}

void PlayerStatusUI::Step(float deltaTime) {
    if (!isShowStatus_ || !txtStatus_) return;
    time_ += deltaTime;
    const float rise = std::min(1.0f, time_ / kRiseSeconds);
    if (auto* node = txtStatus_->Owner().Get<Engine::UiNode>())
        node->position = startAnchor_ + (toAnchor_ - startAnchor_) * rise;
    // The fade overlaps the rise: at 2.5 s it is halfway, so alpha 1 has dropped to 0.55, and the
    // line ends at 3.5 s.
    const float fade = std::clamp((time_ - kFadeFrom) / kFadeSeconds, 0.0f, 1.0f);
    txtStatus_->colour.a = colour_.a + (kFadeTo - colour_.a) * fade;
    if (time_ < kFadeFrom + kFadeSeconds) return;
    txtStatus_->Owner().SetActive(false);
    // Must be cleared before Setup runs below, or Setup would put the line back in the queue.
    isShowStatus_ = false;
    if (!status_.empty()) {
        const std::string next = status_.front();
        status_.pop_front();
        Setup(next, true);
    }
}

}  // namespace Game
