/*
 * Draws the interface as batched quads whose shapes, shadows, pictures and glyphs come from one
 * shader. Drawing methods turn their arguments into four corners and pass them to AddQuad, which
 * queues them between Begin and End. Flush sends the queue in one draw call with the current
 * textures, clip and transform, so whatever changes one of those flushes first, and quads appear
 * in the order they were added. Positions are in canvas units with y down from the top left;
 * scale_ converts them to pixels, and GL's bottom-up rows are handled where pixels are addressed.
 */
#include "platform/engine/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/gl.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/texture.h"

namespace Engine {
namespace {

constexpr std::size_t kMaxQuads = 16384;  // four corners each still fit 16-bit indices

// The canvas has y down and clip space has y up, hence the negated y: the canvas point (0, 0)
// becomes (-1, -1) and then (-1, 1), the top left. A transform set by SetTransform replaces this
// mapping altogether and must do the flip itself.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aColour2;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aExtra;
uniform vec2 uCanvas;
uniform mat4 uClip;
uniform float uTransformed;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
out vec4 vColour2;
out vec4 vShape;
out vec4 vExtra;
void main() {
    vec2 ndc = aPosition / uCanvas * 2.0 - 1.0;
    gl_Position = uTransformed > 0.5 ? uClip * vec4(aPosition, 0.0, 1.0) : vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vColour2 = aColour2;
    vShape = aShape;
    vExtra = aExtra;
}
)";

// Every shape is a distance from its edge, so that corners, outlines and soft shadows
// are smooth at any scale without a texture.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
in vec4 vColour2;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uImage;
uniform sampler2D uDistance;
uniform float uUnitsPerPixel;
out vec4 oColour;

float RoundedBox(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 Over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a, a);
}

void main() {
    int mode = int(vExtra.x + 0.5);
    float aa = uUnitsPerPixel;
    if (mode == 0) {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        if (vExtra.z < 1.0) {
            int direction = int(vExtra.w + 0.5);
            if (direction == 0) d = max(d, vLocal.x - (-vShape.x + 2.0 * vShape.x * vExtra.z));
            else if (direction == 1) d = max(d, (vShape.x - 2.0 * vShape.x * vExtra.z) - vLocal.x);
            else if (direction == 2) d = max(d, (vShape.y - 2.0 * vShape.y * vExtra.z) - vLocal.y);
            else d = max(d, vLocal.y - (-vShape.y + 2.0 * vShape.y * vExtra.z));
        }
        float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
        vec4 c = vColour;
        if (vShape.w > 0.0) c = mix(vColour2, vColour, clamp(0.5 - (d + vShape.w) / aa, 0.0, 1.0));
        oColour = vec4(c.rgb, c.a * coverage);
    } else if (mode == 1) {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        float blur = max(vExtra.y, aa);
        oColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(-blur, blur, d)));
    } else if (mode == 2) {
        oColour = texture(uImage, vUv) * vColour;
        oColour.rgb = mix(oColour.rgb, vec3(dot(oColour.rgb, vec3(0.299, 0.587, 0.114))), vExtra.y);
    } else if (mode == 3) {
        float dist = texture(uDistance, vUv).r;
        float w = max(fwidth(dist) * 0.75, 0.002);
        float fill = smoothstep(0.5 - w, 0.5 + w, dist);
        vec4 body = vec4(vColour.rgb, vColour.a * fill);
        if (vShape.w > 0.0) {
            float edge = 0.5 - vShape.w;
            float ring = smoothstep(edge - w, edge + w, dist);
            body = Over(body, vec4(vColour2.rgb, vColour2.a * ring));
        }
        oColour = body;
    } else if (mode == 4) {
        vec4 texel = texture(uImage, vUv);
        oColour = vec4(mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), vExtra.y), texel.a * vColour.a);
    } else {
        float radius = vShape.x;
        float len = length(vLocal);
        float coverage = clamp(0.5 - (len - radius) / aa, 0.0, 1.0);
        float turn = fract(atan(vLocal.x, -vLocal.y) / 6.2831853 - vExtra.w + 1.0);
        coverage *= clamp(0.5 + (vExtra.z - turn) * 6.2831853 * len / aa, 0.0, 1.0);
        if (vExtra.z >= 1.0) coverage = clamp(0.5 - (len - radius) / aa, 0.0, 1.0);
        oColour = vec4(vColour.rgb, vColour.a * coverage);
    }
}
)";

