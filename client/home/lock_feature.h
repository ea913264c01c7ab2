// Put on the button of a feature that a new player may not use yet. While the game runs on the tutorial's fake data
// or on local player data (no account yet), the button is greyed out and a tap only tells at which battle it
// unlocks (the remote configuration's count of local battles): the handlers the layout bound are set aside. Online
// the button works as the layout made it; the home stays up through the log-in that follows the local battles, so
// a locked button opens as soon as the account is there.
#pragma once

#include "client/home/popups/home_links.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"

namespace Game {

class LockFeature : public Engine::Component {
public:
    const HomeLinks* links = nullptr;
    const UiServices* services = nullptr;

    bool Locked() const { return locked_; }
    // The toast a tap on the locked button shows.
    void OnClickLocked();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool locked_ = false;
    // The layout's handlers of the button while it is locked.
    Engine::Signal<> held_{"button click"};
};

}  // namespace Game
