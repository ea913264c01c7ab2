/*
 * Measures, places, draws and hit-tests a tree of interface objects. Layout settles sizes with
 * Fit, from the innermost objects outward, then Place walks down from the root and stores a
 * rectangle and a frame in each node. Drawing and hit testing read those stored results, so a
 * layout has to come first. Both walk the same tree, but hit testing takes children from last to
 * first, so that what was drawn on top is found first. A canvas in the world differs mainly in
 * going through its camera's matrices.
 */
#include "platform/engine/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/core/report.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/arrange/ui_grid.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/arrange/ui_size_fitter.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

namespace {
constexpr float kNarrowest = 4.0f / 3.0f;
constexpr float kWidest = 21.0f / 9.0f;

// The right and bottom edges are outside, so a point on the edge shared by two neighbours belongs
// to one of them.
bool RectContains(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

int Axis(UiDirection d) { return d == UiDirection::Row ? 0 : 1; }

// The share of the free room that goes before the content: of 100 spare units, Start puts 0 in
// front, Centre 50 and the remaining case 100.
float AlignShare(UiAlign a) { return a == UiAlign::Start ? 0.0f : a == UiAlign::Centre ? 0.5f : 1.0f; }

// Children that are switched off or have no node take up neither a slot nor any spacing.
std::vector<UiNode*> LaidOutChildren(const Object& object) {
    std::vector<UiNode*> nodes;
    for (Object* child : object.Children())
        if (child->ActiveSelf())
            if (UiNode* n = child->Get<UiNode>()) nodes.push_back(n);
    return nodes;
}

template <class T>
const T* Enabled(const Object& object) {
    const T* t = object.Get<T>();
    return t && t->IsEnabled() ? t : nullptr;
}

float LineLength(const std::vector<UiNode*>& children, int along, float spacing) {
    float length = 0.0f;
    for (UiNode* c : children) length += c->size[along];
    // The empty case has to be skipped: size() is unsigned, and 0 - 1 would wrap to a huge count.
    // Three children of 100 with a spacing of 10 give 320.
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    return length;
}

// The width a node has to lay its content out in: its own when its anchors meet, else the last one placed.
float ContentWidth(const UiNode& node) {
    // Fit runs before Place, so a stretched node answers with its width from the previous layout,
    // and a change of that width reaches the fit one layout later.
    return node.anchorMin.x == node.anchorMax.x ? node.size.x : node.CanvasRect().width;
}

struct Fitting {
    Typesetter* text;
    const TextStyle& style;
};

// What an object's content asks for, once its children have been fitted.
glm::vec2 PreferredSize(const Object& object, const UiNode& node, const Fitting& fitting) {
    // The first enabled component found decides, in the order layout, grid, text. With none of
    // them the node's own size comes back, and fitting to it changes nothing.
    if (const UiLayout* layout = Enabled<UiLayout>(object)) {
        const int along = Axis(layout->direction), across = 1 - along;
        const auto children = LaidOutChildren(object);
        glm::vec2 size{0.0f};
        size[along] = LineLength(children, along, layout->spacing);
        for (UiNode* c : children) size[across] = std::max(size[across], c->size[across]);
        return size + glm::vec2(layout->padding.x + layout->padding.z, layout->padding.y + layout->padding.w);
    }
    if (const UiGrid* grid = Enabled<UiGrid>(object))
        return grid->SizeFor(static_cast<int>(LaidOutChildren(object).size()), ContentWidth(node));
    // Without a typesetter or a font the text cannot be measured, and the node keeps its size
    // until a later layout has both.
    if (const UiText* text = Enabled<UiText>(object); text && fitting.text && fitting.style.font) {
        const UiSizeFitter* fitter = Enabled<UiSizeFitter>(object);
        const bool wrapped = fitter && fitter->horizontal == UiFit::Unconstrained;
        // Text wraps at the node's width when the fitter leaves that width alone. When the width
        // is itself being fitted, 0 asks for unwrapped text, and the floor of 1 keeps a node of no
        // width from being taken for that case.
        return text->Measure(*fitting.text, fitting.style, wrapped ? std::max(ContentWidth(node), 1.0f) : 0.0f);
    }
    return node.size;
}

// Fitting layouts, grids and fitters take the size of their content, innermost first.
void Fit(Object& object, const Fitting& fitting) {
    // Children come first, because a parent's length below is summed from sizes they may still
    // change.
    for (Object* child : object.Children())
        if (child->ActiveSelf()) Fit(*child, fitting);
    UiNode* node = object.Get<UiNode>();
    if (!node) return;
    // A node with stretched anchors keeps their span on that axis.
    auto fitAxis = [&](int axis, float length) {
        if (node->anchorMin[axis] == node->anchorMax[axis]) node->size[axis] = length;
    };
    if (const UiLayout* layout = Enabled<UiLayout>(object); layout && layout->fitContent) {
        const int along = Axis(layout->direction);
        const glm::vec2 padStart{layout->padding.x, layout->padding.y}, padEnd{layout->padding.z, layout->padding.w};
        // Two children of 100 with a spacing of 10 and a padding of 5 at each end make the node
        // 220 long. The size across the layout is not touched here.
        fitAxis(along, LineLength(LaidOutChildren(object), along, layout->spacing) + padStart[along] + padEnd[along]);
    }
    if (const UiGrid* grid = Enabled<UiGrid>(object); grid && grid->fitContent)
        fitAxis(1, grid->SizeFor(static_cast<int>(LaidOutChildren(object).size()), ContentWidth(*node)).y);
    // Runs last, so on an axis set to Preferred it replaces the length the layout or grid has just
    // written.
    if (const UiSizeFitter* fitter = Enabled<UiSizeFitter>(object)) {
        const glm::vec2 preferred = PreferredSize(object, *node, fitting);
        if (fitter->horizontal == UiFit::Preferred) fitAxis(0, preferred.x);
        if (fitter->vertical == UiFit::Preferred) fitAxis(1, preferred.y);
    }
}

bool Masks(const Object& object) { return Enabled<UiMask>(object) != nullptr; }
}  // namespace

// Blends the two ratios by powers rather than by a plain average: match 0 follows the width, 1 the
// height. A screen twice the reference's width and of equal height gives 2 to the power 0.5, about
// 1.41, at match 0.5.
float CanvasScale(glm::vec2 screen, glm::vec2 reference, float match) {
    return std::pow(screen.x / reference.x, 1.0f - match) * std::pow(screen.y / reference.y, match);
}

CanvasMetrics MeasureCanvas(glm::ivec2 screen, glm::vec2 reference, std::optional<float> match) {
    if (screen.x <= 0 || screen.y <= 0) throw std::invalid_argument("the interface needs a screen with a size");
    CanvasMetrics m;
    // Without a given match, a screen wider in shape than the reference follows the height and a
    // narrower one the width, so the canvas is at least the reference size on both axes. The cross
    // multiplication compares the shapes without dividing.
    const float byShape = screen.x * reference.y >= screen.y * reference.x ? 1.0f : 0.0f;
    m.pixelsPerUnit = CanvasScale(glm::vec2(screen), reference, match.value_or(byShape));
    m.size = glm::vec2(screen) / m.pixelsPerUnit;
    glm::vec2 safe = m.size;
    const float aspect = m.size.x / m.size.y;
    // The canvas still covers the whole screen; it is the safe area that stops widening, and it
    // stays centred. A canvas of 3000 by 1080 has an aspect of 2.78, so the safe area is 2520 wide
    // and starts at 240. A canvas that is too tall is trimmed in height in the same way.
    if (aspect > kWidest) safe.x = m.size.y * kWidest;
    if (aspect < kNarrowest) safe.y = m.size.x / kNarrowest;
    m.safeArea = {(m.size.x - safe.x) * 0.5f, (m.size.y - safe.y) * 0.5f, safe.x, safe.y};
    return m;
}

void UiCanvas::Layout(glm::ivec2 screen) {
    // Kept for the world canvas, whose matrices and pointer mapping need the screen's size after
    // the layout is over.
    screen_ = screen;
    if (worldCamera) {
        // Written as a negated test so that a NaN size is refused as well.
        if (!(worldSize.x > 0 && worldSize.y > 0)) throw std::invalid_argument("a world canvas needs a size");
        metrics_ = {.size = worldSize, .pixelsPerUnit = 1.0f, .safeArea = {0.0f, 0.0f, worldSize.x, worldSize.y}};
    } else {
        metrics_ = MeasureCanvas(
            screen, {static_cast<float>(theme.referenceWidth), static_cast<float>(theme.referenceHeight)}, match);
    }
    // Sizes have to be settled before placing, which reads them. text_ may still be null here;
    // Draw lays out again once it has a typesetter.
    Fit(Owner(), Fitting{text_, textStyle});
    Place(Owner(), metrics_.safeArea, UiFrame{});
}

namespace {
// Canvas units (y down, origin at the top left) into the canvas object's own space (y up, centred).
glm::mat4 CanvasToObject(glm::vec2 size, float scale) {
    // Read from right to left: the centre moves to the origin, then the scale flips y. On a canvas
    // of 200 by 100 at a scale of 0.01, the top left corner (0, 0) lands at (-1, 0.5).
    return glm::scale(glm::mat4(1.0f), glm::vec3(scale, -scale, 1.0f)) *
           glm::translate(glm::mat4(1.0f), glm::vec3(-size * 0.5f, 0.0f));
}

// From the camera's viewport to the whole back buffer, as the painter draws over all of it.
glm::mat4 ViewportToScreen(const Camera& camera, glm::ivec2 screen) {
    const glm::vec4 vp(camera.PixelViewport(screen));
    const glm::vec2 size(screen);
    // A viewport over the right half of the screen has its centre at 0.5 and a scale of 0.5, so
    // the camera's -1 to 1 becomes 0 to 1 of the back buffer.
    const glm::vec2 centre = (glm::vec2(vp.x, vp.y) + glm::vec2(vp.z, vp.w) * 0.5f) / size * 2.0f - 1.0f;
    return glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(vp.z / size.x, vp.w / size.y, 1.0f));
}
}  // namespace

