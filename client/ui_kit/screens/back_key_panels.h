// The stack of what the device's back key closes: every modal element (popup, dialog, confirmation,
// explanation toast) goes on when it opens and comes off when it closes. Only the element on top may take a
// press, and one press closes at most one element. An element is on the stack at most once: shown again while
// it is open, it comes to the top, where it is drawn. It takes only itself off, and one that is destroyed while
// on the stack simply drops out of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/ref.h"

namespace Game {

class BackKeyPanels {
public:
    // Puts the panel on top; a panel already on the stack moves there.
    void PushUIPanel(Engine::Tracked& panel);
    // Takes this panel off, wherever it stands; nothing when it is not on the stack.
    void PopUIPanel(const Engine::Tracked& panel);
    // With an empty stack, true for no panel (nullptr) only; otherwise true for the top panel.
    bool IsTopPanel(const Engine::Tracked* panel) const;
    bool Contains(const Engine::Tracked& panel) const;
    std::size_t Count() const;

    // The back key went down while frame `frame` was the last begun: the press counts in that frame's updates
    // and, when it came between frames, in the next one's.
    void BackKeyDown(std::int64_t frame) { pressedFrame_ = frame; }
    // True once per press, for the panel on top.
    bool IsPressedBackButton(const Engine::Tracked* panel, std::int64_t frame);

private:
    void DropGone() const;

    mutable std::vector<Engine::Ref<Engine::Tracked>> panels_;
    std::int64_t pressedFrame_ = -1;
    std::int64_t s_currentFrameId = -1;  // the frame whose press was taken
};

}  // namespace Game
