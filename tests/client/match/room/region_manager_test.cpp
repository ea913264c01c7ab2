/*
 * Checks region pings from one running average up to the saved file. The first tests call plain
 * functions for averaging, reading the served nodes, scoring parties and colouring labels; the
 * RegionFile tests run a RegionManager on a real temporary folder. Its services read the fixture's
 * `available` and `current` when called, so a test may change them before or after building the
 * manager. A manager is started before its model is read, and a ping cycle then goes through
 * InitListRegion, GetRegionNeedPing and UpdatePing in that order. Restarts are played by building
 * a second manager over the same folder.
 */
#include "client/match/room/region_manager.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace fs = std::filesystem;
using Realtime::RegionCode;

TEST(RegionDataInfo, AveragesWithinTheBandAndFourOutliersReplaceTheAverage) {
    // The average is kept in whole numbers: 80, then 170 / 2 = 85, then 245 / 3 = 81.67, cut to
    // 81.
    RegionDataInfo r{.region = 2};
    for (auto [sample, expected] : {std::pair{80, 80}, {90, 85}, {75, 81}}) {
        r.UpdatePing(sample);
        EXPECT_EQ(r.ping, expected);
    }
    EXPECT_EQ(r.count, 3);
    for (int sample : {200, 210, 220}) r.UpdatePing(sample);
    EXPECT_EQ(r.ping, 81) << "outliers wait aside";
    EXPECT_EQ(r.listPingUnsual.size(), 3u);
    // The fourth outlier makes (200 + 210 + 220 + 230) / 4 = 215. The old 81 has no weight in it,
    // and the list of outliers starts again from empty.
    r.UpdatePing(230);
    EXPECT_EQ(r.ping, 215);
    EXPECT_EQ(r.count, 4);
    EXPECT_TRUE(r.listPingUnsual.empty());
}

TEST(RegionDataInfo, AFirstSampleOf300IsDroppedAnd299Counts) {
    RegionDataInfo high, lower;
    EXPECT_FALSE(high.UpdatePing(300));
    EXPECT_EQ(high.count, 0);
    EXPECT_EQ(high.ping, RegionDataInfo::kNotMeasured);
    EXPECT_TRUE(lower.UpdatePing(299)) << "a first sample is worth saving";
    EXPECT_EQ(lower.ping, 299);
}

// The regions the backend serves are what the menus ping: a node that does not read is left out, the rest kept.
TEST(ServedRegions, TheBackendsNodesThatReadAreKept) {
    // Codes 4, 14 and -1 have readable addresses and are dropped for the code alone. The others
    // fail on the address: 1 has no port, 3 no host, 5 port zero, 6 a port above 65535 and 7 a
    // letter after the digit.
    const std::vector<Protocol::RealtimeRegion> listed = {
        {2, "127.0.0.1:7002"}, {0, "::1:7000"},    {4, "127.0.0.1:7004"},  {14, "127.0.0.1:7014"}, {1, "127.0.0.1"},
        {3, ":7003"},          {5, "127.0.0.1:0"}, {6, "127.0.0.1:70000"}, {7, "127.0.0.1:7x"},    {-1, "127.0.0.1:1"}};
    const std::vector<ServiceRegion> served = ServedRegions(listed);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].code, RegionCode::asia);
    EXPECT_EQ(served[0].address.Host, "127.0.0.1");
    EXPECT_EQ(served[0].address.Port, 7002);
    // The last colon parts host from port, so "::1:7000" keeps the colons of its IPv6 host.
    EXPECT_EQ(served[1].code, RegionCode::eu);
    EXPECT_EQ(served[1].address.Host, "::1");
}

TEST(RegionUtils, PartiesScoreOnlyRegionsEveryoneListedAndMatchesFillInThe1000) {
    // Both pairs add up to 160, but the uneven one scores worse: the results equal twice the
    // larger ping, 2 * 100 against 2 * 80.
    EXPECT_EQ(RegionUtils::CalculatePing({60, 100}), 200);
    EXPECT_EQ(RegionUtils::CalculatePing({80, 80}), 160);
    const std::vector<std::vector<RegionDataInfo>> users = {
        {RegionDataInfo{.region = 2, .ping = 60}, RegionDataInfo{.region = 3, .ping = 100}},
        {RegionDataInfo{.region = 2, .ping = 100}}};
    EXPECT_EQ(RegionUtils::GetBestRegion(users, true), (std::vector<int32_t>{2}));
    // Region 3 is missing from the second user, so it is scored as {100, 1000} and comes after
    // region 2 with its 200; the lowest score is first.
    EXPECT_EQ(RegionUtils::GetBestRegion(users, false), (std::vector<int32_t>{2, 3})) << "jp scores 2000";
    EXPECT_TRUE(RegionUtils::GetBestRegion({}, false).empty());
}

