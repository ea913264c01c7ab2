// One entry of the custom battle's arena chooser, a cell of its list: the arena's number and the name of its
// map. Tapping it gives the current party that arena, closes the chooser and plays the arena's own sound.
#pragma once

#include <cstdint>

#include "client/party/custom_battle/change_arena_popup.h"
#include "client/ui_kit/screens/base_controller.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ArenaItemView : public BaseCell<int32_t> {
public:
    ArenaItemView() = default;
    // A copy shows what the original shows, and answers its own button once it starts.
    ArenaItemView(const ArenaItemView& other)
        : BaseCell<int32_t>(other),
          arenaLevel(other.arenaLevel),
          mapName(other.mapName),
          chooseBtn(other.chooseBtn),
          mapId(other.mapId),
          controller(other.controller) {}

    // Shows arena `mapId` of the chooser's league; the chooser is kept when given, else the one before stays.
    // Throws, changing nothing, without a chooser or for an arena the league does not hold.
    void SetData(int32_t mapId, ChangeArenaPopup* chooser);
    void OnClick();

    int32_t MapId() const { return mapId; }

protected:
    // The choose button answers from the start, in every copy of the entry.
    void OnStart() override;
    // The list's chooser is the entry's.
    void UpdateContent(const int32_t& id) override;

    Engine::Ref<Engine::UiText> arenaLevel;
    Engine::Ref<Engine::UiText> mapName;
    Engine::Ref<Engine::UiButton> chooseBtn;
    ENGINE_FIELDS(ArenaItemView, arenaLevel, mapName, chooseBtn)

private:
    int32_t mapId = 0;
    Engine::Ref<ChangeArenaPopup> controller;
    Engine::Connection tapped;
};

}  // namespace Game
