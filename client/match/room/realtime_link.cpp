#include "client/match/room/realtime_link.h"

#include <chrono>
#include <utility>

#include "platform/base/log.h"

namespace Game {
namespace {

Realtime::ClientSettings LinkSettings() {
    Realtime::ClientSettings settings;
    settings.Version = RealtimeManager::GAME_VERSION;
    return settings;
}

}  // namespace

RealtimeLink::RealtimeLink() : room_(LinkSettings()) {
    manager_ = std::make_unique<RealtimeManager>(
        room_,
        RealtimeServices{
            .now =
                [] {
                    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
                },
            // An online walk is known by its ticket's user, the backend's player id; a local one by its own name.
            .playerId = [this] { return userId_; },
            .deviceId = [this] { return userId_; },
            .playerName = [this] { return walk_.playerName ? walk_.playerName() : std::string(); },
            // A local walk plays on local data, in the room host of offline mode: its link never dials a server.
            .canConnect = [this] { return online_; },
            .playWithFakeData = [] { return false; },
            .networkLost = [this] { return networkLost && networkLost(); },
            .battlesPlayed = [this] { return walk_.battlesPlayed ? walk_.battlesPlayed() : 0; },
            .playerStatus =
                [this] {
                    return walk_.matchStarted && walk_.matchStarted() ? PlayerStatus::IN_BATTLE : PlayerStatus::ONLINE;
                },
            // The ticket names the match's relay: every dial goes to the server the link is pointed at.
            .storedRoomRegion = [] { return std::optional<Realtime::RegionCode>(); },
            .preferredRegion = [] { return Realtime::RegionCode::none; },
            .isCheckingDisconnect = nullptr,
            .setCheckingDisconnect = nullptr,
            .shutDownRunner = nullptr,
            .forcingDisconnect = nullptr,
            .showMatchLostDialog = nullptr,
            .showDisconnectDialog =
                [this] {
                    if (showDisconnectDialog) showDisconnectDialog();
                },
            .playingDataLocal = [this] { return !online_; },
            .savePartyStatus =
                [this](const PartyStatus& status) {
                    if (walk_.savePartyStatus) walk_.savePartyStatus(status);
                },
            .logDebug =
                [this](LogDebugType type, const std::string& function, const std::string& className,
                       const std::string& feature, const std::string& text) {
                    if (logDebug) logDebug(type, function, className, feature, text);
                }});
}

RealtimeLink::~RealtimeLink() { manager_.reset(); }

RealtimeLink::Lease::Lease(Lease&& other) noexcept
    : link_(std::exchange(other.link_, nullptr)), token_(std::exchange(other.token_, 0)) {}

RealtimeLink::Lease& RealtimeLink::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        GiveBack();
        link_ = std::exchange(other.link_, nullptr);
        token_ = std::exchange(other.token_, 0);
    }
    return *this;
}

RealtimeLink::Lease::~Lease() { GiveBack(); }

// Nothing when another walk holds the link now.
void RealtimeLink::Lease::GiveBack() {
    if (link_ && token_ != 0 && token_ == link_->holder_) link_->Release();
    link_ = nullptr;
    token_ = 0;
}

RealtimeLink::Lease RealtimeLink::Borrow(const std::optional<Realtime::ServerAddress>& server,
                                         const std::string& ticket, const std::string& userId, LinkWalk walk) {
    if (holder_ != 0) {
        Base::Log::Warn("the realtime link is taken from a walk that still held it");
        Release();
    }
    holder_ = nextToken_++;
    online_ = server.has_value();
    userId_ = userId;
    walk_ = std::move(walk);
    room_.SetTicket(online_ ? ticket : std::string());
    room_.SetServer(server.value_or(Realtime::ServerAddress{}));
    return Lease(*this, holder_);
}

void RealtimeLink::Release() {
    holder_ = 0;
    // The link manager learns of the end as of one it asked for, with nothing left to dial.
    online_ = false;
    walk_ = {};
    manager_->Forget();
    // The room is not left: a match that still runs keeps the player's seat for a rejoin, as when the link drops.
    room_.Disconnect();
    room_.Service();
    // Switching offline mode drops any link and any failure still to be told, so that the next walk dials at once.
    room_.SetOfflineMode(!room_.OfflineMode());
    room_.SetOfflineMode(false);
    room_.ClearLocalPlayerProperties();
    room_.SetTicket({});
}

}  // namespace Game