// Tests both sides of each limit: green ends at 59, yellow runs from 60 to 150, and red starts at
// 151. A ping of -1 shows dots without a colour.
TEST(RegionSelection, ColoursByPing) {
    EXPECT_EQ(SetPingColor(59, RegionCode::asia), "ASIA <color=green>59ms</color>");
    EXPECT_EQ(SetPingColor(60, RegionCode::asia), "ASIA <color=yellow>60ms</color>");
    EXPECT_EQ(SetPingColor(150, RegionCode::eu), "EU <color=yellow>150ms</color>");
    EXPECT_EQ(SetPingColor(151, RegionCode::eu), "EU <color=red>151ms</color>");
    EXPECT_EQ(SetPingColor(-1, RegionCode::jp), "JP ...");
}

class RegionFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("fracas-regions-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The callbacks hold `this`, so a manager must not outlive the fixture. The preferred region,
    // us, is deliberately not in `available`, which lets tests tell a measured choice from the
    // fallback.
    RegionManager Manager() {
        RegionServices services;
        services.availableRegions = [this] { return available; };
        services.currentRegion = [this] { return current; };
        services.preferredRegion = [] { return RegionCode::us; };
        services.pingAccept = [] { return 170; };
        return RegionManager(folder, services);
    }
    // Pings every queued region once with the pings given by code.
    static void Cycle(RegionManager& m, const std::map<RegionCode, int32_t>& pings) {
        // The count is taken once, because the queue can change size while its regions are pinged.
        // `pings` must name every queued region, since at() throws for a missing one, and a failed
        // ASSERT leaves only this helper, not the test.
        for (size_t i = 0, n = m.Queued(); i < n; ++i) {
            const std::optional<ServiceRegion> r = m.GetRegionNeedPing();
            ASSERT_TRUE(r);
            m.UpdatePing(r->code, pings.at(r->code));
        }
    }
    fs::path folder;
    std::vector<ServiceRegion> available = {
        {RegionCode::eu, {"127.0.0.1", 1}}, {RegionCode::asia, {"127.0.0.1", 2}}, {RegionCode::jp, {"127.0.0.1", 3}}};
    RegionCode current = RegionCode::none;
};

TEST_F(RegionFile, AMissingFileIsWrittenWithFourteenUnmeasuredRegions) {
    RegionManager m = Manager();
    m.Start();
    ASSERT_TRUE(fs::exists(folder / RegionManager::kFileName));
    ASSERT_EQ(m.DataModel().regions.size(), 14u);
    EXPECT_EQ(m.DataModel().regions[4].region, static_cast<int32_t>(RegionCode::none));
    EXPECT_FALSE(m.GetBestRegion()) << "nothing measured: the fallback is the preferred region, not listed";
    // The best list still opens with the preferred region, given the accepted ping of 170 in place
    // of a measured one, although GetBestRegion refuses it for not being available.
    EXPECT_EQ(m.GetListBestRegion().front().region, static_cast<int32_t>(RegionCode::us));
    EXPECT_EQ(m.GetListBestRegion().front().ping, 170);
}

