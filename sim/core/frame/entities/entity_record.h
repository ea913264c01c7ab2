// The frame's entity record: the twelve pools held contiguously in type-id
// order, each pool's slots in index order. One zero-filled block of plain data.
#pragma once

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

struct _entities_ {
#define LOCKSTEP_POOL(T) T T##_[T::MAX_COUNT];
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_POOL)
#undef LOCKSTEP_POOL

    template <typename T>
    T* Pool() {
#define LOCKSTEP_POOL_OF(U) \
    if constexpr (std::is_same_v<T, U>) return U##_;
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_POOL_OF)
#undef LOCKSTEP_POOL_OF
    }

    // Every slot, free or not, in pool order.
    template <typename S>
    void Serialize(S& s) {
#define LOCKSTEP_POOL_SERIAL(T) \
    for (auto& slot : T##_) s.Serialize(slot);
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_POOL_SERIAL)
#undef LOCKSTEP_POOL_SERIAL
    }
};

static_assert(std::is_trivially_copyable_v<_entities_>);

}  // namespace Lockstep
