// Region codes of the realtime service. Their numbers are stored in save files
// and sent to the backend, so they never change; 4 means no region.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Realtime {

enum class RegionCode : uint8_t {
    eu = 0,
    us = 1,
    asia = 2,
    jp = 3,
    none = 4,
    au = 5,
    usw = 6,
    sa = 7,
    cae = 8,
    kr = 9,
    in = 10,
    ru = 11,
    rue = 12,
    hk = 13,
};
constexpr int kRegionCount = 14;

std::string_view RegionName(RegionCode code);
std::optional<RegionCode> ParseRegion(std::string_view name);

}  // namespace Realtime
