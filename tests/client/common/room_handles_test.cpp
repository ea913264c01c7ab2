#include "client/common/room_handles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game {
namespace {

struct Heard : Realtime::RoomListener {
    int connected = 0;
    void OnConnectedToMaster() override { ++connected; }
};

// A room on this device: it connects and answers at each Service, and an event sent to all comes back.
class RoomHandles : public ::testing::Test {
protected:
    RoomHandles() {
        room.SetUserId("ann");
        room.SetOfflineMode(true);
    }
    void Connect() {
        room.Disconnect();
        room.Service();
        ASSERT_TRUE(room.ConnectUsingSettings());
        room.Service();
    }

    Realtime::RoomClient room{Realtime::ClientSettings{.Version = "v1"}};
};

// The listener hears the room while its handle lives, and nothing once the handle has gone.
TEST_F(RoomHandles, AListenerHearsTheRoomOnlyWhileItsHandleLives) {
    Heard heard;
    auto listening = std::make_unique<RoomListening>(room, heard);
    Connect();
    EXPECT_EQ(heard.connected, 1);
    listening.reset();
    Connect();
    EXPECT_EQ(heard.connected, 1) << "the handle took the listener out of the room";
}

// Each handler hears the room's events while its own handle lives; another's going leaves it in place.
TEST_F(RoomHandles, AnEventHandlerEndsWithItsHandleAndOnlyIt) {
    Connect();
    ASSERT_TRUE(room.CreateRoom("", Realtime::RoomOptions{}));
    room.Service();
    ASSERT_TRUE(room.InRoom());
    std::vector<int> first, second;
    auto one = std::make_unique<RoomHandling>(
        room, [&first](uint8_t code, const Realtime::Value&, int32_t) { first.push_back(code); });
    RoomHandling two(room, [&second](uint8_t code, const Realtime::Value&, int32_t) { second.push_back(code); });
    auto raise = [this](uint8_t code) {
        ASSERT_TRUE(room.RaiseEvent(code, Realtime::Value(), {.Target = Realtime::EventTarget::All}));
        room.Service();
    };
    raise(3);
    one.reset();
    raise(4);
    EXPECT_EQ(first, std::vector<int>{3});
    EXPECT_EQ(second, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace Game
