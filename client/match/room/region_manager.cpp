/*
 * Measures the service's regions in rotation and ranks them by ping. InitListRegion fills a queue,
 * GetRegionNeedPing takes its front, and UpdatePing files the sample and puts the region back at
 * the end, so a full turn of the queue makes one cycle. The pings live in the saved model, which
 * the ranking sorts in place; entries are therefore looked up by code and not by position. The
 * best list feeds the party data, analytics and the chosen best region, while ordering regions for
 * several players is left to the shared rules.
 */
#include "client/match/room/region_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "rules/region_choice.h"

namespace Game {
namespace {

constexpr size_t kBestRegions = 5;

}  // namespace

void RegionDataModel::OnInit() {
    regions.clear();
    for (int32_t code = 0; code < Realtime::kRegionCount; ++code) regions.push_back(RegionDataInfo{.region = code});
}

// The right size, codes in range and no code twice together prove that no region is missing. The
// order is not checked, since ranking rearranges the list before it may be saved.
bool RegionDataModel::IsValid() const {
    if (regions.size() != static_cast<size_t>(Realtime::kRegionCount)) return false;
    std::set<int32_t> seen;
    for (const RegionDataInfo& r : regions) {
        if (r.region < 0 || r.region >= Realtime::kRegionCount || !seen.insert(r.region).second) return false;
        // kNotMeasured itself is allowed, because a region without an answer is stored with it.
        if (r.count < 0 || r.ping < 1 || r.ping > RegionDataInfo::kNotMeasured) return false;
        if (r.listPingUnsual.size() >= RegionDataInfo::kOutliersToReplace) return false;
    }
    return true;
}

// A code without an entry answers false, so the caller does not save for it.
bool RegionDataModel::UpdatePing(Realtime::RegionCode code, int32_t ping) {
    for (RegionDataInfo& r : regions)
        if (r.region == static_cast<int32_t>(code)) return r.UpdatePing(ping);
    return false;
}

// The answer is never empty. With pings 40, 90, 180 and the rest 1000, and 170 accepted, the five
// lowest are copied and 40 and 90 remain; with none left, the fallback stands in at 170. Equal
// pings keep their earlier order because the sort is stable.
std::vector<RegionDataInfo> RegionDataModel::GetListBestRegion(int32_t pingAccept, Realtime::RegionCode fallback) {
    std::stable_sort(regions.begin(), regions.end(),
                     [](const RegionDataInfo& a, const RegionDataInfo& b) { return a.ping < b.ping; });
    std::vector<RegionDataInfo> best(regions.begin(), regions.begin() + std::min(kBestRegions, regions.size()));
    std::erase_if(best, [pingAccept](const RegionDataInfo& r) { return r.ping > pingAccept; });
    if (best.empty())
        best.push_back(RegionDataInfo{.region = static_cast<int32_t>(fallback), .count = 1, .ping = pingAccept});
    return best;
}

RegionManager::RegionManager(std::filesystem::path folder, RegionServices services)
    : SaveFile(std::move(folder), kFileName, "RegionDataModel"), services_(std::move(services)) {}

void RegionManager::Start() {
    Load();
    countSaveToday_ = 0;
}

// A list that passes is kept untouched. Otherwise the file is moved aside before Save, which would
// write the new list over it.
void RegionManager::AfterLoad() {
    if (dataModel_.IsValid()) return;
    // A list this game would never write cannot be trusted entry by entry: it goes aside whole.
    MoveAside("the region list is short, repeats a region or holds an impossible ping");
    dataModel_ = Fresh();
    dataModel_.OnInit();
    isHaveData = false;
    Save();
}

// A queue still in use is left alone, so this may be called repeatedly. The number of regions is
// fixed here as the length of a cycle.
void RegionManager::InitListRegion() {
    if (!queueRegions_.empty()) return;
    const std::vector<ServiceRegion> available =
        services_.availableRegions ? services_.availableRegions() : std::vector<ServiceRegion>{};
    queueRegions_.assign(available.begin(), available.end());
    COUNT_REGION_PING = static_cast<int32_t>(queueRegions_.size());
}

// The region leaves the queue here and returns to it through UpdatePing, so each one taken needs a
// result reported, even a failed one.
std::optional<ServiceRegion> RegionManager::GetRegionNeedPing() {
    if (queueRegions_.empty()) return std::nullopt;
    curPingRegion_ = queueRegions_.front();
    queueRegions_.pop_front();
    return curPingRegion_;
}

// Takes a sample only for the region last handed out by GetRegionNeedPing; a late answer for
// another one would otherwise be counted in the cycle and requeue the wrong region.
void RegionManager::UpdatePing(Realtime::RegionCode code, int32_t ping) {
    if (!curPingRegion_ || curPingRegion_->code != code) {
        Base::Log::Warn("a ping of region {} came while {} is measured", Realtime::RegionName(code),
                        curPingRegion_ ? Realtime::RegionName(curPingRegion_->code) : "none");
        return;
    }
    if (ping < 1) {
        Base::Log::Debug("Ping error - region {} did not answer", Realtime::RegionName(code));
        // A failed ping goes on as a sample of kNotMeasured, so it still counts towards the cycle
        // and the region is queued again.
        ping = RegionDataInfo::kNotMeasured;
    } else if (answered_.insert(code).second) {
        std::printf("online: region %s answers in %d ms\n", std::string(Realtime::RegionName(code)).c_str(), ping);
        std::fflush(stdout);
    }
    if (dataModel_.UpdatePing(code, ping)) Save();
    queueRegions_.push_back(*curPingRegion_);
    // With three regions queued, the first two samples return here and the third completes the
    // cycle, which saves, may empty the queue and chooses the best region anew.
    if (++countRegionPingCur_ < COUNT_REGION_PING) return;
    countRegionPingCur_ = 0;
    Save();
    // The 10th finished cycle empties the queue. The count is not reset here, so after a refill
    // each further cycle empties it again.
    if (++countSaveToday_ >= MAX_SAVE_TODAY) queueRegions_.clear();
    // Called for its effect on bestRegion_; the answer is not needed.
    GetBestRegion();
}

// The fallback is the link's region, then the preferred one. It can still be none, which
// GetBestRegion turns into no answer. Without a pingAccept service the limit is 170 ms.
std::vector<RegionDataInfo> RegionManager::GetListBestRegion() {
    const int32_t accept = services_.pingAccept ? services_.pingAccept() : 170;
    Realtime::RegionCode fallback = services_.currentRegion ? services_.currentRegion() : Realtime::RegionCode::none;
    if (fallback == Realtime::RegionCode::none && services_.preferredRegion) fallback = services_.preferredRegion();
    return dataModel_.GetListBestRegion(accept, fallback);
}

std::optional<ServiceRegion> RegionManager::GetBestRegion() {
    // Cleared first, so BestRegion() does not go on naming an old choice when no region qualifies
    // now.
    bestRegion_.reset();
    const std::vector<RegionDataInfo> best = GetListBestRegion();
    if (best.empty() || best.front().region == static_cast<int32_t>(Realtime::RegionCode::none)) return std::nullopt;
    if (services_.availableRegions)
        for (const ServiceRegion& r : services_.availableRegions())
            if (static_cast<int32_t>(r.code) == best.front().region) bestRegion_ = r;
    return bestRegion_;
}

std::string RegionManager::GetListBestRegionForAnalytic() {
    std::string names;
    for (const RegionDataInfo& r : GetListBestRegion()) {
        if (!names.empty()) names += '_';
        names += Realtime::RegionName(static_cast<Realtime::RegionCode>(r.region));
    }
    return names;
}

DataParty RegionManager::ParseDataParty() { return DataParty{GetListBestRegion()}; }

// The pointer leads into listRegionTest and holds until that list is changed.
const RegionTest* RegionManager::GetRegionTest(Realtime::RegionCode code) const {
    for (const RegionTest& t : listRegionTest)
        if (t.regionCode == static_cast<int32_t>(code)) return &t;
    return nullptr;
}

const RegionDataInfo* RegionManager::GetRegionDataTest(Realtime::RegionCode code) const {
    // The imposed copy comes first. Without one, the last requested code is looked up again, which
    // finds a set added to the list since then.
    const RegionTest* set = regionTestChoosen_ ? &*regionTestChoosen_ : GetRegionTest(regionCodeTestChoosen_);
    if (!set) return nullptr;
    for (const RegionDataInfo& r : set->listRegionData)
        if (r.region == static_cast<int32_t>(code)) return &r;
    return nullptr;
}

// The requested code is remembered even when it has no set; in that case the measured list stays
// and nobody is notified.
std::optional<RegionTest> RegionManager::ChangeRegion(Realtime::RegionCode code) {
    regionCodeTestChoosen_ = code;
    const RegionTest* set = GetRegionTest(code);
    regionTestChoosen_ = set ? std::optional<RegionTest>(*set) : std::nullopt;
    if (!regionTestChoosen_) return std::nullopt;
    if (onLatencyChanged)
        for (const RegionDataInfo& r : regionTestChoosen_->listRegionData)
            onLatencyChanged(static_cast<Realtime::RegionCode>(r.region), r.ping);
    // Replaced before the event is built, because ParseDataParty reads the model and must report
    // the imposed pings.
    dataModel_.regions = regionTestChoosen_->listRegionData;
    if (services_.sendEvent) {
        Base::JsonValue attributes = Base::JsonValue::MakeObject();
        attributes.Set("regions", Base::ToJson(ParseDataParty()));
        // The answer handler captures nothing, so it does not depend on this manager still
        // existing when the answer comes.
        services_.sendEvent("UpdateRegionTest", std::move(attributes), [](bool ok, const std::string& message) {
            if (ok)
                Base::Log::Info("Update region success");
            else
                Base::Log::Warn("Update region failed: {}", message);
        });
    }
    return regionTestChoosen_;
}

std::vector<ServiceRegion> ServedRegions(const std::vector<Protocol::RealtimeRegion>& listed) {
    std::vector<ServiceRegion> served;
    for (const Protocol::RealtimeRegion& r : listed) {
        const std::optional<Realtime::ServerAddress> address = Realtime::ParseServerAddress(r.server);
        const auto code = static_cast<Realtime::RegionCode>(r.region);
        // A code must lie between 0 and hk and not be none, and the address must parse; the
        // entries that pass keep the backend's order.
        if (r.region < 0 || r.region > static_cast<int32_t>(Realtime::RegionCode::hk) ||
            code == Realtime::RegionCode::none || !address) {
            // At most 64 characters of the server text go into the log, so a malformed entry
            // cannot flood it.
            Base::Log::Warn("the backend's realtime region {} at \"{}\" does not read; left out", r.region,
                            r.server.substr(0, 64));
            continue;
        }
        served.push_back({code, *address});
    }
    return served;
}

namespace RegionUtils {

int32_t CalculatePing(const std::vector<int32_t>& pings) { return Rules::CombinedPing(pings); }

std::vector<int32_t> GetBestRegion(const std::vector<std::vector<RegionDataInfo>>& listRegionUsers, bool inParty) {
    std::vector<std::vector<Rules::RegionPing>> players;
    players.reserve(listRegionUsers.size());
    for (const auto& user : listRegionUsers) {
        // A player with an empty list still gets an entry, so the rules see the true number of
        // players.
        std::vector<Rules::RegionPing>& list = players.emplace_back();
        for (const RegionDataInfo& r : user) list.push_back({r.region, r.ping});
    }
    return Rules::OrderRegions(players, inParty);
}

}  // namespace RegionUtils

std::string SetPingColor(int32_t ms, Realtime::RegionCode code) {
    std::string name(Realtime::RegionName(code));
    // The character is taken as unsigned because std::toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // Zero or less means no ping to show yet. Otherwise 59 is green, 60 and 150 are yellow and 151
    // is red.
    if (ms <= 0) return name + " ...";
    const char* colour = ms < 60 ? "green" : ms <= 150 ? "yellow" : "red";
    return fmt::format("{} <color={}>{}ms</color>", name, colour, ms);
}

}  // namespace Game
