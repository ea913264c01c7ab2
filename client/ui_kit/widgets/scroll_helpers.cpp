/*
 * Maps a scroll view's vertical position, 1 at the top and 0 at the bottom, to a section index and
 * back, and fits panels to the screen's aspect. A scroll event is measured against thresholds
 * built shortly after start; in the other direction SetIndex works out a target and a routine
 * eases the view to it. Both directions share isMoveFree, which mutes tracking during a glide so
 * that sections passed on the way are not reported. The world-rectangle functions feed a per-frame
 * overlap test, and the notch scaler goes once, at start, from screen aspect to panel anchors.
 */
#include "client/ui_kit/widgets/scroll_helpers.h"

#include <algorithm>
#include <stdexcept>

#include <glm/common.hpp>

#include "client/ui_kit/widgets/toggles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kThresholdDelay = 0.15f;
constexpr float kGlideSeconds = 1.0f;

// An unset node counts as height 0, so a missing section keeps its place in the index order and
// adds nothing to the sums.
float HeightOf(const Engine::Ref<Engine::UiNode>& node) { return node ? node->CanvasRect().height : 0.0f; }

}  // namespace

void VerticalRectr::OnStart() {
    curreentIndex = 0;
    verticalPosition = 1.0f;
    if (scrRect) {
        scrRect->valueChanged.Connect(*this, [this](glm::vec2) { OnValueChangeHandle(); });
        // A touch stops a glide and hands tracking back to the finger.
        scrRect->pointerDown.Connect(*this, [this] { OnPointerDown(); });
    }
    // Until this call has filled arrayChildSize, OnValueChangeHandle finds no threshold and
    // reports nothing.
    TimerExtensions::DelayedCall(
        kThresholdDelay, [this] { BuildThresholds(); }, *this);
}

void VerticalRectr::BuildThresholds() {
    arrayChildSize.clear();
    float sum = 0.0f;
    for (const auto& section : rectransChild) {
        const float height = HeightOf(section);
        // Sections of 900 and 450 give thresholds of 800 and 1200, so section 1 takes over from
        // position 800 rather than 900.
        sum += height + height / -9.0f;
        arrayChildSize.push_back(sum);
    }
}

void VerticalRectr::OnValueChangeHandle() {
    if (isMoveFree || !scrRect) return;
    maxRect = HeightOf(rectrRoot);
    // Turns the position into a distance from the top: with content 1350 high, 1 gives 0 and 0.4
    // gives 810, which is past 800 but below 1200 and so means section 1.
    currentNormalizedPos = maxRect - scrRect->VerticalNormalizedPosition() * maxRect;
    const auto found = std::find_if(arrayChildSize.begin(), arrayChildSize.end(),
                                    [this](float threshold) { return threshold > currentNormalizedPos; });
    // Beyond the last threshold the current index stands.
    if (found == arrayChildSize.end()) return;
    const int index = static_cast<int>(found - arrayChildSize.begin());
    nextIndex = index;
    if (index == curreentIndex) return;
    curreentIndex = index;
    if (onChangeIndex) onChangeIndex(index);
}

float VerticalRectr::GetNormalSize(int index) const {
    if (index <= 0) return 0.0f;
    const float content = HeightOf(rectrRoot);
    if (content <= 0.0f) return 0.0f;
    // An index past the end counts the height of all the sections instead of reading outside the
    // list.
    const int count = std::min<int>(index, static_cast<int>(rectransChild.size()));
    float above = 0.0f;
    for (int i = 0; i < count; ++i) above += HeightOf(rectransChild[i]);
    return above / content;
}

void VerticalRectr::SetIndex(int index) {
    // The index is taken over at once and without onChangeIndex. With 900 of 1350 above the
    // section, the target is 1 - 0.667 = 0.333.
    curreentIndex = index;
    verticalPosition = 1.0f - GetNormalSize(index);
    // An earlier glide has to end first, or two routines would pull the same view to different
    // targets.
    glide_.Stop();
    if (CanHostRoutines()) glide_ = Start(LerpTo());
}

Engine::Routine VerticalRectr::LerpTo() {
    isMoveFree = true;
    // Each frame closes frame time / lerpTime of the gap, so the list eases in; the glide lasts a second of
    // game time.
    for (float timer = 0.0f; timer < kGlideSeconds;) {
        const auto step = static_cast<float>(GetTime().Delta());
        timer += step;
        if (scrRect) {
            const float at = scrRect->VerticalNormalizedPosition();
            // A 0.02 s frame with lerpTime 0.2 closes a tenth of the gap. The clamp keeps a long
            // frame from overshooting, and a lerpTime of 0 or less jumps straight to the target.
            const float share = lerpTime > 0.0f ? std::clamp(step / lerpTime, 0.0f, 1.0f) : 1.0f;
            scrRect->SetVerticalNormalizedPosition(at + (verticalPosition - at) * share);
        }
        co_await Engine::NextFrame();
    }
    isMoveFree = false;
}

