/*
 * Chooses from the screen's shape which side the canvas matches and how much the model camera
 * sees, and raises the drag threshold on dense screens. The threshold is worked out from the
 * canvas's metrics, so the canvas has to be laid out first.
 */
#include "client/ui_kit/screens/set_screen_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Game {

float SetScreenUI::GetScale(float width, float height, glm::vec2 referenceResolution, float matchWidthOrHeight) {
    return Engine::CanvasScale({width, height}, referenceResolution, matchWidthOrHeight);
}

void SetScreenUI::SetCanvasScaler(glm::ivec2 screen) {
    width = screen.x;
    height = screen.y;
    // The screen against itself turned: its shape, width over height.
    scaler = GetScale(static_cast<float>(height), static_cast<float>(width),
                      {static_cast<float>(width), static_cast<float>(height)}, 1.0f);
    // A 2400x1080 screen gives 2.22 and matches the height; 1024x768 gives 1.33 and matches the
    // width.
    const bool wide = scaler >= kWideAspect;
    if (canvasUi) canvasUi->match = wide ? 1.0f : 0.0f;
    // The camera of the models: orthographic size 5 or 6, half the height it sees.
    if (scaleModel) scaleModel->worldHeight = 2.0f * (wide ? 5.0f : 6.0f);
    if (canvasUi) canvasUi->Layout(screen);
    if (scaleModel && scaleModel != canvasUi) scaleModel->Layout(screen);
}

void SetScreenUI::SetDragThrHold(std::optional<float> dpi) {
    if (!dragHold || !canvasUi || !dpi) return;
    const float perUnit = canvasUi->Metrics().pixelsPerUnit;
    const float pixels = dragHold->dragThreshold * perUnit;
    // With 2 pixels per unit, a threshold of 10 units is 20 pixels; 320 dpi makes it 40, stored as
    // 20 units.
    dragHold->dragThreshold = std::max(pixels, std::floor(*dpi * pixels / kBaseDpi)) / perUnit;
}

}  // namespace Game
