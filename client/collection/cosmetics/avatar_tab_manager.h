// The tab bar of the cosmetics pickers (avatars, frames, ships, emotes...): a plain tab bar that opens on its
// third tab. Its current index starts out of reach of any tab, so that the first default choice always acts.
#pragma once

#include "client/ui_kit/widgets/tab_bars.h"

namespace Game {

class AvatarTabManager : public BaseTabManager {
public:
    AvatarTabManager() { defaultIndex = 2; }
};

}  // namespace Game