glm::vec3 UiCanvas::WorldPoint(glm::vec2 canvasPoint) const {
    return Owner().LocalToWorld() * CanvasToObject(worldSize, worldScale) * glm::vec4(canvasPoint, 0.0f, 1.0f);
}

glm::mat4 UiCanvas::CanvasToClip() const {
    if (!worldCamera) throw std::logic_error("canvas '" + Owner().Name() + "' is not in the world");
    // Applied from the right: canvas units to the object, to the world, through the camera, then
    // from its viewport to the whole screen.
    return ViewportToScreen(*worldCamera, screen_) * worldCamera->ViewProjection(screen_) * Owner().LocalToWorld() *
           CanvasToObject(worldSize, worldScale);
}

glm::vec2 UiCanvas::ToCanvas(glm::vec2 pixels) const {
    if (!worldCamera) return pixels / metrics_.pixelsPerUnit;
    // With no screen to map from, the answer is a point far off the canvas, so that it misses the
    // widgets; a ray parallel to the canvas gets the same one below.
    if (screen_.x <= 0) return glm::vec2(-1e9f);
    // The pixel's ray, from the near plane to the far one, in canvas space; the canvas is its z = 0.
    const glm::vec2 ndc{pixels.x / screen_.x * 2.0f - 1.0f, 1.0f - pixels.y / screen_.y * 2.0f};
    const glm::mat4 inverse = glm::inverse(CanvasToClip());
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f), farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The division by w undoes the perspective and has to come before the two points are joined by
    // a straight line.
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    if (std::abs(b.z - a.z) < 1e-9f) return glm::vec2(-1e9f);
    // The share of the way from a to b at which z is 0: with a.z = 2 and b.z = -6, t = -2 / -8 =
    // 0.25.
    const float t = -a.z / (b.z - a.z);
    return glm::vec2(a + (b - a) * t);
}

