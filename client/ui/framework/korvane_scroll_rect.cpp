/*
 * Trims the resting box's size, not its origin: height 500 with clampedPosition.y 80 becomes 420.
 */
#include "client/ui/framework/korvane_scroll_rect.h"

namespace Game {

Engine::Rect KorvaneScrollRect::RestingBox(const Engine::Rect& box) const {
    if (!needElasticReturn) return box;
    return {box.x, box.y, box.width - clampedPosition.x, box.height - clampedPosition.y};
}

}  // namespace Game
