/*
 * Turns drags, wheel notches and elapsed time into moves of the content node's position. These
 * moves end in SetContentPosition, which reports a change to listeners, while OvershootAt is the
 * shared measure of how far a position lies outside the resting range. OnBeginDrag records where
 * finger and content started, and OnDrag works from that record. OnUpdate then either glides and
 * springs the content or, during a drag, measures the speed that the release will hand to the
 * glide.
 */
#include "platform/engine/ui/scroll/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

namespace {
constexpr float kRestingSpeed = 1.0f;        // canvas units a second: slower than this, a glide stops
constexpr float kVelocitySmoothing = 10.0f;  // how fast the drag's measured speed follows the finger
constexpr float kRubber = 0.55f;             // resistance of an over-dragged end

// How far an end follows a finger that is `over` past it, in a view `viewSize` long: less and less.
float Rubber(float over, float viewSize) {
    // The result nears viewSize but does not reach it. In a view of 500, a finger 100 past the end
    // gives 100 * 0.55 / 500 = 0.11, then (1 - 1 / 1.11) * 500, so the end follows by about 49.5.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * kRubber / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

Rect ParentRect(const UiNode& node) {
    const Object* parent = node.Owner().Parent();
    const UiNode* p = parent ? parent->Get<UiNode>() : nullptr;
    return p ? p->CanvasRect() : Rect{};
}
}  // namespace

float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        // The two comparisons agree when the step reached or crossed the target, from either side.
        // The speed is dropped too, or the next step would start by leaving the target again.
        result = target;
        speed = 0.0f;
    }
    return result;
}

