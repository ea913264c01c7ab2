/*
 * Relays datagrams between one client and a server on loopback through two sockets, so that the
 * server sees the relay's second socket as the client's address. A thread started by the
 * constructor reads both sockets, gives each datagram it keeps a time to leave, and sends it on
 * from a queue ordered by that time. Other threads reach the loop through two atomic flags, one to
 * stop it and one to silence the link.
 */
#include "tools/sim/netplay/lossy_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

namespace Server {

namespace {

using Clock = std::chrono::steady_clock;

int BoundSocket(uint16_t& port) {
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("no bind");
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

struct Datagram {
    Clock::time_point Due;
    bool ToServer;
    std::vector<uint8_t> Bytes;
    bool operator>(const Datagram& o) const { return Due > o.Due; }
};

}  // namespace

LossyProxy::LossyProxy(uint16_t serverPort, LinkShape shape, uint32_t seed) {
    clientSide_ = BoundSocket(port_);
    uint16_t unused = 0;
    serverSide_ = BoundSocket(unused);
    // Started last, as Loop uses both sockets from its first turn.
    thread_ = std::thread([=, this] { Loop(serverPort, shape, seed); });
}

LossyProxy::~LossyProxy() {
    stop_ = true;
    // Loop must have ended before the descriptors it polls are closed.
    thread_.join();
    close(clientSide_);
    close(serverSide_);
}

void LossyProxy::Loop(uint16_t serverPort, LinkShape shape, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> jitter(0, shape.JitterMs);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(serverPort);
    sockaddr_in client{};
    bool knowClient = false;
    // std::greater puts the earliest Due on top; the default order would put the latest there.
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> pending;
    std::vector<uint8_t> buffer(65536);
    while (!stop_) {
        pollfd fds[2] = {{clientSide_, POLLIN, 0}, {serverSide_, POLLIN, 0}};
        // The 1 ms limit keeps queued datagrams leaving on time, and stop_ noticed, on a quiet
        // link.
        poll(fds, 2, 1);
        for (int side = 0; side < 2; ++side) {
            if (!(fds[side].revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            ssize_t n =
                recvfrom(fds[side].fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n <= 0) continue;
            if (side == 0) {
                // Learnt before the loss check, so even a dropped datagram tells where replies go.
                client = from;
                knowClient = true;
            }
            if (cut_ || chance(rng) < shape.Loss) continue;
            // With DelayMs 50 and JitterMs 10 this is 50 to 60 ms, so a datagram can overtake one
            // received shortly before it.
            auto due = Clock::now() + std::chrono::milliseconds(shape.DelayMs + jitter(rng));
            pending.push({due, side == 0, std::vector<uint8_t>(buffer.begin(), buffer.begin() + n)});
        }
        while (!pending.empty() && pending.top().Due <= Clock::now()) {
            // d refers into the queue, so pop comes after the send.
            const Datagram& d = pending.top();
            if (d.ToServer) {
                sendto(serverSide_, d.Bytes.data(), d.Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                       sizeof server);
            } else if (knowClient) {
                sendto(clientSide_, d.Bytes.data(), d.Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client),
                       sizeof client);
            }
            pending.pop();
        }
    }
}

}  // namespace Server
