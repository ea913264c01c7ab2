/*
 * Chooses what the menu shows first from the current party's play-again state. ShowStartScreen
 * picks a route by game mode: a join through the backend, a team lookup through the backend, or an
 * immediate end at home. The two backend routes finish in callbacks, which test their Ref to the
 * screen manager before touching anything; the party is captured by plain reference, so it must
 * still exist when the reply comes. Success on both routes meets in ShowRegrouped.
 */
#include "client/party/play_again_start.h"

#include <optional>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "platform/backend/service_client.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/ref.h"

namespace Game {

namespace {

// The party is back together; a game without the screen of its lobby keeps the party and goes home.
void ShowPartyScreen(UIScreenManager& screens, const PartyController& party) {
    const auto lobby = static_cast<UIScreenType>(party.findbattleScreenType);
    if (!screens.HasScreen(lobby)) {
        Base::Log::Error("no screen of type {} for the play-again party {}", Base::EnumToString(lobby),
                         party.PartyId());
        screens.ShowScreenByType(UIScreenType::HOME_SCREEN);
        return;
    }
    screens.ShowScreenByType(lobby);
}

// The regroup is over: the countdown goes on in the lobby, and a later menu start is no regroup.
void ShowRegrouped(UIScreenManager& screens, PartyController& party, const std::function<void()>& regrouped) {
    // This path returns before the flag below is cleared, and shows the lobby's own screen in
    // place of home.
    if (!regrouped) return ShowPartyScreen(screens, party);
    party.IsPlayAgain = false;
    // Home has to be up before the hook runs, because the hook lays the lobby over it.
    screens.ShowScreenByType(UIScreenType::HOME_SCREEN);
    regrouped();
}

// Gives the party up before the screen changes, so home starts with a reset party. With no notice
// the player goes home silently.
void EndPlayAgain(UIScreenManager& screens, PartyController& party, std::optional<ELZel> notice) {
    party.ResetData();
    if (notice) screens.ShowToastSetSuccess(LocalizeZelMgr::GetWork(ServicesOr(screens.services).Texts(), *notice));
    screens.ShowScreenByType(UIScreenType::HOME_SCREEN);
}

void JoinPlayAgain(UIScreenManager& screens, PartyController& party, const StartScreenNeeds& needs) {
    if (!needs.backend) {
        Base::Log::Error("no backend to take the play-again party {} back", party.playAgainPartyId);
        return EndPlayAgain(screens, party, ELZel::PARTY_ERROR_UNKNOWN);
    }
    // The hooks are copied out of `needs`, which may be the temporary of ShowStartScreen's default
    // argument and be gone by the time the answer comes.
    party.JoinPlayAgainParty(
        party.playAgainPartyId, party.gameMode(), *needs.backend,
        [self = Engine::Ref<UIScreenManager>(&screens), &party, showDialog = needs.showDialog,
         regrouped = needs.regrouped](const PlayAgainAnswer& answer) {
            if (!self) return;
            if (answer.joined) return ShowRegrouped(*self, party, regrouped);
            // A refusal may carry a notice, a dialog, both or neither; home is shown in every
            // case.
            if (answer.notice)
                self->ShowToastSetSuccess(LocalizeZelMgr::GetWork(ServicesOr(self->services).Texts(), *answer.notice));
            if (answer.dialog && showDialog) showDialog(*answer.dialog);
            self->ShowScreenByType(UIScreenType::HOME_SCREEN);
        });
}

// A custom battle's party is the backend's team of the same id, kept through the match: gone, the party ends, and
// the player goes home and is told.
void FetchPlayAgainTeam(UIScreenManager& screens, PartyController& party, const StartScreenNeeds& needs) {
    // Shared by the missing backend and the refused lookup. The reply callback takes its own copy,
    // since this local ends with the function.
    auto home = [self = Engine::Ref<UIScreenManager>(&screens), &party, showDialog = needs.showDialog] {
        if (!self) return;
        party.ResetData();
        self->ShowScreenByType(UIScreenType::HOME_SCREEN);
        if (showDialog) showDialog(EDialogType::DIALOG_821);
    };
    if (!needs.backend) {
        Base::Log::Error("no backend to look the play-again team {} up", party.PartyId());
        return home();
    }
    party.FetchTeam(*needs.backend, [self = Engine::Ref<UIScreenManager>(&screens), &party, home,
                                     regrouped = needs.regrouped](const Backend::Reply& reply) {
        if (!self) return;
        if (reply.HasErrors()) {
            Base::Log::Error("Play again error {}", reply.Errors().ToText());
            return home();
        }
        Base::Log::Info("Enter play again screen");
        // The party is the one that played: its members, sides, bots and arena stay; each member readies again.
        party.RefreshForPlayingAgain();
        ShowRegrouped(*self, party, regrouped);
    });
}

}  // namespace

void ShowStartScreen(UIScreenManager& screens, const StartScreenNeeds& needs) {
    PartyController* party = needs.party;
    // No party and a party that is not playing again are treated alike: home, with the party left
    // untouched.
    if (!party || !party->IsPlayAgain) {
        screens.ShowScreenByType(UIScreenType::HOME_SCREEN);
        return;
    }
    switch (party->gameMode()) {
        case GameMode::RANKED:
            return JoinPlayAgain(screens, *party, needs);
        case GameMode::SPECIAL_EVENT:
            // The player's standing is checked here before a request is made, so a finished round
            // or a used-up battle count ends the play-again without asking the backend. A result
            // other than the three refusals goes on to the join.
            switch (NewPartyManager::IsAbleToJoinEventParty(party->EventId(), party->EventType(), needs.events)) {
                case kEventRoundEnded:
                case kNotInSpecialEvent:
                    return EndPlayAgain(screens, *party, ELZel::SE_CHALLENGE_ROUND_END);
                case kEventMaxBattleCount:
                    return EndPlayAgain(screens, *party, ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE);
                default:
                    return JoinPlayAgain(screens, *party, needs);
            }
        case GameMode::CUSTOM_MODE:
            return FetchPlayAgainTeam(screens, *party, needs);
        default:
            return EndPlayAgain(screens, *party, std::nullopt);
    }
}

}  // namespace Game
