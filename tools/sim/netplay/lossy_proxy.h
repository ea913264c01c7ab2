// A UDP relay between one client and the server that delays, jitters and
// drops datagrams both ways, so that tests and fracas-sim can play over a bad link on loopback.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace Server {

struct LinkShape {
    int DelayMs = 50;   // one way
    int JitterMs = 10;  // added uniformly in [0, JitterMs]
    double Loss = 0.05;
};

class LossyProxy {
public:
    LossyProxy(uint16_t serverPort, LinkShape shape, uint32_t seed);
    ~LossyProxy();
    uint16_t Port() const { return port_; }
    // From now on every datagram is dropped, both ways: the link falls silent.
    void Cut() { cut_ = true; }

private:
    void Loop(uint16_t serverPort, LinkShape shape, uint32_t seed);
    int clientSide_ = -1, serverSide_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

}  // namespace Server
