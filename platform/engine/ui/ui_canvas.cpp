#include "platform/engine/ui/ui_canvas.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

namespace {
constexpr float kNarrowest = 4.0f / 3.0f;
constexpr float kWidest = 21.0f / 9.0f;

bool RectContains(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

int Axis(UiDirection d) { return d == UiDirection::Row ? 0 : 1; }

float AlignShare(UiAlign a) { return a == UiAlign::Start ? 0.0f : a == UiAlign::Centre ? 0.5f : 1.0f; }

std::vector<UiNode*> LaidOutChildren(const Object& object) {
    std::vector<UiNode*> nodes;
    for (Object* child : object.Children())
        if (child->ActiveSelf())
            if (UiNode* n = child->Get<UiNode>()) nodes.push_back(n);
    return nodes;
}

// A fitting layout takes the size of its children, innermost first.
void Fit(Object& object) {
    for (Object* child : object.Children())
        if (child->ActiveSelf()) Fit(*child);
    UiLayout* layout = object.Get<UiLayout>();
    UiNode* node = object.Get<UiNode>();
    if (!layout || !node || !layout->fitContent) return;
    const int along = Axis(layout->direction);
    const auto children = LaidOutChildren(object);
    float length = 0.0f;
    for (UiNode* c : children) length += c->size[along];
    if (!children.empty()) length += layout->spacing * static_cast<float>(children.size() - 1);
    const glm::vec2 padStart{layout->padding.x, layout->padding.y}, padEnd{layout->padding.z, layout->padding.w};
    // Along the line the node takes its children's length; a node with stretched anchors keeps their span.
    if (node->anchorMin[along] == node->anchorMax[along]) node->size[along] = length + padStart[along] + padEnd[along];
}
}  // namespace

CanvasMetrics MeasureCanvas(glm::ivec2 screen, glm::vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0) throw std::invalid_argument("the interface needs a screen with a size");
    CanvasMetrics m;
    m.pixelsPerUnit = std::min(screen.x / reference.x, screen.y / reference.y);
    m.size = glm::vec2(screen) / m.pixelsPerUnit;
    glm::vec2 safe = m.size;
    const float aspect = m.size.x / m.size.y;
    if (aspect > kWidest) safe.x = m.size.y * kWidest;
    if (aspect < kNarrowest) safe.y = m.size.x / kNarrowest;
    m.safeArea = {(m.size.x - safe.x) * 0.5f, (m.size.y - safe.y) * 0.5f, safe.x, safe.y};
    return m;
}

void UiCanvas::Layout(glm::ivec2 screen) {
    screen_ = screen;
    metrics_ =
        MeasureCanvas(screen, {static_cast<float>(theme.referenceWidth), static_cast<float>(theme.referenceHeight)});
    Fit(Owner());
    Place(Owner(), metrics_.safeArea);
}

void UiCanvas::Place(Object& object, const Rect& rect) {
    if (UiNode* node = object.Get<UiNode>()) node->rect_ = rect;
    if (const UiLayout* layout = object.Get<UiLayout>()) {
        Arrange(object, *layout, rect);
        return;
    }
    for (Object* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const UiNode* node = child->Get<UiNode>();
        Place(*child, node ? node->Place(rect) : rect);
    }
}

void UiCanvas::Arrange(Object& object, const UiLayout& layout, const Rect& rect) {
    const int along = Axis(layout.direction), across = 1 - along;
    const glm::vec2 origin{rect.x + layout.padding.x, rect.y + layout.padding.y};
    const glm::vec2 room{rect.width - layout.padding.x - layout.padding.z,
                         rect.height - layout.padding.y - layout.padding.w};
    const auto children = LaidOutChildren(object);
    float length = 0.0f;
    for (UiNode* c : children) length += c->size[along];
    if (!children.empty()) length += layout.spacing * static_cast<float>(children.size() - 1);

    float cursor = origin[along] + (room[along] - length) * AlignShare(layout.along);
    for (UiNode* c : children) {
        glm::vec2 corner, extent = c->size;
        if (layout.stretchAcross) extent[across] = room[across];
        corner[along] = cursor;
        corner[across] = origin[across] + (room[across] - extent[across]) * AlignShare(layout.across);
        cursor += extent[along] + layout.spacing;
        Place(c->Owner(), {corner.x, corner.y, extent.x, extent.y});
    }
    // Children without a node, or switched off, are placed over the whole rectangle.
    for (Object* child : object.Children())
        if (child->ActiveSelf() && !child->Get<UiNode>()) Place(*child, rect);
}

namespace {
void DrawIn(Object& object, const Rect& parentRect, UiDrawContext context) {
    if (!object.ActiveSelf()) return;
    if (const UiGroup* group = object.Get<UiGroup>(); group && group->IsEnabled()) context.alpha *= group->alpha;
    if (context.alpha <= 0.0f) return;
    const UiNode* node = object.Get<UiNode>();
    const Rect rect = node ? node->CanvasRect() : parentRect;
    const auto widgets = object.GetAll<UiWidget>();
    for (UiWidget* w : widgets)
        if (w->IsEnabled()) w->AdjustSubtree(rect, context);
    for (UiWidget* w : widgets)
        if (w->IsEnabled()) w->Draw(rect, context);
    for (Object* child : object.Children()) DrawIn(*child, rect, context);
}
}  // namespace

void UiCanvas::Draw(UiPainter& painter, Typesetter* text) {
    UiDrawContext context{.painter = painter, .text = text, .theme = theme, .textStyle = textStyle};
    for (Object* child : Owner().Children()) DrawIn(*child, metrics_.safeArea, context);
}

bool UiCanvas::HitIn(const Object& object, glm::vec2 point, UiHit& hit) const {
    if (!object.ActiveSelf()) return false;
    if (const UiGroup* group = object.Get<UiGroup>(); group && group->IsEnabled() && !group->blocksTouches)
        return false;
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (HitIn(**it, point, hit)) return true;
    UiNode* node = object.Get<UiNode>();
    if (!node) return false;
    for (UiWidget* w : object.GetAll<UiWidget>()) {
        if (!w->IsEnabled() || !w->touchable || !RectContains(w->TouchArea(node->CanvasRect(), theme), point)) continue;
        hit.node = node;
        hit.handler = object.GetInParents<UiPointerHandler>();
        if (hit.handler && !hit.handler->Owner().IsInSubtreeOf(Owner())) hit.handler = nullptr;
        hit.interactable = hit.handler && Interactable(*hit.handler);
        return true;
    }
    return false;
}

UiHit UiCanvas::HitTest(glm::vec2 canvasPoint) const {
    UiHit hit;
    const auto& children = Owner().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (HitIn(**it, canvasPoint, hit)) break;
    return hit;
}

bool UiCanvas::Inside(const UiPointerHandler& handler, glm::vec2 canvasPoint) const {
    const UiNode* node = handler.Owner().Get<UiNode>();
    return node && RectContains(handler.TouchArea(node->CanvasRect(), theme), canvasPoint);
}

bool UiCanvas::Interactable(const UiPointerHandler& handler) const {
    if (!handler.IsLive()) return false;
    for (const Object* o = &handler.Owner(); o; o = o->Parent()) {
        if (const UiGroup* g = o->Get<UiGroup>(); g && g->IsEnabled() && !g->interactable) return false;
        if (o == &Owner()) break;
    }
    return true;
}

}  // namespace Engine
