// The remote configuration from the operator's command to the game's reading, against the real server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "client/backend/requests/remote_config_fetch.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "platform/backend/websocket_service_client.h"
#include "tests/client/backend/server_on_loopback.h"

namespace Game {
namespace {

#ifdef FRACAS_SERVER_PROGRAM

// These tests exist only in builds that define FRACAS_SERVER_PROGRAM. The base class supplies the
// folder, the link and the operator's commands, and all the starts of a test share them.
class RemoteConfigServer : public ::testing::Test, protected GameTest::ServerOnLoopback {
protected:
    RemoteConfigServer() : ServerOnLoopback("remote_config_test") {
        std::filesystem::create_directories(folder / "player");
    }

    // One start of the game on the player's folder: the kept configuration, then the fetch over the real link.
    struct Start {
        // The constructor does the whole start: it reads the cache, builds the fetch, begins it
        // and polls until it no longer waits. A Start can therefore be checked as soon as it is
        // built.
        explicit Start(RemoteConfigServer& test) : cache(test.folder / "player") {
            cache.Start();
            // The link is enabled only when the fetch asks for a connection.
            fetch.emplace(RemoteConfigFetchNeeds{.config = config, .cache = cache, .connect = [&test] {
                                                     test.link.SetEnabled(true);
                                                     return static_cast<Backend::ServiceClient*>(&test.link);
                                                 }});
            fetch->Begin(true);
            EXPECT_TRUE(test.PollUntil([this] { return !fetch->Waiting(); }));
        }
        RemoteConfigManager config;
        RemoteConfigCache cache;
        std::optional<RemoteConfigFetch> fetch;
    };
};

// Three starts on the same player folder follow the operator's changes: nothing set, then three
// settings, then one of them removed.
TEST_F(RemoteConfigServer, AnOperatorsChangeReachesTheNextStartAndABadValueNeverLeaves) {
    {
        Start first(*this);
        EXPECT_TRUE(first.config.IsDoneFetch());
        EXPECT_EQ(first.config.PingAccept(), 170) << "nothing configured: the defaults";
    }
    const std::filesystem::path table = folder / "levels.json";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the server's command reads it.
    std::ofstream(table) << R"({"levels": [{"level": 1, "expRequire": 90}]})";
    Command("config set pingAccept 150");
    Command("config set listVersions '{\"listVersions\": [{\"version\": 1, \"isMaintenance\": true}]}'");
    Command("config table profile_levels.json " + table.string());
    // The value is refused by the command itself. The three accepted changes made versions 1 to 3,
    // so a version still at 3 shows that this one was not counted.
    EXPECT_NE(Command("config set pingAccept fast", 1).find("whole number"), std::string::npos);
    EXPECT_NE(Command("config show").find("version 3"), std::string::npos) << "the refused value changed nothing";

    Start second(*this);
    EXPECT_EQ(second.config.PingAccept(), 150);
    ASSERT_EQ(second.config.ListVersion().listVersions.size(), 1u);
    EXPECT_TRUE(second.config.ListVersion().listVersions[0].isMaintenance);
    EXPECT_EQ(second.cache.Version(), 3);
    ASSERT_TRUE(second.cache.Table("profile_levels.json"));
    // The 90 is the expRequire value from the table file, so the table's content has come through
    // and not just its name.
    EXPECT_NE(second.cache.Table("profile_levels.json")->find("90"), std::string::npos);

    // Removing a key is a change too: the version goes from 3 to 4, and the next start drops the
    // 150 it had kept.
    Command("config unset pingAccept");
    Start third(*this);
    EXPECT_EQ(third.config.PingAccept(), 170) << "an unset key is the game's default again";
    EXPECT_EQ(third.cache.Version(), 4);
}

#endif

}  // namespace
}  // namespace Game
