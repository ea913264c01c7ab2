// What a physics query reports: hits on bodies and static colliders, kept in
// a fixed-capacity buffer so that a query never allocates. The buffer's order
// is the query's order, and its capacity is a hard limit that Overflowed() tells.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

#include <array>
#include <cstdint>

namespace Lockstep {

enum QueryOptions : uint32_t {
    HitStatics = 1,
    HitDynamics = 2,
    HitAll = HitStatics | HitDynamics,
};

// A query hit: a body of the frame, or a static collider of the map.
struct PhysicsHit {
    int32_t Body = -1;             // index in the body list, -1 for a static collider
    int32_t StaticColliderId = 0;  // 1 + index of the static collider, 0 for a body
    int32_t Layer = 0;
    bool IsTrigger = false;
    FPVector2 Point;   // on the surface of what was hit
    FPVector2 Normal;  // surface normal there, facing the query
    FP Distance;       // along a ray; 0 for overlaps

    bool IsStatic() const { return StaticColliderId != 0; }
};

// A fixed-capacity result list: no allocation per query. When more hits exist
// than fit, the first ones in the query's order are kept and Overflowed() says so.
class HitBuffer {
public:
    static constexpr int Capacity = 64;

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    bool Overflowed() const { return overflowed_; }
    const PhysicsHit& operator[](int i) const { return hits_[static_cast<size_t>(i)]; }
    const PhysicsHit* begin() const { return hits_.data(); }
    const PhysicsHit* end() const { return hits_.data() + count_; }
    void Clear() {
        count_ = 0;
        overflowed_ = false;
    }

    template <class Less>
    void Insert(const PhysicsHit& hit, Less less);

private:
    std::array<PhysicsHit, Capacity> hits_{};
    int count_ = 0;
    bool overflowed_ = false;
};

template <class Less>
void HitBuffer::Insert(const PhysicsHit& hit, Less less) {
    int at = count_;
    while (at > 0 && less(hit, hits_[static_cast<size_t>(at - 1)])) --at;
    if (at >= Capacity) {
        overflowed_ = true;
        return;
    }
    if (count_ == Capacity) {
        overflowed_ = true;
    } else {
        ++count_;
    }
    for (int i = count_ - 1; i > at; --i) hits_[static_cast<size_t>(i)] = hits_[static_cast<size_t>(i - 1)];
    hits_[static_cast<size_t>(at)] = hit;
}

}  // namespace Lockstep
