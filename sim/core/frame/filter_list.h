// The components that a walk over the pools found, held in place: a walk's
// result never touches the heap, so ticking allocates nothing. Its capacity is
// the slot count of the pools walked, so it cannot overflow.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace Lockstep {

template <class T, std::size_t Capacity>
class FilterList {
public:
    void push_back(const T& item) {
        if (size_ == Capacity) throw std::length_error("filter list full");
        items_[size_++] = item;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, Capacity> items_{};
    std::size_t size_ = 0;
};

}  // namespace Lockstep
