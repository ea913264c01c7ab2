/*
 * Brings a returning device up to the match's verified frame and turns two room callbacks into
 * plain function calls. On the master, SnapshotAnswer packs the runner's verified tick and
 * snapshot and sends them to the asking actor alone. On the returning device, SnapshotRequest asks
 * once, then checks what comes in against its expectation until one answer fits, which
 * MatchRoad::Step polls for. The two watches only forward a lost link or a leaving player to the
 * callback they were given.
 */
#include "client/match/flow/match_rejoin.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/base/log.h"
#include "platform/lockstep/runner/runner.h"
#include "platform/lockstep/runner/snapshot.h"
#include "platform/realtime/wire.h"

namespace Game {

// The order of the four values is the wire format: FromContent reads them back by position.
Realtime::Value SerializableFrame::Serialize() const {
    return Realtime::Value(Realtime::ValueArray{Realtime::Value(frameNumber), Realtime::Value(serializedFrame),
                                                Realtime::Value(mapGuid), Realtime::Value(seed)});
}

SerializableFrame SerializableFrame::FromContent(const Realtime::Value& content) {
    const Realtime::ValueArray* array = content.Get<Realtime::ValueArray>();
    // Five values are refused just as three are, so both devices must agree on the exact shape.
    if (!array || array->size() != 4) throw std::invalid_argument("a snapshot is an array of four values");
    const int32_t* number = (*array)[0].Get<int32_t>();
    const Realtime::Bytes* bytes = (*array)[1].Get<Realtime::Bytes>();
    const std::string* map = (*array)[2].Get<std::string>();
    const int32_t* seed = (*array)[3].Get<int32_t>();
    if (!number || !bytes || !map || !seed)
        throw std::invalid_argument("a snapshot holds a frame number, bytes, a map name and a seed");
    return SerializableFrame{*number, *bytes, *map, *seed};
}

SnapshotAnswer::SnapshotAnswer(Realtime::RoomClient& room, std::function<Lockstep::Runner*()> findRunner,
                               std::string mapGuid, int32_t seed)
    : room_(room), runner_(std::move(findRunner)), mapGuid_(std::move(mapGuid)), seed_(seed) {
    // Emplaced once the other members stand. Being declared last, handler_ is also destroyed
    // first, while the members the lambda uses still exist.
    handler_.emplace(room_, [this](uint8_t code, const Realtime::Value&, int32_t sender) {
        // Mastership is asked at each request, since it can move to another device during the
        // match.
        if (code != EVENT_ID_STATE_REQUEST || !room_.IsMasterClient()) return;
        Lockstep::Runner* runner = runner_ ? runner_() : nullptr;
        if (!runner || !runner->IsRunning() || !runner->Verified()) {
            Base::Log::Warn("a snapshot was asked for with no verified frame to send");
            return;
        }
        // Number and bytes must belong to the same tick, or the requester refuses them: 120 beside
        // a frame of tick 120 passes, 121 does not.
        const SerializableFrame frame{runner->VerifiedTick(), runner->TakeSnapshot(), mapGuid_, seed_};
        room_.RaiseEvent(EVENT_ID_STATE_RESPONSE, frame.Serialize(),
                         {.Target = Realtime::EventTarget::Actors, .Actors = {sender}, .Reliable = true});
        ++answered_;
    });
}

SnapshotAnswer::~SnapshotAnswer() = default;

// onLost_ is declared before listening_, so the callback is in place before the room learns of
// this listener.
LinkLossWatch::LinkLossWatch(Realtime::RoomClient& room, std::function<void(Realtime::DisconnectCause)> onLost)
    : onLost_(std::move(onLost)), listening_(room, *this) {}

LinkLossWatch::~LinkLossWatch() = default;

void LinkLossWatch::OnDisconnected(Realtime::DisconnectCause cause) {
    if (onLost_) onLost_(cause);
}

LeaverWatch::LeaverWatch(Realtime::RoomClient& room, std::function<void(const std::string&)> onLeft)
    : onLeft_(std::move(onLeft)), listening_(room, *this) {}

LeaverWatch::~LeaverWatch() = default;

void LeaverWatch::OnPlayerLeftRoom(const Realtime::Player& player, bool /*inactive*/) {
    if (!player.IsLocal && onLeft_) onLeft_(player.UserId);
}

SnapshotRequest::SnapshotRequest(Realtime::RoomClient& room, SnapshotExpectation expected)
    : room_(room), expected_(std::move(expected)) {
    // The handler stands before the request goes out, so that no answer can come unheard.
    handler_.emplace(room_, [this](uint8_t code, const Realtime::Value& content, int32_t sender) {
        OnEvent(code, content, sender);
    });
    room_.RaiseEvent(EVENT_ID_STATE_REQUEST, Realtime::Value{},
                     {.Target = Realtime::EventTarget::Master, .Reliable = false});
}

SnapshotRequest::~SnapshotRequest() = default;

void SnapshotRequest::OnEvent(uint8_t code, const Realtime::Value& content, int32_t sender) {
    // Once an answer is taken, later ones are dropped without being listed as refused.
    if (code != EVENT_ID_STATE_RESPONSE || received_) return;
    // A refusal leaves received_ empty, so a later answer can still fit.
    const auto refuse = [&](std::string why) {
        Base::Log::Warn("a snapshot from actor {} is refused: {}", sender, why);
        refused_.push_back(std::move(why));
    };
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    // The master is looked up on arrival: if actor 1 was asked but actor 2 is master by now, an
    // answer from actor 1 is refused.
    if (!room || sender != room->MasterClientId) return refuse("it is not the master's");
    SerializableFrame frame;
    try {
        frame = SerializableFrame::FromContent(content);
    } catch (const std::invalid_argument& e) {
        return refuse(e.what());
    }
    // Size, map and seed are compared first, so bytes that cannot fit are never decoded.
    if (frame.serializedFrame.size() > Realtime::WireLimits::kMaxBytes) return refuse("it is too large");
    if (frame.mapGuid != expected_.mapGuid) return refuse("it is of the map " + frame.mapGuid);
    if (frame.seed != expected_.seed) return refuse(fmt::format("it is of the seed {}", frame.seed));
    try {
        const Lockstep::Snapshot decoded = Lockstep::DecodeSnapshot(frame.serializedFrame);
        if (decoded.Tick != frame.frameNumber) return refuse("its frame number is not its frame's");
        if (decoded.PlayerCount != expected_.playerCount)
            return refuse(fmt::format("it has {} players, not {}", decoded.PlayerCount, expected_.playerCount));
        if (decoded.Tick < 0) return refuse("its frame number is negative");
    } catch (const Lockstep::SnapshotError& e) {
        return refuse(e.what());
    }
    received_ = std::move(frame);
}

}  // namespace Game
