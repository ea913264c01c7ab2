/*
 * Builds the list of entries at the first show and refills it at every show. The pool gets its
 * popup, card and measures before its numbers, since the cells reach the league through the pool's
 * popup.
 */
#include "client/party/custom_battle/change_arena_popup.h"

#include <numeric>
#include <stdexcept>
#include <vector>

#include "client/party/custom_battle/arena_item_view.h"
#include "platform/engine/scene/object.h"

namespace Game {

void ChangeArenaPopup::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (!arenaItemPool) {
        if (!itemTemplate || !itemTemplate->Get<ArenaItemView>())
            throw std::logic_error("the arena chooser has no entry to copy");
        arenaItemPool = &scroll->Owner().Add<ArenaItemPool>();
        arenaItemPool->popup = this;
        arenaItemPool->cellObject = itemTemplate;
        arenaItemPool->defaultCellSize = cardHeight;
        arenaItemPool->spacing = spacing;
        arenaItemPool->contentPadding = listPadding;
    }
    std::vector<int32_t> arenas(league ? league->Arenas().size() : 0);
    // Counts from 1: 3 arenas give 1, 2, 3, and no league gives an empty list.
    std::iota(arenas.begin(), arenas.end(), 1);
    arenaItemPool->SetCellData(std::move(arenas));
}

}  // namespace Game
