/*
 * Tests how RealtimeManager dials, watches, retries and recovers a link, using a hand-moved clock
 * and a real room client. Time passes only through Pass, which runs one Update, while the room's
 * own events are heard only through Service, so the order of the two decides what the manager
 * knows at each step. Where a test needs a connected link, it switches the room to offline mode,
 * which needs no server. Dialogs, runner shutdowns and debug records are counted in the fixture.
 */
#include "client/match/room/realtime_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Realtime::RegionCode;

// The link manager over a room client whose servers are loopback ports nothing answers on: its dials stay
// under way, which is all the connection watch needs; offline mode connects within a few services.
class LinkManager : public ::testing::Test {
protected:
    LinkManager() {
        RealtimeServices s;
        s.now = [this] { return clock; };
        s.playerId = [] { return std::string("player-7"); };
        s.deviceId = [] { return std::string("device-1"); };
        s.playerName = [] { return std::string("Sam"); };
        s.canConnect = [] { return true; };
        s.battlesPlayed = [this] { return battles; };
        s.playerStatus = [this] { return status; };
        s.storedRoomRegion = [this] { return stored; };
        s.isCheckingDisconnect = [this] { return checking; };
        s.setCheckingDisconnect = [this](bool on) { checking = on; };
        s.shutDownRunner = [this] { ++shutdowns; };
        s.showMatchLostDialog = [this] {
            ++lostDialogs;
            return true;
        };
        s.showDisconnectDialog = [this] { ++disconnectDialogs; };
        s.logDebug = [this](LogDebugType type, const std::string& function, const std::string& className,
                            const std::string& feature, const std::string& text) {
            debugRecords.push_back(
                fmt::format("{} {} {} {} {}", static_cast<int>(type), function, className, feature, text));
        };
        // Kept so that a test can build further managers over other room clients with the same
        // services.
        services = s;
        link = std::make_unique<RealtimeManager>(room, s);
    }
    // Static because it builds the room member during construction, and tests also use it for
    // fresh clients. The region us appears only as FixedRegion, so a dial to us shows that no
    // stored region was used.
    static Realtime::ClientSettings Settings() {
        Realtime::ClientSettings settings{.Version = RealtimeManager::GAME_VERSION};
        settings.Address = {"127.0.0.1", 9};
        settings.FixedRegion = RegionCode::us;
        settings.Regions = {{RegionCode::eu, {"127.0.0.1", 9}}, {RegionCode::asia, {"127.0.0.1", 9}}};
        return settings;
    }
    // Moves the clock in one jump with a single Update and does not service the room, so a
    // disconnect the manager forces here is heard only at the next Service.
    void Pass(double seconds) {
        clock += seconds;
        link->Update();
    }
    void Service(int times = 20) {
        for (int i = 0; i < times; ++i) room.Service();
    }

    // Declared before the link so that it outlives the manager built over it.
    Realtime::RoomClient room{Settings()};
    RealtimeServices services;
    std::unique_ptr<RealtimeManager> link;
    double clock = 0;
    int32_t battles = 5;
    PlayerStatus status = PlayerStatus::ONLINE;
    std::optional<RegionCode> stored;
    bool checking = false;
    int shutdowns = 0, lostDialogs = 0, disconnectDialogs = 0;
    std::vector<std::string> debugRecords;
};

TEST_F(LinkManager, AStoredMatchIsRejoinedInItsOwnRegionEvenTheFirst) {
    for (auto [region, dialled] : {std::pair{std::optional<RegionCode>{RegionCode::eu}, RegionCode::eu},
                                   {std::optional<RegionCode>{RegionCode::asia}, RegionCode::asia},
                                   {std::optional<RegionCode>{}, RegionCode::us},
                                   {std::optional<RegionCode>{RegionCode::none}, RegionCode::us}}) {
        // Each case gets its own client and manager, so no earlier dial affects the region chosen.
        // An empty value and a stored none both fall back to the fixed region.
        stored = region;
        Realtime::RoomClient fresh{Settings()};
        RealtimeManager manager(fresh, services);
        manager.ConnectByPlayerId();
        EXPECT_TRUE(manager.IsConnecting());
        EXPECT_EQ(fresh.CurrentRegion(), dialled) << "stored " << (region ? static_cast<int>(*region) : -1);
        EXPECT_EQ(fresh.UserId(), "player-7");
    }
}

TEST_F(LinkManager, AnExpiredWatchRetriesOnceAndThenGoesOffline) {
    link->ConnectByPlayerId();
    Pass(RealtimeManager::kConnectWatchSeconds - 1);
    EXPECT_TRUE(link->IsConnecting());
    // Brings the clock to one second past the watch. The default of five battles earns a second
    // try, where a new player would go offline at once.
    Pass(2);
    Service();  // the forced disconnect is heard, and a fresh connection starts
    EXPECT_TRUE(link->IsConnecting());
    EXPECT_FALSE(room.OfflineMode());
    // The second watch starts with the fresh connection, so a whole watch has to pass again.
    Pass(RealtimeManager::kConnectWatchSeconds + 1);
    EXPECT_TRUE(room.OfflineMode()) << "the second expiry goes offline";
    Service();
    EXPECT_TRUE(link->HasConnected());
    EXPECT_EQ(link->GetCurrentRegion(), "OfflineMode");
    EXPECT_EQ(room.Nickname(), "Sam");
}

