// Fits the menus' interface to the device once, when it is made: a screen at least as wide as 16:9 keeps the
// reference's height and sees the models of the menus through a camera 10 units high; a narrower one keeps
// the width and a camera 12 units high, so that the models shrink with the widgets. A finger on a screen of
// more than 160 dots per inch has to move further before its press becomes a drag.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/engine/scene/component.h"

namespace Engine {
class PointerRouter;
class UiCanvas;
}  // namespace Engine

namespace Game {

class SetScreenUI : public Engine::Component {
public:
    static constexpr float kWideAspect = 16.0f / 9.0f;
    static constexpr float kBaseDpi = 160.0f;

    Engine::UiCanvas* canvasUi = nullptr;
    Engine::PointerRouter* dragHold = nullptr;
    // The camera of the menus' models: the canvas whose world they stand in, its world height the height
    // that camera sees.
    Engine::UiCanvas* scaleModel = nullptr;
    float scaler = 0.0f;
    int width = 0, height = 0;

    // The pixels per reference unit, the side matched by `matchWidthOrHeight` (0 the width, 1 the height).
    static float GetScale(float width, float height, glm::vec2 referenceResolution, float matchWidthOrHeight);
    // The canvas's matched side and its models' camera, from a screen of `screen` pixels; each only when set.
    void SetCanvasScaler(glm::ivec2 screen);
    // The drag threshold grows with the dots per inch; it never shrinks, nor changes when they are unknown.
    void SetDragThrHold(std::optional<float> dpi);
};

}  // namespace Game
