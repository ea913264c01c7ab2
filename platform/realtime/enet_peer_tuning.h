// How every ENet link of the game, client or server, behaves on a lossy
// mobile network. Both ends tune their peers here so that they agree on when
// a link is gone: after a silence, never after a run of unlucky losses.
#pragma once

#include <enet/enet.h>

#include <cstdint>

namespace Realtime {

// A lost reliable message is sent again at most this long after the last try.
// ENet doubles the wait on every loss, which under steady loss stalls the
// reliable channel for many seconds and then gives the link up.
constexpr uint32_t kMaxRetransmitWaitMs = 1000;

// A peer is gone once nothing it sends has acknowledged us for silenceMs
// while we kept asking (every kMaxRetransmitWaitMs at worst); ENet's pings keep
// an idle link talking. Once connected, no thinning out of unreliable packets
// when the round trip wobbles: match traffic is small and repeats itself.
void TunePeer(ENetPeer* peer, uint32_t silenceMs);

// Caps the retransmission wait of every message in flight on the host's
// peers; called after each service of the host, before the next timeout check.
void CapRetransmitWaits(ENetHost* host);

}  // namespace Realtime
