// The remote configuration from the operator's command to the game's reading, against the real server on loopback.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "client/backend/requests/remote_config_fetch.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "platform/backend/local_server.h"
#include "platform/backend/websocket_service_client.h"

namespace Game {
namespace {

#ifdef FRACAS_SERVER_PROGRAM

class RemoteConfigServer : public ::testing::Test {
protected:
    RemoteConfigServer()
        : folder_(std::filesystem::temp_directory_path() / ("remote_config_test_" + std::to_string(::getpid()))),
          server_(Prepared(folder_)),
          link_(server_.Address(), Backend::LinkTiming{.firstRetrySeconds = 0.05, .longestRetrySeconds = 0.5}) {}
    ~RemoteConfigServer() override {
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }

    static Backend::LocalServerOptions Prepared(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "player");
        return {.program = FRACAS_SERVER_PROGRAM, .dataFolder = folder / "server"};
    }

    bool PollUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            link_.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The operator's command on the running server's folder: what it said, standard error too.
    std::string Command(const std::string& arguments, int status = 0) {
        const std::string line =
            std::string(FRACAS_SERVER_PROGRAM) + " --data " + (folder_ / "server").string() + " " + arguments + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), status) << line << "\n" << out;
        }
        return out;
    }
    // One start of the game on the player's folder: the kept configuration, then the fetch over the real link.
    struct Start {
        explicit Start(RemoteConfigServer& test) : cache(test.folder_ / "player") {
            cache.Start();
            fetch.emplace(RemoteConfigFetchNeeds{.config = config, .cache = cache, .connect = [&test] {
                                                     test.link_.SetEnabled(true);
                                                     return static_cast<Backend::ServiceClient*>(&test.link_);
                                                 }});
            fetch->Begin(true);
            EXPECT_TRUE(test.PollUntil([this] { return !fetch->Waiting(); }));
        }
        RemoteConfigManager config;
        RemoteConfigCache cache;
        std::optional<RemoteConfigFetch> fetch;
    };

    std::filesystem::path folder_;
    Backend::LocalServer server_;
    Backend::WebSocketServiceClient link_;
};

TEST_F(RemoteConfigServer, AnOperatorsChangeReachesTheNextStartAndABadValueNeverLeaves) {
    {
        Start first(*this);
        EXPECT_TRUE(first.config.IsDoneFetch());
        EXPECT_EQ(first.config.PingAccept(), 170) << "nothing configured: the defaults";
    }
    const std::filesystem::path table = folder_ / "levels.json";
    std::ofstream(table) << R"({"levels": [{"level": 1, "expRequire": 90}]})";
    Command("config set pingAccept 150");
    Command("config set listVersions '{\"listVersions\": [{\"version\": 1, \"isMaintenance\": true}]}'");
    Command("config table profile_levels.json " + table.string());
    EXPECT_NE(Command("config set pingAccept fast", 1).find("whole number"), std::string::npos);
    EXPECT_NE(Command("config show").find("version 3"), std::string::npos) << "the refused value changed nothing";

    Start second(*this);
    EXPECT_EQ(second.config.PingAccept(), 150);
    ASSERT_EQ(second.config.ListVersion().listVersions.size(), 1u);
    EXPECT_TRUE(second.config.ListVersion().listVersions[0].isMaintenance);
    EXPECT_EQ(second.cache.Version(), 3);
    ASSERT_TRUE(second.cache.Table("profile_levels.json"));
    EXPECT_NE(second.cache.Table("profile_levels.json")->find("90"), std::string::npos);

    Command("config unset pingAccept");
    Start third(*this);
    EXPECT_EQ(third.config.PingAccept(), 170) << "an unset key is the game's default again";
    EXPECT_EQ(third.cache.Version(), 4);
}

#endif

}  // namespace
}  // namespace Game
