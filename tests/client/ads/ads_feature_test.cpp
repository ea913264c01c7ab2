#include "client/ads/ads.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "client/data/save/user_status.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

int CountLines(const fs::path& file, const std::string& word) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) ++count;
    return count;
}

// The home screen's first visit of a day is reported once, with the local battles of the remote configuration;
// each finished match counts in the ad day.
TEST(AdsFeature, TheFirstHomeOfADayIsReportedOnceAndEachMatchCounts) {
    const fs::path folder = fs::temp_directory_path() / ("fracas-ads-feature-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int32_t now = 86400 * 100 + 600;
    {
        UserStatusDataManager status(folder, [&now] { return now; });
        status.Start();
        Features features;
        AdsFeature& ads = features.Add<AdsFeature>(AdsNeeds{.dataFolder = folder,
                                                            .serverNow = [&now] { return now; },
                                                            .context = {},
                                                            .status = &status,
                                                            .remoteLocalBattleCount = [] { return 3; },
                                                            .screens = nullptr,
                                                            .loadPopup = {},
                                                            .loop = nullptr});
        features.MenuShown();
        features.MenuShown();
        EXPECT_EQ(CountLines(folder / "analytics.jsonl", "OpenGame"), 1) << "once a day";
        EXPECT_EQ(status.DataModel().countBattleDataLocal, 3);
        now += 86400;
        features.MenuShown();
        EXPECT_EQ(CountLines(folder / "analytics.jsonl", "OpenGame"), 2) << "the next day";

        features.MatchEnded();
        features.MatchEnded();
        EXPECT_EQ(ads.Counters().DataModel().battlePlayedInDay, 2);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Game
