/*
 * Runs real server processes and checks when they are started, reused and ended, and what stays in
 * their folder. Each test works on a temporary folder of its own, and those that need a listening
 * server take a port from FreePort. FindOrStartLocalServer gives the WebSocket client its way to
 * the server, and PollUntil then drives the client, whose link changes and replies come out of
 * Poll. The tests with the game's server are built only when its program is defined; the last one
 * writes a small script to stand in for it.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/local_server.h"
#include "platform/backend/websocket_service_client.h"

namespace Backend {
namespace {

#ifdef FRACAS_SERVER_PROGRAM

// Binding to port 0 lets the kernel choose a port. The socket is closed before returning, so that
// the server can bind the same number.
uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    // bind does not write the chosen port back, so it is read here, in network byte order.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The condition is tried before the clock and before polling, so one that already holds returns
// true without a poll. Running out of time returns false, which leaves the failure to the caller's
// assertion.
bool PollUntil(ServiceClient& client, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A new folder of this run's own, so that tests run side by side never share one.
std::filesystem::path FreshFolder(const std::string& name) {
    // mkdtemp writes the name it chose over the six X characters, so it needs a writable string,
    // which afterwards holds the path returned.
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for " + name);
    return pattern;
}

// The game's way to its own server, run twice over one folder: the server is started when first wanted, ends with
// the client, and the player it made is there after both start again.
TEST(LocalServer, TheGamesServerStartsWhenWantedEndsWithItAndItsPlayersOutliveARestartOfBoth) {
    // The inner folder does not exist yet when the first run begins. The clean-up at the end
    // therefore removes its parent, which FreshFolder made.
    const auto folder = FreshFolder("local_server_test") / "player-server";
    const uint16_t port = FreePort();
    // Used only to ask whether something listens on the port, before the client is enabled and
    // after it is gone.
    const ServiceAddress usual{.host = "127.0.0.1", .port = port, .pin = {}};
    std::string userId;
    for (int run = 0; run < 2; ++run) {
        {
            // The client lives in a block of its own, so that it is destroyed before the check
            // that its server has ended. The short retry times let it connect soon after the
            // server comes up.
            WebSocketServiceClient client(FindOrStartLocalServer(FRACAS_SERVER_PROGRAM, folder, port),
                                          LinkTiming{.firstRetrySeconds = 0.05, .longestRetrySeconds = 0.5});
            EXPECT_FALSE(Answers(usual, 0.2)) << "nothing is started before the service is wanted";
            client.SetEnabled(true);
            ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); })) << "run " << run;
            std::optional<Reply> answer;
            client.Send(EventRequest::Login("device").SetString("deviceId", "local-server-test"),
                        [&](const Reply& reply) { answer = reply; });
            ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
            ASSERT_FALSE(answer->HasErrors()) << answer->Errors().ToText();
            const Base::JsonValue& data = answer->ScriptData();
            // Both runs log in with the same device id: the first must make the player, the second
            // must find it.
            EXPECT_EQ(data.Find("newPlayer")->AsBool(), run == 0);
            // Kept from the first run only. The comparison below thus holds by itself in run 0 and
            // in run 1 proves that the player outlived the restart.
            if (run == 0) userId = data.Find("userId")->AsString();
            EXPECT_EQ(data.Find("userId")->AsString(), userId);
            EXPECT_TRUE(std::filesystem::exists(folder / "tls.fingerprint"));
            // The same link logs in again, as another player (a reset keeps the connection).
            std::optional<Reply> other;
            client.Send(EventRequest::Login("device").SetString("deviceId", "local-server-test-other"),
                        [&](const Reply& reply) { other = reply; });
            ASSERT_TRUE(PollUntil(client, [&] { return other.has_value(); }));
            ASSERT_FALSE(other->HasErrors()) << other->Errors().ToText();
            EXPECT_NE(other->ScriptData().Find("userId")->AsString(), userId);
            // The second login replaces the token of the first, while the count of one link shows
            // that no reconnect took place.
            EXPECT_EQ(client.SessionToken(), other->ScriptData().Find("token")->AsString());
            EXPECT_EQ(client.LinksOpened(), 1);
        }
        EXPECT_FALSE(Answers(usual, 0.2)) << "the server ends with the client that started it";
    }
    std::filesystem::remove_all(folder.parent_path());
}

// A server that is already there is used as it is, pinned by its folder's fingerprint.
TEST(LocalServer, AServerThatAnswersIsUsedAndNotStartedAgain) {
    const auto folder = FreshFolder("local_server_test_running");
    const uint16_t port = FreePort();
    // Given the same folder and port as the finder below, so that the finder meets this server
    // when it looks for one.
    LocalServer running({.program = FRACAS_SERVER_PROGRAM,
                         .dataFolder = folder,
                         .arguments = {"--backend-port", std::to_string(port), "--port", "0"}});
    EXPECT_EQ(running.Address().port, port);
    EXPECT_EQ(running.Address().pin, ReadServerPin(folder));
    WebSocketServiceClient client(FindOrStartLocalServer(FRACAS_SERVER_PROGRAM, folder, port));
    client.SetEnabled(true);
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    EXPECT_TRUE(running.Running());
    // SIGKILL cannot be caught, so the server gets no chance to tidy up, and its successor has to
    // start on the folder as it was left.
    running.Kill(SIGKILL);
    EXPECT_FALSE(running.Running());
    // Gone: the client notices, and the finder starts one of its own on the same folder.
    ASSERT_TRUE(PollUntil(client, [&] { return !client.Available(); }));
    // The wait for the loss has to come first, or this one could be met by the old link. The
    // second link counted below is the one to the new server.
    ASSERT_TRUE(PollUntil(client, [&] { return client.Available(); }));
    EXPECT_EQ(client.LinksOpened(), 2);
    std::filesystem::remove_all(folder);
}

#endif

TEST(LocalServer, AProgramThatDoesNotComeUpIsToldWithWhatItSaid) {
    const auto folder = FreshFolder("local_server_test_broken");
    const auto program = folder / "server";
    // The script prints its third argument, so the expected text also shows that the caller's
    // arguments come after two that LocalServer puts in front. The temporary stream closes at the
    // end of the statement, so the script is complete before it is run.
    std::ofstream(program) << "#!/bin/sh\necho no such option: $3 >&2\nexit 2\n";
    // A newly written file is not executable, and without this the script could not be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    try {
        LocalServer broken({.program = program, .dataFolder = folder / "data", .arguments = {"--bogus"}});
        FAIL() << "a program that never listens was taken for a server";
    } catch (const std::runtime_error& e) {
        // The exception has to carry what the program wrote to its error output, with the refused
        // option in it.
        EXPECT_NE(std::string(e.what()).find("no such option: --bogus"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Backend
