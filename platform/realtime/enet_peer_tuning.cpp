#include "platform/realtime/enet_peer_tuning.h"

#include <enet/time.h>

#include <algorithm>

namespace Realtime {

void TunePeer(ENetPeer* peer, uint32_t silenceMs) {
    // Minimum and maximum alike: the silence alone decides, not how many tries it took.
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, silenceMs, silenceMs);
    enet_peer_ping_interval(peer, ENET_PEER_PING_INTERVAL);
    // The throttle is agreed with the other end, so only over an established link.
    if (peer->state == ENET_PEER_STATE_CONNECTED) {
        // The other end has just answered. ENet still dates the silence from the first dial attempt that went
        // unanswered, which would end a link that took a few tries to reach at its first loss.
        peer->earliestTimeout = 0;
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION,
                                     0);
    }
}

void CapRetransmitWaits(ENetHost* host) {
    if (!host) return;
    for (size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer& peer = host->peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED || enet_list_empty(&peer.sentReliableCommands)) continue;
        // ENet looks at its messages in flight again only at the peer's next timeout, which it sets from the
        // first message's wait alone, often doubled just before: it is brought forward to the earliest
        // message due, or a resent batch would wait twice the cap.
        enet_uint32 due = peer.nextTimeout;
        for (ENetListIterator it = enet_list_begin(&peer.sentReliableCommands);
             it != enet_list_end(&peer.sentReliableCommands); it = enet_list_next(it)) {
            auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
            command->roundTripTimeout = std::min(command->roundTripTimeout, kMaxRetransmitWaitMs);
            const enet_uint32 retry = command->sentTime + command->roundTripTimeout;
            if (ENET_TIME_LESS(retry, due)) due = retry;
        }
        peer.nextTimeout = due;
    }
}

}  // namespace Realtime
