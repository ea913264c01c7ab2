// The engine side of a frame: what the runner needs from the game's frame to
// keep, copy, send and check it, and the one tick order every frame follows.
// The game derives its Frame from FrameBase and implements the hooks; the
// runner stamps the tick number and the verified flag, and during a tick the
// frame may ask for each player's input flags, participant data and command.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/lockstep/runner/frame_context.h"
#include "platform/lockstep/runner/tick_input.h"

namespace Lockstep {

class EventBase;

class FrameBase {
public:
    explicit FrameBase(const FrameContext& context) : context_(&context) {}
    virtual ~FrameBase() = default;
    FrameBase(const FrameBase&) = delete;
    FrameBase& operator=(const FrameBase&) = delete;

    // The tick this frame is the state after; a fresh frame is at 0 (or at the
    // snapshot's tick), and simulating tick N turns frame N-1 into frame N.
    int32_t Number() const { return number_; }
    // Verified frames were simulated from confirmed inputs only.
    bool IsVerified() const { return verified_; }
    const FrameContext& Context() const { return *context_; }
    int32_t PlayerCount() const { return context_->PlayerCount; }
    // Predicted frames may leave out entities outside the prediction area;
    // verified frames never do.
    bool IsCulled(FPVector2 position) const { return !verified_ && context_->Prediction.Excludes(position); }

    // Simulates one tick in the fixed order: each player's input record
    // (ApplyInputRecord; an undecodable record is logged and replaced by the
    // empty one), PreSimulatePrepare, UpdatePlayerData, RunSystems,
    // PostSimulateCleanup. A hook that throws is logged and the next one runs,
    // so that every peer goes through the same steps. Events raised are left
    // in the frame's list (EventHead) for the runner to deliver.
    void Simulate(const TickInput& input, bool verified);

    // The game's state and the tick number of `other`, which must be a frame of
    // the same game.
    void Assign(const FrameBase& other) {
        CopyFrom(other);
        number_ = other.number_;
        verified_ = other.verified_;
    }
    void SetNumber(int32_t number) { number_ = number; }
    void SetVerified(bool verified) { verified_ = verified; }

    // Queries valid while a tick runs. Outside the match's player slots they
    // answer with no flags and no bytes. The repeatable flag is cleared, since
    // the rules never care whether an input may be repeated.
    InputFlags GetPlayerInputFlags(int player) const;
    // The participant data a player sent for this tick (none when it sent a command).
    std::span<const uint8_t> GetPlayerData(int player) const;
    // The command a player sent for this tick, or none.
    std::span<const uint8_t> GetPlayerCommand(int player) const;

    // Hooks the game implements.

    // Copies the game state of `other` (same game) over this one; the event list stays this frame's.
    virtual void CopyFrom(const FrameBase& other) = 0;
    virtual std::vector<uint8_t> Serialize() const = 0;
    // Reads what Serialize wrote. Throws (StreamError or another runtime_error)
    // on truncated or malformed bytes; the runner only deserialises into a
    // frame it throws away on failure.
    virtual void Deserialize(std::span<const uint8_t> bytes) = 0;
    virtual uint64_t CalculateChecksum() const = 0;
    // Decodes and stores one player's record; an empty record means no input.
    // Throws StreamError when the bytes cannot be decoded.
    virtual void ApplyInputRecord(int player, std::span<const uint8_t> record) = 0;
    virtual void PreSimulatePrepare() = 0;
    virtual void UpdatePlayerData() = 0;
    virtual void RunSystems() = 0;
    virtual void PostSimulateCleanup() = 0;
    // The events raised since the last Reset, newest first (linked by Tail).
    virtual EventBase* EventHead() const = 0;
    // Releases every event of the list and empties it.
    virtual void Reset() = 0;

private:
    const PlayerInput* TickPlayer(int player) const;

    const FrameContext* context_;
    int32_t number_ = 0;
    bool verified_ = false;
    const TickInput* tickInput_ = nullptr;
};

// Makes a frame of the game in its start state for the match described by
// the context (its runtime configuration, player count, assets).
using FrameFactory = std::function<std::unique_ptr<FrameBase>(const FrameContext&)>;

}  // namespace Lockstep
