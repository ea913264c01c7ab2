/*
 * Checks how game tables kept from a remote reply combine with the shipped ones. A fixture gives
 * each test an empty folder with a started RemoteConfigCache; the test keeps tables in it and then
 * calls LoadGameData, which takes the cache and a function that reads a shipped file by name. The
 * tests change one experience value to 777 and look for it in the loaded result.
 */
#include "client/data/config/remote_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "client/data/config/remote_config_cache.h"
#include "platform/base/file_io.h"
#include "platform/base/json_value.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

std::string Shipped(const std::string& file) {
    auto bytes = Base::ReadFile(fs::path(FRACAS_CONTENT_FILES) / "tables" / file);
    // Throwing ends the test with the reader's message, so a missing content file can't pass for
    // an empty table.
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return std::move(bytes).Value();
}

class RemoteTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("fracas-remote-tables-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        cache.emplace(folder);
        cache->Start();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The shipped profile levels with the first level's experience changed, as an operator would serve them.
    static std::string LevelsWithFirstNeeding(int32_t exp) {
        Base::JsonValue table = Base::ParseJson(Shipped("profile_levels.json"));
        Base::JsonValue* levels = table.Find("levels");
        if (!levels || levels->AsArray().empty()) throw std::runtime_error("the shipped levels have no rows");
        levels->AsArray()[0].Set("expRequire", Base::JsonValue(int64_t{exp}));
        return table.ToText();
    }

    // The cache is optional because it can only be made once SetUp has created the folder.
    fs::path folder;
    std::optional<RemoteConfigCache> cache;
};

TEST_F(RemoteTables, AKeptTableReplacesTheShippedOneAndTheRestStayShipped) {
    const GameDataConfig shipped = LoadGameData(*cache, Shipped);
    // Guards the test itself: if the shipped value were already 777, the check after Keep would
    // prove nothing.
    ASSERT_NE(shipped.profileLevels.ExpRequire(1), 777);
    cache->Keep({.version = 5,
                 .unchanged = false,
                 .values = {},
                 .tables = {{.file = "profile_levels.json", .content = LevelsWithFirstNeeding(777)}}});
    const GameDataConfig served = LoadGameData(*cache, Shipped);
    EXPECT_EQ(served.profileLevels.ExpRequire(1), 777);
    // The served file is the shipped one with only its first row changed, so level 2 must be equal
    // in both.
    EXPECT_EQ(served.profileLevels.ExpRequire(2), shipped.profileLevels.ExpRequire(2));
    EXPECT_EQ(served.heroDataConfig.listHeroItemConfigs.size(), shipped.heroDataConfig.listHeroItemConfigs.size());
}

TEST_F(RemoteTables, ATableThatDoesNotLoadGivesWayToTheShippedOnes) {
    // The levels table is good and the arenas table holds text in place of its rows. Keeping both
    // in one reply shows that the good one is given up too.
    cache->Keep({.version = 6,
                 .unchanged = false,
                 .values = {},
                 .tables = {{.file = "profile_levels.json", .content = LevelsWithFirstNeeding(777)},
                            {.file = "arenas.json", .content = R"({"arenas": "all of them"})"}}});
    const GameDataConfig config = LoadGameData(*cache, Shipped);
    EXPECT_NE(config.profileLevels.ExpRequire(1), 777) << "a bad table sends back every replaced one, not half";
}

}  // namespace
