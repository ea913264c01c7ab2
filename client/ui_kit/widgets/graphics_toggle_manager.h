// The settings screen's graphics tabs: one toggle per level, in level order. Once initiated, switching a tab
// on hands its level to the screen's graphics change; the tab of the current level starts on, the others
// off, without that counting as a change.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"

namespace Game {

class GraphicsToggleManager : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UiToggle>> toggleGraphics;
    // The settings screen's graphics change, given the chosen level.
    std::function<void(int level)> controller;

    void Initiate(std::function<void(int level)> onChange, int currIndex);

    ENGINE_FIELDS(GraphicsToggleManager, toggleGraphics)
};

}  // namespace Game
