/*
 * Checks the two gates for remotely set configuration: CheckRemoteValue for a single key and its
 * text, and CheckRemoteTable for a whole JSON table under its file name. Both accept by returning
 * and refuse by throwing std::invalid_argument.
 */
#include "protocol/remote_config_records.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Protocol {
namespace {

// The server takes only what the game's own reading takes, key by key in its form.
TEST(RemoteValue, IsCheckedInItsKeysForm) {
    struct Case {
        const char* key;
        std::string value;
        bool good;
    };
    // The key decides the form: "7" is a good list of one hero, but "1,,3" has an empty element.
    // "12 " fails because the number must fill the whole text. An unknown key is refused whatever
    // its value.
    const Case cases[] = {
        {"pingAccept", "150", true},
        {"pingAccept", "-3", true},
        {"pingAccept", "fast", false},
        {"pingAccept", "", false},
        {"pingAccept", "12 ", false},
        {"randomHeroesPool", "1,4,8", true},
        {"randomHeroesPool", "7", true},
        {"randomHeroesPool", "1,x,3", false},
        {"randomHeroesPool", "1,,3", false},
        {"listVersions", R"({"listVersions": [{"version": 3, "isMaintenance": true}]})", true},
        {"listVersions", R"({"listVersions": "3"})", false},
        {"listVersions", "not json", false},
        {"battlesTutorialGameData", R"({"battles": [{"battleLengths": 150, "timeSpawnSuperStars": 90}]})", true},
        {"forceRewardedVideoSetting", R"({"isUseForceAds": 1})", true},
        {"repeat_daily_notification", R"({"IsUseRepeatLocalNotification": "yes"})", false},
        {"priceOfEverything", "0", false},
    };
    for (const Case& c : cases) {
        if (c.good)
            EXPECT_NO_THROW(CheckRemoteValue(c.key, c.value)) << c.key << " = " << c.value;
        else
            EXPECT_THROW(CheckRemoteValue(c.key, c.value), std::invalid_argument) << c.key << " = " << c.value;
    }
}

TEST(RemoteTable, OnlyAReplaceableTableThatReadsAsAnObject) {
    EXPECT_NO_THROW(CheckRemoteTable("profile_levels.json", R"({"kind": "profile_levels", "levels": []})"));
    EXPECT_THROW(CheckRemoteTable("shop.json", "{}"), std::invalid_argument) << "not a replaceable table";
    EXPECT_NO_THROW(CheckRemoteTable("heroes.json", "{}")) << "a replaceable table, whose rows the server reads";
    EXPECT_NO_THROW(CheckRemoteTable("skill_stats.json", "{}")) << "a match table, whose rows the server reads";
    // The body is the same "{}" that passes for heroes.json, so it is the name that gets this
    // refused.
    EXPECT_THROW(CheckRemoteTable("../userAccount.dat", "{}"), std::invalid_argument);
    // Valid JSON, but an array, whereas the next body does not parse at all.
    EXPECT_THROW(CheckRemoteTable("arenas.json", "[1, 2]"), std::invalid_argument);
    EXPECT_THROW(CheckRemoteTable("arenas.json", "{"), std::invalid_argument);
    // The text is well formed and 9 bytes over the limit, so its size alone is at fault.
    EXPECT_THROW(CheckRemoteTable("arenas.json", "{\"a\": \"" + std::string(kMaxRemoteTableBytes, 'x') + "\"}"),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Protocol
