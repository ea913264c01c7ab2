/*
 * Plays a match on one main frame and, at each tick, replays a copy of an older state over the
 * same inputs to see whether both reach the same checksum. RunSyncTest keeps a sliding window of
 * state copies, advances the main frame and the scratch frame through Step, and at intervals swaps
 * the main frame for one restored from its own serialised bytes. Only when checksums disagree does
 * FirstDifference compare the two frames byte by byte, with GlobalsField turning an offset into a
 * member name.
 */
#include "tools/sim/sync_test.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstring>
#include <deque>

#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/globals/globals.h"

namespace Lockstep {
namespace {

// Offset of the first differing byte of two records, or -1.
template <typename T>
long FirstByte(const T& a, const T& b) {
    // Raw bytes are compared, so padding counts and 0.0f differs from -0.0f.
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(T); ++i) {
        if (x[i] != y[i]) return static_cast<long>(i);
    }
    return -1;
}

void Step(Frame& f, const TickInput& input) {
    f.Reset();
    f.Simulate(input, true);
}

}  // namespace

// The member of the globals that holds byte `at`, by declaration.
std::string GlobalsField(long at) {
    struct Member {
        const char* name;
        size_t offset, size;
    };
#define LOCKSTEP_MEMBER(m) \
    Member { #m, offsetof(_globals_, m), sizeof(_globals_::m) }
    const Member members[] = {LOCKSTEP_MEMBER(input_),
                              LOCKSTEP_MEMBER(PhysicsSettings),
                              LOCKSTEP_MEMBER(RngSession),
                              LOCKSTEP_MEMBER(Map),
                              LOCKSTEP_MEMBER(Systems),
                              LOCKSTEP_MEMBER(DeltaTime),
                              LOCKSTEP_MEMBER(EnvirArrayManager),
                              LOCKSTEP_MEMBER(gameController),
                              LOCKSTEP_MEMBER(playerSpawner),
                              LOCKSTEP_MEMBER(NormalStarSpawner_),
                              LOCKSTEP_MEMBER(SuperStarSpawner_),
                              LOCKSTEP_MEMBER(botGlobalState),
                              LOCKSTEP_MEMBER(SurvivalGameController)};
#undef LOCKSTEP_MEMBER
    // A byte in padding, or in a member missing from the table, matches no range and is reported
    // by its offset in the whole record. For a member at offset 64 with size 16, byte 70 is
    // reported as its byte 6.
    for (const Member& m : members) {
        const auto u = static_cast<size_t>(at);
        if (u >= m.offset && u < m.offset + m.size) return fmt::format("globals.{}, byte {}", m.name, u - m.offset);
    }
    return fmt::format("globals, byte {}", at);
}

std::string FirstDifference(const Frame& a, const Frame& b) {
    if (long at = FirstByte(a.Global(), b.Global()); at >= 0) return GlobalsField(at);
    auto& ea = const_cast<_entities_&>(a.Entities());
    auto& eb = const_cast<_entities_&>(b.Entities());
    std::string found;
// Every slot is compared, with no check whether it is in use. Once `found` is set, the loops for
// the remaining types end at once, so the first difference is kept.
#define LOCKSTEP_COMPARE_POOL(T)                                            \
    for (int i = 0; found.empty() && i < T::MAX_COUNT; ++i) {               \
        if (long at = FirstByte(ea.Pool<T>()[i], eb.Pool<T>()[i]); at >= 0) \
            found = fmt::format("{} slot {}, byte {}", #T, i, at);          \
    }
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_COMPARE_POOL)
#undef LOCKSTEP_COMPARE_POOL
    if (found.empty() && a.SerializeRuntimePlayers() != b.SerializeRuntimePlayers()) found = "player data";
    return found;
}

SyncTestResult RunSyncTest(const std::function<std::unique_ptr<Frame>()>& make,
                           const std::function<TickInput(int32_t)>& inputs,
                           const std::function<bool(const Frame&)>& stop, const SyncTestSettings& settings,
                           const std::function<void(const Frame&)>& last) {
    SyncTestResult result;
    std::unique_ptr<Frame> frame = make();
    // CopyFrom overwrites this frame and the kept ones before use, so the run starts from the
    // first frame's state alone.
    std::unique_ptr<Frame> scratch = make();
    // history[k] is the state after tick (first + k).
    std::deque<std::unique_ptr<Frame>> history;
    int32_t first = 0;
    auto fail = [&](int32_t tick, std::string what) {
        result.failure = SyncFailure{tick, std::move(what)};
        result.checksum = frame->CalculateChecksum();
        if (last) last(*frame);
        return result;
    };

    for (int32_t tick = 1; tick <= settings.ticks; ++tick) {
        // Once the window holds rollbackTicks + 1 states, the oldest frame is reused instead of
        // making a new one. With rollbackTicks 4, tick 6 drops the state after tick 0, keeps those
        // after ticks 1 to 5, and replays ticks 2 to 6.
        std::unique_ptr<Frame> keep =
            history.size() > static_cast<size_t>(settings.rollbackTicks) ? std::move(history.front()) : make();
        if (history.size() > static_cast<size_t>(settings.rollbackTicks)) {
            history.pop_front();
            ++first;
        }
        // Copied before the step, so this is the state after tick - 1.
        keep->CopyFrom(*frame);
        history.push_back(std::move(keep));

        Step(*frame, inputs(tick));
        result.ticks = tick;

        // Tick the oldest kept state forward again and meet the frame.
        scratch->CopyFrom(*history.front());
        for (int32_t t = first + 1; t <= tick; ++t) Step(*scratch, inputs(t));
        ++result.resimulated;
        if (scratch->CalculateChecksum() != frame->CalculateChecksum()) {
            return fail(tick, fmt::format("re-simulated from tick {}: {}", first, FirstDifference(*frame, *scratch)));
        }

        if (settings.snapshotEvery > 0 && tick % settings.snapshotEvery == 0) {
            std::unique_ptr<Frame> restored = make();
            // A throw while writing or reading the snapshot becomes a failure of this tick; one
            // from Step or `inputs` leaves the function.
            try {
                restored->Deserialize(frame->Serialize());
            } catch (const std::exception& e) {
                return fail(tick, fmt::format("own snapshot refused: {}", e.what()));
            }
            if (restored->CalculateChecksum() != frame->CalculateChecksum()) {
                return fail(tick, fmt::format("snapshot read back: {}", FirstDifference(*frame, *restored)));
            }
            // States kept before this point did not pass through this snapshot, so the next
            // replays also show whether the restored frame plays on alike.
            frame = std::move(restored);
            ++result.snapshots;
        }
        // Asked after the checks, so the last tick is verified too.
        if (stop(*frame)) break;
    }
    result.checksum = frame->CalculateChecksum();
    if (last) last(*frame);
    return result;
}

}  // namespace Lockstep
