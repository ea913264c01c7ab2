// What a part hears of a room, bound to the part: it holds a RoomListening for its listener and a RoomHandling
// for each event handler, and both stop as the handle goes. Nothing is removed from the room by hand. The room
// outlives the handles.
//
//   class LinkLossWatch : public Realtime::RoomListener { ... RoomListening listening_{room, *this}; };
#pragma once

#include <utility>

#include "platform/realtime/room_client.h"

namespace Game {

class RoomListening {
public:
    RoomListening(Realtime::RoomClient& room, Realtime::RoomListener& listener) : room_(room), listener_(listener) {
        room_.AddListener(&listener_);
    }
    ~RoomListening() { room_.RemoveListener(&listener_); }
    RoomListening(const RoomListening&) = delete;
    RoomListening& operator=(const RoomListening&) = delete;

private:
    Realtime::RoomClient& room_;
    Realtime::RoomListener& listener_;
};

class RoomHandling {
public:
    RoomHandling(Realtime::RoomClient& room, Realtime::EventHandler handler)
        : room_(room), id_(room.AddEventHandler(std::move(handler))) {}
    ~RoomHandling() { room_.RemoveEventHandler(id_); }
    RoomHandling(const RoomHandling&) = delete;
    RoomHandling& operator=(const RoomHandling&) = delete;

private:
    Realtime::RoomClient& room_;
    int id_;
};

}  // namespace Game
