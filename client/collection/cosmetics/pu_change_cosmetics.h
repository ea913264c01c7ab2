// The ship and flag popups of the profile: windowed popups whose whole content is their layout, a title over
// the place where the picker's list of ships or flags is put. What the list shows comes from the cosmetics
// table and the player's data the picker works on.
#pragma once

#include "client/ui_kit/popups/popup_base.h"

namespace Game {

class PUChangeSpaceship : public PopupBase {
public:
    PUChangeSpaceship() { isFullScreen = false; }
};

class PUChangeFlag : public PopupBase {
public:
    PUChangeFlag() { isFullScreen = false; }
};

}  // namespace Game
