/*
 * Checks how resource changes and player profiles become analytics events, by passing the manager
 * a sink that stores what it receives. Reports made before OnPlayerValueInitialized are held back
 * and then delivered newest first, while later ones reach the sink during the call. Each test
 * therefore reads the sink's list after the calls it makes.
 */
#include "client/ads/player_value_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Game {
namespace {

class Recorder : public Services::AnalyticsSink {
public:
    void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
        // Throws before the push, so a failed report leaves no entry in events.
        if (fail) throw std::runtime_error("the file is gone");
        // Parameters are read by position and their keys are dropped. Fewer than five would make
        // at() throw std::out_of_range, so this sink suits only the single-resource reports.
        events.push_back(name + ":" + params.at(0).second + "=" + params.at(1).second + " for " + params.at(2).second +
                         "=" + params.at(3).second + " at " + params.at(4).second);
    }
    std::vector<std::string> events;
    bool fail = false;
};

TEST(PlayerValue, ReportsWaitForTheSinkAndGoOutTheLastFirst) {
    // Declared before the manager, so it is destroyed after it; the manager still writes to it
    // long after construction.
    Recorder sink;
    PlayerValueManager value(sink);
    value.SendPlayerResourcesChange(true, "Battle_Key", 4, "Battle_End", 1, "Battle_End_Popup");
    value.SendPlayerResourcesChange(false, "COIN", 30, "Upgrade_Hero", 1, "Upgrade_Hero_Popup");
    value.SendPlayerResourcesChange(true, "COIN", 0, "Battle_End", 1, "Battle_End_Popup");
    EXPECT_TRUE(sink.events.empty()) << "not ready yet";
    value.OnPlayerValueInitialized();
    // The flag picks the event name, true giving ResourceAcquired and false ResourceConsumed, so
    // the 30 coins spent carry no minus sign.
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "ResourceConsumed:COIN=30 for Upgrade_Hero=1 at Upgrade_Hero_Popup",
                               "ResourceAcquired:Battle_Key=4 for Battle_End=1 at Battle_End_Popup",
                           }))
        << "the amount of 0 is no report";
    value.SendPlayerResourcesChange(true, "Pig_Key", 2, "Battle_End", 1, "Battle_End_Popup");
    EXPECT_EQ(sink.events.size(), 3u) << "once ready, at once";
    sink.fail = true;
    EXPECT_NO_THROW(value.SendPlayerResourcesChange(true, "GEM", 1, "Ads_Reward", 1, "Shop"))
        << "a report that cannot be kept is lost alone";
}

TEST(PlayerValue, ManyResourcesGoInOneReportExceptTheDeveloperTools) {
    // Keeps keys and order whole; the converted report below has four parameters, too few for
    // Recorder.
    struct Kept : Services::AnalyticsSink {
        void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
            events.emplace_back(name, params);
        }
        std::vector<std::pair<std::string, Services::AnalyticsParameters>> events;
    } sink;
    PlayerValueManager value(sink);
    value.OnPlayerValueInitialized();
    value.SendPlayerMultiResourceChange("ADMIN_TOOL", {{"COIN", 5}});
    value.SendPlayerMultiResourceChange("Hero_Popup", {{"Upgrade_TORVEN_1b", 1}, {"COIN", -120}, {"TORVEN_1b", -4}});
    // One event after two calls shows that ADMIN_TOOL sent nothing, and the assertion guards the
    // indexing below.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].first, "ResourcesConverted");
    EXPECT_EQ(sink.events[0].second,
              (Services::AnalyticsParameters{
                  {"Upgrade_TORVEN_1b", "1"}, {"COIN", "-120"}, {"TORVEN_1b", "-4"}, {"place", "Hero_Popup"}}));
    // The four numbers differ, so two swapped fields would fail the comparison.
    value.SendPlayerProfiles("p1", 7, 420, 12, 3);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].first, "PlayerProfile");
    EXPECT_EQ(sink.events[1].second,
              (Services::AnalyticsParameters{
                  {"playerId", "p1"}, {"level", "7"}, {"coin", "420"}, {"gem", "12"}, {"ticket", "3"}}));
}

}  // namespace
}  // namespace Game
