// The layout names of the match controls: the two kinds of stick and the panel, for the screens' list of
// types (client/app/screen_types.cpp) and for whatever else loads the controls' layout.
#pragma once

namespace Engine {
class LayoutTypes;
}

namespace Game {

void AddControlsTypes(Engine::LayoutTypes& types);

}  // namespace Game
