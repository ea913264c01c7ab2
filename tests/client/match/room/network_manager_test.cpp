/*
 * Drives NetworkManager frame by frame against a real RegionManager, with pings, clock, match
 * state and backend reachability scripted by the test. Each frame moves the clock and calls
 * Update, which draws pingers that take their answers from one shared script. Results are read
 * back through the manager's latencies, the region list, the warning icon and the number of
 * dialogs. Tests change the fixture's fields between runs of frames, and the service lambdas read
 * them live.
 */
#include "client/match/room/network_manager.h"

#include <unistd.h>

#include <deque>

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace fs = std::filesystem;
using Realtime::RegionCode;

// Pings that answer on their first poll with what the test scripted, one answer per attempt; an empty script
// answers nothing until the attempt's time runs out.
struct Script {
    std::deque<std::optional<int32_t>> answers;
    int started = 0;
};

class ScriptedPinger final : public RegionPinger {
public:
    explicit ScriptedPinger(Script& script) : script_(script) {}
    // Takes the next scripted answer at the start, so every later poll repeats it. A scripted
    // nullopt is used up like an answer but leaves the attempt unanswered, just as an empty script
    // does.
    bool Start(const Realtime::ServerAddress&, uint32_t) override {
        ++script_.started;
        if (!script_.answers.empty()) {
            answer_ = script_.answers.front();
            script_.answers.pop_front();
        }
        return true;
    }
    std::optional<int32_t> Poll() override { return answer_; }

private:
    Script& script_;
    std::optional<int32_t> answer_;
};

class Monitor : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-monitor-" + std::to_string(::getpid()));
        // Process ids get reused, so a run that ended before TearDown could otherwise leave its
        // region records for this one to load.
        fs::remove_all(folder);
        RegionServices r;
        r.availableRegions = [this] { return available; };
        r.pingAccept = [] { return 170; };
        regions = std::make_unique<RegionManager>(folder, r);
        regions->Start();
        regions->InitListRegion();
        NetworkServices n;
        n.now = [this] { return clock; };
        n.makePinger = [this] { return std::make_unique<ScriptedPinger>(script); };
        n.inRunningMatch = [this] { return inMatch; };
        n.matchPing = [this] { return matchPing; };
        n.backendReachable = [this] { return reachable; };
        n.currentRegion = [] { return RegionCode::eu; };
        n.showWarningIcon = [this](bool shown) { icon = shown; };
        n.showDisconnectDialog = [this] {
            ++dialogs;
            return true;
        };
        network = std::make_unique<NetworkManager>(*regions, n);
        network->isCanCheckNetwork = true;
    }
    void TearDown() override { fs::remove_all(folder); }
    // Clock and frame time advance together at 60 frames a second, so Frames(130) is about 2.17
    // seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock += 1.0 / 60.0;
            network->Update(1.0 / 60.0);
        }
    }
    fs::path folder;
    std::vector<ServiceRegion> available = {{RegionCode::eu, {"127.0.0.1", 1}}};
    std::unique_ptr<RegionManager> regions;
    std::unique_ptr<NetworkManager> network;
    Script script;
    double clock = 0;
    bool inMatch = false, reachable = true, icon = false;
    int32_t matchPing = 0;
    int dialogs = 0;
};

TEST_F(Monitor, AMenuPingAveragesItsAttemptsIntoTheRegionFile) {
    // One ping makes two attempts, and (40 + 60) / 2 gives the 50 expected below.
    script.answers = {40, 60};
    Frames(130);  // two seconds, then the ping and its pause
    EXPECT_EQ(script.started, 2);
    EXPECT_EQ(network->GetLatencyByRegionCode(RegionCode::eu), 50);
    EXPECT_EQ(network->PingCurrent(), 50) << "the link's own region";
    EXPECT_EQ(regions->GetListBestRegion().front().ping, 50);
    EXPECT_EQ(network->GetLatencyByRegionCode(RegionCode::jp), -1);
}

TEST_F(Monitor, AnUnansweredAttemptGivesUpAfterItsTimeLimit) {
    // The nullopt uses up the first attempt and 30 answers the second. The result is 30 because an
    // attempt that timed out is left out of the average.
    script.answers = {std::nullopt, 30};
    Frames(125);
    EXPECT_EQ(network->PingsInFlight(), 1u) << "the first attempt still waits";
    Frames(60);
    EXPECT_EQ(network->GetLatencyByRegionCode(RegionCode::eu), 30);
}

TEST_F(Monitor, ThreeSlowMatchReadingsShowTheIconAndAGoodOneHidesIt) {
    inMatch = true;
    matchPing = 300;
    // Readings come about a second apart: 125 frames leave room for two, and the next 60 bring the
    // third. 300 is over the accepted 170, while 90 is under it.
    Frames(60 * 2 + 5);
    EXPECT_FALSE(icon);
    Frames(60);
    EXPECT_TRUE(icon);
    EXPECT_EQ(network->PingCurrent(), 300);
    matchPing = 90;
    Frames(60);
    EXPECT_FALSE(icon);
    EXPECT_EQ(script.started, 0) << "no region pings in a match";
}

TEST_F(Monitor, FiveFailedChecksOfTheBestRegionDeclareTheLoss) {
    script.answers = {20, 20};
    Frames(130);  // a measured eu makes it the best region
    ASSERT_TRUE(regions->GetBestRegion());
    reachable = false;
    script.answers.clear();
    // A ping of 0 counts as a failed check. Ten zeros feed two attempts for each of five checks,
    // so none has to wait out its time limit.
    script.answers.assign(10, 0);
    Frames(NetworkManager::MAX_NOT_REACHABLE);
    EXPECT_TRUE(network->IsWaitingCheckDisconnect());
    Frames(60 * 10);
    EXPECT_TRUE(network->IsDisconnect());
    EXPECT_EQ(dialogs, 1);
    // The leading 2 are the attempts that measured eu at the start.
    EXPECT_EQ(script.started, 2 + 2 * NetworkManager::MAX_NETWORK_DISCONNECT);
    const int before = script.started;
    Frames(600);
    EXPECT_EQ(script.started, before) << "a declared loss stops the monitor";
}

TEST_F(Monitor, WithNoBestRegionAChecksCountsAsFailedInsteadOfWaitingForever) {
    reachable = false;
    // Unreachable frames are counted one by one, so one short of the limit declares nothing. After
    // that, with no region to ping, each frame adds a failed check, and no pinger is started.
    Frames(NetworkManager::MAX_NOT_REACHABLE - 1);
    EXPECT_FALSE(network->IsDisconnect());
    Frames(NetworkManager::MAX_NETWORK_DISCONNECT);
    EXPECT_TRUE(network->IsDisconnect());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(script.started, 0);
}

TEST_F(Monitor, AnAnsweredCheckClearsTheFailures) {
    script.answers = {20, 20};
    Frames(130);
    reachable = false;
    // Two failed checks, then answers: the backend stays away, so the checks go on, and pass.
    script.answers = {0, 0, 0, 0};
    // Two measuring attempts and four zeros make six, so a count above 6 below proves that checks
    // went on after the failures. 400 answers keep the script from running dry within the six
    // seconds.
    script.answers.insert(script.answers.end(), 400, 25);
    Frames(NetworkManager::MAX_NOT_REACHABLE + 60 * 6);
    EXPECT_GT(script.started, 6);
    EXPECT_FALSE(network->IsDisconnect());
    EXPECT_EQ(network->CountNetworkDisconnect(), 0);
    EXPECT_EQ(dialogs, 0);
}

}  // namespace
}  // namespace Game
