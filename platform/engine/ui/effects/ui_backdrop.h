// A blurred copy of what is behind a popup: the screen under the node's rectangle is captured once when it
// is first drawn (or again after Recapture), blurred and shown darkened by the theme's backdrop tint. Only
// what was drawn before it in the frame (the world, and widgets earlier in sibling order) is captured.
#pragma once

#include <memory>

#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Texture;
struct Image;

// A box blur of `radius` pixels, three passes (close to a Gaussian), edges clamped.
void BlurImage(Image& image, int radius);

class UiBackdrop : public UiWidget {
public:
    UiBackdrop();
    ~UiBackdrop() override;
    // A copy captures its own picture.
    UiBackdrop(const UiBackdrop& other);

    // Takes a new picture at the next draw, for when what is behind has changed.
    void Recapture() { wanted_ = true; }
    bool Captured() const { return picture_ != nullptr; }

    void Draw(const Rect& rect, UiDrawContext& context) override;

protected:
    void OnEnabled() override { wanted_ = true; }

private:
    std::unique_ptr<Texture> picture_;
    bool wanted_ = true;
};

}  // namespace Engine
