// Cuts the drawing of everything below its object to the object's rectangle, and lets touches reach the
// children only inside it, so that rows scrolled out of a list can neither be seen nor pressed.
#pragma once

#include "platform/engine/scene/component.h"

namespace Engine {

class UiMask : public Component {};

}  // namespace Engine