// The canvas's height spans worldHeight and its centre is the world's origin, with y turned up. At
// 1920 by 1080 and a worldHeight of 10, the corner (0, 0) becomes about (-8.89, 5). WorldToCanvas
// is the exact reverse, and the two have to change together.
glm::vec2 UiCanvas::CanvasToWorld(glm::vec2 p) const {
    const glm::vec2 fromCentre = (p - metrics_.size * 0.5f) * (worldHeight / metrics_.size.y);
    return {fromCentre.x, -fromCentre.y};
}

glm::vec2 UiCanvas::WorldToCanvas(glm::vec2 world) const {
    return glm::vec2(world.x, -world.y) * (metrics_.size.y / worldHeight) + metrics_.size * 0.5f;
}

void UiCanvas::Focus(UiPointerHandler* handler) {
    UiPointerHandler* previous = focused_.Get();
    if (previous == handler) return;
    // Stored before the old handler is told, so that a handler asking for the focus from
    // OnFocusLost gets the new holder.
    focused_ = Ref<UiPointerHandler>(handler);
    if (previous && previous->IsLive()) Guarded("focus lost", [&] { previous->OnFocusLost(); });
    // Text input starts when focus comes from nothing and stops when it goes to nothing, so moving
    // from one field to another does not close and reopen it.
    if (handler && !previous && keyboard.startTextInput) keyboard.startTextInput();
    if (!handler && previous && keyboard.stopTextInput) keyboard.stopTextInput();
}

