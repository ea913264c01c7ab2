// The menu's start when a party plays again: the party is taken back in through the backend and its lobby
// shown, or the play-again ends at home with its notice.
#pragma once

#include <functional>

#include "client/data/localization/dialog_data.h"
#include "client/social/social.h"
#include "client/ui_kit/screens/ui_screen_manager.h"

namespace Backend {
class ServiceClient;
}  // namespace Backend

namespace Game {

// What the menu's start needs to take a play-again party back in: the current party, the backend, where the
// player stands in the special events, and the dialog box.
struct StartScreenNeeds {
    PartyController* party = nullptr;
    Backend::ServiceClient* backend = nullptr;
    EventStanding events;
    std::function<void(EDialogType)> showDialog;
    // Shows the regrouped party in its lobby over the home screen; none: the screen of the party's lobby type.
    std::function<void()> regrouped;
};

// The menu scene has begun: its first screen. The home screen, unless the current party plays again: a team star
// party asks the backend to regroup it, an event party too when the player may still play the event (else its
// notice), a custom battle's looks its team up; the party's lobby follows. Every other end (a refusal, an error,
// survival and king, which regroup no party) resets the party and goes home.
void ShowStartScreen(UIScreenManager& screens, const StartScreenNeeds& needs = {});

}  // namespace Game