// Clamping comes first, so a colour above 1 stays at 255 instead of wrapping round in the byte.
glm::u8vec4 Bytes(glm::vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Blends towards the brightness and leaves alpha alone. Pure red has a brightness of 76.2, so an
// amount of 0.5 gives 166, 38, 38. The weights match those the fragment shader uses for pictures,
// so shapes and images grey alike.
glm::u8vec4 Greyed(glm::u8vec4 c, float amount) {
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const glm::vec3 rgb = glm::mix(glm::vec3(c.r, c.g, c.b), glm::vec3(luma), amount);
    return {static_cast<std::uint8_t>(std::lround(rgb.r)), static_cast<std::uint8_t>(std::lround(rgb.g)),
            static_cast<std::uint8_t>(std::lround(rgb.b)), c.a};
}

// With a buffer bound, GL reads this pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiPainter::UiPainter(Renderer& renderer) : renderer_(renderer) {
    shader_ = std::make_unique<Shader>("interface", kVertex, kFragment);
    // The indices are the same for every batch, so they are built once: each quad is two
    // triangles, 0-1-2 and 0-2-3, over corners given in order around it. The last quad starts at
    // 65532 and ends at 65535, the highest 16-bit index.
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    // The vertex array records the index buffer binding, so it has to be bound first; Flush then
    // needs to bind just the vertex array to draw with these indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex buffer bound at this moment is recorded with each attribute. The index numbers
    // must match the layout locations in kVertex.
    auto attribute = [](GLuint index, GLint size, GLenum type, bool normalised, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalised ? GL_TRUE : GL_FALSE, sizeof(UiVertex), Offset(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
    attribute(2, 2, GL_FLOAT, false, offsetof(UiVertex, local));
    // Normalised bytes reach the shader as 0 to 1, so colours take four bytes instead of sixteen.
    attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, colour));
    attribute(4, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, colour2));
    attribute(5, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
    attribute(6, 4, GL_FLOAT, false, offsetof(UiVertex, extra));
    glBindVertexArray(0);
}

// The GL context must still be current here, for these objects and for the shader released after
// them.
UiPainter::~UiPainter() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void UiPainter::Begin(glm::ivec2 screen, glm::vec2 reference) {
    if (begun_) throw RenderError("UiPainter::Begin called twice without End");
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        throw RenderError("the interface needs a screen and a reference size");
    begun_ = true;
    screen_ = screen;
    // The smaller ratio makes the whole reference area fit, and the canvas grows along the other
    // axis. A screen of 2400x1080 with a reference of 1280x720 gives min(1.875, 1.5) = 1.5 and a
    // canvas of 1600x720.
    scale_ = std::min(screen.x / reference.x, screen.y / reference.y);
    canvas_ = glm::vec2(screen) / scale_;
    // Clips or a transform left over from the last frame must not reach into this one.
    clips_.clear();
    vertices_.clear();
    transformed_ = false;
    image_ = distance_ = nullptr;
}

void UiPainter::End() {
    if (!begun_) throw RenderError("UiPainter::End without Begin");
    // Has to come before begun_ is cleared and the scissor goes off, as the queued quads still
    // need their clip.
    Flush();
    begun_ = false;
    glDisable(GL_SCISSOR_TEST);
}

