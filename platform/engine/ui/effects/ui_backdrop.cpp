/*
 * Turns a read-back of the screen into a small, blurred, greyed picture and draws it with a tint
 * on top. A flag asks for the capture: enabling, Recapture and SetLook set it, and the next Draw
 * clears it and builds the texture. Blur and grey are baked into that texture, while the tint is
 * worked out again on every draw.
 */
#include "platform/engine/ui/effects/ui_backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/render/image.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"

namespace Engine {

namespace {
constexpr int kBlurPasses = 3;

// One running-sum pass along rows (step 1) or columns (step width) for every channel.
void BoxPass(std::vector<std::uint8_t>& pixels, int width, int height, int radius, bool rows) {
    const int lines = rows ? height : width, length = rows ? width : height;
    // Results wait in this buffer until the line is done, because the running sum still has to
    // read the unblurred values behind and ahead of it.
    std::vector<std::uint8_t> line(std::size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint8_t* {
            const int x = rows ? i : l, y = rows ? l : i;
            return &pixels[(std::size_t(y) * width + x) * 4];
        };
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // The window around pixel 0, with the edge pixel repeated: a radius of 2 sums pixels
            // 0, 0, 0, 1 and 2.
            for (int i = -radius; i <= radius; ++i) sum += at(std::clamp(i, 0, length - 1))[c];
            for (int i = 0; i < length; ++i) {
                line[std::size_t(i) * 4 + c] = static_cast<std::uint8_t>(sum / (2 * radius + 1));
                // Sliding on by one adds the pixel entering on the right and drops the one leaving
                // on the left, so the cost does not grow with the radius.
                sum += at(std::min(i + radius + 1, length - 1))[c] - at(std::max(i - radius, 0))[c];
            }
        }
        for (int i = 0; i < length; ++i) std::copy_n(&line[std::size_t(i) * 4], 4, at(i));
    }
}

Image Shrunk(const Image& image, int factor) {
    Image out(std::max(image.width / factor, 1), std::max(image.height / factor, 1));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            glm::ivec4 sum(0);
            int n = 0;
            // The bounds matter when the image is smaller than the factor: 3 pixels shrunk by 4
            // give one pixel, the mean of those 3.
            for (int dy = 0; dy < factor && y * factor + dy < image.height; ++dy)
                for (int dx = 0; dx < factor && x * factor + dx < image.width; ++dx, ++n)
                    sum += glm::ivec4(image.At(x * factor + dx, y * factor + dy));
            out.Set(x, y, glm::u8vec4(sum / std::max(n, 1)));
        }
    return out;
}
}  // namespace

void BlurImage(Image& image, int radius) {
    if (radius <= 0 || image.Empty()) return;
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BoxPass(image.pixels, image.width, image.height, radius, true);
        BoxPass(image.pixels, image.width, image.height, radius, false);
    }
}

Image BackdropPicture(const Image& shot, const ThemeWidgets& w, const BackdropLook& look) {
    Image small = Shrunk(shot, std::max(1, static_cast<int>(std::lround(w.backdropDownscale))));
    // The radius counts shrunken pixels, so a radius of 4 after a downscale of 4 reaches about 16
    // pixels of the capture.
    BlurImage(small, std::max(0, static_cast<int>(std::lround(w.backdropBlur * look.blur))));
    const float grey = std::clamp(look.grey, 0.0f, 1.0f);
    for (std::size_t i = 0; i + 3 < small.pixels.size(); i += 4) {
        std::uint8_t* p = &small.pixels[i];
        // Taken before the loop overwrites the channels. For (200, 100, 50) it is 124.2, and a
        // grey of 0.5 moves red halfway there, to 162.
        const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (luma - p[c]) * grey));
        // The screen is opaque; what is read back may carry the interface's own alpha.
        p[3] = 255;
    }
    return small;
}

glm::vec4 BackdropTint(const ThemeWidgets& w, const BackdropLook& look) {
    glm::vec4 tint = ToColour(w.backdropTint);
    tint.a = std::clamp(tint.a * look.tint, 0.0f, 1.0f);
    return tint;
}

UiBackdrop::UiBackdrop() { touchable = false; }
UiBackdrop::~UiBackdrop() = default;
// The picture is not copied, and `wanted_` starts true, so the copy captures at its first draw.
UiBackdrop::UiBackdrop(const UiBackdrop& other) : UiWidget(other), look_(other.look_) {}

void UiBackdrop::OnDisabled() { picture_.reset(); }

void UiBackdrop::SetLook(const BackdropLook& look) {
    if (look == look_) return;
    look_ = look;
    wanted_ = true;
}

void UiBackdrop::Draw(const Rect& rect, UiDrawContext& context) {
    const ThemeWidgets& w = context.theme.widgets;
    if (wanted_) {
        wanted_ = false;
        Image shot = context.painter.ReadBack(rect);
        // An empty read-back keeps the picture there was, if any.
        if (!shot.Empty()) picture_ = std::make_unique<Texture>(BackdropPicture(shot, w, look_));
    }
    if (picture_) context.painter.Image(rect, *picture_, {1.0f, 1.0f, 1.0f, context.alpha});
    glm::vec4 tint = BackdropTint(w, look_);
    tint.a *= context.alpha;
    context.painter.Tinted(rect, tint);
}

}  // namespace Engine