// A holder that is no longer live counts as no focus, though the reference stays until the next
// call to Focus.
UiPointerHandler* UiCanvas::Focused() const {
    UiPointerHandler* h = focused_.Get();
    return h && h->IsLive() ? h : nullptr;
}

std::string UiCanvas::ReadClipboard() const { return keyboard.readClipboard ? keyboard.readClipboard() : clipboard_; }

void UiCanvas::WriteClipboard(const std::string& text) {
    // Without a platform hook the text stays in the canvas's own string, where ReadClipboard falls
    // back to it, so copy and paste still work inside this canvas.
    if (keyboard.writeClipboard)
        keyboard.writeClipboard(text);
    else
        clipboard_ = text;
}

namespace {
// Turning by `degrees` counter-clockwise as seen (the canvas's y runs down) about `pivot`.
glm::mat3 TurnAbout(glm::vec2 pivot, float degrees) {
    // By 90 degrees about the origin, (1, 0) goes to (0, -1), which is up on a canvas whose y runs
    // down.
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    // Columns: where x and y go, then the shift that keeps the pivot in place.
    return glm::mat3(glm::vec3(c, -s, 0.0f), glm::vec3(s, c, 0.0f),
                     glm::vec3(pivot.x - (c * pivot.x + s * pivot.y), pivot.y - (-s * pivot.x + c * pivot.y), 1.0f));
}

glm::mat3 ScaleAbout(glm::vec2 pivot, glm::vec2 scale) {
    // The shift keeps the pivot still: with a pivot at x = 100 and a scale of 2, the point 150
    // goes to 300 + 100 - 200 = 200.
    return glm::mat3(glm::vec3(scale.x, 0.0f, 0.0f), glm::vec3(0.0f, scale.y, 0.0f),
                     glm::vec3(pivot - pivot * scale, 1.0f));
}

// The frame of a node turned and scaled about `pivot` inside `above`: scaled along its own sides, then turned.
UiFrame FrameOf(const UiFrame& above, glm::vec2 pivot, float degrees, glm::vec2 scale) {
    // A plain node shares the frame above it, so an untouched tree stays marked as untransformed
    // and draws without a matrix.
    if (degrees == 0.0f && scale == glm::vec2(1.0f)) return above;
    UiFrame frame;
    frame.transformed = true;
    frame.toCanvas = above.toCanvas * TurnAbout(pivot, degrees) * ScaleAbout(pivot, scale);
    // A zero scale has no inverse, so the node is marked collapsed instead and its fromCanvas is
    // left unset. Everything below inherits the mark, and drawing and hit testing skip it.
    frame.collapsed = above.collapsed || scale.x == 0.0f || scale.y == 0.0f;
    if (!frame.collapsed)
        frame.fromCanvas = ScaleAbout(pivot, 1.0f / scale) * TurnAbout(pivot, -degrees) * above.fromCanvas;
    return frame;
}
}  // namespace

