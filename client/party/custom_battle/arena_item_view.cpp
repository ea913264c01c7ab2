/*
 * Fills an arena entry from its list's chooser and carries a tap back to it. The list hands each
 * cell a number through UpdateContent, SetData checks it against the chooser's league and writes
 * the two texts, and OnClick later gives the kept number to the current party. The chooser needs
 * its league before its cells are filled.
 */
#include "client/party/custom_battle/arena_item_view.h"

#include <stdexcept>
#include <string>

#include "client/audio/audio_manager.h"
#include "client/data/localization/localization_mgr.h"
#include "platform/base/log.h"

namespace Game {

void ArenaItemView::SetData(int32_t id, ChangeArenaPopup* chooser) {
    ChangeArenaPopup* owner = chooser ? chooser : controller.Get();
    if (!owner || !owner->league) throw std::logic_error("an arena entry needs the chooser and its league");
    const auto& arenas = owner->league->Arenas();
    // Numbers start at 1: with 3 arenas, 1 to 3 pass, and arena 3 reads index 2 of the table
    // below.
    if (id < 1 || id > static_cast<int32_t>(arenas.size()))
        throw std::out_of_range("the league holds no arena " + std::to_string(id));
    mapId = id;
    controller = Engine::Ref<ChangeArenaPopup>(owner);
    const LocalizationMgr* texts = ServicesOr(owner->services).Texts();
    arenaLevel->SetText(LocalizeZelMgr::GetWork(texts, ELZel::FB_CUSTOM_ARENA) + " " + std::to_string(id));
    mapName->SetText(LocalizeConfigMgr::GetWork(texts, arenas[static_cast<std::size_t>(id - 1)].localizedArenaNameId));
}

void ArenaItemView::OnStart() {
    tapped = chooseBtn->clicked.Connect(*this, [this] { OnClick(); });
}

void ArenaItemView::UpdateContent(const int32_t& id) {
    // The cast is unchecked, so these cells belong only in an ArenaItemPool.
    auto* list = static_cast<ArenaItemPool*>(Controller());
    SetData(id, list ? list->popup : nullptr);
}

void ArenaItemView::OnClick() {
    ChangeArenaPopup* chooser = controller.Get();
    if (!chooser) return;
    if (PartyController* party = chooser->parties ? chooser->parties->GetCurrentPartyController() : nullptr)
        party->ChangeArena(mapId);
    else
        Base::Log::Error("arena {} was chosen with no party to take it", mapId);
    // Closing may take this entry with the chooser: what the sound needs is taken first.
    const int32_t chosen = mapId;
    const UiServices* services = chooser->services;
    chooser->ClosePopup();
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayChangeCustomArenaSound(chosen);
}

}  // namespace Game