TEST_F(RegionFile, AShortOrRepeatingListIsSetAsideAndReplaced) {
    // Five and fifteen lie on either side of the fourteen entries a valid list has.
    for (int entries : {5, 15}) {
        {
            RegionManager m = Manager();
            m.Start();
            RegionDataModel broken = m.DataModel();
            // For 5 this cuts the list short; for 15 it keeps all fourteen and adds one more entry
            // for region 2.
            broken.regions.resize(static_cast<size_t>(entries), RegionDataInfo{.region = 2, .count = 3, .ping = 60});
            m.SetDataModel(broken);
            m.Save();
        }
        RegionManager again = Manager();
        again.Start();
        EXPECT_EQ(again.DataModel().regions.size(), 14u) << entries;
        EXPECT_TRUE(again.DataModel().IsValid());
        EXPECT_FALSE(again.SetAsidePath().empty()) << "the old file is kept aside";
        // The preferred region leads again, so the 60 ms entry of the broken list was not carried
        // over.
        EXPECT_EQ(again.GetListBestRegion().front().region, static_cast<int32_t>(RegionCode::us));
        // Empties the folder so that the second round starts without a saved file or one set aside
        // by the first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(RegionFile, CyclesKeepTheBestWithinTheAcceptedPingAndSurviveARestart) {
    {
        RegionManager m = Manager();
        m.Start();
        m.InitListRegion();
        ASSERT_EQ(m.CountRegionPing(), 3);
        // With 170 accepted, 120 and 160 both qualify and the lower one wins; 0 stands for no
        // answer.
        Cycle(m, {{RegionCode::eu, 120}, {RegionCode::asia, 0}, {RegionCode::jp, 160}});
        ASSERT_TRUE(m.BestRegion());
        EXPECT_EQ(m.BestRegion()->code, RegionCode::eu);
        EXPECT_EQ(m.GetListBestRegionForAnalytic(), "eu_jp") << "an unanswered region stays at 1000 and out";
        // A ping for a region other than the one measured changes nothing.
        const std::optional<ServiceRegion> next = m.GetRegionNeedPing();
        ASSERT_TRUE(next);
        m.UpdatePing(next->code == RegionCode::jp ? RegionCode::eu : RegionCode::jp, 10);
        EXPECT_EQ(m.GetListBestRegionForAnalytic(), "eu_jp");
    }
    // No test line calls Save, so the file read here was written by the first manager as its cycle
    // ended.
    RegionManager restarted = Manager();
    restarted.Start();
    EXPECT_EQ(restarted.GetListBestRegionForAnalytic(), "eu_jp");
    EXPECT_EQ(restarted.ParseDataParty().regions.size(), 2u);
}

TEST_F(RegionFile, TenFinishedCyclesEmptyTheQueueAfterEachFurtherOne) {
    RegionManager m = Manager();
    m.Start();
    m.InitListRegion();
    // Stops one short of MAX_SAVE_TODAY, while the queue still fills itself again after a cycle.
    // The extra cycle below reaches the limit and leaves it empty.
    for (int cycle = 1; cycle < RegionManager::MAX_SAVE_TODAY; ++cycle)
        Cycle(m, {{RegionCode::eu, 50}, {RegionCode::asia, 60}, {RegionCode::jp, 70}});
    EXPECT_EQ(m.Queued(), 3u);
    Cycle(m, {{RegionCode::eu, 50}, {RegionCode::asia, 60}, {RegionCode::jp, 70}});
    EXPECT_EQ(m.Queued(), 0u);
    EXPECT_FALSE(m.GetRegionNeedPing());
    m.InitListRegion();
    EXPECT_EQ(m.Queued(), 3u) << "the next fill starts over";
}

TEST_F(RegionFile, ABestListStartingWithNoneGivesNoBestRegion) {
    // Makes none both available and, with 20 ms, the best measured region, so it can only be
    // refused for being none.
    available.push_back({RegionCode::none, {"127.0.0.1", 4}});
    RegionManager m = Manager();
    m.Start();
    RegionDataModel model = m.DataModel();
    for (RegionDataInfo& r : model.regions)
        if (r.region == static_cast<int32_t>(RegionCode::none)) r.ping = 20, r.count = 1;
    m.SetDataModel(model);
    EXPECT_FALSE(m.GetBestRegion());
}

TEST_F(RegionFile, ATestSetReplacesTheListAndReportsAFailedUpdate) {
    std::vector<std::pair<std::string, std::string>> sent;
    RegionServices services;
    services.availableRegions = [this] { return available; };
    services.pingAccept = [] { return 170; };
    services.sendEvent = [&](const std::string& event, const Base::JsonValue& attributes,
                             const std::function<void(bool, const std::string&)>& answer) {
        sent.emplace_back(event, attributes.ToText());
        // Answers at once, inside the call, so the update has already failed when ChangeRegion
        // returns. The imposed set is returned and kept all the same.
        answer(false, "no backend");
    };
    RegionManager m(folder, services);
    m.Start();
    m.listRegionTest = {
        RegionTest{.regionCode = 3, .listRegionData = {RegionDataInfo{.region = 3, .count = 1, .ping = 40}}}};
    // No test set exists for kr, so nothing is returned and nothing is sent; the single event
    // counted below belongs to jp.
    EXPECT_FALSE(m.ChangeRegion(RegionCode::kr));
    const std::optional<RegionTest> imposed = m.ChangeRegion(RegionCode::jp);
    ASSERT_TRUE(imposed);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "UpdateRegionTest");
    EXPECT_NE(sent[0].second.find("\"ping\":40"), std::string::npos) << sent[0].second;
    ASSERT_TRUE(m.GetRegionDataTest(RegionCode::jp));
    EXPECT_EQ(m.GetRegionDataTest(RegionCode::jp)->ping, 40);
}

}  // namespace
}  // namespace Game
