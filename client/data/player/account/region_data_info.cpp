/*
 * Smooths a region's ping from samples passed one at a time to UpdatePing, and tests whether the
 * result names a playable region. A sample near the average joins it, while a distant one waits in
 * a list that can replace the average.
 */
#include "client/data/player/account/region_data_info.h"

#include <numeric>

#include "platform/base/log.h"

namespace Game {
namespace {

constexpr int32_t kFirstSampleTooHigh = 300;
constexpr int32_t kBandBelow = 100;
constexpr int32_t kBandAbove = 50;

}  // namespace

bool IsMeasuredRegion(const RegionDataInfo& info) {
    return info.region >= 0 && info.region < Realtime::kRegionCount &&
           info.region != static_cast<int32_t>(Realtime::RegionCode::none) && info.ping >= 1 &&
           info.ping < RegionDataInfo::kNotMeasured;
}

bool RegionDataInfo::UpdatePing(int32_t pingCur) {
    if (count == 0 && pingCur >= kFirstSampleTooHigh) {
        Base::Log::Debug("region {}: a first ping of {} ms is too high to count", region, pingCur);
        return false;
    }
    // At an average of 80 the band runs from -20 to 130. With count 4, a sample of 100 gives (80 *
    // 4 + 100) / 5 = 84.
    if (ping == kNotMeasured || (pingCur >= ping - kBandBelow && pingCur <= ping + kBandAbove)) {
        const int32_t old = count;
        ++count;
        ping = (ping * old + pingCur) / count;
        listPingUnsual.clear();
        return count == 1;
    }
    listPingUnsual.push_back(pingCur);
    if (listPingUnsual.size() >= kOutliersToReplace) {
        count = static_cast<int32_t>(listPingUnsual.size());
        ping = std::accumulate(listPingUnsual.begin(), listPingUnsual.end(), 0) / count;
        listPingUnsual.clear();
    }
    return false;
}

}  // namespace Game
