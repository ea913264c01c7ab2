// Which full-screen tint the HUD shows: every requester (danger, the crown) asks for its type and releases it,
// and the largest requested type is on screen. Kept apart from the picture so that the order is plain to test.
#pragma once

#include <optional>
#include <vector>

namespace Game {

enum class ColorSreenType : int { DANGER = 1, KING = 2, NONE = 100 };

class ScreenTint {
public:
    // Adds a request; answers whether the colour on screen changed (or a tint began).
    bool Show(ColorSreenType type);
    // Drops a request; answers whether the colour on screen changed (or the tint ended).
    bool Hide(ColorSreenType type);

    bool IsShowing() const { return showing_; }
    ColorSreenType Shown() const { return shown_; }
    const std::vector<ColorSreenType>& Requested() const { return requested_; }

private:
    std::vector<ColorSreenType> requested_;  // largest value first
    ColorSreenType shown_ = ColorSreenType::NONE;
    bool showing_ = false;
};

}  // namespace Game
