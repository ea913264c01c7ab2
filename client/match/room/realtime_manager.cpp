/*
 * Runs one realtime link as a small state machine on top of the room client. ConnectByPlayerId
 * decides whether to dial and how, the room client's callbacks then settle the connection flags,
 * and Update runs out the waits those two leave behind. A dial, its flag and its watch belong
 * together: isConnecting_ tells that a dial is under way, watchUntil_ bounds it, and both must
 * agree for Update to act on an expiry. The registered searches share the link, and the room is
 * heard by the one SetMatchMakingManager chose.
 */
#include "client/match/room/realtime_manager.h"

#include <fmt/format.h>

#include "client/data/save/play_with_bots.h"
#include "client/social/social.h"
#include "platform/base/log.h"

namespace Game {

// Each service may be left unset except `now`, which is called without a check. The listener is
// built last, when the references and services a callback could reach are already in place.
RealtimeManager::RealtimeManager(Realtime::RoomClient& room, RealtimeServices services)
    : room_(room), services_(std::move(services)), listening_(room, *this) {}

RealtimeManager::~RealtimeManager() = default;

// The id must be given to the room client before a dial, so each online dial here is preceded by
// this call. It also replaces the device id that ConnectOfflineMode leaves behind.
void RealtimeManager::SetUserId() {
    std::string id = services_.playerId ? services_.playerId() : std::string();
    if (id.empty()) {
        Base::Log::Warn("the player has no id; the link goes by the device's");
        id = services_.deviceId ? services_.deviceId() : std::string();
    }
    room_.SetUserId(std::move(id));
}

void RealtimeManager::StartWatch() {
    // A retry after a refused or failed dial goes on under the watch already running: a server that answers
    // every dial with a quick failure must not keep the link from its time-out, and the offline mode after it.
    if (watchUntil_) return;
    // This counts watches, not dials: three dials that fail within the same 10 s raise it once.
    // Update reads it to tell a first expiry from a second.
    ++countConnect_;
    watchUntil_ = services_.now() + kConnectWatchSeconds;
}

// The searches stop hearing the room before their pointers are dropped, since nothing here could
// reach them afterwards. The pointers are not owned, so nothing is deleted. The room's offline
// mode is left as it is.
void RealtimeManager::Forget() {
    for (NewMatchMakingManager* known : managers_) known->Listen(false);
    managers_.clear();
    matchMakingManager_ = nullptr;
    countConnect_ = countDisconnect_ = countRetryConnect_ = 0;
    playerWantsToChangeRegion_ = false;
    currentRegion_ = Realtime::RegionCode::none;
    hasConnected_ = isConnecting_ = isDisconnecting_ = isConnected_ = false;
    watchUntil_.reset();
    retryAt_.reset();
    changingTo_.reset();
}

// The checks run from the reasons not to dial, through a dial under way, to a first connection and
// then a retry. It is called again by Update and OnDisconnected, so each branch must leave flags
// from which the next call can go on.
void RealtimeManager::ConnectByPlayerId() {
    const bool lost = services_.networkLost && services_.networkLost();
    if ((services_.canConnect && !services_.canConnect()) || lost) {
        Base::Log::Debug("no realtime connection: no player data, local data only, or the network is lost");
        countRetryConnect_ = 0;
        return;
    }
    if (room_.IsConnectedAndReady()) {
        Base::Log::Debug("connected already{}", room_.OfflineMode() ? ", offline" : "");
        countRetryConnect_ = 0;
        return;
    }
    if (services_.playWithFakeData && services_.playWithFakeData()) {
        ConnectOfflineMode();
        // The offline link needs no watch, so the flag is cleared in case an online dial had set
        // it.
        isConnecting_ = false;
        return;
    }
    // The room client dials its region's server itself: it never waits at a name server for a region to be
    // chosen, so a connection under way is only taken up again once it has ended.
    if (isConnecting_) {
        if (room_.State() == Realtime::ClientState::Disconnected) {
            // The flag has to fall first, because ConnectToCurrentRegion returns at once while it
            // is set.
            isConnecting_ = false;
            ConnectToCurrentRegion();
        }
        Base::Log::Debug("a realtime connection is under way");
        return;
    }
    // hasConnected_ is false before the first success and again after a handled loss, so a
    // reconnection also tries the stored match's region first.
    if (!hasConnected_) {
        SetUserId();
        // A stored match is rejoined in its own region, whichever that is; a region the service does not
        // list, or none, goes through the settings.
        const std::optional<Realtime::RegionCode> stored =
            services_.storedRoomRegion ? services_.storedRoomRegion() : std::nullopt;
        bool asked = false;
        if (stored && *stored != Realtime::RegionCode::none) {
            asked = room_.ConnectToRegion(*stored);
            if (asked) currentRegion_ = *stored;
        }
        // Reached when no region is stored, when it is none, or when the room client refused it.
        // In these cases currentRegion_ keeps its earlier value until the link is up.
        if (!asked) asked = room_.ConnectUsingSettings();
        if (!asked) {
            Base::Log::Warn("Connect AuthValues - error: the connection was refused; trying again");
            // A refused call starts no dial, so no callback will follow it; the timer brings the
            // next attempt instead. Refused at 20.0 s, it is tried again by the first Update at or
            // after 21.5 s.
            retryAt_ = services_.now() + kRetryRefusedSeconds;
            return;
        }
        isConnecting_ = true;
        StartWatch();
        return;
    }
    // A connection was known but is not ready.
    if (++countRetryConnect_ > MAX_COUNT_RETRY_CONNECT) {
        if (services_.showDisconnectDialog) services_.showDisconnectDialog();
        countRetryConnect_ = 0;
        return;
    }
    if (room_.IsConnectedAndReady()) return;
    if (room_.State() == Realtime::ClientState::Disconnected) ConnectToCurrentRegion();
}

// Returns without effect while a dial is under way, so a caller that knows the old dial has ended
// must clear isConnecting_ beforehand. A refusal leaves the flag false and starts no watch.
void RealtimeManager::ConnectToCurrentRegion() {
    if (isConnecting_) {
        Base::Log::Debug("a realtime connection is under way");
        return;
    }
    SetUserId();
    if (currentRegion_ == Realtime::RegionCode::none && services_.preferredRegion)
        currentRegion_ = services_.preferredRegion();
    const bool asked = room_.ConnectUsingSettings();
    Base::Log::Info("connecting to region {}: {}", Realtime::RegionName(currentRegion_), asked ? "asked" : "refused");
    if (!asked) return;
    isConnecting_ = true;
    StartWatch();
}

// Offline mode must be switched on before ConnectUsingSettings, which would otherwise dial the
// service. The player goes by the device's id here, and the cleared counts give a later online
// attempt its first watch again.
void RealtimeManager::ConnectOfflineMode() {
    countConnect_ = 0;
    countDisconnect_ = 0;
    room_.SetOfflineMode(true);
    room_.SetNickname(services_.playerName ? services_.playerName() : std::string());
    room_.SetUserId(services_.deviceId ? services_.deviceId() : std::string());
    Base::Log::Warn("Connect offline mode");
    room_.ConnectUsingSettings();
}

// Clearing hasConnected_ sends the next ConnectByPlayerId through the first-connection branch,
// which sets the user id anew and looks at the stored region.
void RealtimeManager::ResetOfflineMode() {
    room_.SetOfflineMode(false);
    room_.SetNickname(services_.playerName ? services_.playerName() : std::string());
    hasConnected_ = false;
    isDisconnecting_ = false;
}

// Only asks for the end of the link; OnDisconnected reports it and clears the flag. Until then
// further calls do nothing.
void RealtimeManager::Disconnect() {
    if (isDisconnecting_) {
        Base::Log::Debug("a disconnect is under way");
        return;
    }
    room_.Disconnect();
    isDisconnecting_ = true;
}

void RealtimeManager::ChangeRegion(Realtime::RegionCode region) {
    // Set before the disconnect, so that OnDisconnected takes the end of a link that was up as
    // part of the move and not as a loss. Update dials the new region once the client is
    // disconnected.
    playerWantsToChangeRegion_ = true;
    Base::Log::Info("leaving region {} for {}", Realtime::RegionName(currentRegion_), Realtime::RegionName(region));
    Disconnect();
    if (onChangeRegionCallback) onChangeRegionCallback(region);
    changingTo_ = region;
}

// Holds at most one search of each kind and does not own it, so a registered search must outlive
// its place in the list.
void RealtimeManager::AddMatchMakingManager(NewMatchMakingManager& manager) {
    for (NewMatchMakingManager*& known : managers_)
        if (known->Kind() == manager.Kind()) {
            // This comparison has to come before the entry is overwritten: `known` is a reference
            // into the list and would already name the new search.
            if (matchMakingManager_ == known) matchMakingManager_ = &manager;
            known = &manager;
            manager.Listen(matchMakingManager_ == &manager);
            return;
        }
    managers_.push_back(&manager);
    manager.Listen(false);
}

// The current search is reset even when the mode left it unchanged, so a caller must not expect
// earlier search data to survive this call.
NewMatchMakingManager* RealtimeManager::SetMatchMakingManager(GameMode gameMode) {
    std::optional<MatchMakingKind> kind;
    switch (gameMode) {
        case GameMode::RANKED:
        case GameMode::SPECIAL_EVENT:
        case GameMode::SURVIVAL:
        case GameMode::KING:
            // An unset playingDataLocal counts as false and gives CROSS_MATCH.
            kind = services_.playingDataLocal && services_.playingDataLocal() ? MatchMakingKind::FIND_MATCH
                                                                              : MatchMakingKind::CROSS_MATCH;
            break;
        case GameMode::CUSTOM_MODE:
        case GameMode::TUTORIAL:
            kind = MatchMakingKind::CUSTOM_MODE;
            break;
        default:
            break;
    }
    if (kind) {
        NewMatchMakingManager* chosen = nullptr;
        for (NewMatchMakingManager* known : managers_)
            if (known->Kind() == *kind) chosen = known;
        if (chosen) {
            matchMakingManager_ = chosen;
        } else {
            Base::Log::Warn("no search of the kind party mode {} needs; the current one stays",
                            static_cast<int32_t>(gameMode));
        }
    }
    // Only the current search hears the room.
    for (NewMatchMakingManager* known : managers_) known->Listen(known == matchMakingManager_);
    if (matchMakingManager_) matchMakingManager_->ResetData();
    return matchMakingManager_;
}

void RealtimeManager::Update() {
    if (matchMakingManager_) matchMakingManager_->SelfUpdate();
    const double now = services_.now();
    if (retryAt_ && now >= *retryAt_) {
        // Cleared before the call, because ConnectByPlayerId may be refused again and set a new
        // time, which a later reset would wipe out.
        retryAt_.reset();
        ConnectByPlayerId();
    }
    if (changingTo_ && room_.State() == Realtime::ClientState::Disconnected) {
        const Realtime::RegionCode region = *changingTo_;
        changingTo_.reset();
        SetUserId();
        if (room_.ConnectToRegion(region)) {
            currentRegion_ = region;
            isConnecting_ = true;
            StartWatch();
        } else {
            // hasConnected_ is still true after a move from a live link, so ConnectByPlayerId
            // takes its retry branch and dials by the settings. The wish is dropped first, or the
            // next loss would be taken for part of a move.
            Base::Log::Warn("the service lists no region {}", Realtime::RegionName(region));
            playerWantsToChangeRegion_ = false;
            ConnectByPlayerId();
        }
    }
    if (!watchUntil_) return;
    // A watch without a dial under way is dropped and does not count as an expiry.
    if (!isConnecting_) {
        watchUntil_.reset();
        return;
    }
    if (now < *watchUntil_) return;
    // Cleared before the disconnect, so the dial that follows it starts a new watch and raises
    // countConnect_.
    watchUntil_.reset();
    const int32_t battles = services_.battlesPlayed ? services_.battlesPlayed() : 0;
    // For a player with enough battles, the first expiry at 10 s has countConnect_ at 1 and
    // disconnects; OnDisconnected dials again, which makes it 2, and the next expiry goes offline.
    // A player below the battle limit goes offline at the first.
    if (battles < MAX_BATTLE_PLAY_WITH_BOT || countConnect_ > 1) {
        isConnecting_ = false;
        ConnectOfflineMode();
        return;
    }
    Base::Log::Warn("the realtime connection did not complete in {} s", kConnectWatchSeconds);
    ++countDisconnect_;
    Disconnect();
}

// Serves the offline link as well as a real one. The callback comes last, so its receiver finds
// the flags, region and names already settled.
void RealtimeManager::OnConnectedToMaster() {
    hasConnected_ = isConnected_ = true;
    isConnecting_ = false;
    watchUntil_.reset();
    countRetryConnect_ = countConnect_ = countDisconnect_ = 0;
    playerWantsToChangeRegion_ = false;
    // An offline link has no service region, so the last real one is kept.
    if (!room_.OfflineMode()) currentRegion_ = room_.CurrentRegion();
    room_.SetNickname(services_.playerName ? services_.playerName() : std::string());
    if (room_.UserId().empty()) room_.SetUserId(services_.deviceId ? services_.deviceId() : std::string());
    Base::Log::Info("realtime connected{} in region {}", room_.OfflineMode() ? " offline" : "",
                    Realtime::RegionName(currentRegion_));
    if (onConnectedCallback) onConnectedCallback();
}

void RealtimeManager::OnJoinedRoom() {
    if (!matchMakingManager_ || !services_.savePartyStatus) return;
    const PartyController& party = matchMakingManager_->Party();
    services_.savePartyStatus(PartyStatus{.partyId = party.PartyId(),
                                          .playingMode = party.gameMode(),
                                          .inGameMode = static_cast<InGameMode>(party.inGameMode()),
                                          .eventId = party.EventId(),
                                          .eventType = party.EventType()});
}

// The order of the checks decides the outcome: a link that never came up is dialled again, a
// region change is left to Update, and what remains is a real loss.
void RealtimeManager::OnDisconnected(Realtime::DisconnectCause cause) {
    isConnecting_ = false;
    isDisconnecting_ = false;
    // A dial that failed is retried below within the same watch; a link that was up starts afresh.
    if (hasConnected_) watchUntil_.reset();
    if (isConnected_ && cause != Realtime::DisconnectCause::ClientDisconnect) {
        const std::string text = fmt::format("Disconnect with cause = {}", Realtime::CauseName(cause));
        Base::Log::Warn("{}", text);
        if (services_.logDebug)
            services_.logDebug(LogDebugType::ERROR, "HandleDisconnect", "RealtimeManager", "Disconnect", text);
    }
    isConnected_ = false;
    if (!hasConnected_) {
        // The retry after a failed or forced disconnect.
        ConnectByPlayerId();
        return;
    }
    if (playerWantsToChangeRegion_) return;  // the region change goes on in Update
    // Only a loss gets this far; the return above leaves the flag true during a region change.
    hasConnected_ = false;
    // While the flag is up, a further loss neither reconnects nor shows a second dialog.
    if (services_.isCheckingDisconnect && services_.isCheckingDisconnect()) return;
    if (services_.setCheckingDisconnect) services_.setCheckingDisconnect(true);
    const PlayerStatus status = services_.playerStatus ? services_.playerStatus() : PlayerStatus::ONLINE;
    if (status != PlayerStatus::IN_BATTLE) {
        ConnectByPlayerId();
        return;
    }
    // A match cannot go on without its link.
    if (services_.shutDownRunner) services_.shutDownRunner();
    if (services_.forcingDisconnect && services_.forcingDisconnect()) {
        Base::Log::Info("the link was closed on purpose");
        return;
    }
    if (services_.showMatchLostDialog) services_.showMatchLostDialog();
}

// Does nothing unless this client is the master of a room. When NextPlayer finds nobody, the
// master stays as it is.
void RealtimeManager::ChangeMasterClientifAvailble() {
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    if (!room || !room_.IsMasterClient()) return;
    if (room->PlayerCount() <= 1) {
        room_.SetRoomOpen(false);
        return;
    }
    if (const Realtime::Player* next = room_.NextPlayer(room->MasterClientId)) room_.SetMasterClient(next->ActorNumber);
}

void RealtimeManager::OnApplicationPause(bool paused, bool matchStarted) {
    if (!room_.IsConnectedAndReady() || !room_.InRoom() || !room_.IsMasterClient()) return;
    if (paused) {
        ChangeMasterClientifAvailble();
        // Sent at once, since a paused app may get no further frame in which the queued change of
        // master could leave.
        room_.SendOutgoingCommands();
        return;
    }
    // Undoes the closing on pause for a host still alone before the match. A host who handed the
    // role on is no longer master on return and has left at the first check.
    if (!matchStarted && room_.CurrentRoom()->PlayerCount() <= 1) room_.SetRoomOpen(true);
}

std::string RealtimeManager::GetCurrentRegion() const {
    // Readiness is asked first, so an offline link that is not ready also reads "Disconnect".
    if (!room_.IsConnectedAndReady()) return "Disconnect";
    if (room_.OfflineMode()) return "OfflineMode";
    return std::string(Realtime::RegionName(room_.CurrentRegion()));
}

}  // namespace Game
