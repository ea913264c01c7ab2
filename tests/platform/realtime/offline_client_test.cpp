/*
 * Runs RoomClient in offline mode, where connecting, rooms, properties and events are answered
 * locally but through the usual callbacks. A call returns whether the request was accepted; its
 * outcome comes only with the next Service, which the tests drive through OfflineBench::Step.
 * Recorder turns the callbacks into lines of text, so one comparison checks both which callbacks
 * ran and in what order.
 */
#include <gtest/gtest.h>

#include "platform/realtime/room_client.h"

namespace Realtime {
namespace {

// Records every callback as one line, with what the client shows at that moment.
struct Recorder : RoomListener {
    RoomClient* client = nullptr;
    std::vector<std::string> log;

    void OnConnectedToMaster() override { log.push_back("connected"); }
    void OnDisconnected(DisconnectCause c) override { log.push_back(std::string("disconnected ") + CauseName(c)); }
    // Reads the room's name through the client, so the room must already be current when this
    // callback runs.
    void OnJoinedRoom() override { log.push_back("joined " + client->CurrentRoom()->Name); }
    void OnJoinRoomFailed(ErrorCode c, const std::string&) override {
        log.push_back(std::string("join failed ") + ErrorName(c));
    }
    void OnCreateRoomFailed(ErrorCode c, const std::string&) override {
        log.push_back(std::string("create failed ") + ErrorName(c));
    }
    void OnLeftRoom() override { log.push_back("left"); }
    // Each changed key is looked up in the room's own table, which tells a set key from a deleted
    // one and shows that the table was updated before the callback.
    void OnRoomPropertiesUpdate(const Properties& change) override {
        std::string line = "room";
        const RoomInfo* room = client->CurrentRoom();
        if (!room) return log.push_back("room change outside a room");
        for (auto& [k, v] : change) {
            // The local table already holds the change when the callback runs.
            line += " " + k + (room->CustomProperties.count(k) ? "=set" : "=gone");
        }
        log.push_back(line);
    }
    void OnPlayerPropertiesUpdate(const Player& p, const Properties& change) override {
        log.push_back("player " + std::to_string(p.ActorNumber) + " keys " + std::to_string(change.size()));
    }
    void OnMasterClientSwitched(const Player& p) override { log.push_back("master " + std::to_string(p.ActorNumber)); }
};

struct OfflineBench {
    RoomClient client{ClientSettings{.Version = "v1"}};
    Recorder rec;
    OfflineBench() {
        rec.client = &client;
        client.AddListener(&rec);
        client.SetUserId("ann");
        client.SetOfflineMode(true);
    }
    // Clears the log first, so the result holds just what this one Service delivered; lines from
    // earlier steps never leak in.
    std::vector<std::string> Step() {
        rec.log.clear();
        client.Service();
        return rec.log;
    }
};

using Lines = std::vector<std::string>;

TEST(OfflineClient, ReportsAMasterConnectionAndAnswersLaterOnService) {
    OfflineBench b;
    ASSERT_TRUE(b.client.ConnectUsingSettings());
    EXPECT_FALSE(b.client.IsConnectedAndReady()) << "answers come from Service, not from the call";
    EXPECT_EQ(b.Step(), Lines{"connected"});
    EXPECT_FALSE(b.client.ConnectUsingSettings()) << "already connected";
    // An empty name fails in the call itself, whereas the unknown room below is accepted and fails
    // later through a callback.
    EXPECT_FALSE(b.client.JoinRoom("")) << "refused at once";

    ASSERT_TRUE(b.client.JoinRoom("nowhere"));
    EXPECT_EQ(b.Step(), Lines{"join failed room not found"});
    ASSERT_TRUE(b.client.Disconnect());
    EXPECT_EQ(b.Step(), Lines{"disconnected ClientDisconnect"});
}

// A name set while the link is up goes with the next room the player enters, without a new link.
TEST(OfflineClient, ANameSetOnALiveLinkNamesThePlayerInTheNextRoom) {
    OfflineBench b;
    b.client.SetNickname("Old");
    b.client.ConnectUsingSettings();
    b.Step();
    ASSERT_TRUE(b.client.CreateRoom("first", {}));
    b.Step();
    ASSERT_NE(b.client.LocalPlayer(), nullptr);
    EXPECT_EQ(b.client.LocalPlayer()->Nickname, "Old");
    // Set while still in the first room. The test looks for the new name only after the player has
    // left and entered the second.
    b.client.SetNickname("New");
    ASSERT_TRUE(b.client.LeaveRoom());
    b.Step();
    ASSERT_TRUE(b.client.CreateRoom("second", {}));
    b.Step();
    ASSERT_TRUE(b.client.InRoom());
    EXPECT_EQ(b.client.LocalPlayer()->Nickname, "New");
}

TEST(OfflineClient, ALocalRoomWithTheSameCallbacks) {
    OfflineBench b;
    b.client.ConnectUsingSettings();
    b.Step();
    // Set outside a room: travels with the next join.
    ASSERT_TRUE(b.client.SetLocalPlayerProperties({{"PP", Value("party_1")}}));
    // SG is listed before C0 here, yet the expected line below has C0 first: the change is walked
    // in key order, not in the order written.
    RoomOptions options{.IsVisible = false, .CustomProperties = {{"SG", Value(false)}, {"C0", Value(int32_t{900})}}};
    ASSERT_TRUE(b.client.CreateRoom("", options));
    auto lines = b.Step();
    ASSERT_TRUE(b.client.InRoom());
    // The room's name was left empty, so the expected line takes whatever name the client gave it.
    // The initial properties are reported as a change after the join.
    EXPECT_EQ(lines, (Lines{"joined " + b.client.CurrentRoom()->Name, "room C0=set SG=set"}));
    EXPECT_TRUE(b.client.IsMasterClient());
    EXPECT_EQ(b.client.LocalPlayer()->ActorNumber, 1);
    EXPECT_EQ(b.client.LocalPlayer()->CustomProperties.at("PP"), Value("party_1"));

    // A null value asks for deletion, so C0 should be gone and SG set after the next Step.
    ASSERT_TRUE(b.client.SetRoomProperties({{"SG", Value(true)}, {"C0", Value()}}));
    EXPECT_EQ(b.client.CurrentRoom()->CustomProperties.at("SG"), Value(false)) << "nothing changes before the echo";
    EXPECT_EQ(b.Step(), Lines{"room C0=gone SG=set"});
    EXPECT_EQ(b.client.CurrentRoom()->CustomProperties.at("SG"), Value(true));

    std::vector<std::pair<int, int>> events;
    // Keeps only the code and the sender. Event 1 goes to the others and finds no one; event 6
    // goes to all, which includes the sender, actor 1.
    b.client.AddEventHandler([&](uint8_t code, const Value&, int32_t sender) { events.emplace_back(code, sender); });
    ASSERT_TRUE(b.client.RaiseEvent(1, Value(), {.Target = EventTarget::Others}));
    ASSERT_TRUE(b.client.RaiseEvent(6, Value("ann_bo"), {.Target = EventTarget::All, .Reliable = false}));
    b.Step();
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{6, 1}})) << "nobody else is in a local room";

    ASSERT_TRUE(b.client.LeaveRoom());
    EXPECT_EQ(b.Step(), Lines{"left"});
    // PP was set before the room existed, was seen on the player inside it and must still be there
    // after leaving.
    EXPECT_EQ(b.client.LocalPlayerProperties().at("PP"), Value("party_1")) << "the local table outlives the room";
}

TEST(OfflineClient, UnregisteredCustomValuesAreRefusedAtOnce) {
    OfflineBench b;
    b.client.ConnectUsingSettings();
    b.Step();
    b.client.CreateRoom("r", {});
    b.Step();
    // A custom value is a type code with raw bytes, and the client takes it only once that code is
    // registered. The same value is refused and then accepted, so the registration in between is
    // what decides.
    Value hero(CustomValue{0x48, Bytes(26, 0)});
    EXPECT_FALSE(b.client.SetRoomProperties({{"BOT_1_x_1", hero}}));
    b.client.Types().Register<int>(
        0x48, [](const int&) { return Bytes(26, 0); }, [](const Bytes&) { return 0; });
    EXPECT_TRUE(b.client.SetRoomProperties({{"BOT_1_x_1", hero}}));
}

}  // namespace
}  // namespace Realtime
