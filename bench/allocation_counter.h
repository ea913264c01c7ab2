// Counts heap allocations of the whole program, so a case can report how many
// a measured step made. The count only grows.
#pragma once

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

}  // namespace Bench
