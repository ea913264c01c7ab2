#pragma once
// A party lobby on a held backend for the menu popups' tests: the local player "me", named Sam, with ten battles;
// nothing else handed in.

#include "client/party/lobby/party_lobby.h"

namespace GameTest {

inline Game::PartyLobbyNeeds SamsLobbyNeeds(Backend::ServiceClient& service, Game::NewPartyManager& parties) {
    return {.service = &service,
            .parties = &parties,
            .localMember =
                [] {
                    Game::PartyMember me;
                    me.id = "me";
                    me.displayName = "Sam";
                    return me;
                },
            .battles = [] { return 10; },
            .trophies = {},
            .playLocal = {},
            .playOnline = {},
            .notice = {},
            .toast = {},
            .bestRegions = {},
            .drawSeconds = {},
            .playerOffline = {},
            .changeStatus = {},
            .seasonSecondsLeft = {},
            .eventSecondsLeft = {},
            .formatDuration = {},
            .dialog = {},
            .sound = {},
            .question = {},
            .regionPing = {},
            .changeRegion = {},
            .realtimeSettled = {},
            .playingDataLocal = {},
            // The realtime link is on eu, which a search goes by with no region measured.
            .connectedRegion = [] { return 0; },
            .errorOccurred = {},
            .inMenu = {},
            .goHome = {}};
}

}  // namespace GameTest
