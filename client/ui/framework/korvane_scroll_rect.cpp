#include "client/ui/framework/korvane_scroll_rect.h"

namespace Game {

Engine::Rect KorvaneScrollRect::RestingBox(const Engine::Rect& content) const {
    if (!needElasticReturn) return content;
    return {content.x, content.y, content.width - clampedPosition.x, content.height - clampedPosition.y};
}

}  // namespace Game
