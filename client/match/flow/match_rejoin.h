// Coming back into a running online match: the rejoining device asks the room's master for its verified
// frame (event 4) and starts from the snapshot the master answers with (event 5), or, when no fitting answer
// comes within MAX_TIME_WAIT_RESPONSE, from tick 0 (the relay keeps every tick). Every device of a live
// match answers requests while it is the master. Only the current master's answer counts, and only when its
// shape, size, map, seed and contents fit this match.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/common/room_handles.h"
#include "client/social/social.h"
#include "platform/realtime/room_client.h"

namespace Lockstep {
class Runner;
}

namespace Game {

// The rejoin snapshot as event 5 carries it: an array of the frame number, the snapshot's bytes, the map's
// name and the configuration's seed.
struct SerializableFrame {
    int32_t frameNumber = 0;
    Realtime::Bytes serializedFrame;
    std::string mapGuid;
    int32_t seed = 0;

    Realtime::Value Serialize() const;
    // Throws std::invalid_argument for content of another shape.
    static SerializableFrame FromContent(const Realtime::Value& content);
};

// What a snapshot must match to be taken.
struct SnapshotExpectation {
    std::string mapGuid;
    int32_t seed = 0;
    int32_t playerCount = 0;
};

// Answers snapshot requests for as long as it lives, whenever this device is the room's master and its
// runner has a verified frame.
class SnapshotAnswer {
public:
    SnapshotAnswer(Realtime::RoomClient& room, std::function<Lockstep::Runner*()> runner, std::string mapGuid,
                   int32_t seed);
    ~SnapshotAnswer();
    SnapshotAnswer(const SnapshotAnswer&) = delete;
    SnapshotAnswer& operator=(const SnapshotAnswer&) = delete;

    int32_t Answered() const { return answered_; }

private:
    Realtime::RoomClient& room_;
    std::function<Lockstep::Runner*()> runner_;
    std::string mapGuid_;
    int32_t seed_;
    int32_t answered_ = 0;
    std::optional<RoomHandling> handler_;
};

// The requester's side, as a listener of the room's events: a request is raised at construction.
class SnapshotRequest {
public:
    static constexpr double MAX_TIME_WAIT_RESPONSE = 6.0;

    SnapshotRequest(Realtime::RoomClient& room, SnapshotExpectation expected);
    ~SnapshotRequest();
    SnapshotRequest(const SnapshotRequest&) = delete;
    SnapshotRequest& operator=(const SnapshotRequest&) = delete;

    // The first answer that fits; none while waiting.
    const std::optional<SerializableFrame>& Received() const { return received_; }
    // Why answers were refused, the newest last.
    const std::vector<std::string>& Refused() const { return refused_; }

private:
    void OnEvent(uint8_t code, const Realtime::Value& content, int32_t sender);

    Realtime::RoomClient& room_;
    SnapshotExpectation expected_;
    std::optional<SerializableFrame> received_;
    std::vector<std::string> refused_;
    std::optional<RoomHandling> handler_;
};

// Tells when the link of a running live match is lost: the match cannot go on here, and the player is asked
// to come back into it.
class LinkLossWatch : public Realtime::RoomListener {
public:
    LinkLossWatch(Realtime::RoomClient& room, std::function<void(Realtime::DisconnectCause)> onLost);
    ~LinkLossWatch() override;
    LinkLossWatch(const LinkLossWatch&) = delete;
    LinkLossWatch& operator=(const LinkLossWatch&) = delete;

    void OnDisconnected(Realtime::DisconnectCause cause) override;

private:
    std::function<void(Realtime::DisconnectCause)> onLost_;
    RoomListening listening_;
};

// Tells when another player leaves the room of a running live match, by its account id, for good or to come
// back (the app gone to the background, a lost link).
class LeaverWatch : public Realtime::RoomListener {
public:
    LeaverWatch(Realtime::RoomClient& room, std::function<void(const std::string& accountId)> onLeft);
    ~LeaverWatch() override;
    LeaverWatch(const LeaverWatch&) = delete;
    LeaverWatch& operator=(const LeaverWatch&) = delete;

    void OnPlayerLeftRoom(const Realtime::Player& player, bool inactive) override;

private:
    std::function<void(const std::string&)> onLeft_;
    RoomListening listening_;
};

}  // namespace Game
