// The wait of a search for a match (layout matching_wait): the places found so far, players and bots, out of
// the room's size. The search writes the count; the loading screen beneath shows the tips.
#pragma once

#include <cstdint>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class MatchingTimeLeft : public Engine::Component {
public:
    // The room's size shown; set when a search starts.
    int32_t maxPlayerCount = 6;

    int32_t CountPlayer() const { return countPlayer_; }
    // Shown as count "/" maximum, the count kept within 1 and the maximum.
    void SetCountPlayer(int32_t count);

private:
    Engine::Ref<Engine::UiText> txtPlayersCount;
    ENGINE_FIELDS(MatchingTimeLeft, maxPlayerCount, txtPlayersCount)

    int32_t countPlayer_ = 1;
};

}  // namespace Game
