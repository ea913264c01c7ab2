// The scroll view the recycling lists run on: the engine's, with an elastic return that can stop the content
// short of its far ends. With `needElasticReturn` on, the content is taken as `clampedPosition.x` narrower at
// its right side and `clampedPosition.y` shorter at its bottom, so that a released list springs back to show
// that much less of its end (a negative value lets it run on as far past the end instead).
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/scene/fields.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"

namespace Game {

class KorvaneScrollRect : public Engine::UiScrollView {
public:
    bool needElasticReturn = false;
    glm::vec2 clampedPosition{0.0f};

protected:
    Engine::Rect RestingBox(const Engine::Rect& box) const override;

    ENGINE_FIELDS_BASED(KorvaneScrollRect, Engine::UiScrollView, needElasticReturn, clampedPosition)
};

}  // namespace Game
