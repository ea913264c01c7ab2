/*
 * Answers the constants and menu sprites from the filled entries, or from default records built
 * once on first use.
 */
#include "client/ui_kit/ui_services.h"

#include "client/data/config/param_mgr.h"
#include "client/ui_kit/sprite_configs.h"

namespace Game {

const ConstParam& UiServices::Param() const {
    static const ConstParam kDefaults{};
    return param ? param() : kDefaults;
}

const SpriteConfigs& UiServices::Sprites() const {
    static const SpriteConfigs kNone{};
    // A filled entry may still answer null; both cases end at kNone.
    const SpriteConfigs* given = sprites ? sprites() : nullptr;
    return given ? *given : kNone;
}

const UiServices& UiServices::None() {
    static const UiServices kNone{};
    return kNone;
}

}  // namespace Game
