/*
 * Settles a scrolled list by its own rules before the engine's step. The pointer handlers keep a
 * drag flag, and while it is set the glide here stands still. Otherwise each update measures how
 * far the content lies outside its resting bounds and, axis by axis, springs it back or lets it
 * coast, then hands the new speed and position to the base view.
 */
#include "client/ui_kit/widgets/korvane_scroll_rect.h"

#include <cmath>

#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {
// Decay by a factor never reaches zero by itself; this cut-off ends the glide.
constexpr float kRestingSpeed = 1.0f;  // canvas units a second: slower than this, the content stops
}  // namespace

Engine::Rect KorvaneScrollRect::RestingBox(const Engine::Rect& box) const {
    if (!needElasticReturn) return box;
    return {box.x, box.y, box.width - clampedPosition.x, box.height - clampedPosition.y};
}

// The shift that would bring the content back, zero on an axis already at rest. With a view from 0
// to 300 and a trimmed box at -150, 400 wide, the far edge is at 250 and the shift is 50.
glm::vec2 KorvaneScrollRect::ElasticOffset() const {
    if (!needElasticReturn || !content) return glm::vec2(0.0f);
    const Engine::Rect view = ViewRect(), box = RestingBox(ContentRect());
    glm::vec2 offset{0.0f};
    if (horizontal) {
        if (box.x > view.x)
            offset.x = view.x - box.x;
        else if (box.x + box.width < view.x + view.width)
            offset.x = view.x + view.width - box.x - box.width;
    }
    if (vertical) {
        if (box.y > view.y)
            offset.y = view.y - box.y;
        else if (box.y + box.height < view.y + view.height)
            offset.y = view.y + view.height - box.y - box.height;
    }
    return offset;
}

void KorvaneScrollRect::OnBeginDrag(const Engine::UiPointerEvent& e) {
    Engine::UiScrollView::OnBeginDrag(e);
    mDragging = true;
    if (!IsLive()) return;
    const Engine::Rect view = ViewRect();
    mPointerStartLocalCursor = e.pressPosition - glm::vec2{view.x, view.y};
    OnBeginHandle.Emit();
}

void KorvaneScrollRect::OnPointerUp(const Engine::UiPointerEvent& e) {
    mDragging = false;
    Engine::UiScrollView::OnPointerUp(e);
}

// A cancelled press must clear the flag too, or the glide would stay off until a later release.
void KorvaneScrollRect::OnPointerCancel(const Engine::UiPointerEvent& e) {
    mDragging = false;
    Engine::UiScrollView::OnPointerCancel(e);
}

// The list's own glide: the spring back into `clampedPosition`'s bounds, else inertia while the content rests
// within its ends; the engine's step runs after it.
void KorvaneScrollRect::OnUpdate() {
    // Unscaled time keeps the list moving when the game's time is slowed or stopped.
    const float deltaTime = static_cast<float>(GetTime().UnscaledDelta());
    const glm::vec2 offset = ElasticOffset(), over = Overshoot();
    if (content && deltaTime > 0.0f && !mDragging && (offset != glm::vec2(0.0f) || Velocity() != glm::vec2(0.0f))) {
        glm::vec2 position = content->position, vel = Velocity();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                float speed = vel[axis];
                position[axis] =
                    Engine::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
                vel[axis] = std::abs(speed) < kRestingSpeed ? 0.0f : speed;
            } else if (over[axis] != 0.0f) {
                // Past an end the engine's spring has the content; a glide on top would carry it through.
            } else if (inertia) {
                const float start = vel[axis];
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at a rate of 0.25, a speed of 800 is 200 after one second, in 30 steps or
                // 60.
                vel[axis] = std::abs(start) < kRestingSpeed ? 0.0f : start * std::pow(decelerationRate, deltaTime);
                position[axis] += start * deltaTime;
            } else {
                vel[axis] = 0.0f;
            }
        }
        // Applied at every step on top of the decay: a value of 2 halves the speed kept for the
        // next step, while this step's position is already worked out. Zero or less leaves the
        // speed as it is and avoids the division.
        SetVelocity(sudVelocity > 0.0f ? vel / sudVelocity : vel);
        SetContentPosition(position);
    }
    Engine::UiScrollView::OnUpdate();
}

}  // namespace Game
