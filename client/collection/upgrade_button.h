// The upgrade button every upgrade screen shares (hero panel and details, skill level-up and information, skin
// panels, lucky spin). It shows the coin cost of the next level, in red while the player lacks the coins, and is
// greyed and deaf while no upgrade is possible; at the cap or for an item not owned it says so in place of the
// cost. A tap hands the state and the cost to the screen's handler. Screens drive it in one order: an owned item
// below its cap gets SetCoinNeed and then SetState, one at its cap Max, one not owned Lock; each call returns
// the button, so that they chain.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec4.hpp>

#include "client/data/player/hero_data_model.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// On the object of the button (a UiButton) it drives.
class UpgradeButton : public Engine::Component {
public:
    using UpgradeHandler = std::function<void(UpgradeState state, int32_t coinNeed)>;

    // The cost, in plain digits.
    UpgradeButton& SetCoinNeed(int32_t coinNeed);
    // The cost shows and the button can be tapped, red on NEED_COIN; DISABLE greys it and keeps the handler
    // it had. A handler given replaces the one before; none keeps it.
    UpgradeButton& SetState(UpgradeState state, UpgradeHandler handler);
    // "Max level" or "Locked" in place of the cost, greyed and deaf; the state and cost stay as they were.
    UpgradeButton& Max();
    UpgradeButton& Lock();
    // The cost shows and the button can be tapped.
    UpgradeButton& EnableContent();

    int32_t CurrentCoinNeed() const { return currentCoinNeed; }
    UpgradeState CurrentState() const { return currentState; }
    bool IsClickable() const;

    // The button's own tap.
    void OnClickUpgrade();

    Engine::Ref<Engine::UiText> txtCoinNeedUpgrade;
    Engine::Ref<Engine::Object> objContent;
    Engine::Ref<Engine::UiText> txtDisableContent;
    glm::vec4 costColour{1.0f};
    glm::vec4 lackingColour{1.0f, 0.302f, 0.369f, 1.0f};  // the danger colour
    // Where the max-level and locked texts come from.
    const UiServices* services = nullptr;
    ENGINE_FIELDS(UpgradeButton, txtCoinNeedUpgrade, objContent, txtDisableContent, costColour, lackingColour)

protected:
    void OnCreated() override;

private:
    // Greyed and deaf, or neither.
    void Grey(bool greyed);
    UpgradeButton& Disabled(const std::string& text);

    int32_t currentCoinNeed = 0;
    UpgradeHandler onClickUpgradeEvent;
    UpgradeState currentState = UpgradeState::DISABLE;
    Engine::Connection clicked_;
};

}  // namespace Game
