// What the app hands the accounts feature, assembled in accounts_wiring.cpp; the app's list of
// features finds it through the wirings the build gathers.
#pragma once

#include "client/accounts/accounts.h"
#include "client/app/game_app.h"

namespace Game {

template <>
AccountsNeeds GameApp::NeedsOf<AccountsNeeds>();

}  // namespace Game
