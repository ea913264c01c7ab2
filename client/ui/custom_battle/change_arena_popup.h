// The custom battle's arena chooser: a popup of one entry per arena of the league. Choosing an entry gives the
// current party that arena and closes the popup. The game sets what the entries read as it makes the popup.
#pragma once

#include "client/social/party/party_controller.h"
#include "client/ui/framework/popup_base.h"
#include "rules/league.h"

namespace Game {

class ChangeArenaPopup : public PopupBase {
public:
    static constexpr const char* kPopupName = "ChangeArenaPopup";

    // The arena table the entries are named from, and the parties whose current one takes the arena chosen.
    const Rules::League* league = nullptr;
    NewPartyManager* parties = nullptr;
};

}  // namespace Game
