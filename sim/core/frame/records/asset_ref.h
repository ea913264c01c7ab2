// A reference from a frame record to a data asset: the asset's 32-bit id, 0 for
// none. Records cannot hold pointers, so the frame resolves the id through its
// asset database (Frame::FindAsset). The reference hashes to the id itself.
#pragma once

#include <cstdint>

namespace Lockstep {

using AssetId = uint32_t;

template <typename T>
struct AssetRef {
    using AssetType = T;

    AssetId Id = 0;

    constexpr bool IsNone() const { return Id == 0; }
    friend constexpr bool operator==(const AssetRef&, const AssetRef&) = default;
    constexpr int32_t GetHashCode() const { return static_cast<int32_t>(Id); }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(Id);
    }
};

}  // namespace Lockstep