// Sets the GL state it depends on each time, because other drawing, such as World's, may have
// changed it since the last batch. An empty queue costs no GL calls.
void UiPainter::Flush() {
    if (vertices_.empty()) return;
    glViewport(0, 0, screen_.x, screen_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that drawing over an opaque target leaves it opaque:
    // half-transparent over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25
    // + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ApplyClip();
    shader_->Use();
    shader_->Set("uCanvas", canvas_);
    // How many canvas units one pixel covers, which is the width of the smoothed edges: at a scale
    // of 1.5 it is about 0.67. Under a transform the caller supplies it, since scale_ no longer
    // tells.
    shader_->Set("uUnitsPerPixel", transformed_ ? unitsPerPixel_ : 1.0f / scale_);
    shader_->Set("uClip", canvasToClip_);
    shader_->Set("uTransformed", transformed_ ? 1.0f : 0.0f);
    shader_->Set("uImage", 0);
    shader_->Set("uDistance", 1);
    glActiveTexture(GL_TEXTURE0);
    // A batch without a picture or a glyph field binds the renderer's white texture in its place,
    // so both samplers have something to read.
    glBindTexture(GL_TEXTURE_2D, (image_ ? image_ : &renderer_.White())->Id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, (distance_ ? distance_ : &renderer_.White())->Id());
    // Unit 0 is made active again because a later bind, such as the one in Texture::Update, acts
    // on the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Four corners make a quad, drawn as six indices and counted as two triangles.
    auto quads = static_cast<int>(vertices_.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    renderer_.CountDraw(quads * 2);
    glBindVertexArray(0);
    vertices_.clear();
}

void UiPainter::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The top of the stack is enough, as PushClip has already cut it to the clips around it.
    const Rect c = clips_.back();
    // Rounding outwards keeps pixels that the clip covers in part.
    int x0 = static_cast<int>(std::floor(c.x * scale_)), x1 = static_cast<int>(std::ceil((c.x + c.width) * scale_));
    int y0 = static_cast<int>(std::floor(c.y * scale_)), y1 = static_cast<int>(std::ceil((c.y + c.height) * scale_));
    glEnable(GL_SCISSOR_TEST);
    // The scissor counts from the bottom. On a screen 1080 high at a scale of 1.5, a clip at y 100
    // with height 50 covers rows 150 to 225 from the top, so it starts at 1080 - 225 = 855. GL
    // rejects negative sizes, hence the max.
    glScissor(x0, screen_.y - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

// The matrix is a uniform shared by the whole batch, so quads queued under the former one must be
// drawn before it changes.
void UiPainter::SetTransform(const glm::mat4& canvasToClip, float unitsPerPixel) {
    Flush();
    transformed_ = true;
    canvasToClip_ = canvasToClip;
    unitsPerPixel_ = unitsPerPixel;
}

void UiPainter::ClearTransform() {
    if (!transformed_) return;
    Flush();
    transformed_ = false;
}

// Gives the box, in canvas units, that a rectangle fills on the screen under the current
// transform. Each corner goes through clip space to pixels and back through scale_: on a 1920x1080
// screen at a scale of 1.5, a corner at the clip centre is pixel (960, 540) and canvas point (640,
// 360).
Rect UiPainter::Seen(const Rect& rect) const {
    if (!transformed_) return rect;
    glm::vec2 low(1e9f), high(-1e9f);
    for (glm::vec2 corner :
         {glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.width, rect.y), glm::vec2(rect.x, rect.y + rect.height),
          glm::vec2(rect.x + rect.width, rect.y + rect.height)}) {
        const glm::vec4 at = canvasToClip_ * glm::vec4(corner, 0.0f, 1.0f);
        // The division by w brings perspective in, so a tilted panel gets the box of its corners
        // as projected.
        const glm::vec2 ndc = glm::vec2(at) / at.w;
        const glm::vec2 pixel{(ndc.x * 0.5f + 0.5f) * screen_.x, (0.5f - ndc.y * 0.5f) * screen_.y};
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return {low.x / scale_, low.y / scale_, (high.x - low.x) / scale_, (high.y - low.y) / scale_};
}

void UiPainter::PushClip(const Rect& rect) {
    // The scissor holds for a whole batch, so what is queued must go out under the clip it was
    // drawn with.
    Flush();
    // Clips are kept square to the screen, as the scissor is: a transformed one takes the box around its
    // corners as seen now, whatever transform the drawing inside it uses later.
    Rect clip = Seen(rect);
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // The overlap with the clip outside: {80, 50, 40, 100} within {0, 0, 100, 100} leaves {80,
        // 50, 20, 50}. Where the two don't meet, the size stops at 0 and nothing inside is drawn.
        clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    clips_.push_back(clip);
}

void UiPainter::PopClip() {
    if (clips_.empty()) throw RenderError("PopClip without PushClip");
    // Flushing has to precede the pop, or the quads inside the clip would be drawn with the outer
    // one.
    Flush();
    clips_.pop_back();
}

// A batch has one picture slot and one glyph field slot, and quads that need neither fit into any
// batch. A box, picture A, text from field D and A again share one draw call; a different picture
// B starts a new one.
void UiPainter::AddQuad(const UiVertex (&corners)[4], const Texture* image, const Texture* distance) {
    if (!begun_) throw RenderError("drawing on the interface outside Begin and End");
    bool imageClash = image && image_ && image != image_;
    bool distanceClash = distance && distance_ && distance != distance_;
    if (imageClash || distanceClash || vertices_.size() >= kMaxQuads * 4) Flush();
    // Textures are forgotten once the queue is empty, so one used by an earlier batch can't cause
    // a clash or be bound again later.
    if (vertices_.empty()) image_ = distance_ = nullptr;
    if (image) image_ = image;
    if (distance) distance_ = distance;
    if (grey_ <= 0.0f) {
        vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
        return;
    }
    // Shapes and glyph fields carry their colours in the corners; pictures are greyed as they are sampled.
    for (UiVertex v : corners) {
        // The mode travels as a float in extra.x, as the shader reads it, and is rounded back
        // here.
        const auto mode = static_cast<UiMode>(std::lround(v.extra.x));
        if (mode == UiMode::Image || mode == UiMode::ColourGlyph) {
            // The larger amount wins, so a picture already drawn greyer than the painter's setting
            // keeps its own.
            v.extra.y = std::max(v.extra.y, grey_);
        } else {
            v.colour = Greyed(v.colour, grey_);
            v.colour2 = Greyed(v.colour2, grey_);
        }
        vertices_.push_back(v);
    }
}

// Builds a quad for the modes computed from distances. The local coordinate is the offset from the
// shape's centre, which the shader interpolates and measures against the half size, so the quad
// may be larger than the shape without altering it. In shape go the half size, radius and outline
// width; in extra the mode, blur, filled fraction and the direction or start.
void UiPainter::ShapeQuad(const Rect& rect, glm::vec2 centre, glm::vec2 half, glm::vec4 colourTop,
                          glm::vec4 colourBottom, glm::vec4 outline, glm::vec4 shape, glm::vec4 extra) {
    glm::vec2 corners[4] = {{rect.x, rect.y},
                            {rect.x + rect.width, rect.y},
                            {rect.x + rect.width, rect.y + rect.height},
                            {rect.x, rect.y + rect.height}};
    UiVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // The gradient runs over the shape itself, not over the quad grown for smoothing.
        float t = std::clamp((corners[i].y - (centre.y - half.y)) / std::max(2 * half.y, 1e-3f), 0.0f, 1.0f);
        quad[i] = {corners[i], {0, 0}, corners[i] - centre, Bytes(glm::mix(colourTop, colourBottom, t)), Bytes(outline),
                   shape,      extra};
    }
    AddQuad(quad, nullptr, nullptr);
}

// A box is a bar filled to the end; at a fraction of 1 the shader skips the cut.
void UiPainter::Box(const Rect& rect, const BoxStyle& style) { BarFill(rect, 1.0f, style); }

// The shader cuts the bar out of the full rounded box, so the corners stay put while it fills. For
// a bar 200 wide at 0.25 from the left, the cut lies at -100 + 200 * 0.25 = -50 from the centre,
// 50 units in.
void UiPainter::BarFill(const Rect& rect, float fraction, const BoxStyle& style, BarDirection direction) {
    if (rect.width <= 0 || rect.height <= 0) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0) return;
    glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    // A radius beyond half the shorter side would break the distance formula, so large values end
    // up as a pill or circle.
    float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    if (style.shadow.a > 0) {
        // The shadow follows the filled part only.
        Rect filled = rect.Moved(style.shadowOffset);
        switch (direction) {
            case BarDirection::LeftToRight:
                filled.width *= fraction;
                break;
            case BarDirection::RightToLeft:
                filled.x += filled.width * (1 - fraction);
                filled.width *= fraction;
                break;
            case BarDirection::BottomToTop:
                filled.y += filled.height * (1 - fraction);
                filled.height *= fraction;
                break;
            case BarDirection::TopToBottom:
                filled.height *= fraction;
                break;
        }
        glm::vec2 shadowHalf(filled.width * 0.5f, filled.height * 0.5f);
        // A nearly empty bar casts a narrow shadow, whose radius has to shrink with it.
        float shadowRadius = std::min(radius, std::min(shadowHalf.x, shadowHalf.y));
        // The shadow fades to nothing at a distance of shadowBlur, so the quad reaches 2 units
        // beyond that and its straight edges don't show. It's queued before the box and therefore
        // lies under it.
        ShapeQuad(filled.Inset(-style.shadowBlur - 2), filled.Centre(), shadowHalf, style.shadow, style.shadow,
                  style.shadow, {shadowHalf, shadowRadius, 0},
                  {static_cast<float>(UiMode::Shadow), style.shadowBlur, 1, 0});
    }
    // A negative alpha in fillBottom means no gradient: the fill colour is used at both ends.
    glm::vec4 bottom = style.fillBottom.a < 0 ? style.fill : style.fillBottom;
    // Grown by a pixel and a unit on each side to leave room for the smoothed edge: at a scale of
    // 2 that is 1.5 units.
    Rect area = rect.Inset(-1.0f / scale_ - 1.0f);
    // The mode and direction go out as plain numbers, so both enums must keep the values that
    // kFragment compares against.
    ShapeQuad(area, rect.Centre(), half, style.fill, bottom, style.outline, {half, radius, style.outlineWidth},
              {static_cast<float>(UiMode::Box), 0, fraction, static_cast<float>(direction)});
}

// Draws a slanted band of light over a box, fading out to both sides. For a box 40 high with
// centreX 100, the brightest line runs from x = 120 at the top to 80 at the bottom.
void UiPainter::Shine(const Rect& rect, float radius, float centreX, float width, glm::vec4 colour) {
    if (rect.width <= 0 || rect.height <= 0 || width <= 0 || colour.a <= 0) return;
    const glm::vec2 centre = rect.Centre();
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    const glm::vec4 shape(half, std::clamp(radius, 0.0f, std::min(half.x, half.y)), 0.0f);
    const glm::vec4 extra(static_cast<float>(UiMode::Box), 0, 1, 0);
    // Leaning right as it rises, like light on glass; the quads reach past the box and the box cuts them.
    const float lean = rect.height * 0.5f;
    const float top = rect.y - 2, bottom = rect.y + rect.height + 2;
    // The clear end keeps the band's own colour and drops just its alpha, so the fade doesn't
    // darken halfway.
    const glm::u8vec4 clear = Bytes({colour.r, colour.g, colour.b, 0.0f}), bright = Bytes(colour);
    auto band = [&](float fromX, glm::u8vec4 fromColour, float toX, glm::u8vec4 toColour) {
        const glm::vec2 corners[4] = {
            {fromX + lean, top}, {toX + lean, top}, {toX - lean, bottom}, {fromX - lean, bottom}};
        const glm::u8vec4 colours[4] = {fromColour, toColour, toColour, fromColour};
        UiVertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {corners[i], {0, 0}, corners[i] - centre, colours[i], colours[i], shape, extra};
        AddQuad(quad, nullptr, nullptr);
    };
    band(centreX - width * 0.5f, clear, centreX, bright);
    band(centreX, bright, centreX + width * 0.5f, clear);
}

Image UiPainter::ReadBack(const Rect& shape) {
    if (!begun_) throw RenderError("reading the interface back outside Begin and End");
    // Queued quads aren't in the framebuffer yet, and the picture has to include them.
    Flush();
    const Rect rect = Seen(shape);
    // Rounded outwards and held within the screen, since GL leaves pixels read from outside the
    // framebuffer undefined. A rectangle wholly off the screen gives an empty image.
    const int x0 = std::clamp(static_cast<int>(std::floor(rect.x * scale_)), 0, screen_.x);
    const int x1 = std::clamp(static_cast<int>(std::ceil((rect.x + rect.width) * scale_)), 0, screen_.x);
    const int y0 = std::clamp(static_cast<int>(std::floor(rect.y * scale_)), 0, screen_.y);
    const int y1 = std::clamp(static_cast<int>(std::ceil((rect.y + rect.height) * scale_)), 0, screen_.y);
    // Qualified because inside this class the bare name Image means the drawing method.
    Engine::Image image(x1 - x0, y1 - y0);
    if (image.Empty()) return image;
    std::vector<std::uint8_t> rows(image.pixels.size());
    // Without row padding, the buffer matches the stride of four bytes a pixel used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, screen_.y - y1, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&rows[std::size_t(image.height - 1 - y) * stride], stride, &image.pixels[std::size_t(y) * stride]);
    return image;
}

// The fill starts at the top and runs clockwise, with the start and fraction measured in turns:
// startDegrees 90 and fraction 0.25 cover the quarter from the right round to the bottom. A full
// disc skips the angular cut in the shader, so it shows no seam.
void UiPainter::RadialFill(glm::vec2 centre, float radius, float fraction, glm::vec4 colour, float startDegrees) {
    if (radius <= 0 || fraction <= 0) return;
    Rect area{centre.x - radius - 2, centre.y - radius - 2, 2 * radius + 4, 2 * radius + 4};
    ShapeQuad(area, centre, {radius, radius}, colour, colour, colour, {radius, radius, radius, 0},
              {static_cast<float>(UiMode::Radial), 0, std::min(fraction, 1.0f), startDegrees / 360.0f});
}

// Puts a rendered world picture into a rectangle of the interface. The camera is a copy, so
// setting its viewport doesn't touch the caller's.
void UiPainter::World(const Rect& shape, Camera camera, const std::function<void(Renderer&)>& draw) {
    if (!begun_) throw RenderError("drawing on the interface outside Begin and End");
    // A transform that only scales and moves keeps the picture square to the screen, where it is seen.
    const glm::mat4& m = canvasToClip_;
    // These entries hold rotation, skew and perspective. If one of them is set, the picture could
    // not be placed as an upright rectangle, and nothing is drawn.
    const bool flat = m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][3] == 0.0f && m[1][3] == 0.0f && m[3][3] == 1.0f;
    if (transformed_ && !flat) return;
    const Rect rect = Seen(shape);
    if (rect.width <= 0 || rect.height <= 0) return;
    // Quads queued earlier belong underneath the world picture, so they have to be on the screen
    // before it.
    Flush();
    const glm::vec2 screen(screen_);
    // The viewport is given as fractions of the screen, from canvas units by way of pixels.
    camera.viewport = {rect.x * scale_ / screen.x, rect.y * scale_ / screen.y, rect.width * scale_ / screen.x,
                       rect.height * scale_ / screen.y};
    glm::ivec4 cut = camera.PixelViewport(screen_);
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        const int x0 = std::max(cut.x, static_cast<int>(std::floor(c.x * scale_)));
        const int x1 = std::min(cut.x + cut.z, static_cast<int>(std::ceil((c.x + c.width) * scale_)));
        // The clip is turned over to rows counted from the bottom, to match cut, so its lower edge
        // gives the smaller y. Rounding outwards agrees with ApplyClip.
        const int y0 = std::max(cut.y, screen_.y - static_cast<int>(std::ceil((c.y + c.height) * scale_)));
        const int y1 = std::min(cut.y + cut.w, screen_.y - static_cast<int>(std::floor(c.y * scale_)));
        // An empty overlap leaves before BeginWorld, so there is no open pass to close.
        if (x1 <= x0 || y1 <= y0) return;
        cut = {x0, y0, x1 - x0, y1 - y0};
    }
    renderer_.BeginWorld(camera, cut);
    try {
        draw(renderer_);
    } catch (...) {
        // The world pass must be closed even when the callback throws, or the renderer would stay
        // inside it.
        renderer_.EndWorld();
        throw;
    }
    renderer_.EndWorld();
}

