// A small game for testing the runner: one dot per player, moved by its
// player's input plus a random nudge from the frame's own generator. It raises
// an unsynced event for every step, a synced one when a dot hits the wall or a
// player's data arrives, and counts commands, so that tests can see what each
// runner delivered and whether frames stayed equal.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/lockstep/events/event_base.h"
#include "platform/lockstep/events/event_pool.h"
#include "platform/lockstep/runner/frame_base.h"
#include "platform/lockstep/runner/snapshot.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"

namespace Lockstep::Dots {

// Sizes the arrays in State and the move table. The frame's loops run to PlayerCount() and index
// them directly, so a context may not hold more than eight players.
constexpr int kMaxPlayers = 8;
// The wall test is strict on both axes: a dot at 60 or -60 stays, one at 61 raises a WallEvent and
// goes back to the origin.
constexpr int32_t kWall = 60;

// Input record: a direction (0 none, 1 left, 2 right, 3 down, 4 up) and a speed.
struct Move {
    uint8_t Direction = 0;
    uint8_t Speed = 1;
    void Serialize(BitStream& s) {
        s.Serialize(Direction);
        s.Serialize(Speed);
    }
};

inline std::vector<uint8_t> Encode(Move m) {
    BitStream s;
    m.Serialize(s);
    return s.TakeBytes();
}

// Distinct for every player and position a dot can reach, so that two events
// of one tick never share a hash and tests can count deliveries by key.
constexpr int32_t Pack(int32_t player, int32_t x, int32_t y) {
    // Ten bits hold each coordinate in two's complement, enough for -512 to 511. From inside the
    // wall a step adds at most 255 and the nudge 1, so 316 is the farthest reach. Pack(1, 5, -1)
    // gives 1048576 + 5120 + 1023 = 1054719.
    return (player << 20) | ((x & 0x3FF) << 10) | (y & 0x3FF);
}

struct StepEvent : EventBase {
    static constexpr int32_t kId = 1;
    StepEvent() : EventBase(kId, false) {}
    int32_t Player = 0, X = 0, Y = 0;
    int32_t GetHashCode() const override { return Pack(Player, X, Y); }
};

// Holds the position past the wall, taken before the dot is put back. A StepEvent with the same
// three values is added just before it, so the id tells the two apart.
struct WallEvent : EventBase {
    static constexpr int32_t kId = 2;
    WallEvent() : EventBase(kId, true) {}
    int32_t Player = 0, X = 0, Y = 0;
    int32_t GetHashCode() const override { return Pack(Player, X, Y); }
};

struct DataEvent : EventBase {
    static constexpr int32_t kId = 3;
    DataEvent() : EventBase(kId, true) {}
    int32_t Player = 0, FirstByte = 0;
    int32_t GetHashCode() const override { return (23 * 31 + Player) * 31 + FirstByte; }
};

// All that CopyFrom, Serialize and the checksum carry from a frame. A field that later ticks
// depend on must be added here and to Serialize, or a restored frame would drift from the one it
// was taken from.
struct State {
    std::array<int32_t, kMaxPlayers> X{}, Y{}, DataReceived{}, Commands{}, Absent{};
    // The xorshift in RunSystems maps zero to zero, so the seed has to be nonzero.
    uint32_t Rng = 0x9E3779B9u;

    // The same code writes and reads, depending on the stream, so the order of the fields here is
    // the byte layout for both directions.
    void Serialize(BitStream& s) {
        for (auto* a : {&X, &Y, &DataReceived, &Commands, &Absent}) {
            for (auto& v : *a) s.Serialize(v);
        }
        s.Serialize(Rng);
    }
};

// How often frames were simulated, shared by every frame of one runner.
struct Stats {
    int PredictedTicks = 0;
    int VerifiedTicks = 0;
};

class Frame : public FrameBase {
public:
    Frame(const FrameContext& context, Stats* stats) : FrameBase(context), stats_(stats) {
        for (int p = 0; p < kMaxPlayers; ++p) state.X[static_cast<size_t>(p)] = p * 5;
    }
    // Hands listed events back while the pools still exist, since members are destroyed only after
    // this body has run.
    ~Frame() override { Frame::Reset(); }

    State state;
    std::array<Move, kMaxPlayers> moves{};

    // Moves and raised events stay as they are in this frame. The cast is unchecked, so the other
    // frame must be a Frame too.
    void CopyFrom(const FrameBase& other) override { state = static_cast<const Frame&>(other).state; }

    std::vector<uint8_t> Serialize() const override {
        BitStream s;
        // State::Serialize is not const because it can also read, so a const frame writes from a
        // copy.
        auto copy = state;
        copy.Serialize(s);
        std::vector<uint8_t> out;
        AppendBlock(out, s.Bytes());
        return out;
    }

