/*
 * Keeps one dialled ENet connection and turns its events into handler calls. Open creates a host
 * and starts the dial, but the link counts as connected only once Poll has seen ENet's connect
 * event, so Poll must be called regularly and Send drops messages until then. Host, peer and the
 * connected flag live in Impl, where Poll and Close clear them. Traffic totals outlive each host,
 * while Health and the round trip read the live peer.
 */
#include "platform/realtime/enet_link.h"

#include <enet/enet.h>

#include "platform/realtime/enet_peer_tuning.h"

#include <mutex>
#include <stdexcept>

namespace Realtime {

void EnsureEnet() {
    static std::once_flag once;
    // A throw leaves the flag unset, so the next caller tries again; the shutdown is registered
    // only after a successful start.
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("ENet failed to start");
        std::atexit(enet_deinitialize);
    });
}

struct EnetLink::Impl {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    uint32_t silenceMs = 0;
    TrafficStats closed;  // counters of hosts already destroyed
};

EnetLink::EnetLink() : impl_(std::make_unique<Impl>()) { EnsureEnet(); }

std::optional<std::string> ResolveHost(const std::string& host) {
    ENetAddress address{};
    if (host.empty() || enet_address_set_host(&address, host.c_str()) != 0) return std::nullopt;
    char ip[64] = {};
    if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) return std::nullopt;
    return std::string(ip);
}

EnetLink::~EnetLink() {
    // Peers live in their host's memory, so the peer goes first. A reset tells the other end
    // nothing; a connected link says goodbye only through Close.
    if (impl_->peer) enet_peer_reset(impl_->peer);
    if (impl_->host) enet_host_destroy(impl_->host);
}

bool EnetLink::Open(const std::string& hostName, uint16_t port, uint32_t timeoutMs, uint32_t silenceMs) {
    Close();
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName.c_str()) != 0) return false;
    address.port = port;
    impl_->host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!impl_->host) return false;
    impl_->peer = enet_host_connect(impl_->host, &address, 2, 0);
    if (!impl_->peer) return false;
    TunePeer(impl_->peer, timeoutMs);
    // Kept for the connect event: the dial runs under timeoutMs, and only then does this limit
    // take over. With timeoutMs 5000 and silenceMs 0, both are 5000.
    impl_->silenceMs = silenceMs > 0 ? silenceMs : timeoutMs;
    return true;
}

bool EnetLink::IsOpen() const { return impl_->peer != nullptr; }

void EnetLink::Send(std::span<const uint8_t> bytes, bool reliable) {
    if (!impl_->peer || !impl_->connected) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // ENet owns the packet only when the send succeeds; a refused one would leak unless destroyed
    // here.
    if (enet_peer_send(impl_->peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

void EnetLink::Poll(const std::function<void(EventKind, std::span<const uint8_t>)>& handler) {
    if (!impl_->host) return;
    ENetEvent event;
    // The handler may call Close, which nulls the host, so it is checked again before every
    // service call.
    while (impl_->host && enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                impl_->connected = true;
                TunePeer(impl_->peer, impl_->silenceMs);
                handler(EventKind::Connected, {});
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                impl_->connected = false;
                // State is cleared before the handler runs, so it may call Open; returning
                // afterwards leaves a new host to the next Poll. A dial that times out also ends
                // here.
                impl_->peer = nullptr;
                handler(EventKind::Disconnected, {});
                return;
            case ENET_EVENT_TYPE_RECEIVE: {
                std::span<const uint8_t> bytes(event.packet->data, event.packet->dataLength);
                // The handler may close the link; the packet is ours until destroyed here.
                handler(EventKind::Received, bytes);
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    CapRetransmitWaits(impl_->host);
}

void EnetLink::Flush() {
    if (impl_->host) enet_host_flush(impl_->host);
}

void EnetLink::Close() {
    if (impl_->peer) {
        if (impl_->connected) {
            enet_peer_disconnect_now(impl_->peer, 0);
        } else {
            enet_peer_reset(impl_->peer);
        }
        impl_->peer = nullptr;
    }
    impl_->connected = false;
    if (impl_->host) {
        auto t = Traffic();
        // Taken while the host still exists, because Traffic adds its counters to the earlier
        // total. Nulling the host below keeps them from being counted twice.
        impl_->closed = t;
        enet_host_destroy(impl_->host);
        impl_->host = nullptr;
    }
}

int EnetLink::RoundTripMs() const {
    return impl_->peer && impl_->connected ? static_cast<int>(impl_->peer->roundTripTime) : 0;
}

int EnetLink::RoundTripVarianceMs() const {
    return impl_->peer && impl_->connected ? static_cast<int>(impl_->peer->roundTripTimeVariance) : 0;
}

TrafficStats EnetLink::Traffic() const {
    TrafficStats t = impl_->closed;
    if (impl_->host) {
        t.BytesIn += impl_->host->totalReceivedData;
        t.BytesOut += impl_->host->totalSentData;
        t.PacketsIn += impl_->host->totalReceivedPackets;
        t.PacketsOut += impl_->host->totalSentPackets;
    }
    return t;
}

LinkHealth EnetLink::Health() const {
    LinkHealth h;
    ENetPeer* peer = impl_->peer;
    if (!peer || !impl_->connected) return h;
    const enet_uint32 now = enet_time_get();
    for (ENetListIterator it = enet_list_begin(&peer->sentReliableCommands);
         it != enet_list_end(&peer->sentReliableCommands); it = enet_list_next(it)) {
        // The cast works because the list node is the first member of ENetOutgoingCommand.
        if (++h.InFlight == 1) h.OldestTries = reinterpret_cast<ENetOutgoingCommand*>(it)->sendAttempts;
    }
    if (peer->lastReceiveTime != 0) h.SinceAnswerMs = static_cast<int>(now - peer->lastReceiveTime);
    // Unsigned subtraction survives the clock wrapping; a check already overdue comes out
    // negative, 1000 - 1005 giving -5.
    h.NextRetryCheckMs = h.InFlight > 0 ? static_cast<int>(peer->nextTimeout - now) : 0;
    h.RoundTripMs = static_cast<int>(peer->roundTripTime);
    return h;
}

std::string Describe(const LinkHealth& h) {
    return std::to_string(h.InFlight) + " reliable in flight (the first in line sent " + std::to_string(h.OldestTries) +
           " times, looked at again in " + std::to_string(h.NextRetryCheckMs) + " ms), last answer " +
           (h.SinceAnswerMs < 0 ? std::string("never") : std::to_string(h.SinceAnswerMs) + " ms ago") +
           ", round trip " + std::to_string(h.RoundTripMs) + " ms";
}

}  // namespace Realtime