void UiPainter::Tinted(const Rect& rect, glm::vec4 colour) { Box(rect, {.fill = colour}); }

// uvRect maps its first pair to the top left corner and its second to the bottom right, so
// swapping two values mirrors the picture. The quad ends exactly at the rectangle, without the
// smoothing margin that shapes get.
void UiPainter::Image(const Rect& rect, const Texture& texture, glm::vec4 tint, glm::vec4 uvRect) {
    glm::u8vec4 c = Bytes(tint);
    glm::vec4 none(0.0f), extra(static_cast<float>(UiMode::Image), 0, 1, 0);
    UiVertex quad[4] = {
        {{rect.x, rect.y}, {uvRect.x, uvRect.y}, {}, c, c, none, extra},
        {{rect.x + rect.width, rect.y}, {uvRect.z, uvRect.y}, {}, c, c, none, extra},
        {{rect.x + rect.width, rect.y + rect.height}, {uvRect.z, uvRect.w}, {}, c, c, none, extra},
        {{rect.x, rect.y + rect.height}, {uvRect.x, uvRect.w}, {}, c, c, none, extra},
    };
    AddQuad(quad, &texture, nullptr);
}

// Cuts the picture into nine cells: corners keep their proportions while the edges and the middle
// stretch. The insets are left, top, right and bottom in texels, and borderScale turns them into
// canvas units.
void UiPainter::Sliced(const Rect& rect, const Texture& texture, glm::vec4 insets, float borderScale, glm::vec4 tint) {
    glm::vec2 size(texture.Size());
    if (glm::any(glm::lessThan(insets, glm::vec4(0.0f))) || insets.x + insets.z > size.x ||
        insets.y + insets.w > size.y)
        throw RenderError("slice insets must fit inside the image");
    // Borders wider than the box shrink together so the corners still meet.
    float left = insets.x * borderScale, top = insets.y * borderScale;
    float right = insets.z * borderScale, bottom = insets.w * borderScale;
    // Insets of 16 on both sides in a box 24 wide give 24 / 32 = 0.75, so each border becomes 12.
    // The lower bound in the divisor covers a picture without borders.
    float fitX = std::min(1.0f, rect.width / std::max(left + right, 1e-3f));
    float fitY = std::min(1.0f, rect.height / std::max(top + bottom, 1e-3f));
    left *= fitX, right *= fitX, top *= fitY, bottom *= fitY;
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    // Texture cuts stay at the original insets even when the borders shrink, so corners are scaled
    // down rather than cropped. With 16 of 64 texels the cuts are 0, 0.25, 0.75 and 1.
    const float us[4] = {0, insets.x / size.x, 1 - insets.z / size.x, 1};
    const float vs[4] = {0, insets.y / size.y, 1 - insets.w / size.y, 1};
    // Cells without width or height are skipped, such as the middle when the borders fill the box.
    // The rest share one texture and so can go out in one batch.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                Image({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, texture, tint,
                      {us[i], vs[j], us[i + 1], vs[j + 1]});
}

}  // namespace Engine
