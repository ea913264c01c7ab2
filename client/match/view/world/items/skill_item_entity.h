#pragma once
// A skill lying on the map for a hero to take: the item's value names the skill, and its icon stands over the
// spot. A skill the skill table does not know, or a view without its picture, is logged and keeps the picture
// it had. The current maps place no skill items; the view is ready for one that does.

#include <cstdint>
#include <string>

#include "client/match/view/world/items/item_views.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class SkillDataConfig;

// The picture over an item's spot, by the name of its sprite.
class ItemSprite : public Engine::Component {
public:
    std::string sprite;
    ENGINE_FIELDS(ItemSprite, sprite)
};

class SkillItemEntity : public BaseItemEntity {
public:
    // Set in the template: the game data's skill table and the picture.
    const SkillDataConfig* skillTable = nullptr;
    Engine::Ref<ItemSprite> skillSprite;

    void OnInit(Lockstep::Frame& frame) override;
    // Shows the icon of the skill whose type is `value`.
    void ShowSkill(int32_t value);
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game
