// Starts the real fracas-server on a free loopback port with a fresh data
// folder, and the means to drive room clients against it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/room_client.h"
#include "server/realtime/ticket.h"

namespace Server {

class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    ~ServerProcess();

    uint16_t Port() const { return port_; }
    const TicketKeys& Keys() const { return keys_; }
    std::string TicketFor(const std::string& user, const std::string& room = "", int64_t ttl = 3600) const;
    // Sends SIGTERM and waits; the exit status and what the server logged.
    int Terminate(std::string* log = nullptr);
    bool Running() const { return pid_ > 0; }

private:
    std::filesystem::path data_;
    TicketKeys keys_;
    int pid_ = -1;
    uint16_t port_ = 0;
    std::filesystem::path logFile_;
};

// A client with a recorded callback log, pointed at the server.
struct TestClient : Realtime::RoomListener {
    // port: where to dial instead of the server's own (a proxy in front of it).
    TestClient(const ServerProcess& server, const std::string& user, const std::string& version = "rs_ver1",
               uint16_t port = 0);
    std::unique_ptr<Realtime::RoomClient> client;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> events;  // code, sender

    bool Has(const std::string& line) const;
    void OnConnectedToMaster() override { log.push_back("connected"); }
    void OnDisconnected(Realtime::DisconnectCause c) override {
        log.push_back(std::string("disconnected ") + Realtime::CauseName(c));
    }
    void OnJoinedRoom() override { log.push_back("joined"); }
    void OnJoinRoomFailed(Realtime::ErrorCode c, const std::string&) override {
        log.push_back(std::string("join failed ") + Realtime::ErrorName(c));
    }
    void OnCreateRoomFailed(Realtime::ErrorCode c, const std::string&) override {
        log.push_back(std::string("create failed ") + Realtime::ErrorName(c));
    }
    void OnLeftRoom() override { log.push_back("left"); }
    void OnPlayerEnteredRoom(const Realtime::Player& p) override {
        log.push_back("entered " + std::to_string(p.ActorNumber));
    }
    void OnPlayerLeftRoom(const Realtime::Player& p, bool inactive) override {
        log.push_back("player left " + std::to_string(p.ActorNumber) + (inactive ? " inactive" : ""));
    }
    void OnRoomPropertiesUpdate(const Realtime::Properties& change) override;
    void OnPlayerPropertiesUpdate(const Realtime::Player& p, const Realtime::Properties& change) override;
    void OnMasterClientSwitched(const Realtime::Player& p) override {
        log.push_back("master " + std::to_string(p.ActorNumber));
    }
    void OnOperationFailed(uint8_t, Realtime::ErrorCode c, const std::string&) override {
        log.push_back(std::string("failed ") + Realtime::ErrorName(c));
    }
};

// Services every client until the condition holds or the time is up.
bool PumpUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

}  // namespace Server
