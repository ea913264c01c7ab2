/*
 * Ties layout names to the types built for them, sticks as widgets and the panel as a component; a
 * layout must use these exact strings.
 */
#include "client/match/controls/controls_types.h"

#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/my_player_control.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

void AddControlsTypes(Engine::LayoutTypes& types) {
    types.Widget<JoystickStaticBase>("fixedStick");
    types.Widget<JoystickMove>("moveStick");
    types.Component<MyPlayerControl>("MyPlayerControl");
}

}  // namespace Game
