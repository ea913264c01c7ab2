#pragma once
// The real fracas-server on loopback for a test of the game's requests: started on a fresh folder of the test's
// own (its data in folder/server), the link the game talks to it over, and the operator's command on the running
// server's data. The folder goes with the test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/backend/local_server.h"
#include "platform/backend/websocket_service_client.h"

#ifdef FRACAS_SERVER_PROGRAM

namespace GameTest {

class ServerOnLoopback {
public:
    // `name` names the folder, in the temporary folder and apart for each run of the tests.
    explicit ServerOnLoopback(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
          server(Prepared(folder)),
          link(server.Address(), Backend::LinkTiming{.firstRetrySeconds = 0.05, .longestRetrySeconds = 0.5}) {}
    ~ServerOnLoopback() {
        server.Stop();
        std::filesystem::remove_all(folder);
    }
    ServerOnLoopback(const ServerOnLoopback&) = delete;
    ServerOnLoopback& operator=(const ServerOnLoopback&) = delete;

    // Polls the link until `done`, for 20 s at the most: whether it came.
    bool PollUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            link.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The operator's command on the running server's data, which must end with `status`: what it said, standard
    // error too.
    std::string Command(const std::string& arguments, int status = 0) {
        const std::string line =
            std::string(FRACAS_SERVER_PROGRAM) + " --data " + (folder / "server").string() + " " + arguments + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), status) << line << "\n" << out;
        } else {
            ADD_FAILURE() << "could not run " << line;
        }
        return out;
    }

    const std::filesystem::path folder;
    Backend::LocalServer server;
    Backend::WebSocketServiceClient link;

private:
    static Backend::LocalServerOptions Prepared(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return {.program = FRACAS_SERVER_PROGRAM, .dataFolder = folder / "server"};
    }
};

}  // namespace GameTest

#endif
