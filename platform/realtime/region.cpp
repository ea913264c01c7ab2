/*
 * Maps region codes to their short names and back through one table.
 */
#include "platform/realtime/region.h"

#include <array>

namespace Realtime {

namespace {
// Indexed by the code's number, so the order has to follow RegionCode; "none" sits at 4.
constexpr std::array<std::string_view, kRegionCount> kNames = {"eu", "us",  "asia", "jp", "none", "au",  "usw",
                                                               "sa", "cae", "kr",   "in", "ru",   "rue", "hk"};
}

std::string_view RegionName(RegionCode code) {
    auto i = static_cast<size_t>(code);
    return i < kNames.size() ? kNames[i] : std::string_view("none");
}

// The match is exact and case-sensitive. "none" parses to RegionCode::none; an unknown name gives
// nullopt.
std::optional<RegionCode> ParseRegion(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<RegionCode>(i);
    }
    return std::nullopt;
}

}  // namespace Realtime
