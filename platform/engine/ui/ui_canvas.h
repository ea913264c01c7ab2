// The root of an interface: lays out, draws and hit-tests the tree of UiNodes below its object. The canvas
// is the painter's: the 1920 x 1080 reference keeps its width or its height (`match`; by default the height
// on a screen at least as wide as the reference, else the width) and the other grows to the screen's shape.
// Layouts are given the part of it between 4:3 and 21:9 (`SafeArea`), centred, so that a screen authored at
// the reference holds from a tablet to a wide phone and nothing is placed off a wider screen.
#pragma once

#include <optional>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text_style.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/ui_keyboard.h"

namespace Engine {

struct Camera;
class Object;
class Typesetter;
class UiGrid;
class UiLayout;
class UiNode;
class UiPointerHandler;
class UiSprites;
class UiWidget;
struct UiFrame;

struct CanvasMetrics {
    glm::vec2 size{1920.0f, 1080.0f};  // canvas units over the whole screen
    float pixelsPerUnit = 1.0f;
    Rect safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};
};

// The screen's pixels per reference unit when the reference keeps its width (`match` 0), its height (1) or a
// blend of the two sides' scales in between.
float CanvasScale(glm::vec2 screen, glm::vec2 reference, float match);
// Where a screen of `screen` pixels puts the canvas and its safe area; without a match, the reference keeps
// its height on a screen at least as wide as it and its width on a narrower one.
CanvasMetrics MeasureCanvas(glm::ivec2 screen, glm::vec2 reference = {1920.0f, 1080.0f},
                            std::optional<float> match = std::nullopt);

struct UiHit {
    UiNode* node = nullptr;               // the topmost touchable node under the point
    UiPointerHandler* handler = nullptr;  // the handler that gets it: on the node or above it; null if none
    bool interactable = true;             // false when a group above says the subtree is deaf
};

class UiCanvas : public Component {
public:
    // The height of the screen in world units, as the camera of the menus' models sees it; world positions
    // have their origin at the screen's centre, y up.
    float worldHeight = 10.0f;
    // Which side of the reference the canvas keeps (see CanvasScale); none follows the screen's shape.
    std::optional<float> match;

    Theme theme;
    TextStyle textStyle;  // the house style; its font must be set before text is drawn
    UiKeyboard keyboard;  // for text fields; see KeyboardOf
    // Where images below find their sprites by name (UiImage::SetSprite); none knows no sprite at all.
    UiSprites* sprites = nullptr;

    // Set, the canvas stands in the world instead of over the screen, seen by this camera: `worldSize`
    // canvas units centred on its object, x along the object's x, up along its y, read from its -z side,
    // `worldScale` world units to a canvas unit. Touches reach it through the camera.
    const Camera* worldCamera = nullptr;
    glm::vec2 worldSize{960.0f, 540.0f};
    float worldScale = 0.01f;

    // Places every active node for a screen of this size. Drawing and hit tests use the last placement.
    void Layout(glm::ivec2 screen);
    // Places everything again for the last screen size: after changes made since the last layout.
    void Relayout() {
        if (screen_.x > 0) Layout(screen_);
    }
    const CanvasMetrics& Metrics() const { return metrics_; }

    // Draws the tree in sibling order. The painter must have begun with the same screen size.
    void Draw(UiPainter& painter, Typesetter* text);
    // The text engine that fitting measures with; Draw sets it too.
    void SetTypesetter(Typesetter* text) { text_ = text; }
    Typesetter* GetTypesetter() const { return text_; }

    // The topmost touchable node at a canvas point, searching last siblings first; subtrees whose group
    // lets touches through are skipped.
    UiHit HitTest(glm::vec2 canvasPoint) const;
    // Whether a handler's touch area contains the point, as of the last layout.
    bool Inside(const UiPointerHandler& handler, glm::vec2 canvasPoint) const;
    // Whether a group above the handler (or the handler's own object) makes it deaf.
    bool Interactable(const UiPointerHandler& handler) const;

    // A back-buffer pixel as a canvas point; for a world canvas, where the pixel's ray meets it (far off the
    // canvas when it misses).
    glm::vec2 ToCanvas(glm::vec2 pixels) const;
    // A world canvas's point in the world, and the matrix from canvas units to the screen's clip space.
    glm::vec3 WorldPoint(glm::vec2 canvasPoint) const;
    glm::mat4 CanvasToClip() const;
    glm::vec2 CanvasToWorld(glm::vec2 canvasPoint) const;
    glm::vec2 WorldToCanvas(glm::vec2 world) const;

    // The handler that keyboard input goes to (a text field), or null. Focusing another, or nothing,
    // tells the previous one and switches the platform's text input on or off.
    void Focus(UiPointerHandler* handler);
    UiPointerHandler* Focused() const;
    std::string ReadClipboard() const;
    void WriteClipboard(const std::string& text);

protected:
    // Every frame, after the updates that may have moved, shown or hidden things.
    void OnLateUpdate() override { Relayout(); }

private:
    // `frame` takes the rectangles placed here to canvas units: the turns and scales of the nodes above.
    void Place(Object& object, const Rect& parentRect, const UiFrame& frame);
    void Arrange(Object& object, const UiLayout& layout, const Rect& rect, const UiFrame& frame);
    void ArrangeGrid(Object& object, const UiGrid& grid, const Rect& rect, const UiFrame& frame);
    bool HitIn(const Object& object, glm::vec2 point, UiHit& hit) const;

    CanvasMetrics metrics_;
    glm::ivec2 screen_{0, 0};
    Typesetter* text_ = nullptr;
    Ref<UiPointerHandler> focused_;
    std::string clipboard_;  // when the keyboard has none
};

}  // namespace Engine