void UiCanvas::Place(Object& object, const Rect& placed, const UiFrame& above) {
    UiFrame frame = above;
    // An object without a node passes on the rectangle and frame it was given, so it can group
    // others without affecting their placing.
    if (UiNode* node = object.Get<UiNode>()) {
        node->rect_ = placed;
        node->above_ = above;
        node->frame_ = FrameOf(above, node->PivotPoint(), node->rotationDegrees, node->scale);
        frame = node->frame_;
    }
    // A layout wins over a grid on the same object. Both branches return because the arranging
    // method has already placed the children.
    if (const UiLayout* layout = Enabled<UiLayout>(object)) {
        Arrange(object, *layout, placed, frame);
        return;
    }
    if (const UiGrid* grid = Enabled<UiGrid>(object)) {
        ArrangeGrid(object, *grid, placed, frame);
        return;
    }
    for (Object* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const UiNode* node = child->Get<UiNode>();
        // Without a layout or grid, each child's own anchors decide its place inside this
        // rectangle.
        Place(*child, node ? node->Place(placed) : placed, frame);
    }
}

void UiCanvas::Arrange(Object& object, const UiLayout& layout, const Rect& rect, const UiFrame& frame) {
    const int along = Axis(layout.direction), across = 1 - along;
    const glm::vec2 origin{rect.x + layout.padding.x, rect.y + layout.padding.y};
    const glm::vec2 room{rect.width - layout.padding.x - layout.padding.z,
                         rect.height - layout.padding.y - layout.padding.w};
    const auto children = LaidOutChildren(object);
    float length = 0.0f;
    for (UiNode* c : children) length += c->size[along];
    if (!children.empty()) length += layout.spacing * static_cast<float>(children.size() - 1);

    // With 300 of room and a length of 200, Centre starts 50 in. When the children are longer than
    // the room the difference is negative: Start runs over the far end, Centre over both.
    float cursor = origin[along] + (room[along] - length) * AlignShare(layout.along);
    for (UiNode* c : children) {
        glm::vec2 corner, extent = c->size;
        // Stretching changes the extent handed to Place and not the node's size, so the next Fit
        // still sees the size the child asks for.
        if (layout.stretchAcross) extent[across] = room[across];
        corner[along] = cursor;
        corner[across] = origin[across] + (room[across] - extent[across]) * AlignShare(layout.across);
        cursor += extent[along] + layout.spacing;
        Place(c->Owner(), {corner.x, corner.y, extent.x, extent.y}, frame);
    }
    // Children without a node, or switched off, are placed over the whole rectangle.
    for (Object* child : object.Children())
        if (child->ActiveSelf() && !child->Get<UiNode>()) Place(*child, rect, frame);
}

void UiCanvas::ArrangeGrid(Object& object, const UiGrid& grid, const Rect& rect, const UiFrame& frame) {
    const auto children = LaidOutChildren(object);
    // The loop below divides by this, so ColumnsFor has to return at least 1.
    const int columns = grid.ColumnsFor(rect.width);
    const int used = std::min(static_cast<int>(children.size()), columns);
    const float room = rect.width - grid.padding.x - grid.padding.z;
    // A grid with fewer children than columns is aligned by the cells it uses. Two cells of 100
    // with a spacing of 10 form a block of 210, which starts 145 into a room of 500 when centred.
    // With more rows, a short last row begins at the same left edge as the others.
    const float block = used == 0 ? 0.0f : used * grid.cellSize.x + (used - 1) * grid.spacing.x;
    const float left = rect.x + grid.padding.x + (room - block) * AlignShare(grid.align);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row: with 3 columns, the fifth child (i = 4) goes to column 1 of row
        // 1.
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Place(children[i]->Owner(),
              {left + column * (grid.cellSize.x + grid.spacing.x),
               rect.y + grid.padding.y + row * (grid.cellSize.y + grid.spacing.y), grid.cellSize.x, grid.cellSize.y},
              frame);
    }
    for (Object* child : object.Children())
        if (child->ActiveSelf() && !child->Get<UiNode>()) Place(*child, rect, frame);
}

