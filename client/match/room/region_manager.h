// The regions of the realtime service and their pings: a smoothed ping per region kept in "regions.dat", the
// five best regions this device offers to matchmaking, and the order of regions several players agree on. A
// file that is short, holds a region twice or an impossible sample is unreadable: it is moved aside and the
// fourteen unmeasured entries take its place.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/data/player/account/region_data_info.h"
#include "client/data/save/save_file.h"
#include "platform/realtime/region.h"
#include "platform/realtime/room_client.h"
#include "protocol/remote_config_records.h"

namespace Game {

// A player's best regions, as a party or a matchmaking request carries them.
struct DataParty {
    std::vector<RegionDataInfo> regions;
};
BOOST_DESCRIBE_STRUCT(DataParty, (), (regions))

struct RegionDataModel {
    std::vector<RegionDataInfo> regions;

    // One unmeasured entry per region code, in the codes' order, "none" included.
    void OnInit();
    // Whether the record is one this game writes: every code once, counts and pings that a sample can give.
    bool IsValid() const;
    // Passes a sample to the entry of `code`; answers whether the file should be saved.
    bool UpdatePing(Realtime::RegionCode code, int32_t ping);
    // The best five by ping (the list is sorted in place) that are within `pingAccept`; with none of them, one
    // entry of `fallback` at the accepted ping.
    std::vector<RegionDataInfo> GetListBestRegion(int32_t pingAccept, Realtime::RegionCode fallback);
};
BOOST_DESCRIBE_STRUCT(RegionDataModel, (), (regions))

// A fixed set of region pings a tester may impose.
struct RegionTest {
    int32_t regionCode = static_cast<int32_t>(Realtime::RegionCode::none);
    std::vector<RegionDataInfo> listRegionData;
};
BOOST_DESCRIBE_STRUCT(RegionTest, (), (regionCode, listRegionData))

// A region the service offers: its code and its server.
struct ServiceRegion {
    Realtime::RegionCode code = Realtime::RegionCode::none;
    Realtime::ServerAddress address;
};

// The regions the backend lists with a node each ("host:port"), as the pings measure them; an entry whose region is
// no region, or whose server does not read as a host and a port, is left out with a line in the log.
std::vector<ServiceRegion> ServedRegions(const std::vector<Protocol::RealtimeRegion>& listed);

// What the region manager reads of the rest of the game.
struct RegionServices {
    // The service's available regions, in its order.
    std::function<std::vector<ServiceRegion>()> availableRegions;
    // The region of the link, and the settings' preferred one for when the link has none.
    std::function<Realtime::RegionCode()> currentRegion;
    std::function<Realtime::RegionCode()> preferredRegion;
    // The highest ping a best region may have (remote configuration "pingAccept").
    std::function<int32_t()> pingAccept;
    // Sends a backend event with its attributes; the answer is (success, message). None without a backend.
    std::function<void(const std::string& event, Base::JsonValue attributes,
                       std::function<void(bool, const std::string&)> answer)>
        sendEvent;
};

class RegionManager : public SaveFile<RegionDataModel> {
public:
    static constexpr const char* kFileName = "regions.dat";
    // Finished ping cycles after which each further cycle empties the queue until the next fill.
    static constexpr int32_t MAX_SAVE_TODAY = 10;

    RegionManager(std::filesystem::path folder, RegionServices services);

    // Reads regions.dat (writing it when missing or unreadable) and starts the day's count of cycles.
    void Start();
    // Fills the queue with every available region when it is empty.
    void InitListRegion();
    // The next region to ping, which becomes the one being measured; none when the queue is empty.
    std::optional<ServiceRegion> GetRegionNeedPing();
    // A measured ping of the region being measured (below 1: no answer, kept as 1000).
    void UpdatePing(Realtime::RegionCode code, int32_t ping);
    std::vector<RegionDataInfo> GetListBestRegion();
    // The first best region as the service lists it; none when there is none, it is "none", or not listed.
    std::optional<ServiceRegion> GetBestRegion();
    const std::optional<ServiceRegion>& BestRegion() const { return bestRegion_; }
    // The best regions' names joined with "_", for the battle-end record.
    std::string GetListBestRegionForAnalytic();
    DataParty ParseDataParty();

    // Test sets: imposing one replaces the measured list with it and tells the backend ("UpdateRegionTest").
    std::vector<RegionTest> listRegionTest;
    std::optional<RegionTest> ChangeRegion(Realtime::RegionCode code);
    const RegionTest* GetRegionTest(Realtime::RegionCode code) const;
    const RegionDataInfo* GetRegionDataTest(Realtime::RegionCode code) const;
    // Notified with every entry of an imposed test set.
    std::function<void(Realtime::RegionCode, int32_t)> onLatencyChanged;

    size_t Queued() const { return queueRegions_.size(); }
    int32_t CountRegionPing() const { return COUNT_REGION_PING; }

protected:
    void AfterLoad() override;

private:
    RegionServices services_;
    std::deque<ServiceRegion> queueRegions_;
    int32_t COUNT_REGION_PING = 0;
    int32_t countRegionPingCur_ = 0;
    int32_t countSaveToday_ = 0;
    Realtime::RegionCode regionCodeTestChoosen_ = Realtime::RegionCode::none;
    std::optional<RegionTest> regionTestChoosen_;
    std::optional<ServiceRegion> curPingRegion_;
    std::optional<ServiceRegion> bestRegion_;
    // The regions that answered a ping since the game started, each told once.
    std::set<Realtime::RegionCode> answered_;
};

namespace RegionUtils {

// The combined score of one region's pings: their sum, and half of every ordered pair's difference.
int32_t CalculatePing(const std::vector<int32_t>& pings);
// The region codes of several players' best lists, best first. A party scores only the regions that the most
// members listed; a found match scores every listed region, a player without it counting as 1000 ms.
std::vector<int32_t> GetBestRegion(const std::vector<std::vector<RegionDataInfo>>& listRegionUsers, bool inParty);

}  // namespace RegionUtils

// A region's name and ping as a drop-down shows it: green below 60 ms, yellow to 150, red above.
std::string SetPingColor(int32_t ms, Realtime::RegionCode code);

}  // namespace Game
