// A realtime-service region with the ping this device measured to it: a smoothed average of the samples, and
// the outliers that, several in a row, replace it. Players carry their regions in their profile and parties.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/fields.h"
#include "platform/realtime/region.h"

namespace Game {

struct RegionDataInfo {
    static constexpr int32_t kNotMeasured = 1000;
    static constexpr std::size_t kOutliersToReplace = 4;

    int32_t region = static_cast<int32_t>(Realtime::RegionCode::none);
    int32_t count = 0;
    int32_t ping = kNotMeasured;
    std::vector<int32_t> listPingUnsual{};

    // Takes one sample into the average, or keeps it aside as an outlier: four outliers in a row replace the
    // average. Answers true when the entry has just got its first sample, which is worth saving at once.
    bool UpdatePing(int32_t pingCur);
};
BOOST_DESCRIBE_STRUCT(RegionDataInfo, (), (region, count, ping, listPingUnsual))

// A real region with a ping a round trip gave: "none" (offline), a code past the regions and the unmeasured
// 1000 ms are no region to play in.
bool IsMeasuredRegion(const RegionDataInfo& info);

}  // namespace Game
