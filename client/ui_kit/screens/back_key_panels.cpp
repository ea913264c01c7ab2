/*
 * Keeps the open panels in order, the last being the top, and gives a back press to that one
 * alone. Queries and removals first drop references to destroyed panels, so a dead one never
 * blocks those below.
 */
#include "client/ui_kit/screens/back_key_panels.h"

#include <algorithm>

namespace Game {

void BackKeyPanels::DropGone() const {
    std::erase_if(panels_, [](const Engine::Ref<Engine::Tracked>& p) { return !p; });
}

bool BackKeyPanels::Contains(const Engine::Tracked& panel) const {
    DropGone();
    return std::any_of(panels_.begin(), panels_.end(), [&](const auto& p) { return p.Get() == &panel; });
}

std::size_t BackKeyPanels::Count() const {
    DropGone();
    return panels_.size();
}

void BackKeyPanels::PushUIPanel(Engine::Tracked& panel) {
    // Taken off first, so a panel shown again moves up instead of standing twice.
    PopUIPanel(panel);
    panels_.emplace_back(&panel);
}

void BackKeyPanels::PopUIPanel(const Engine::Tracked& panel) {
    DropGone();
    std::erase_if(panels_, [&](const auto& p) { return p.Get() == &panel; });
}

bool BackKeyPanels::IsTopPanel(const Engine::Tracked* panel) const {
    DropGone();
    if (panels_.empty()) return panel == nullptr;
    return panels_.back().Get() == panel;
}

bool BackKeyPanels::IsPressedBackButton(const Engine::Tracked* panel, std::int64_t frame) {
    // One take per frame: if the top panel closes in frame 10, the one beneath cannot take a press
    // until 11.
    if (s_currentFrameId >= frame) return false;
    if (!IsTopPanel(panel)) return false;
    // A press noted in frame 10 counts in 10 and 11 and has lapsed by 12.
    if (pressedFrame_ < 0 || frame > pressedFrame_ + 1) return false;
    s_currentFrameId = frame;
    pressedFrame_ = -1;
    return true;
}

}  // namespace Game
