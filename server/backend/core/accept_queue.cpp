/*
 * Empties a listening socket's queue in one bounded pass, and polls an accepted socket for a
 * client that has left.
 */
#include "server/backend/core/accept_queue.h"

#include <poll.h>

#include <boost/asio/error.hpp>

namespace Server {

std::size_t TakeQueuedConnections(boost::asio::ip::tcp::acceptor& acceptor, std::size_t most,
                                  const std::function<void(boost::asio::ip::tcp::socket)>& take,
                                  boost::system::error_code& fault) {
    fault.clear();
    std::size_t taken = 0;
    while (taken < most) {
        boost::system::error_code ec;
        boost::asio::ip::tcp::socket socket = acceptor.accept(ec);
        // The normal end: with 3 connections waiting and `most` 256, the fourth accept stops here
        // and 3 is returned, `fault` still clear.
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again) break;
        // A client that gave up while queued: the next one may be alive.
        if (ec == boost::asio::error::connection_aborted) continue;
        if (ec) {
            fault = ec;
            break;
        }
        ++taken;
        take(std::move(socket));
    }
    return taken;
}

bool PeerGaveUp(boost::asio::ip::tcp::socket& socket) {
    // Just POLLRDHUP is requested, since poll reports POLLHUP and POLLERR unasked; the zero
    // timeout makes it return at once.
    pollfd probe{socket.native_handle(), POLLRDHUP, 0};
    if (::poll(&probe, 1, 0) <= 0) return false;
    return (probe.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace Server
