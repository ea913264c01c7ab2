// Taking the connections that wait in a listening socket's queue. An acceptor with one accept outstanding takes
// one connection a turn of its event loop; under a burst of thousands of clients, each turn also runs every
// handshake and request then ready, so the kernel's queue stays full, connections wait there until their
// clients give up, and the server spends its time on handshakes nobody waits for. The backend takes every
// waiting connection (up to a bound) each time the listening socket is ready, and drops at once those whose
// clients already left.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <cstddef>
#include <functional>

namespace Server {

// Accepts, without blocking, the connections already queued on a non-blocking acceptor, at most `most`,
// handing each to `take`. Returns how many were taken; stops early (leaving the fault in `fault`) on an error
// other than an empty queue, such as running out of file descriptors.
std::size_t TakeQueuedConnections(boost::asio::ip::tcp::acceptor& acceptor, std::size_t most,
                                  const std::function<void(boost::asio::ip::tcp::socket)>& take,
                                  boost::system::error_code& fault);

// Whether the client of a just-accepted connection has already closed its side: it gave up while queued, and
// a TLS handshake for it (the costliest step of a connection) would be for nobody. Does not block.
bool PeerGaveUp(boost::asio::ip::tcp::socket& socket);

}  // namespace Server