// The signals and the drag state are left out of the list and so start from their own
// initialisers. A new setting has to be added here by hand, or copies will lose it.
UiScrollView::UiScrollView(const UiScrollView& other)
    : UiPointerHandler(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movement(other.movement),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      wheelStep(other.wheelStep) {}

Rect UiScrollView::ViewRect() const {
    const UiNode* node = Owner().Get<UiNode>();
    return node ? node->CanvasRect() : Rect{};
}

// Placed afresh from the content's fields, because CanvasRect holds the result of the last layout
// and lags behind a position changed since.
Rect UiScrollView::ContentRect() const {
    const UiNode* c = content.Get();
    return c ? c->Place(ParentRect(*c)) : Rect{};
}

// Tries a position without writing it, by shifting the present box. With a view from 0 to 500 and
// content 800 long, the box may start between -300 and 0: a start of 40 gives 40, and -350 gives
// -50. Subtracting the result from the position brings the content back to the end.
glm::vec2 UiScrollView::OvershootAt(glm::vec2 position) const {
    const UiNode* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    const Rect view = ViewRect();
    const Rect rect = RestingBox(c->Place(ParentRect(*c)).Moved(position - c->position));
    const glm::vec2 viewMin{view.x, view.y}, viewSize{view.width, view.height};
    const glm::vec2 min{rect.x, rect.y}, size{rect.width, rect.height};
    glm::vec2 over{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Content shorter than the view rests at its start (the left, the top).
        const float lowest = size[axis] <= viewSize[axis] ? viewMin[axis] : viewMin[axis] + viewSize[axis] - size[axis];
        if (min[axis] > viewMin[axis])
            over[axis] = min[axis] - viewMin[axis];
        else if (min[axis] < lowest)
            over[axis] = min[axis] - lowest;
    }
    return over * Axes();
}

glm::vec2 UiScrollView::Overshoot() const {
    const UiNode* c = content.Get();
    return c ? OvershootAt(c->position) : glm::vec2(0.0f);
}

// An axis whose content fits the view reports its start, x 0 or y 1, which also avoids dividing by
// zero. For content 800 tall in a view of 500, scrolled down by 75, y is 1 - 75 / 300 = 0.75.
glm::vec2 UiScrollView::NormalizedPosition() const {
    const Rect view = ViewRect(), rect = ContentRect();
    glm::vec2 n{0.0f, 1.0f};
    if (rect.width > view.width) n.x = (view.x - rect.x) / (rect.width - view.width);
    if (rect.height > view.height) n.y = 1.0f - (view.y - rect.y) / (rect.height - view.height);
    return n;
}

void UiScrollView::SetNormalizedPosition(glm::vec2 n) {
    UiNode* c = content.Get();
    if (!c) return;
    const Rect view = ViewRect(), rect = ContentRect();
    glm::vec2 position = c->position;
    // Adds the gap between the wanted edge and the present one, so the content's anchors and pivot
    // need not be known. Values outside 0 to 1 are not clamped here.
    if (horizontal && rect.width > view.width) position.x += view.x - (rect.width - view.width) * n.x - rect.x;
    if (vertical && rect.height > view.height) position.y += view.y - (rect.height - view.height) * (1 - n.y) - rect.y;
    StopMovement();
    SetContentPosition(position);
}

void UiScrollView::SetContentPosition(glm::vec2 position) {
    UiNode* c = content.Get();
    // OnUpdate calls this while the content rests as well, so the equality test is what keeps a
    // still list from signalling each frame.
    if (!c || c->position == position) return;
    c->position = position;
    valueChanged.Emit(NormalizedPosition());
}

void UiScrollView::OnPointerDown(const UiPointerEvent&) {
    // A finger on a gliding list stops it, as on a phone.
    StopMovement();
    pointerDown.Emit();
}

void UiScrollView::OnBeginDrag(const UiPointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    StopMovement();
    // From where the finger went down, so that the drag threshold costs no distance.
    pointerStart_ = e.pressPosition;
    contentStart_ = content->position;
    beginDrag.Emit();
}

void UiScrollView::OnDrag(const UiPointerEvent& e) {
    if (!dragging_ || !content) return;
    // Worked out from the start of the drag, not added up step by step, so the resistance at an
    // end does not compound and a finger that returns brings the content back with it.
    glm::vec2 position = contentStart_ + (e.position - pointerStart_) * Axes();
    position.x = horizontal ? position.x : content->position.x;
    position.y = vertical ? position.y : content->position.y;
    const glm::vec2 over = OvershootAt(position);
    if (movement != UiScrollMovement::Unrestricted) {
        const Rect view = ViewRect();
        const glm::vec2 viewSize{view.width, view.height};
        for (int axis = 0; axis < 2; ++axis) {
            if (over[axis] == 0.0f) continue;
            position[axis] -= over[axis];
            if (movement == UiScrollMovement::Elastic) position[axis] += Rubber(over[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
}

// Release and cancel both come here. The flag keeps a plain press from emitting endDrag, and
// velocity_ is left alone so that the glide can take it over.
void UiScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    endDrag.Emit();
}

void UiScrollView::OnPointerUp(const UiPointerEvent&) { EndDrag(); }
void UiScrollView::OnPointerCancel(const UiPointerEvent&) { EndDrag(); }

bool UiScrollView::OnWheel(glm::vec2 amount) {
    if (!content) return false;
    // The wheel turned away from the player shows what is above: the content moves down.
    glm::vec2 step{vertical ? 0.0f : amount.y, amount.y};
    // A view that scrolls sideways alone takes x from the ordinary wheel; one that scrolls both
    // ways takes it from the wheel's own x. Axes() then clears the locked axis.
    if (horizontal && vertical) step.x = -amount.x;
    step *= wheelStep * Axes();
    if (step == glm::vec2(0.0f)) return false;
    StopMovement();
    glm::vec2 position = content->position + step;
    // The wheel does not stretch an elastic end: it lands exactly on it, and the result is true
    // even if nothing moved.
    if (movement != UiScrollMovement::Unrestricted) position -= OvershootAt(position);
    SetContentPosition(position);
    return true;
}

void UiScrollView::OnUpdate() {
    UiNode* c = content.Get();
    if (!c) return;
    const float dt = static_cast<float>(GetTime().UnscaledDelta());
    // The measured speed below divides by dt.
    if (dt <= 0.0f) return;
    glm::vec2 position = c->position;
    if (!dragging_) {
        const glm::vec2 over = OvershootAt(position);
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over inertia, axis by axis, and starts with the glide's
            // speed, so content that runs past an end slows and turns smoothly.
            if (movement == UiScrollMovement::Elastic && over[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] - over[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < kRestingSpeed ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the glide independent of the frame rate: at 0.135 a speed of
                // 1000 falls to 135 after a second, however many steps that second is cut into.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movement == UiScrollMovement::Clamped) {
            // Measured again because the glide has just moved the position; an axis that hit its
            // end loses its speed and the other keeps its own.
            const glm::vec2 past = OvershootAt(position);
            position -= past;
            for (int axis = 0; axis < 2; ++axis)
                if (past[axis] != 0.0f) velocity_[axis] = 0.0f;
        }
        SetContentPosition(position);
    } else if (inertia && hasPrevious_) {
        // While dragging, the speed is measured, so that letting go keeps the finger's pace.
        const glm::vec2 measured = (position - previous_) / dt;
        // A frame of 0.016 s blends in 16% of the new measurement. The cap of 1 keeps a long frame
        // from overshooting it.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * kVelocitySmoothing));
    }
    // Recorded outside drags too, so that a drag's first measurement does not reach back to an
    // older one. It is read from the node again because a valueChanged handler may have moved it.
    previous_ = c->position;
    hasPrevious_ = true;
}

}  // namespace Engine
