// A backend server program run by this process on loopback: started with its data folder, known to be up once it
// prints "backend listening on HOST:PORT", and pinned by the fingerprint it keeps in that folder (tls.fingerprint).
// It ends with its starter: by Stop, by the destructor, or by the system if the starter dies.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/websocket_service_client.h"

namespace Backend {

struct LocalServerOptions {
    std::filesystem::path program;
    std::filesystem::path dataFolder;
    // Added after "--data FOLDER"; by default a free backend port and a free realtime port.
    std::vector<std::string> arguments = {"--backend-port", "0", "--port", "0"};
    double startSeconds = 20;
};

class LocalServer {
public:
    // Starts the program and waits for its listening line; throws std::runtime_error saying why it did not come up
    // (with the end of what it wrote on standard error).
    explicit LocalServer(LocalServerOptions options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The address it listens on, with the pin of its certificate.
    const ServiceAddress& Address() const { return address_; }
    pid_t Pid() const { return pid_; }
    // Sends the signal and, for a fatal one, waits for the program's end.
    void Kill(int signal);
    // SIGTERM, then SIGKILL after five seconds; nothing when it has ended.
    void Stop();
    bool Running();

private:
    LocalServerOptions options_;
    ServiceAddress address_;
    pid_t pid_ = -1;
    std::filesystem::path errorFile_;
};

// The way a game finds its own server: the one that answers on 127.0.0.1 at `port`, pinned by the fingerprint in
// `dataFolder`, or else `program` started there with that folder. Called again after the server has gone, it starts
// a new one on the same folder.
WebSocketServiceClient::AddressFinder FindOrStartLocalServer(std::filesystem::path program,
                                                             std::filesystem::path dataFolder, uint16_t port);

// Reads the fingerprint a server keeps in its data folder; empty when there is none.
std::string ReadServerPin(const std::filesystem::path& dataFolder);
// Whether anything accepts a TCP connection at the address within the time.
bool Answers(const ServiceAddress& address, double seconds);

}  // namespace Backend