void VerticalRectr::OnPointerDown() {
    glide_.Stop();
    // A stopped LerpTo does not reach its own last line, so the flag is cleared here; otherwise
    // tracking would stay muted.
    isMoveFree = false;
}

void VerticalRectr::ResetPosition() {
    if (scrRect) scrRect->SetVerticalNormalizedPosition(1.0f);
}

void ResetScrollRect::OnStart() {
    // A view set beforehand is kept; otherwise the one on this object is used.
    if (!scrRect) scrRect = Engine::Ref<Engine::UiScrollView>(Owner().Get<Engine::UiScrollView>());
    MoveOnTop();
}

void ResetScrollRect::MoveOnTop() {
    if (scrRect) scrRect->SetVerticalNormalizedPosition(1.0f);
}

void ResetScrollRect::MoveOnBottom() {
    if (scrRect) scrRect->SetVerticalNormalizedPosition(0.0f);
}

namespace Rectr_Custom {

Engine::Rect WorldRect(const Engine::UiNode& node) {
    const auto* canvas = node.Owner().GetInParents<Engine::UiCanvas>(true);
    if (!canvas) throw std::logic_error("a world rectangle needs a canvas above '" + node.Owner().Name() + "'");
    const Engine::Rect& r = node.CanvasRect();
    glm::vec2 low{0.0f}, high{0.0f};
    bool first = true;
    // All four corners are taken because the node may be turned or the y axis flipped on the way
    // to world space. The result is the upright box around them, so a turned node covers more here
    // than it does on screen.
    for (glm::vec2 corner : {glm::vec2{r.x, r.y}, glm::vec2{r.x + r.width, r.y}, glm::vec2{r.x, r.y + r.height},
                             glm::vec2{r.x + r.width, r.y + r.height}}) {
        const glm::vec2 world = canvas->CanvasToWorld(node.ToCanvas(corner));
        low = first ? world : glm::min(low, world);
        high = first ? world : glm::max(high, world);
        first = false;
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Overlaps(const Engine::UiNode& a, const Engine::UiNode& b) { return Overlaps(WorldRect(a), WorldRect(b)); }

}  // namespace Rectr_Custom

void CheckWorldCorner::OnUpdate() {
    isInside = true;
    // False while either node is unset. Both need a canvas above them, as WorldRect throws without
    // one.
    isOverlap = a && b && Rectr_Custom::Overlaps(*a, *b);
}

void ScaleCanvasNotch::OnStart() {
    const auto* canvas = Owner().GetInParents<Engine::UiCanvas>(true);
    if (!canvas) return;
    const glm::vec2 size = canvas->Metrics().size;
    if (size.y <= 0.0f) return;
    const float screenAspect = size.x / size.y;
    ScalePanel(CalculateAr(screenAspect), screenAspect);
}

float ScaleCanvasNotch::CalculateAr(float screenAspect) const {
    // With a factor of 0.7, a 2.0 screen gives 1.778 + 0.222 * 0.7 = 1.933; a factor of 0 would
    // hold 16:9 and 1 would follow the screen.
    return kWideAspect + (screenAspect - kWideAspect) * testLerpFactor;
}

void ScaleCanvasNotch::ScalePanel(float aspect, float screenAspect) {
    if (aspect <= 0.0f || screenAspect <= 0.0f) return;
    auto set = [](const Engine::Ref<Engine::UiNode>& node, glm::vec2 from, glm::vec2 to) {
        if (!node) return;
        node->anchorMin = from;
        node->anchorMax = to;
        // Offset and size are zeroed so that the anchors alone decide the box.
        node->position = {0.0f, 0.0f};
        node->size = {0.0f, 0.0f};
    };
    // Anchors run from the top left here: the first bar is the bottom (or left) one, the second the top (or
    // right) one.
    if (aspect > screenAspect) {
        // A 4:3 screen gets an aspect of 1.467, so each bar takes (1 - 1.333 / 1.467) / 2, about
        // 4.5% of the height.
        const float inset = (1.0f - screenAspect / aspect) * 0.5f;
        set(parentPanel, {0.0f, inset}, {1.0f, 1.0f - inset});
        set(overlayPanel_1, {0.0f, 1.0f - inset}, {1.0f, 1.0f});
        set(overlayPanel_2, {0.0f, 0.0f}, {1.0f, inset});
    } else {
        // Equal aspects also come here and give an inset of 0: the panel fills the screen and the
        // bars have no width.
        const float inset = (1.0f - aspect / screenAspect) * 0.5f;
        set(parentPanel, {inset, 0.0f}, {1.0f - inset, 1.0f});
        set(overlayPanel_1, {0.0f, 0.0f}, {inset, 1.0f});
        set(overlayPanel_2, {1.0f - inset, 0.0f}, {1.0f, 1.0f});
    }
}

}  // namespace Game
