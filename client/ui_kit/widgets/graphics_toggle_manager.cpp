/*
 * Ties each toggle's place in the list to the level it reports through one shared callback.
 */
#include "client/ui_kit/widgets/graphics_toggle_manager.h"

#include <utility>

namespace Game {

void GraphicsToggleManager::Initiate(std::function<void(int level)> onChange, int currIndex) {
    controller = std::move(onChange);
    for (std::size_t i = 0; i < toggleGraphics.size(); ++i) {
        Engine::UiToggle* toggle = toggleGraphics[i].Get();
        // An empty slot is skipped but keeps its number, so the tabs after it still report their
        // own levels.
        if (!toggle) continue;
        const int level = static_cast<int>(i);
        toggle->valueChanged.Connect(*this, [this, level](bool on) {
            if (on && controller) controller(level);
        });
        toggle->SetOnWithoutNotify(level == currIndex);
    }
}

}  // namespace Game
