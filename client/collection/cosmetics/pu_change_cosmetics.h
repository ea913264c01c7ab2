// The flag popup of the profile: a windowed popup whose whole content is its layout, a title over the place
// where the picker's list of flags is put. What the list shows comes from the cosmetics table and the player's
// data the picker works on.
#pragma once

#include "client/ui_kit/popups/popup_base.h"

namespace Game {

class PUChangeFlag : public PopupBase {
public:
    PUChangeFlag() { isFullScreen = false; }
};

}  // namespace Game
