// The physics layer table of a game: up to 32 named layers and the matrix of
// which layers collide. Names and the matrix come from data; a layer mask bit
// is 1 << index. Bodies and static colliders whose layers do not collide never
// touch, while queries select by mask alone.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lockstep {

class PhysicsLayers {
public:
    static constexpr int MaxLayers = 32;

    PhysicsLayers() = default;
    // Every pair collides except the listed ones. Throws std::invalid_argument on
    // an empty, duplicate or unknown name, or on more than 32 layers.
    PhysicsLayers(std::span<const std::string> names,
                  std::span<const std::pair<std::string, std::string>> ignoredPairs = {});

    int32_t Add(std::string_view name);
    int32_t IndexOf(std::string_view name) const;  // -1 when unknown
    int32_t Require(std::string_view name) const;  // throws std::invalid_argument when unknown
    int32_t Mask(std::string_view name) const { return MaskOf(Require(name)); }
    static int32_t MaskOf(int32_t layer) { return static_cast<int32_t>(uint32_t{1} << (layer & 31)); }

    void SetCollision(int32_t a, int32_t b, bool collide);
    bool Collide(int32_t a, int32_t b) const;
    int Count() const { return static_cast<int>(names_.size()); }
    const std::string& Name(int32_t layer) const { return names_.at(static_cast<size_t>(layer)); }

private:
    std::vector<std::string> names_;
    std::array<uint32_t, MaxLayers> matrix_ = MatrixAllColliding();

    static constexpr std::array<uint32_t, MaxLayers> MatrixAllColliding() {
        std::array<uint32_t, MaxLayers> m{};
        for (auto& row : m) row = ~uint32_t{0};
        return m;
    }
};

}  // namespace Lockstep
