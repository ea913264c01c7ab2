/*
 * Runs the relay's network loop on one ENet host. Poll turns ENet events into calls on Impl: a
 * connection becomes a Conn under a fresh PeerId, its packets go through Receive, and an accepted
 * hello ties it to the world of its game version. From then on its messages go to that world's
 * RoomHost or to the relay of its room's match, both of which send through Impl::Send. Tick,
 * called from Poll, drives the clocks of the worlds. Nothing is locked, so Start, Poll, RoomCount
 * and Shutdown belong on one thread, with Start first.
 */
#include "server/realtime/room_server.h"

#include <enet/enet.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <set>
#include <stdexcept>

#include "platform/realtime/enet_link.h"
#include "platform/realtime/enet_peer_tuning.h"
#include "server/realtime/game_rules.h"

namespace Server {

using namespace Realtime;

namespace {

using Clock = std::chrono::steady_clock;

// Lives in Impl::conns from ENet's connect event until Forget, Refuse or Shutdown takes it out.
// Version and UserId stay empty until a hello is accepted. Poll fills the struct by position, so a
// field added or moved here has to be added or moved there too.
struct Conn {
    ENetPeer* Peer = nullptr;
    bool Authenticated = false;
    std::string Version;
    std::string UserId;
    int64_t WindowStartMs = 0;
    int Packets = 0;
    int64_t Bytes = 0;
    int64_t ConnectedAtMs = 0;
    // Half the minimum, so that lastTickMs - HeardAtMs is a huge positive number for a new link;
    // with INT64_MIN itself the subtraction would overflow.
    int64_t HeardAtMs = INT64_MIN / 2;  // when the room host was last told the link spoke
};

// A link that has not said who it is by then is dropped.
constexpr int64_t kHelloTimeoutMs = 5000;
// Links are looked over for a missing hello this often, not every tick: thousands of them are held.
constexpr int64_t kHelloCheckEveryMs = 250;
// The room host hears of a link's packets at most this often: a master counts as silent only after seconds, and
// a look-up a packet costs the relay's core.
constexpr int64_t kHeardEveryMs = 100;

}  // namespace

struct RoomServer::Impl : HostSink {
    // One room world per game version.
    struct World {
        // Matches holds on to *Host, so Host is declared first and destroyed last.
        std::unique_ptr<RoomHost> Host;
        std::unique_ptr<MatchRooms> Matches;
    };

    ServerOptions options;
    TicketKeys keys;
    ServerCounters& counters;
    ENetHost* host = nullptr;
    std::map<PeerId, Conn> conns;
    std::map<std::string, World> worlds;
    // Ids start at 1 because 0, read from a null peer->data, marks a peer that has no Conn.
    PeerId nextPeer = 1;
    Clock::time_point epoch = Clock::now();
    int64_t lastTickMs = 0;
    int64_t lastHelloCheckMs = 0;
    std::shared_ptr<GameRoomPolicy> policy = std::make_shared<GameRoomPolicy>();

    Impl(ServerOptions o, TicketKeys k, ServerCounters& c) : options(std::move(o)), keys(std::move(k)), counters(c) {}

    int64_t Now() const { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - epoch).count(); }

