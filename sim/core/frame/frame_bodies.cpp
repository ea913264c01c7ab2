/*
 * Presents several entity pools as one flat list, so physics and navigation can address a slot by
 * a single index. AtIndex turns that index into a slot by walking the pools in the order given.
 * That order must be the same in every method of a class, since an index from one is used in
 * another.
 */
#include "sim/core/frame/frame_bodies.h"

#include "sim/core/frame/entities/entity_record.h"

namespace Lockstep {
namespace {

template <typename T>
PhysicsEntity BodyOf(T& slot) {
    // A free or pending slot yields an empty body, so indices do not shift when entities come and
    // go.
    if (!slot._entity.IsLive()) return {};
    return {&slot.Transform2D, &slot.DynamicBody};
}

template <typename T>
NavAgentEntity AgentOf(T& slot) {
    if (!slot._entity.IsLive()) return {};
    return {&slot.NavMeshAgent, &slot.Transform2D};
}

// Runs `f` on the slot of `index` in the list of pools given, in order.
template <typename F, typename Pool, typename... Pools>
auto AtIndex(int32_t index, F&& f, Pool& pool, Pools&... rest) {
    constexpr int32_t size = static_cast<int32_t>(std::extent_v<Pool>);
    // Example: with pools of 2 and 12 slots, index 5 misses the first and goes on as 3, the fourth
    // slot of the second.
    if (index < size) return f(pool[index]);
    if constexpr (sizeof...(rest) > 0) {
        return AtIndex(index - size, f, rest...);
    } else {
        // Past the last pool the result is a null pointer or an empty struct, depending on `f`.
        return decltype(f(pool[0])){};
    }
}

}  // namespace

PhysicsEntity FrameBodies::Get(int32_t index) const {
    // AtIndex does not test for negatives, which would read ahead of the first pool.
    if (index < 0 || index >= kCount) return {};
    auto& e = *entities_;
    return AtIndex(
        index, [](auto& slot) { return BodyOf(slot); }, e.BaseZone_, e.Hero_, e.Skill_, e.SkillPiece_, e.BoomEntity_);
}

static_assert(std::extent_v<decltype(_entities_::BaseZone_)> + std::extent_v<decltype(_entities_::Hero_)> +
                      std::extent_v<decltype(_entities_::Skill_)> + std::extent_v<decltype(_entities_::SkillPiece_)> +
                      std::extent_v<decltype(_entities_::BoomEntity_)> ==
                  FrameBodies::kCount,
              "the body list holds every slot of its pools");

// Writes live indices in ascending order and returns their number; `out` needs room for up to
// kCount.
int32_t FrameBodies::LiveIndices(int32_t* out) const {
    auto& e = *entities_;
    int32_t found = 0;
    int32_t index = 0;
    auto walk = [&](auto& pool) {
        for (auto& slot : pool) {
            if (slot._entity.IsLive()) out[found++] = index;
            // Free slots count too, which keeps the numbers equal to those Get takes.
            ++index;
        }
    };
    walk(e.BaseZone_);
    walk(e.Hero_);
    walk(e.Skill_);
    walk(e.SkillPiece_);
    walk(e.BoomEntity_);
    return found;
}

// Unlike Get, this returns the header of a free slot as well.
Entity* FrameBodies::Header(int32_t index) const {
    if (index < 0 || index >= kCount) return nullptr;
    auto& e = *entities_;
    return AtIndex(
        index, [](auto& slot) { return &slot._entity; }, e.BaseZone_, e.Hero_, e.Skill_, e.SkillPiece_, e.BoomEntity_);
}

// Numbered apart from the bodies: index 0 is the first hero here but the first BaseZone there.
NavAgentEntity FrameNavAgents::Get(int32_t index) const {
    if (index < 0 || index >= kCount) return {};
    auto& e = *entities_;
    return AtIndex(
        index, [](auto& slot) { return AgentOf(slot); }, e.Hero_, e.BoomEntity_);
}

Entity* FrameNavAgents::Header(int32_t index) const {
    if (index < 0 || index >= kCount) return nullptr;
    auto& e = *entities_;
    return AtIndex(
        index, [](auto& slot) { return &slot._entity; }, e.Hero_, e.BoomEntity_);
}

int32_t FrameNavAgents::SlotPosition(int32_t index) {
    // These literals do not follow a change in pool size. heroStart is 1402 and boomStart 1898, so
    // index 3 gives 1405 and index 14 gives 1900.
    constexpr int32_t heroStart = 2 + 100 + 1300;
    constexpr int32_t boomStart = heroStart + 12 + 110 + 160 + 50 + 32 + 120 + 12;
    return index < 12 ? heroStart + index : boomStart + (index - 12);
}

}  // namespace Lockstep