    void Deserialize(std::span<const uint8_t> bytes) override {
        const auto blocks = SplitBlocks(bytes, 1);
        BitStream s(blocks[0]);
        // Decoding goes into a local first, so a short or overlong block that throws leaves the
        // current state untouched.
        State read;
        read.Serialize(s);
        if (!s.AtEnd()) throw StreamError("dots frame: bytes after the state");
        state = read;
    }

    uint64_t CalculateChecksum() const override { return Crc64(Serialize()); }

    void ApplyInputRecord(int player, std::span<const uint8_t> record) override {
        // An empty record means this default move, with no direction. The move is stored only
        // after the length check, so a refused record keeps the earlier one.
        Move m;
        if (!record.empty()) {
            BitStream s(record);
            m.Serialize(s);
            if (!s.AtEnd()) throw StreamError("dots input: too long");
        }
        moves[static_cast<size_t>(player)] = m;
    }

    void PreSimulatePrepare() override {}

    void UpdatePlayerData() override {
        for (int p = 0; p < PlayerCount(); ++p) {
            const auto i = static_cast<size_t>(p);
            if (!GetPlayerCommand(p).empty()) ++state.Commands[i];
            if (HasFlag(GetPlayerInputFlags(p), InputFlags::PlayerNotPresent)) ++state.Absent[i];
            const auto data = GetPlayerData(p);
            // Skips the rest of the loop body for this player and guards data[0] below, so
            // counters that need no data belong above it.
            if (data.empty()) continue;
            ++state.DataReceived[i];
            auto& e = dataEvents_.Acquire();
            e.Player = p;
            e.FirstByte = data[0];
            Add(e);
        }
    }

    void RunSystems() override {
        // Counts simulations, not distinct ticks: a tick predicted twice and then verified adds
        // two to one counter and one to the other.
        if (stats_) ++(IsVerified() ? stats_->VerifiedTicks : stats_->PredictedTicks);
        for (int p = 0; p < PlayerCount(); ++p) {
            const auto i = static_cast<size_t>(p);
            // The generator advances once per player even if that player stands still, so the
            // sequence does not depend on who moved.
            state.Rng ^= state.Rng << 13;
            state.Rng ^= state.Rng >> 17;
            state.Rng ^= state.Rng << 5;
            const int32_t nudge = static_cast<int32_t>(state.Rng % 3) - 1;
            const Move m = moves[i];
            const int32_t step = m.Speed;
            switch (m.Direction) {
                case 1:
                    state.X[i] -= step;
                    break;
                case 2:
                    state.X[i] += step;
                    break;
                case 3:
                    state.Y[i] -= step;
                    break;
                case 4:
                    state.Y[i] += step;
                    break;
                default:
                    // Continues the player loop, not the switch: a dot without a valid direction
                    // gets no nudge and raises no event.
                    continue;
            }
            // The nudge of -1, 0 or 1 goes to Y only, and before the event is filled, so the event
            // shows the final position.
            state.Y[i] += nudge;
            auto& step_event = stepEvents_.Acquire();
            step_event.Player = p;
            step_event.X = state.X[i];
            step_event.Y = state.Y[i];
            Add(step_event);
            if (state.X[i] > kWall || state.X[i] < -kWall || state.Y[i] > kWall || state.Y[i] < -kWall) {
                auto& wall = wallEvents_.Acquire();
                wall.Player = p;
                wall.X = state.X[i];
                wall.Y = state.Y[i];
                Add(wall);
                state.X[i] = 0;
                state.Y[i] = 0;
            }
        }
    }

    void PostSimulateCleanup() override {}
    EventBase* EventHead() const override { return head_; }

    void Reset() override {
        EventBase* e = head_;
        head_ = nullptr;
        while (e) {
            // Read before Release, because a released event belongs to its pool again and its link
            // can no longer be relied on.
            EventBase* next = e->Tail;
            e->Release();
            e = next;
        }
    }

    size_t EventsInUse() const {
        return stepEvents_.Capacity() - stepEvents_.Available() + wallEvents_.Capacity() - wallEvents_.Available() +
               dataEvents_.Capacity() - dataEvents_.Available();
    }

private:
    void Add(EventBase& e) {
        // Pushes to the front, so the list runs from newest to oldest. Adding the head a second
        // time would link it to itself and make the list endless.
        e.Tail = head_;
        head_ = &e;
    }

    // Not owned and may be null, which turns counting off. It lies outside State, so restoring a
    // frame does not take counts back.
    Stats* stats_;
    EventBase* head_ = nullptr;
    EventPool<StepEvent> stepEvents_;
    EventPool<WallEvent> wallEvents_;
    EventPool<DataEvent> dataEvents_;
};

inline FrameFactory Factory(Stats* stats = nullptr) {
    return [stats](const FrameContext& c) { return std::make_unique<Frame>(c, stats); };
}

inline const Frame& As(const FrameBase* f) { return static_cast<const Frame&>(*f); }

}  // namespace Lockstep::Dots
