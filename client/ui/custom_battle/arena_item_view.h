// One entry of the custom battle's arena chooser: the arena's number and the name of its map. Tapping it gives
// the current party that arena, closes the chooser and plays the arena's own sound.
#pragma once

#include <cstdint>

#include "client/ui/custom_battle/change_arena_popup.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ArenaItemView : public Engine::Component {
public:
    // Shows arena `mapId` of the chooser's league; the chooser is kept when given, else the one before stays.
    // Throws, changing nothing, without a chooser or for an arena the league does not hold.
    void SetData(int32_t mapId, ChangeArenaPopup* chooser);
    void OnClick();

    int32_t MapId() const { return mapId; }

protected:
    Engine::Ref<Engine::UiText> arenaLevel;
    Engine::Ref<Engine::UiText> mapName;
    Engine::Ref<Engine::UiButton> chooseBtn;
    ENGINE_FIELDS(ArenaItemView, arenaLevel, mapName, chooseBtn)
    ENGINE_HANDLERS(ArenaItemView, OnClick)

private:
    int32_t mapId = 0;
    Engine::Ref<ChangeArenaPopup> controller;
};

}  // namespace Game
