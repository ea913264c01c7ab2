// The interface pass: rounded panels with an outline and a drop shadow, tinted and
// sliced images, bar and radial fills, and glyph quads for text. Positions are canvas
// units with the origin at the top left, on a 1920 x 1080 reference canvas that
// keeps its shorter side and grows the other to fit the screen's shape.
// Shapes are drawn in the order given, batched until the textures change.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/render/camera.h"

namespace Engine {

class Renderer;
class Shader;
class Texture;
struct Image;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Rect Inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    Rect Moved(glm::vec2 by) const { return {x + by.x, y + by.y, width, height}; }
};

struct BoxStyle {
    glm::vec4 fill{1.0f};
    glm::vec4 fillBottom{-1.0f};  // a vertical gradient to this colour; negative alpha keeps `fill`
    float radius = 0.0f;
    glm::vec4 outline{0.0f};
    float outlineWidth = 0.0f;  // drawn inside the box's edge
    glm::vec4 shadow{0.0f};     // a soft copy of the box behind it
    glm::vec2 shadowOffset{0.0f, 8.0f};
    float shadowBlur = 10.0f;
};

// One corner of a quad in the painter's own terms; the text code builds these.
struct UiVertex {
    glm::vec2 position;  // canvas units
    glm::vec2 uv;
    glm::vec2 local;  // from the shape's centre, canvas units
    glm::u8vec4 colour;
    glm::u8vec4 colour2;  // outline
    glm::vec4 shape;      // half width, half height, corner radius, outline width
    glm::vec4 extra;      // mode, softness, fill fraction, start angle
};

// Which way a bar fills: from the left, the right, the bottom or the top.
enum class BarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

enum class UiMode { Box = 0, Shadow = 1, Image = 2, DistanceGlyph = 3, ColourGlyph = 4, Radial = 5 };

class UiPainter {
public:
    explicit UiPainter(Renderer& renderer);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Begin(glm::ivec2 screen, glm::vec2 reference = {1920.0f, 1080.0f});
    void End();

    glm::vec2 CanvasSize() const { return canvas_; }
    float PixelsPerUnit() const { return scale_; }

    void Box(const Rect& rect, const BoxStyle& style);
    // The box cut off at `fraction` of its length, filling from the side `direction` starts at.
    void BarFill(const Rect& rect, float fraction, const BoxStyle& style,
                 BarDirection direction = BarDirection::LeftToRight);
    // A slanted glint across the rounded box `rect`, its middle at `centreX` (canvas units), fading to its
    // edges `width` apart; only the part inside the box is drawn.
    void Shine(const Rect& rect, float radius, float centreX, float width, glm::vec4 colour);
    // A pie of the circle from `startDegrees` (0 at the top) clockwise over `fraction` of a turn.
    void RadialFill(glm::vec2 centre, float radius, float fraction, glm::vec4 colour, float startDegrees = 0.0f);
    void Image(const Rect& rect, const Texture& texture, glm::vec4 tint = glm::vec4(1.0f),
               glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    // Nine pieces: corners keep their size (times `borderScale`), edges and middle stretch.
    // `insets` are texels: left, top, right, bottom.
    void Sliced(const Rect& rect, const Texture& texture, glm::vec4 insets, float borderScale = 1.0f,
                glm::vec4 tint = glm::vec4(1.0f));
    void Tinted(const Rect& rect, glm::vec4 colour);
    // A small world in `rect`, in the order of the other shapes: what was drawn before lies under it and what
    // follows covers it. `camera` looks into the rectangle (its viewport is set to it), with depth cleared
    // there; `draw` queues meshes on the renderer between its BeginWorld and EndWorld. The clip of the moment
    // cuts it; under a transform that only scales and moves it fills the rectangle as seen, under any other
    // (a turn, a canvas in the world) nothing is drawn. It ends the batch of shapes.
    void World(const Rect& rect, Camera camera, const std::function<void(Renderer&)>& draw);

    // Draws what follows through `canvasToClip` (a canvas placed in the world, seen by a camera) rather than
    // flat on the screen; `unitsPerPixel` keeps its edges smooth. ClearTransform goes back to the screen.
    void SetTransform(const glm::mat4& canvasToClip, float unitsPerPixel);
    void ClearTransform();

    // Everything drawn from here on loses `amount` (0..1) of its colour, as a locked item greys out.
    void SetGrey(float amount) { grey_ = amount; }
    float Grey() const { return grey_; }

    // The pixels drawn so far under a canvas rectangle (the world and the interface below), rows top first;
    // under a transform, those in the box around it as it is seen.
    struct Image ReadBack(const Rect& rect);

    // Drawing outside the rectangle is cut off until the matching PopClip. Under a transform the cut is the
    // box around the rectangle as the transform of the moment shows it.
    void PushClip(const Rect& rect);
    void PopClip();

    // For the text code: a quad of four corners (top-left, top-right, bottom-right,
    // bottom-left) sampling `image` (colour) or `distance` (glyph field) textures.
    void AddQuad(const UiVertex (&corners)[4], const Texture* image, const Texture* distance);

private:
    void Flush();
    void ApplyClip();
    // The box around a rectangle as the transform of the moment shows it, in the screen's canvas units.
    Rect Seen(const Rect& rect) const;
    void ShapeQuad(const Rect& rect, glm::vec2 centre, glm::vec2 half, glm::vec4 colourTop, glm::vec4 colourBottom,
                   glm::vec4 outline, glm::vec4 shape, glm::vec4 extra);

    Renderer& renderer_;
    std::unique_ptr<Shader> shader_;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<UiVertex> vertices_;
    const Texture* image_ = nullptr;
    const Texture* distance_ = nullptr;
    std::vector<Rect> clips_;
    glm::ivec2 screen_{1, 1};
    glm::vec2 canvas_{1920.0f, 1080.0f};
    float scale_ = 1.0f;
    float grey_ = 0.0f;
    bool transformed_ = false;
    glm::mat4 canvasToClip_{1.0f};
    float unitsPerPixel_ = 1.0f;
    bool begun_ = false;
};

}  // namespace Engine
