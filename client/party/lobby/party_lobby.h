// The party lobby on the backend: the party the home screen's battle button opens (alone at first), its
// invitations by player id, its members with their heroes, ready states and host, and its search. The host's
// find battle queues the whole party with the members' averaged trophies; every member waits until the
// backend's match found names the match's room, takes a ticket for it and sets out on the online road. A new
// player with few battles who plays alone gets a local match instead, as the menu always gave one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/localization/dialog_data.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/region_data_info.h"
#include "client/party/custom_party_requests.h"
#include "client/party/party_requests.h"
#include "client/social/social.h"
#include "platform/backend/service_client.h"
#include "platform/base/enum_names.h"
#include "protocol/party_records.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// What the lobby sounds for: opened (the announcer's get-ready and the party's music), its search started (the
// prepare-battle line and the matching music), a member joined, the search cancelled (the preparation's loop
// again, the announcer quiet) and an action refused.
// What the lobby sounds: its opening, the host's find pressed and the search it started, a member's arrival (in a
// custom battle's lobby its own), a member's ready taken and taken back, a cancelled search and a refused action.
enum class LobbySound {
    Opened,
    FindPressed,
    SearchStarted,
    MemberJoined,
    CustomMemberJoined,
    Ready,
    ReadyTakenBack,
    SearchCancelled,
    Refused
};
BOOST_DESCRIBE_ENUM(LobbySound, Opened, FindPressed, SearchStarted, MemberJoined, CustomMemberJoined, Ready,
                    ReadyTakenBack, SearchCancelled, Refused)

struct PartyLobbyNeeds {
    Backend::ServiceClient* service = nullptr;
    NewPartyManager* parties = nullptr;
    // The local player as the party shows it: its backend id, name, hero and skills.
    std::function<PartyMember()> localMember;
    // Battles played, and the trophies the player's matchmaking carries in a game mode (and event: an event
    // party plays on its event's trophies).
    std::function<int32_t()> battles;
    std::function<int32_t(GameMode, const std::string& eventId)> trophies;
    // The battle without the backend: the start rule's local match.
    std::function<void(Lockstep::InGameMode)> playLocal;
    // The match found: the road into its room.
    std::function<void(const OnlineParty&, Lockstep::InGameMode)> playOnline;
    std::function<void(ELZel)> notice;
    // A notice in the game's own words, which no language table holds.
    std::function<void(const std::string&)> toast;
    // The local player's best realtime regions with the pings the connection monitor measured to their nodes
    // while the player is in the menus; entries not measured yet are left out of what is sent.
    std::function<std::vector<RegionDataInfo>()> bestRegions;
    // A uniform draw in [lo, hi] of the menu's random generator; none: the lobby's own.
    std::function<double(double lo, double hi)> drawSeconds;
    // A player invited is not online.
    std::function<void(const std::string& playerId)> playerOffline;
    // The local player's playing status, told to the backend: searching while the party's search runs, back in
    // the party once it is cancelled.
    std::function<void(PlayerStatus)> changeStatus;
    // Seconds left, by the server's clock, of the season (none: no season holds the search, as in the tutorial
    // or on local data) and of the special event of that id (none: the player is not in it).
    std::function<std::optional<int32_t>()> seasonSecondsLeft;
    std::function<std::optional<int32_t>(const std::string& eventId)> eventSecondsLeft;
    // The season's time left as the dialog says it.
    std::function<std::string(int32_t seconds)> formatDuration;
    // A dialog with its parameters, whose OK runs `ok`.
    std::function<void(EDialogType, const std::vector<std::string>& params, std::function<void()> ok)> dialog;
    // Plays what the lobby sounds for; none: it stays silent.
    std::function<void(LobbySound)> sound;
    // A question with its parameters: `yes` or `no` runs on its answer.
    std::function<void(EDialogType, const std::vector<std::string>& params, std::function<void()> yes,
                       std::function<void()> no)>
        question;
    // The last ping measured to a realtime region in ms (below 1: none), and the move of the realtime link there.
    std::function<int32_t(int32_t region)> regionPing;
    std::function<void(int32_t region)> changeRegion;
    // The realtime link is in no room nor on its way into or out of one; none: it always is. The game is played
    // on local data.
    std::function<bool()> realtimeSettled;
    std::function<bool()> playingDataLocal;
    // The region code the realtime link is on (4: none), which a search with no region measured goes by; and
    // the generic error dialog, for a search that has not even that.
    std::function<int32_t()> connectedRegion;
    std::function<void()> errorOccurred;
    // The player is in the menu, not in a match nor on its way into or out of one; none: always.
    std::function<bool()> inMenu;
    // The lobby's screens close onto the home screen: the party is over for the player.
    std::function<void()> goHome;
};