namespace {
// Keeps the painter drawing through the frame of the node at hand, changing it only when it changes.
class FrameShown {
public:
    FrameShown(UiPainter& painter, const glm::mat4& canvasToClip, float unitsPerPixel, bool world)
        : painter_(painter), canvasToClip_(canvasToClip), unitsPerPixel_(unitsPerPixel), world_(world) {
        // A world canvas needs its matrix for plain nodes too. shown_ starts as the identity, so
        // Use returns early for a first plain node and would not set one.
        if (world_) painter_.SetTransform(canvasToClip_, unitsPerPixel_);
    }
    void Use(const UiNode& node) {
        const glm::mat3 frame = node.Transformed() ? node.Frame() : glm::mat3(1.0f);
        if (frame == shown_) return;
        shown_ = frame;
        // On a screen canvas a plain node goes back to the painter's own mapping; in the world it
        // falls through and gets the canvas matrix with an identity frame.
        if (!node.Transformed() && !world_) {
            painter_.ClearTransform();
            return;
        }
        // Lifts the flat 3 by 3 frame to 4 by 4: the shift moves from the third column to the
        // fourth, and z is left as it is.
        glm::mat4 lifted(1.0f);
        lifted[0] = glm::vec4(frame[0].x, frame[0].y, 0.0f, 0.0f);
        lifted[1] = glm::vec4(frame[1].x, frame[1].y, 0.0f, 0.0f);
        lifted[3] = glm::vec4(frame[2].x, frame[2].y, 0.0f, 1.0f);
        // A scaled frame's unit covers more or fewer pixels: edges stay a pixel soft as they are seen.
        const float grown = std::sqrt(std::abs(frame[0].x * frame[1].y - frame[1].x * frame[0].y));
        // The square root of the area's growth serves as one scale for both axes: a node scaled 4
        // by 1 counts as 2, so a pixel covers half as many units. DrawIn turns collapsed nodes
        // away before calling Use, which keeps this divisor from being zero.
        painter_.SetTransform(canvasToClip_ * lifted, unitsPerPixel_ / grown);
    }

private:
    UiPainter& painter_;
    glm::mat4 canvasToClip_;
    float unitsPerPixel_;
    bool world_;
    glm::mat3 shown_{1.0f};
};

// The context is taken by value, so what an object changes in it reaches its children but not its
// siblings. The frames are shared by reference, because the painter holds one transform at a time.
void DrawIn(Object& object, const Rect& parentRect, UiDrawContext context, FrameShown& frames) {
    if (!object.ActiveSelf()) return;
    // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25, whereas grey below takes the
    // strongest amount on the way down.
    if (const UiGroup* group = Enabled<UiGroup>(object)) context.alpha *= group->alpha;
    if (context.alpha <= 0.0f) return;
    if (const UiGrey* grey = Enabled<UiGrey>(object)) context.grey = std::max(context.grey, grey->amount);
    const UiNode* node = object.Get<UiNode>();
    if (node && node->Collapsed()) return;
    const Rect rect = node ? node->CanvasRect() : parentRect;
    if (node) frames.Use(*node);
    const auto widgets = object.GetAll<UiWidget>();
    // A pass of its own, so that an adjustment by one widget also applies to those listed before
    // it on the same object.
    for (UiWidget* w : widgets)
        if (w->IsEnabled()) w->AdjustSubtree(rect, context);
    for (UiWidget* w : widgets) {
        if (!w->IsEnabled()) continue;
        // The painter keeps its grey between calls, so it is set again here in case an earlier
        // object left another value.
        context.painter.SetGrey(context.grey);
        w->Draw(rect, context);
    }
    const bool masked = node && Masks(object);
    // Pushed after the object's own widgets are drawn, so the mask cuts its children and not
    // itself. Shown() gives the clip the same squash as the drawing.
    if (masked) context.painter.PushClip(context.Shown(rect));
    for (Object* child : object.Children()) DrawIn(*child, rect, context, frames);
    if (masked) context.painter.PopClip();
}
}  // namespace

