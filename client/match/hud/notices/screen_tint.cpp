#include "client/match/hud/notices/screen_tint.h"

#include <algorithm>

namespace Game {

bool ScreenTint::Show(ColorSreenType type) {
    if (std::ranges::find(requested_, type) != requested_.end()) return false;
    auto smaller = std::ranges::find_if(requested_, [&](ColorSreenType t) { return t < type; });
    requested_.insert(smaller, type);
    if (!showing_) {
        shown_ = type;
        showing_ = true;
        return true;
    }
    // A pulse that began for no type keeps its colour; otherwise the larger type takes over at once.
    if (shown_ == ColorSreenType::NONE || shown_ >= type) return false;
    shown_ = type;
    return true;
}

bool ScreenTint::Hide(ColorSreenType type) {
    std::erase(requested_, type);
    if (requested_.empty()) {
        const bool was = showing_;
        showing_ = false;
        return was;
    }
    const bool changed = shown_ != requested_.front();
    shown_ = requested_.front();
    return changed;
}

}  // namespace Game