class PartyLobby {
public:
    // A refused queue request is sent again after this pause, for as long as the search runs.
    static constexpr double kRetrySeconds = 0.5;
    // After a cancelled search a member's ready button stands still this long.
    static constexpr double kReadyAfterCancelSeconds = 3.0;
    // And the host's find battle on local data this long.
    static constexpr double kFindAfterCancelLocalSeconds = 2.0;
    // At most this many regions go with a queue request.
    static constexpr std::size_t kSearchRegions = 5;
    // A special event ending within this many seconds takes no battle; nor does a season in its last 299.
    static constexpr int32_t kEventLastSeconds = 300;
    static constexpr int32_t kSeasonLastSeconds = 299;
    // Team star parties above this many trophies wait in the high queue.
    // What a find or a ready pressed while a regrouped party waits for its players says.
    static constexpr const char* kMustWaitForOthers = "Please wait for other players";
    static constexpr int32_t kHighQueueTrophies = 1740;

    enum class State { Closed, Opening, Lobby, Searching, Starting };

    explicit PartyLobby(PartyLobbyNeeds needs);

    State GetState() const { return state_; }
    Lockstep::InGameMode Mode() const { return mode_; }
    // The short code a lone player's cancel names its queue by: team star's high queue above 1740 trophies; empty
    // for a mode without one.
    static std::string CancelShortCode(Lockstep::InGameMode mode, int32_t trophies);
    // Solo survival and king are played alone: their lobby has no places for others and invites nobody.
    bool IsSolo() const { return mode_ == Lockstep::InGameMode::SOLO_SURVIVAL || mode_ == Lockstep::InGameMode::KING; }
    PartyController* Party() const { return needs_.parties->GetCurrentPartyController(); }
    NewPartyManager* Parties() const { return needs_.parties; }
    Backend::ServiceClient* Service() const { return needs_.service; }
    bool IsHost() const;
    bool IsReady() const { return ready_; }
    // A member's readiness cannot change yet: a search was cancelled a moment ago.
    bool ReadyBlocked() const { return lastUpdate_ < readyBlockedUntil_; }
    // The host's find battle waits after a cancelled search: on local data a moment, online until the realtime
    // link has settled (out of any room it was on its way into; the online search itself needs no link).
    bool FindBlocked() const;
    // The seconds the search has waited, on the caller's clock.
    double SearchStartedAt() const { return searchStartedAt_; }
    // The players the search shows found, out of the room's size.
    const MatchingCount& Found() const { return found_; }
    // Queue requests sent again since the search began, each after a refusal.
    int32_t SearchRetries() const { return searchRetries_; }

    // One frame on the caller's clock: the found count of a lone searcher grows, and a refused queue request is
    // sent again once its pause is over.
    void Update(double now);
    // The home screen is up again (after a match, or at the menu's start): a removal by the host that came while
    // the player was away is told now.
    void MenuShown() { LeaveWhenKicked(); }

    // Into the lobby of this mode: a party of one made on the backend, unless the player is in a party of the
    // mode already (an accepted invitation's). The party's mode is the in-game mode's, or the one given (a
    // custom battle's, fought in team star).
    void Open(Lockstep::InGameMode mode, std::optional<GameMode> partyMode = std::nullopt);
    // Out of the lobby, leaving the party.
    void Leave();
    // A lobby screen closed: the party is left, unless it is on its way into its match.
    void LeaveUnlessStarting();
    // Going on from the results of the match the lobby set out for: its party is left, and a play-again
    // regroups into `playAgainPartyId` while `secondsLeft` last.
    void LeaveAfterMatch(const std::string& playAgainPartyId, int32_t secondsLeft);
    // The backend took the player back into the party of its match: that party is the lobby's now, and the
    // find battle waits out the seconds the others have to come back.
    void TakeRegrouped();
    // Seconds of that wait still to come; 0 when there is none.
    int32_t PlayAgainWaitLeft() const;
    // Invites the player of an id as typed: spaces around it go; a blank one invites nobody.
    void Invite(std::string_view playerId);
    // Into the party of an accepted invitation, in its mode; refused once the search began or while ready.
    void Accept(const PartyInvitationInfo& invitation);
    // Into the party of that id, of the current party's mode (another custom battle, by the room name its host
    // shares); `done` hears whether none was found. Refused while ready or once the search began.
    void FindRoom(const std::string& partyId, std::function<void(bool hasError)> done);
    void SetReady(bool ready);
    // Before a find battle or a ready: a special event that has ended or ends too soon for a battle, or a season in
    // its last seconds, shows its dialog (DIALOG_604, DIALOG_001) instead, whose OK leaves the party. True when
    // it did.
    bool DeadlineStops();
    // The local player's place takes another hero, skills and skin, and the other members are told.
    void ChangeHero(int32_t hero, int32_t s1, int32_t s2, int32_t skin);
    void Kick(const std::string& playerId);
    // A change the ready player asked for is refused: the ready notice.
    void RefuseWhileReady() { Notice(ELZel::PARTY_ACTIONS_ERROR_READY); }
    // The host's find battle; `now` starts the wait's clock.
    void FindBattle(double now);
    // A member's cancel (the host's or another's): the whole party goes back to the lobby.
    void CancelFindBattle();

