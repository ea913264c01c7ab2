// Helpers that fit menus to the device and steer scroll views. A VerticalRectr glides a list of sections to
// one of them and reports which section is in view once the player has touched the list or a glide has
// ended; a ResetScrollRect puts its scroll view back at the top whenever it is hidden; Rectr_Custom tests
// world rectangles; a ScaleCanvasNotch insets the menu's panel towards 16:9 and lets two bars fill the rest.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/signal.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class UiNode;
class UiScrollView;
}  // namespace Engine

namespace Game {

class VerticalRectr : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UiNode>> rectransChild;  // the sections, top to bottom
    Engine::Ref<Engine::UiNode> rectrRoot;                   // the list's content
    Engine::Ref<Engine::UiScrollView> scrRect;
    int curreentIndex = 0;
    float verticalPosition = 1.0f;      // where a glide heads, as a vertical normalised position
    float lerpTime = 0.2f;              // smoothing time of a glide, seconds
    bool isMoveFree = true;             // while set, the section in view is not tracked
    std::vector<float> arrayChildSize;  // 8/9 of the running height of the sections, one threshold each
    float currentNormalizedPos = 0.0f;
    int nextIndex = 0;
    float maxRect = 0.0f;
    std::function<void(int)> onChangeIndex;

    // Glides to section `index`.
    void SetIndex(int index);
    // Jumps to the top.
    void ResetPosition();
    // A touch on the list: the glide stops and the section under the finger is tracked.
    void OnPointerDown();
    void OnValueChangeHandle();
    // The share of the content above section `index`.
    float GetNormalSize(int index) const;
    // Builds the thresholds from the sections' current heights (done 0.15 s after start, once laid out).
    void BuildThresholds();

protected:
    void OnStart() override;

private:
    Engine::Routine LerpTo();
    Engine::RoutineHandle glide_;

    ENGINE_FIELDS(VerticalRectr, rectransChild, rectrRoot, scrRect, lerpTime)
};

// Keeps the scroll view of its object at the top when it is shown again.
class ResetScrollRect : public Engine::Component {
public:
    Engine::Ref<Engine::UiScrollView> scrRect;

    void MoveOnTop();
    void MoveOnBottom();

protected:
    void OnStart() override;
    void OnDisabled() override { MoveOnTop(); }
};

namespace Rectr_Custom {
// The node's rectangle in world units (origin at the screen's centre, y up), as of the last layout: left
// and bottom are its least x and y. Throws std::logic_error for a node under no canvas.
Engine::Rect WorldRect(const Engine::UiNode& node);
// Whether two nodes' world rectangles overlap; rectangles that only touch do not.
bool Overlaps(const Engine::UiNode& a, const Engine::UiNode& b);
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b);
}  // namespace Rectr_Custom

// Tells every frame whether its two rectangles overlap.
class CheckWorldCorner : public Engine::Component {
public:
    bool isInside = false;
    Engine::Ref<Engine::UiNode> a;
    Engine::Ref<Engine::UiNode> b;
    bool isOverlap = false;

protected:
    void OnUpdate() override;

    ENGINE_FIELDS(CheckWorldCorner, a, b)
};

// Insets `parentPanel` so that the menu keeps close to 16:9 on any screen; the optional overlay panels
// cover the two bars left outside it (bottom and top on a narrow screen, left and right on a wide one).
class ScaleCanvasNotch : public Engine::Component {
public:
    Engine::Ref<Engine::UiNode> parentPanel;
    Engine::Ref<Engine::UiNode> overlayPanel_1;
    Engine::Ref<Engine::UiNode> overlayPanel_2;
    float testLerpFactor = 0.7f;

    // The aspect (width / height) the panel keeps on a screen of `screenAspect`: from 16:9 most of the way
    // to the screen's.
    float CalculateAr(float screenAspect) const;
    // Insets the panel to `aspect` on a screen of `screenAspect` and lays the bars over the rest.
    void ScalePanel(float aspect, float screenAspect);

protected:
    void OnStart() override;

    ENGINE_FIELDS(ScaleCanvasNotch, parentPanel, overlayPanel_1, overlayPanel_2, testLerpFactor)
};

}  // namespace Game