    // An unknown or already dropped id is ignored, so callers need not check first. Reliable
    // messages go in order on channel 0; the others go unsequenced on channel 1 and may be lost or
    // overtake each other.
    void Send(PeerId id, const ServerMessage& message, bool reliable) override {
        auto it = conns.find(id);
        if (it == conns.end() || !it->second.Peer) return;
        Realtime::Bytes bytes = Encode(message);
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        // ENet takes over the packet only when the send succeeds; after a failure it is still ours
        // to free.
        if (enet_peer_send(it->second.Peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }

    World* WorldOf(const Conn& c) {
        auto it = worlds.find(c.Version);
        return it == worlds.end() ? nullptr : &it->second;
    }

    // Cuts a link off at once, without a message. enet_peer_disconnect_now raises no disconnect
    // event, so the room host has to be told here, through Forget. The Conn is erased, so a caller
    // holding a reference to it must return straight away, as Receive does.
    void Drop(PeerId id, const std::string& why) {
        auto it = conns.find(id);
        if (it == conns.end()) return;
        spdlog::warn("dropping peer {} ({}): {}", id, it->second.UserId.empty() ? "unknown" : it->second.UserId, why);
        ++counters.PeersDropped;
        ENetPeer* peer = it->second.Peer;
        Forget(id);
        if (peer) {
            peer->data = nullptr;
            enet_peer_disconnect_now(peer, 0);
        }
    }

    // A link without an accepted hello has an empty Version. No world has that key, since OnHello
    // refuses it, so such a link is erased without a word to any room host.
    void Forget(PeerId id) {
        auto it = conns.find(id);
        if (it == conns.end()) return;
        if (World* w = WorldOf(it->second)) w->Host->Disconnect(id);
        conns.erase(it);
    }

    // Unlike Drop, this lets the reason reach the player: enet_peer_disconnect_later waits for
    // queued packets. Clearing data first makes Poll ignore whatever the peer still sends, and its
    // disconnect event. The room host is not told, so this is for links that have not been through
    // Connect.
    void Refuse(PeerId id, ErrorCode code, std::string text) {
        Send(id, Msg::Refused{code, std::move(text)}, true);
        auto it = conns.find(id);
        if (it != conns.end() && it->second.Peer) {
            it->second.Peer->data = nullptr;
            enet_peer_disconnect_later(it->second.Peer, 0);
        }
        conns.erase(id);
    }

    // Counts in fixed windows: the first packet 1000 ms or more after a window's start opens a new
    // one. The packet at hand is counted before the test, so with a limit of 600 the 600th passes
    // and the 601st fails.
    bool WithinRate(Conn& c, size_t size) {
        int64_t now = Now();
        if (now - c.WindowStartMs >= 1000) {
            c.WindowStartMs = now;
            c.Packets = 0;
            c.Bytes = 0;
        }
        c.Packets += 1;
        c.Bytes += static_cast<int64_t>(size);
        return c.Packets <= options.MaxPacketsPerSecond && c.Bytes <= options.MaxBytesPerSecond;
    }

    void Receive(PeerId id, std::span<const uint8_t> bytes) {
        auto it = conns.find(id);
        if (it == conns.end()) return;
        Conn& c = it->second;
        // Checked before decoding, so a flood is cut off without the cost of parsing it.
        if (!WithinRate(c, bytes.size())) return Drop(id, "over its packet or byte rate");
        ClientMessage m;
        try {
            m = DecodeClient(bytes);
        } catch (const WireError& e) {
            return Drop(id, std::string("malformed packet: ") + e.what());
        }
        if (auto* hello = std::get_if<Msg::Hello>(&m)) return OnHello(id, c, *hello);
        if (!c.Authenticated) return Drop(id, "spoke before its hello");
        World* w = WorldOf(c);
        if (!w) return Drop(id, "no world for its version");
        // Whether a room's master still speaks decides who else may take its role.
        if (lastTickMs - c.HeardAtMs >= kHeardEveryMs) {
            // The time of the last tick serves as the clock here. With a tick at 5000 and
            // HeardAtMs at 4950 the host is not told again; with a tick at 5050 it is.
            c.HeardAtMs = lastTickMs;
            w->Host->Heard(id);
        }
        if (auto* start = std::get_if<Msg::StartMatch>(&m)) return OnStartMatch(id, *w, *start);
        if (auto* inputs = std::get_if<Msg::MatchInputs>(&m)) {
            // Without a relay the inputs are ignored and the link is kept.
            if (auto [relay, actor] = RelayOf(*w, id); relay) relay->OnInputs(actor, *inputs);
            return;
        }
        if (auto* sum = std::get_if<Msg::MatchChecksum>(&m)) {
            if (auto [relay, actor] = RelayOf(*w, id); relay) {
                // The relay keeps a running total for its match, so only the growth is added: from
                // 2 to 3 adds 1.
                int before = relay->Desyncs();
                relay->OnChecksum(actor, *sum);
                counters.Desyncs += static_cast<uint64_t>(relay->Desyncs() - before);
            }
            return;
        }
        w->Host->Handle(id, m);
    }

    void OnHello(PeerId id, Conn& c, const Msg::Hello& hello) {
        if (c.Authenticated) return Drop(id, "a second hello");
        if (hello.Protocol != kProtocolVersion)
            return Refuse(id, ErrorCode::VersionMismatch,
                          "protocol " + std::to_string(hello.Protocol) + " is not spoken here");
        if (hello.Version.empty()) return Refuse(id, ErrorCode::VersionMismatch, "no game version");
        // The ticket is checked before a world is looked up or made, so a link with a bad ticket
        // cannot use up one of the MaxVersions places.
        TicketCheck check = VerifyTicket(keys, hello.Ticket, UnixNow());
        if (check.Error != TicketError::None) {
            ++counters.TicketsRefused;
            bool expired = check.Error == TicketError::Expired;
            spdlog::info("peer {} refused: ticket {}", id, expired ? "expired" : "invalid");
            return Refuse(id, expired ? ErrorCode::TicketExpired : ErrorCode::TicketInvalid,
                          expired ? "ticket expired" : "ticket invalid");
        }
        auto world = worlds.find(hello.Version);
        if (world == worlds.end()) {
            if (static_cast<int>(worlds.size()) >= options.MaxVersions)
                return Refuse(id, ErrorCode::VersionMismatch, "too many game versions on this server");
            World w;
            w.Host = std::make_unique<RoomHost>(*this, options.Limits, policy);
            w.Matches = std::make_unique<MatchRooms>(*w.Host, *this, options.Relay, options.MatchEnd, options.Verifier);
            // The raw pointer stays good when `w` is moved into the map, because the move passes
            // on the unique_ptr and leaves the MatchRooms object where it is.
            w.Host->OnRoomRemoved = [this, matches = w.Matches.get()](const std::string& room) {
                matches->Forget(room);
                policy->Forget(room);
            };
            world = worlds.emplace(hello.Version, std::move(w)).first;
        }
        // Version is set before Connect because Forget needs it to find the world the link must
        // leave.
        c.Authenticated = true;
        c.Version = hello.Version;
        c.UserId = check.Value.UserId;
        std::optional<std::string> bound;
        if (!check.Value.Room.empty()) bound = check.Value.Room;
        world->second.Host->Connect(id, c.UserId, hello.Nickname, bound);
        Send(id, Msg::Welcome{c.UserId, static_cast<uint8_t>(options.Region)}, true);
    }

    // Gives the relay of the peer's room and the peer's actor number in it. The relay is null for
    // a peer in no room, so callers test it before use.
    std::pair<MatchRelay*, int32_t> RelayOf(World& w, PeerId id) {
        auto [room, actor] = w.Host->RoomOf(id);
        if (!room) return {nullptr, 0};
        return {w.Matches->Find(room->Name), actor};
    }

    void OnStartMatch(PeerId id, World& w, const Msg::StartMatch& m) {
        // The failed operation is named by StartMatch's position in the ClientMessage variant, so
        // reordering the variant changes this number.
        const auto op = static_cast<uint8_t>(ClientMessage(Msg::StartMatch{}).index());
        auto [room, actor] = w.Host->RoomOf(id);
        if (!room) return Send(id, Msg::OpFailed{op, ErrorCode::NotAllowed, "not in a room"}, true);
        if (auto refusal = w.Matches->Start(*room, actor, m, Now()))
            Send(id, Msg::OpFailed{op, ErrorCode::NotAllowed, *refusal}, true);
    }

    void Tick() {
        int64_t now = Now();
        if (now - lastHelloCheckMs >= kHelloCheckEveryMs) {
            lastHelloCheckMs = now;
            // Collected first and dropped afterwards, since Drop erases from conns and would
            // invalidate the loop's iterator.
            std::vector<PeerId> silent;
            for (const auto& [id, c] : conns) {
                if (!c.Authenticated && now - c.ConnectedAtMs > kHelloTimeoutMs) silent.push_back(id);
            }
            for (PeerId id : silent) Drop(id, "no hello");
        }
        for (auto& [version, w] : worlds) {
            // Rooms go before matches: a room removed during Update has its match forgotten
            // through OnRoomRemoved before the matches tick.
            w.Host->Update(now);
            w.Matches->Tick(now);
        }
    }
};

RoomServer::RoomServer(ServerOptions options, TicketKeys keys)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(keys), counters_)) {}

