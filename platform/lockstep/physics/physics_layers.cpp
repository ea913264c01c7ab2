/*
 * Keeps the named physics layers and a symmetric bit matrix of which pairs collide. A layer's
 * index is its place in the order of adding, and it serves both as matrix row and as bit number.
 */
#include "platform/lockstep/physics/physics_layers.h"

#include <stdexcept>

namespace Lockstep {

PhysicsLayers::PhysicsLayers(std::span<const std::string> names,
                             std::span<const std::pair<std::string, std::string>> ignoredPairs) {
    // Names go in before the pairs, because Require throws on a name that is not yet known.
    for (const auto& name : names) Add(name);
    for (const auto& [a, b] : ignoredPairs) SetCollision(Require(a), Require(b), false);
}

int32_t PhysicsLayers::Add(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("physics layer without a name");
    if (IndexOf(name) >= 0) throw std::invalid_argument("physics layer \"" + std::string(name) + "\" given twice");
    if (names_.size() >= MaxLayers) throw std::invalid_argument("more than 32 physics layers");
    names_.emplace_back(name);
    return static_cast<int32_t>(names_.size() - 1);
}

int32_t PhysicsLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t PhysicsLayers::Require(std::string_view name) const {
    const int32_t index = IndexOf(name);
    if (index < 0) throw std::invalid_argument("unknown physics layer \"" + std::string(name) + "\"");
    return index;
}

void PhysicsLayers::SetCollision(int32_t a, int32_t b, bool collide) {
    if (a < 0 || b < 0 || a >= MaxLayers || b >= MaxLayers) throw std::invalid_argument("physics layer out of range");
    const uint32_t bitA = uint32_t{1} << a;
    const uint32_t bitB = uint32_t{1} << b;
    if (collide) {
        // Both rows change together so that Collide gives the same answer in either order.
        // Clearing layers 1 and 3 drops bit 3 of row 1 and bit 1 of row 3.
        matrix_[static_cast<size_t>(a)] |= bitB;
        matrix_[static_cast<size_t>(b)] |= bitA;
    } else {
        matrix_[static_cast<size_t>(a)] &= ~bitB;
        matrix_[static_cast<size_t>(b)] &= ~bitA;
    }
}

bool PhysicsLayers::Collide(int32_t a, int32_t b) const {
    // An index outside the table collides with nothing, whereas SetCollision throws for it.
    if (a < 0 || b < 0 || a >= MaxLayers || b >= MaxLayers) return false;
    return (matrix_[static_cast<size_t>(a)] >> b & 1u) != 0;
}

}  // namespace Lockstep
