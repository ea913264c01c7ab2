// Greys out its object's whole subtree by `amount` (0 keeps the colours, 1 leaves greys only), as a locked
// item or a spent offer shows. Nested greys keep the strongest.
#pragma once

#include "platform/engine/scene/component.h"

namespace Engine {

class UiGrey : public Component {
public:
    float amount = 1.0f;
};

}  // namespace Engine
