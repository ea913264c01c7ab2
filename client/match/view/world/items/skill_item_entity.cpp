/*
 * Registers a skill item's view and sets its sprite to the icon of the skill its value names.
 */
#include "client/match/view/world/items/skill_item_entity.h"

#include "client/data/config/tables/skill_tables.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "platform/base/log.h"
#include "sim/core/frame/frame.h"

namespace Game {

void SkillItemEntity::OnInit(Lockstep::Frame& frame) {
    if (listener_ && listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    const std::optional<ItemState> info = ReadItemState(frame, entityRef);
    if (info) ShowSkill(info->Value);
}

void SkillItemEntity::ShowSkill(int32_t value) {
    // Reports go through the listener when there is one, and otherwise to the log directly.
    auto report = [this](const char* line) {
        if (listener_) {
            listener_->Log(line);
        } else {
            Base::Log::Error("{}", line);
        }
    };
    // The number is checked against the table before it is cast to a skill type, so an unknown one
    // never reaches the icon lookup.
    if (!skillTable || !skillTable->GetConfigByType(value)) {
        report("Bug  skill item value");
        return;
    }
    if (!skillSprite) {
        report("Bug  skill sprite is null");
        return;
    }
    skillSprite->sprite = JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(value));
}

}  // namespace Game
