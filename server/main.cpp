// fracas-server: the realtime room server of one region. It starts with no
// configuration, on loopback, and makes its ticket keys in its data folder on
// first run. `fracas-server ticket USER` signs a ticket for development.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "server/realtime/room_server.h"
#include "server/realtime/ticket.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested = true; }

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "fracas-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fracas-server";
    return "fracas-server-data";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Fracas realtime room server: rooms, lobbies and the match relay of one region."};
    Server::ServerOptions options;
    std::string region = "eu";
    std::filesystem::path data = DefaultDataFolder();
    int maxRooms = options.Limits.MaxRooms;
    int maxPlayers = options.Limits.MaxPlayersPerRoom;
    app.add_option("--address", options.Address, "address to listen on")->capture_default_str();
    app.add_option("--port", options.Port, "UDP port to listen on (0 picks a free one)")->capture_default_str();
    app.add_option("--region", region, "region this server serves (eu, us, asia, ...)")->capture_default_str();
    app.add_option("--data", data, "folder of the ticket keys")->capture_default_str();
    app.add_option("--max-peers", options.MaxPeers, "most connections at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--max-rooms", maxRooms, "most rooms at once")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--max-players", maxPlayers, "most players in one room")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--input-delay", options.Relay.InputDelayTicks, "ticks the relay waits for a tick's inputs")
        ->capture_default_str()
        ->check(CLI::Range(0, 60));

    app.add_option("--peer-timeout-ms", options.PeerTimeoutMs, "silence after which a peer is gone")
        ->capture_default_str()
        ->check(CLI::Range(200, 120000));

    auto* ticketCmd = app.add_subcommand("ticket", "print a signed ticket for a user (development)");
    ticketCmd->fallthrough();  // --data may follow the user
    std::string user, room;
    int64_t ttl = 24 * 3600;
    ticketCmd->add_option("USER", user, "user id the ticket is for")->required();
    ticketCmd->add_option("--ttl", ttl, "seconds the ticket stays valid")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    ticketCmd->add_option("--room", room, "the only room the ticket admits");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "fracas-server: " << e.what() << "\n";
        return 2;
    }

    // Standard output carries only answers (a ticket, the port line); the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("fracas-server"));
    try {
        auto keys = Server::TicketKeys::LoadOrCreate(data);
        if (*ticketCmd) {
            std::cout << Server::IssueTicket(keys, {user, room, Server::UnixNow() + ttl}) << "\n";
            return 0;
        }
        auto code = Realtime::ParseRegion(region);
        if (!code || *code == Realtime::RegionCode::none) {
            std::cerr << "fracas-server: unknown region " << region << "\n";
            return 2;
        }
        options.Region = *code;
        options.Limits.MaxRooms = maxRooms;
        options.Limits.MaxPlayersPerRoom = maxPlayers;

        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);

        Server::RoomServer server(options, keys);
        server.Start();
        // The port line lets whoever started us find a port picked with --port 0.
        std::cout << "listening " << options.Address << " " << server.Port() << std::endl;
        while (!stopRequested) server.Poll(1);
        server.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "fracas-server: " << e.what() << "\n";
        return 1;
    }
}