TEST_F(LinkManager, ANewPlayerGoesOfflineAtTheFirstExpiry) {
    // Two battles count as a new player, against the fixture's default of five.
    battles = 2;
    link->ConnectByPlayerId();
    Pass(RealtimeManager::kConnectWatchSeconds + 1);
    EXPECT_TRUE(room.OfflineMode());
}

TEST_F(LinkManager, DialsThatFailQuicklyStayUnderOneWatch) {
    // A server that is down answers every dial with a failure well within the watch's time; the retries must
    // not keep the watch from ending, or a new player would never reach offline mode.
    battles = 2;
    link->ConnectByPlayerId();
    for (int dial = 0; dial < 3; ++dial) {
        Pass(3);
        room.Disconnect();  // the dial's failure, as the room client reports it
        Service();
        EXPECT_TRUE(link->IsConnecting()) << "dialled again at once";
        EXPECT_FALSE(room.OfflineMode());
    }
    EXPECT_EQ(link->CountConnect(), 1) << "one watch over all the dials";
    // The clock goes from 9 to 11 seconds. Had each failure restarted the watch, the last one
    // would have begun at 9 and be only 2 seconds old here, with offline mode still off.
    Pass(2);
    EXPECT_TRUE(room.OfflineMode()) << "ten seconds after the first dial";
}

TEST_F(LinkManager, TheEleventhRetryOfAKnownButUnreadyLinkShowsTheDialogAndStartsOver) {
    link->ConnectByPlayerId();    // dialling, never answered
    // Called by hand: the manager now takes the link as known, while the room is still dialling
    // and not ready.
    link->OnConnectedToMaster();  // the link was known once
    for (int i = 0; i < RealtimeManager::MAX_COUNT_RETRY_CONNECT; ++i) link->ConnectByPlayerId();
    EXPECT_EQ(disconnectDialogs, 0);
    // One call past the limit shows the dialog and sets the count back to 0 instead of raising it,
    // so the call after it counts as retry 1.
    link->ConnectByPlayerId();
    EXPECT_EQ(disconnectDialogs, 1);
    EXPECT_EQ(link->CountRetryConnect(), 0);
    link->ConnectByPlayerId();
    EXPECT_EQ(link->CountRetryConnect(), 1);
}

TEST_F(LinkManager, ALossInBattleStopsTheMatchAndAsksOnceOutsideItReconnects) {
    // Offline mode gives a connected link without a server, and a loss is reported only when the
    // link was connected.
    room.SetOfflineMode(true);
    link->ConnectByPlayerId();
    Service();
    ASSERT_TRUE(link->HasConnected());
    status = PlayerStatus::IN_BATTLE;
    link->OnDisconnected(Realtime::DisconnectCause::Timeout);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(lostDialogs, 1);
    ASSERT_EQ(debugRecords.size(), 1u) << "a connected link that fails is reported";
    EXPECT_EQ(debugRecords[0], fmt::format("{} HandleDisconnect RealtimeManager Disconnect Disconnect with cause = {}",
                                           static_cast<int>(LogDebugType::ERROR),
                                           Realtime::CauseName(Realtime::DisconnectCause::Timeout)));
    // Marks the link connected again, so that what silences the second loss is the checking flag
    // set by the first one, not a link already down.
    link->OnConnectedToMaster();
    link->OnDisconnected(Realtime::DisconnectCause::Timeout);
    EXPECT_EQ(lostDialogs, 1) << "the loss is being handled already";
    // Ends the handling of the first loss by hand; while the flag is set, further losses are
    // passed over.
    checking = false;
    status = PlayerStatus::ONLINE;
    link->OnConnectedToMaster();
    room.Disconnect();
    Service();
    // Still 1, which also covers the second loss in battle: neither it nor the one outside a match
    // stopped the runner again.
    EXPECT_EQ(shutdowns, 1);
    // The services above may already have completed the reconnect, so a link under way and a
    // finished one both pass.
    EXPECT_TRUE(link->IsConnecting() || room.IsConnectedAndReady()) << "outside a match the link comes back";
}

TEST_F(LinkManager, ARegionChangeIgnoresItsOwnDisconnectAndDialsTheNewRegion) {
    room.SetOfflineMode(true);
    link->ConnectByPlayerId();
    Service();
    ASSERT_TRUE(link->HasConnected());
    std::optional<RegionCode> told;
    link->onChangeRegionCallback = [&](RegionCode r) { told = r; };
    link->ChangeRegion(RegionCode::asia);
    EXPECT_EQ(told, RegionCode::asia);
    // Delivers the disconnect that the region change caused. The change must still be pending
    // afterwards, because the next Update is what dials the new region.
    Service();
    EXPECT_TRUE(link->PlayerWantsToChangeRegion());
    EXPECT_EQ(shutdowns + lostDialogs, 0);
    link->Update();
    EXPECT_EQ(room.CurrentRegion(), RegionCode::asia);
    Service();
    EXPECT_FALSE(link->PlayerWantsToChangeRegion()) << "the new connection clears the change";
}

}  // namespace
}  // namespace Game
