// Settings for a whole subtree of the interface, each independent of the others: `alpha` multiplies the
// opacity of everything below; `interactable` false leaves the widgets below visible and still in the way of
// touches, but deaf to them; `blocksTouches` false lets touches fall through the subtree to what is behind.
#pragma once

#include "platform/engine/scene/component.h"

namespace Engine {

class UiGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksTouches = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace Engine
