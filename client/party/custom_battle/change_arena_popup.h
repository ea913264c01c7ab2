// The custom battle's arena chooser: a popup listing one entry per arena of the league, numbered from 1, on a
// recycling list whose cells are the pool of entries (copies of the card its maker gives it). Each show lists
// the arenas afresh from the top, so reopening it shows no entry twice. Choosing an entry gives the current
// party that arena and closes the popup. The game sets what the entries read as it makes the popup.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "client/social/social.h"
#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "rules/league.h"

namespace Game {

class ChangeArenaPopup;

// The chooser's list: its items are arena numbers.
class ArenaItemPool : public BaseController<int32_t> {
public:
    ChangeArenaPopup* popup = nullptr;
};

class ChangeArenaPopup : public PopupBase {
public:
    static constexpr const char* kPopupName = "ChangeArenaPopup";

    // The arena table the entries are named from, and the parties whose current one takes the arena chosen.
    const Rules::ArenaConfig* league = nullptr;
    NewPartyManager* parties = nullptr;
    // The entry every cell is copied from: an object with an ArenaItemView; set before the first show.
    Engine::Ref<Engine::Object> itemTemplate;

    void OnShowPopup() override;
    // The list of entries, once the popup has been shown.
    ArenaItemPool* ArenaItems() const { return arenaItemPool; }

private:
    Engine::Ref<KorvaneScrollRect> scroll;
    float cardHeight = 144.0f;
    float spacing = 24.0f;
    glm::vec4 listPadding{0.0f};  // left, top, right, bottom
    ENGINE_FIELDS(ChangeArenaPopup, scroll, cardHeight, spacing, listPadding)

    ArenaItemPool* arenaItemPool = nullptr;
};

}  // namespace Game