    // A pushed message; false when it is none of the lobby's.
    bool OnMessage(const Backend::ScriptMessage& message);
    // A custom battle's own requests while its party is the current one; none otherwise.
    CustomPartyRequests* Custom();

    // Raised when what the lobby shows changed.
    std::function<void()> changed;

    // The average of the party's trophies, the local player's and the members' as their profiles give them, to
    // the nearest whole trophy (a half to the even one).
    static int32_t AverageTrophies(int32_t own, const std::vector<int32_t>& members);
    // That average for the current party: what its search queues with, on every member alike.
    int32_t PartyTrophies() const;
    // The regions a party queues for, best first: those the most members measured, by their combined ping; with
    // none in common, the local player's best. Only measured real regions count.
    static std::vector<int32_t> SearchRegions(const std::vector<RegionDataInfo>& own,
                                              const std::vector<std::vector<RegionDataInfo>>& members);

private:
    void Changed() {
        if (changed) changed();
    }
    void Notice(ELZel key) {
        // An action the player may not take while ready, or a find the party is not ready for, sounds its refusal
        // too.
        if (key == ELZel::PARTY_ACTIONS_ERROR_READY || key == ELZel::PARTY_FIND_ERROR_READY) Sound(LobbySound::Refused);
        if (needs_.notice) needs_.notice(key);
    }
    void Sound(LobbySound sound);
    void Toast(const std::string& text);
    // Applies a cancel of the search that the backend took.
    void SearchCancelled();
    // The host removed the player: once it is in the menu and no lobby is still being built, the party is reset,
    // an open lobby closes onto the home screen and the player is told (PARTY_KICKED).
    void LeaveWhenKicked();
    // The party ended on this device: the lobby closes onto the home screen.
    void LeftForHome();
    // The host moved the party to another realtime region: the member is asked to follow or to leave.
    void OnHostChangesRegion(int32_t region);
    void ChangeStatus(PlayerStatus status);
    PartyRequests& Requests();
    void Wire(PartyRequests& requests);
    void OnMatchFound(const Base::JsonValue& data);
    std::vector<RegionDataInfo> BestRegions() const;
    // Sends the party's queue request; a refusal during the search schedules it again.
    void RequestMatchMaking();
    void StartOnline(const Protocol::MatchFoundPush& found, const std::string& ticket,
                     const Realtime::ServerAddress& server);

    PartyLobbyNeeds needs_;
    State state_ = State::Closed;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    bool ready_ = false;
    // The host removed the player, who is still to be told.
    bool kicked_ = false;
    // The lobby waits for the party's members to come back from their match.
    bool waitingPlayAgain_ = false;
    double searchStartedAt_ = 0;
    double lastUpdate_ = -1;
    // When the refused queue request goes again; negative: none is due.
    double retryAt_ = -1;
    double readyBlockedUntil_ = -1;
    // A cancelled search holds the host's find battle back from then; negative: none was cancelled.
    double findBlockedSince_ = -1;
    int32_t searchRetries_ = 0;
    int32_t searchTrophies_ = 0;
    std::vector<int32_t> searchRegions_;
    MatchingCount found_;
    PartyController* of_ = nullptr;
    std::unique_ptr<PartyRequests> requests_;
    std::unique_ptr<CustomPartyRequests> custom_;
    Backend::ReplyScope replies_;
};

}  // namespace Game