void UiCanvas::Draw(UiPainter& painter, Typesetter* text) {
    // Text fitted without a text engine has no size yet; measure it before it is first shown.
    const bool measureNow = text && text != text_;
    // Stored before the new layout, which reads text_ to measure; the comparison above limits that
    // extra layout to a change of typesetter.
    text_ = text;
    if (measureNow) Relayout();
    glm::mat4 toClip(1.0f);
    float unitsPerPixel = 1.0f / metrics_.pixelsPerUnit;
    if (worldCamera) {
        // Edges stay smooth at the size the canvas is seen at: measure a unit across its middle on screen.
        toClip = CanvasToClip();
        // Dividing by w gives -1 to 1 across the screen, and half the screen's size turns that
        // into pixels.
        auto pixel = [&](glm::vec2 p) {
            const glm::vec4 c = toClip * glm::vec4(p, 0.0f, 1.0f);
            return glm::vec2(c) / c.w * glm::vec2(screen_) * 0.5f;
        };
        const glm::vec2 middle = worldSize * 0.5f;
        const float across = glm::length(pixel(middle + glm::vec2(1.0f, 0.0f)) - pixel(middle));
        // If one unit covers 4 pixels, a pixel is 0.25 units. A canvas seen edge on may measure
        // zero, and 1 then avoids the division.
        unitsPerPixel = across > 0.0f ? 1.0f / across : 1.0f;
    } else {
        // The painter's own mapping of the screen's canvas, for the turned and scaled nodes drawn through a matrix.
        const glm::vec2 size = painter.CanvasSize();
        toClip = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 0.0f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(2.0f / size.x, -2.0f / size.y, 1.0f));
        unitsPerPixel = 1.0f / painter.PixelsPerUnit();
    }
    FrameShown frames(painter, toClip, unitsPerPixel, worldCamera != nullptr);
    UiDrawContext context{.painter = painter, .text = text, .theme = theme, .textStyle = textStyle};
    // Starts below the canvas object, whose own widgets are not drawn; HitTest starts at the same
    // level.
    for (Object* child : Owner().Children()) DrawIn(*child, metrics_.safeArea, context, frames);
    // Grey and transform live in the painter, so both are put back for whoever draws with it next.
    painter.SetGrey(0.0f);
    painter.ClearTransform();
}

bool UiCanvas::HitIn(const Object& object, glm::vec2 point, UiHit& hit) const {
    if (!object.ActiveSelf()) return false;
    // Such a group takes its whole subtree out of the search, so the touch goes on to whatever
    // lies behind.
    if (const UiGroup* group = object.Get<UiGroup>(); group && group->IsEnabled() && !group->blocksTouches)
        return false;
    UiNode* node = object.Get<UiNode>();
    if (node && node->Collapsed()) return false;
    // The test uses the point in the node's own frame, but the recursion passes on the canvas
    // point, because each node's frame already includes the ones above it.
    const glm::vec2 framePoint = node ? node->FromCanvas(point) : point;
    // Children cut off by a mask cannot be touched where they are not seen.
    if (!(node && Masks(object) && !RectContains(node->CanvasRect(), framePoint))) {
        const auto& children = object.Children();
        // Later children are drawn over earlier ones, so they are asked first, and children are
        // asked before the object's own widgets.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (HitIn(**it, point, hit)) return true;
    }
    if (!node) return false;
    for (UiWidget* w : object.GetAll<UiWidget>()) {
        if (!w->IsEnabled() || !w->touchable || !RectContains(w->TouchArea(node->CanvasRect(), theme), framePoint))
            continue;
        hit.node = node;
        hit.handler = object.GetInParents<UiPointerHandler>();
        // The search through the parents can leave the canvas, and a handler found outside it must
        // not receive this canvas's touches.
        if (hit.handler && !hit.handler->Owner().IsInSubtreeOf(Owner())) hit.handler = nullptr;
        hit.interactable = hit.handler && Interactable(*hit.handler);
        // True even without a handler, or with one that is not interactable: a touchable widget
        // still covers what is behind it.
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

// Looks at this handler's area alone: unlike HitTest, it ignores masks and anything lying on top.
bool UiCanvas::Inside(const UiPointerHandler& handler, glm::vec2 canvasPoint) const {
    const UiNode* node = handler.Owner().Get<UiNode>();
    return node && !node->Collapsed() &&
           RectContains(handler.TouchArea(node->CanvasRect(), theme), node->FromCanvas(canvasPoint));
}

// A single enabled group with interactable off, anywhere from the handler up to and including the
// canvas object, is enough to refuse. Groups above the canvas do not count.
bool UiCanvas::Interactable(const UiPointerHandler& handler) const {
    if (!handler.IsLive()) return false;
    for (const Object* o = &handler.Owner(); o; o = o->Parent()) {
        if (const UiGroup* g = o->Get<UiGroup>(); g && g->IsEnabled() && !g->interactable) return false;
        if (o == &Owner()) break;
    }
    return true;
}

}  // namespace Engine
