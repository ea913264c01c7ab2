// Taking a burst of queued connections at once, and dropping those whose clients have left.
#include "server/backend/core/accept_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace Server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

TEST(AcceptQueue, TakesEveryQueuedConnectionInOneTurnAndSeesWhichClientsLeft) {
    asio::io_context io;
    // Port 0 lets the system pick a free port, which the clients read back from the acceptor.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // Without this, accepting from an empty queue would wait for a client and the first call below
    // would never return.
    acceptor.non_blocking(true);
    boost::system::error_code fault;
    EXPECT_EQ(TakeQueuedConnections(
                  acceptor, 100, [](tcp::socket) {}, fault),
              0u)
        << "an empty queue";
    EXPECT_FALSE(fault);

    // Forty clients queue up; every fourth gives up before the server gets to it.
    std::vector<tcp::socket> clients;
    // The client's port is what both ends can see, so it tells which taken socket belongs to which
    // client.
    std::map<uint16_t, bool> leftByPort;
    for (int i = 0; i < 40; ++i) {
        tcp::socket client(io);
        // The system completes the connection while it waits in the listen queue, so one thread
        // can play both sides.
        client.connect(acceptor.local_endpoint());
        bool leaves = i % 4 == 0;
        leftByPort[client.local_endpoint().port()] = leaves;
        if (leaves) {
            client.shutdown(tcp::socket::shutdown_both);
            client.close();
        } else {
            // Held until the end, because destroying a socket closes it and its client would look
            // gone.
            clients.push_back(std::move(client));
        }
    }
    // Gives the closes time to reach the server's side before PeerGaveUp looks for them.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    std::vector<tcp::socket> taken;
    EXPECT_EQ(TakeQueuedConnections(
                  acceptor, 25, [&](tcp::socket s) { taken.push_back(std::move(s)); }, fault),
              25u)
        << "no more than asked for";
    EXPECT_EQ(TakeQueuedConnections(
                  acceptor, 100, [&](tcp::socket s) { taken.push_back(std::move(s)); }, fault),
              15u)
        << "the rest, at once";
    EXPECT_FALSE(fault);
    ASSERT_EQ(taken.size(), 40u);
    int gaveUp = 0;
    for (auto& socket : taken) {
        bool left = leftByPort.at(socket.remote_endpoint().port());
        EXPECT_EQ(PeerGaveUp(socket), left) << "the client on port " << socket.remote_endpoint().port();
        gaveUp += left;
    }
    EXPECT_EQ(gaveUp, 10);
}

}  // namespace
}  // namespace Server