RoomServer::~RoomServer() {
    // Shutdown leaves host null, so the host is not destroyed twice.
    if (impl_->host) enet_host_destroy(impl_->host);
}

void RoomServer::Start() {
    EnsureEnet();
    ENetAddress address{};
    if (enet_address_set_host(&address, impl_->options.Address.c_str()) != 0)
        throw std::runtime_error("cannot resolve " + impl_->options.Address);
    address.port = impl_->options.Port;
    impl_->host = enet_host_create(&address, impl_->options.MaxPeers, 2, 0, 0);
    if (!impl_->host)
        throw std::runtime_error("cannot listen on " + impl_->options.Address + ":" +
                                 std::to_string(impl_->options.Port));
    spdlog::info("room server of region {} listening on {}:{}", RegionName(impl_->options.Region),
                 impl_->options.Address, Port());
}

uint16_t RoomServer::Port() const { return impl_->host ? impl_->host->address.port : 0; }

size_t RoomServer::RoomCount() const {
    size_t n = 0;
    for (const auto& [v, w] : impl_->worlds) n += w.Host->RoomCount();
    return n;
}

void RoomServer::Poll(int timeoutMs) {
    Impl& s = *impl_;
    if (!s.host) return;
    ENetEvent event;
    // Only the first call waits; later ones drain what has already arrived. On a quiet network the
    // tick is looked at after this wait, so a long timeoutMs delays it.
    int wait = timeoutMs;
    while (enet_host_service(s.host, &event, static_cast<enet_uint32>(wait)) > 0) {
        wait = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = s.nextPeer++;
                event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                TunePeer(event.peer, s.options.PeerTimeoutMs);
                s.conns[id] = Conn{event.peer, false, {}, {}, s.Now(), 0, 0, s.Now(), INT64_MIN / 2};
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
                if (id != 0) s.Receive(id, std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
                // ENet reuses its peer slots, so the old id must not stay behind.
                event.peer->data = nullptr;
                if (id != 0) s.Forget(id);
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        // A flood of packets must not starve the tick clock.
        int64_t now = s.Now();
        // The rest of the queue waits for the next Poll. At a TickRate of 30 a tick is due after
        // 1000 / 30 = 33 ms; the rate must be at least 1.
        if (now - s.lastTickMs >= 1000 / s.options.Relay.TickRate) break;
    }
    CapRetransmitWaits(s.host);
    int64_t now = s.Now();
    if (now - s.lastTickMs >= 1000 / s.options.Relay.TickRate) {
        // Set to the present, not advanced by one interval, so a late tick is not followed by a
        // burst of others.
        s.lastTickMs = now;
        s.Tick();
    }
    // Sends what the tick queued now instead of at the next Poll.
    enet_host_flush(s.host);
}

void RoomServer::Shutdown(int graceMs) {
    Impl& s = *impl_;
    if (!s.host) return;
    size_t rooms = RoomCount();
    for (auto& [v, w] : s.worlds) {
        w.Matches->LogAll();
        // Closing the rooms needs no clean-up match by match, since the worlds are cleared whole
        // below.
        w.Host->OnRoomRemoved = nullptr;
        w.Host->CloseAll();
    }
    for (auto& [id, c] : s.conns) {
        // Has to come before the disconnect, after which ENet accepts no more packets for the
        // peer.
        s.Send(id, Msg::Refused{ErrorCode::ServerClosing, "the server is closing"}, true);
        if (c.Peer) enet_peer_disconnect_later(c.Peer, 0);
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(graceMs);
    ENetEvent event;
    // These service calls also send the queued goodbyes. The loop ends early once each peer's
    // disconnect has erased its Conn.
    while (!s.conns.empty() && Clock::now() < deadline) {
        if (enet_host_service(s.host, &event, 10) <= 0) continue;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
            s.conns.erase(id);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
        }
    }
    spdlog::info("closed {} rooms; {} peers left without a goodbye", rooms, s.conns.size());
    s.conns.clear();
    s.worlds.clear();
    enet_host_destroy(s.host);
    s.host = nullptr;
}

}  // namespace Server
