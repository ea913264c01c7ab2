// A 3D model standing among the widgets: a hero on a panel, a chest on a reward screen. It is drawn into the
// node's rectangle in sibling order, so a widget drawn before it lies under it and one drawn after covers it,
// through its own orthographic camera with depth cleared for it. A skeleton and an animator make it a skinned
// model in the animator's pose; the widget plays the animator on unscaled time, as interface time is.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/render/material.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Animator;
class Mesh;
struct Skeleton;

class UiModel : public UiWidget {
public:
    UiModel() { touchable = false; }

    // Kept as pointers; they must outlive the widget or be cleared. Without a mesh and a material it draws nothing.
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Skeleton* skeleton = nullptr;
    Animator* animator = nullptr;
    InstanceValues values;

    // The model's feet stand at the rectangle's bottom `footing` (a fraction of its height) up from the
    // bottom edge, and `viewHeight` world units fill its height; it turns `turnDegrees` about the vertical.
    float viewHeight = 3.0f;
    float footing = 0.08f;
    float turnDegrees = 0.0f;
    float pitchDegrees = 12.0f;
    float shadowRadius = 0.9f;  // 0 for none

    void Draw(const Rect& rect, UiDrawContext& context) override;

protected:
    void OnUpdate() override;
};

}  // namespace Engine
