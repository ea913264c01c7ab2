#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "server/realtime/ticket.h"

namespace Server {
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::filesystem::path Binary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "fracas-server";
}

Outcome Invoke(const std::string& args) {
    auto errFile =
        std::filesystem::temp_directory_path() / ("fracas-cli-err-" + std::to_string(std::random_device{}()));
    std::string command = Binary().string() + " " + args + " 2>" + errFile.string();
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    for (std::string line; std::getline(in, line);) r.err += line + "\n";
    std::filesystem::remove(errFile);
    return r;
}

struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fracas-cli-data-" + std::to_string(std::random_device{}()));
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(ServerCli, HelpAndOneLineErrors) {
    TempFolder data;
    Outcome help = Invoke("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--region"), std::string::npos);
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"--bogus", 2},
        {"--port abc", 2},
        {"--max-players 0", 2},
        {"ticket", 2},
        {"--data " + data.path.string() + " --region mars", 2},
    };
    for (const auto& c : cases) {
        Outcome r = Invoke(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("fracas-server: ", 0), 0u) << r.err;
    }
}

TEST(ServerCli, TicketsAreSignedWithTheKeysOfTheDataFolder) {
    TempFolder data;
    Outcome r = Invoke("ticket ann --room match-3 --ttl 600 --data " + data.path.string());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    std::string ticket = r.out.substr(0, r.out.find('\n'));
    TicketKeys keys = TicketKeys::LoadOrCreate(data.path);
    auto check = VerifyTicket(keys, ticket, UnixNow());
    EXPECT_EQ(check.Error, TicketError::None);
    EXPECT_EQ(check.Value.UserId, "ann");
    EXPECT_EQ(check.Value.Room, "match-3");
    EXPECT_NEAR(static_cast<double>(check.Value.ExpiresAt - UnixNow()), 600, 5);
    EXPECT_EQ(VerifyTicket(keys, ticket, UnixNow() + 601).Error, TicketError::Expired);
    EXPECT_EQ(std::filesystem::status(data.path / "ticket_secret.key").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the secret key is its owner's alone";

    // A damaged key is an error, not a new key that would void every ticket out there.
    std::ofstream(data.path / "ticket_secret.key", std::ios::trunc) << "short";
    Outcome damaged = Invoke("ticket ann --data " + data.path.string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    Outcome bad = Invoke("ticket 'a b' --data " + data.path.string());
    EXPECT_EQ(bad.status, 1);
}

}  // namespace
}  // namespace Server
