// A blurred copy of what is behind a popup: the screen under the node's rectangle is captured once when it
// is first drawn (or again after Recapture), blurred, greyed and shown darkened by the theme's backdrop tint.
// Only what was drawn before it in the frame (the world, and widgets earlier in sibling order) is captured.
// Hidden, it gives its picture back, and takes a new one when it is next shown.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Texture;
struct Image;

// A box blur of `radius` pixels, three passes (close to a Gaussian), edges clamped.
void BlurImage(Image& image, int radius);

// How strongly a backdrop changes what it captures, each a factor of the theme's own look: `tint` scales how
// far the theme's backdrop tint darkens, `blur` the blur radius, and `grey` (0 to 1) how far the colours go
// towards grey.
struct BackdropLook {
    float tint = 1.0f;
    float blur = 1.0f;
    float grey = 0.0f;
    bool operator==(const BackdropLook&) const = default;
};

struct ThemeWidgets;
// The picture a backdrop shows for a capture of the screen: shrunk by the theme's downscale, blurred, greyed
// and opaque.
Image BackdropPicture(const Image& shot, const ThemeWidgets& widgets, const BackdropLook& look);
// The colour laid over that picture.
glm::vec4 BackdropTint(const ThemeWidgets& widgets, const BackdropLook& look);

class UiBackdrop : public UiWidget {
public:
    UiBackdrop();
    ~UiBackdrop() override;
    // A copy captures its own picture.
    UiBackdrop(const UiBackdrop& other);

    // Takes a new picture at the next draw, for when what is behind has changed.
    void Recapture() { wanted_ = true; }
    bool Captured() const { return picture_ != nullptr; }
    const BackdropLook& Look() const { return look_; }
    // A new look is taken at the next draw.
    void SetLook(const BackdropLook& look);

    void Draw(const Rect& rect, UiDrawContext& context) override;

protected:
    void OnEnabled() override { wanted_ = true; }
    void OnDisabled() override;

private:
    std::unique_ptr<Texture> picture_;
    BackdropLook look_;
    bool wanted_ = true;
};

}  // namespace Engine
