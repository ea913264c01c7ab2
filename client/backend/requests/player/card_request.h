// Cards and equipment the backend adds to the player's collection: the "AddSkillCard" and "AddEquipment" events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/backend/requests/request_fwd.h"

namespace Game {

// Asks the backend to add `amount` cards of `skillType`. `onSuccess` runs once: true when the reply has no errors
// and its "success" is 1, false for any other reply, and false at once (nothing sent) when the event table has no
// "AddSkillCard" entry. A callback left empty is skipped. The reply is `owner`'s: once it has gone (or
// cancelled), a late reply does nothing.
void RequestAddSkillCard(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         int32_t skillType, int32_t amount, std::function<void(bool)> onSuccess);

// Asks the backend to add the equipment `equipmentId`; answered like RequestAddSkillCard, from the
// "AddEquipment" entry.
void RequestAddEquipment(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         const std::string& equipmentId, std::function<void(bool)> onSuccessEvent);

}  // namespace Game
