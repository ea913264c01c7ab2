// What one server core can relay. Full rooms of twelve players, each player's
// input packet decoded from its wire bytes and taken, the tick fixed on the
// relay's clock, and every player's confirmed-ticks packet made and encoded,
// as the server does once a tick; the count of rooms one core keeps with 99 %
// of its ticks done inside the tick (the players' own work is off its clock). And datagrams a second through one UDP
// socket on loopback, the relay's messages over ENet beside a bare echo.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/realtime/input_codec.h"
#include "platform/realtime/messages.h"
#include "server/realtime/match_relay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kPlayers = 12;
constexpr int32_t kTickRate = 60;

// A player's input record: a move angle, a button now and then, a fire point.
Lockstep::PlayerInput InputAt(int32_t player, int32_t tick) {
    Lockstep::PlayerInput in;
    in.Record.assign(11, 0);
    in.Record[0] = static_cast<uint8_t>((tick / 40 + player) % 360);
    if ((tick + player * 7) % 30 == 0) in.Record[2] = 1;
    in.Flags = in.Record[2] ? Lockstep::InputFlags::None : Lockstep::InputFlags::Repeatable;
    return in;
}

int LoopbackSocket(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("no bind");
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    timeval wait{0, 200000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

// The kernel's share of the relay's work, on the relay's own core: every
// datagram in is read from a socket (the players' sends are theirs, made off
// the relay's clock), every datagram out is sent to a sink, one system call
// each, as the server's link does.
struct Sockets {
    int self = -1, sink = -1;
    sockaddr_in selfAddress{}, sinkAddress{};
    std::vector<uint8_t> buffer = std::vector<uint8_t>(2048);
    Sockets() {
        uint16_t selfPort = 0, sinkPort = 0;
        self = LoopbackSocket(selfPort);
        sink = LoopbackSocket(sinkPort);
        int big = 8 << 20;
        setsockopt(self, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        for (auto [a, port] : {std::pair{&selfAddress, selfPort}, std::pair{&sinkAddress, sinkPort}}) {
            a->sin_family = AF_INET;
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a->sin_port = htons(port);
        }
    }
    ~Sockets() {
        close(self);
        close(sink);
    }
    // A player's datagram on its way to the relay.
    void Arrive(const Realtime::Bytes& wire) {
        sendto(sink, wire.data(), wire.size(), 0, reinterpret_cast<sockaddr*>(&selfAddress), sizeof selfAddress);
    }
    // The next datagram as the relay reads it.
    std::span<const uint8_t> In() {
        const ssize_t n = recv(self, buffer.data(), buffer.size(), 0);
        return {buffer.data(), n > 0 ? static_cast<size_t>(n) : 0};
    }
    void Out(const Realtime::Bytes& wire) {
        sendto(self, wire.data(), wire.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sinkAddress),
               sizeof sinkAddress);
    }
    // What the relay sent, thrown away off its clock so that the sink never fills.
    void Drain() {
        while (recv(sink, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {
        }
    }
};

// One room's relay and the wire bytes its players send, tick by tick.
struct Room {
    std::unique_ptr<Server::MatchRelay> relay;
    std::vector<Realtime::Bytes> wires;
    explicit Room(int index) {
        std::vector<int32_t> actors;
        for (int32_t a = 1; a <= kPlayers; ++a) actors.push_back(a);
        relay = std::make_unique<Server::MatchRelay>("room" + std::to_string(index), kPlayers, Realtime::Bytes(64, 1),
                                                     actors, 0);
    }
    // What every player sends at `ms`: its newest six inputs, a few ticks
    // ahead of the clock, acknowledging what it has. The players' work.
    void Send(int64_t ms, Sockets* sockets) {
        const int32_t clock = relay->ClockTick(ms);
        wires.clear();
        for (int32_t p = 0; p < kPlayers; ++p) {
            std::vector<Lockstep::PlayerInput> recent;
            for (int32_t t = clock - 1; t <= clock + 4; ++t) recent.push_back(InputAt(p, t));
            const int32_t ack = std::max(0, relay->FixedTick() - 12);
            wires.push_back(Realtime::Encode(Realtime::ClientMessage{
                Realtime::Msg::MatchInputs{clock - 1, Realtime::EncodeInputs(recent), ack, ack}}));
            if (sockets) sockets->Arrive(wires.back());
        }
    }
    // One server tick at `ms`: every player's packet in, the clock, every packet out. Bytes made, for the optimiser.
    size_t Relay(int64_t ms, Sockets* sockets) {
        size_t bytes = 0;
        for (int32_t p = 0; p < kPlayers; ++p) {
            const auto message = Realtime::DecodeClient(
                sockets ? sockets->In() : std::span<const uint8_t>(wires[static_cast<size_t>(p)]));
            relay->OnInputs(p + 1, std::get<Realtime::Msg::MatchInputs>(message));
        }
        relay->Advance(ms, [](int32_t) { return true; });
        for (int32_t p = 0; p < kPlayers; ++p) {
            if (auto packet = relay->PacketFor(p + 1, ms)) {
                const Realtime::Bytes wire = Realtime::Encode(Realtime::ServerMessage{*packet});
                if (sockets) sockets->Out(wire);
                bytes += wire.size();
            }
        }
        return bytes;
    }
};

// The share of ticks the relay did within the tick, for this many rooms on
// this thread: each room's players send, then the relay's part is timed.
double OnTimeShare(int rooms, int ticks, Sockets* sockets) {
    std::vector<Room> all;
    all.reserve(static_cast<std::size_t>(rooms));
    for (int i = 0; i < rooms; ++i) all.emplace_back(i);
    const double budgetUs = 1e6 / kTickRate;
    int onTime = 0;
    size_t bytes = 0;
    for (int t = 1; t <= ticks; ++t) {
        const int64_t ms = static_cast<int64_t>(t) * 1000 / kTickRate;
        Clock::duration spent{};
        for (Room& r : all) {
            r.Send(ms, sockets);
            const auto start = Clock::now();
            bytes += r.Relay(ms, sockets);
            spent += Clock::now() - start;
            if (sockets) sockets->Drain();
        }
        if (std::chrono::duration<double, std::micro>(spent).count() <= budgetUs) ++onTime;
    }
    benchmark::DoNotOptimize(bytes);
    return static_cast<double>(onTime) / ticks;
}

// Doubles the rooms while 99 % of ticks are on time, then halves the step
// down to ten rooms: the most full rooms one core relays.
int MostRooms(Sockets* sockets) {
    int low = 0, high = 50;
    while (OnTimeShare(high, 300, sockets) >= 0.99) {
        low = high;
        high *= 2;
        if (high > 100000) break;
    }
    while (high - low > 10) {
        const int mid = (low + high) / 2;
        (OnTimeShare(mid, 300, sockets) >= 0.99 ? low : high) = mid;
    }
    return low;
}

// The relay alone, and with each datagram through the kernel.
void BM_RelayFullRoomsOnOneCore(benchmark::State& state) {
    int bare = 0, withSockets = 0;
    for (auto _ : state) {
        bare = MostRooms(nullptr);
        Sockets sockets;
        withSockets = MostRooms(&sockets);
    }
    state.counters["rooms_99pct_on_time"] = bare;
    state.counters["rooms_99pct_on_time_with_sockets"] = withSockets;
}
BENCHMARK(BM_RelayFullRoomsOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kWindow = 32;        // datagrams in flight from the sender
constexpr size_t kDatagram = 220;  // about a confirmed-ticks packet of a full room
constexpr auto kMeasure = std::chrono::milliseconds(1500);

// A bare UDP echo: a sender keeps a window of datagrams in flight; the echo
// thread sends each one back. Round trips a second.
double BareUdpEchoRate() {
    double rate = 0;
    {
        uint16_t echoPort = 0, senderPort = 0;
        const int echo = LoopbackSocket(echoPort);
        const int sender = LoopbackSocket(senderPort);
        std::atomic<bool> stop{false};
        std::thread echoer([&] {
            std::vector<uint8_t> buffer(2048);
            while (!stop) {
                sockaddr_in from{};
                socklen_t len = sizeof from;
                const ssize_t n =
                    recvfrom(echo, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (n > 0)
                    sendto(echo, buffer.data(), static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
        });
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(echoPort);
        std::vector<uint8_t> datagram(kDatagram, 7);
        for (int i = 0; i < kWindow; ++i)
            sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        int64_t back = 0;
        const auto end = Clock::now() + kMeasure;
        while (Clock::now() < end) {
            if (recv(sender, datagram.data(), datagram.size(), 0) <= 0) {
                sendto(sender, datagram.data(), kDatagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);  // one lost
                continue;
            }
            ++back;
            sendto(sender, datagram.data(), kDatagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        }
        stop = true;
        echoer.join();
        close(echo);
        close(sender);
        rate = static_cast<double>(back) / std::chrono::duration<double>(kMeasure).count();
    }
    return rate;
}

// The same window over ENet, as the server's link runs: the server side takes
// each client datagram as a match-input message, decodes it, and answers with
// an encoded confirmed-ticks message of a full room, unsequenced. Round trips a second.
// Round trips a second, or 0 when ENet could not be set up; and the
// datagrams the server took a second (ENet puts several messages in one).
double RelayOverEnetRate(double& datagramsPerS) {
    double rate = 0;
    {
        if (enet_initialize() != 0) return 0;
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        ENetHost* server = enet_host_create(&address, 4, 2, 0, 0);
        ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!server || !client) return 0;
        ENetAddress serverAddress{};
        enet_address_set_host(&serverAddress, "127.0.0.1");
        serverAddress.port = server->address.port;
        ENetPeer* peer = enet_host_connect(client, &serverAddress, 2, 0);
        std::atomic<bool> stop{false};
        std::thread relay([&] {
            Room room(0);
            for (int t = 1; t < 300; ++t) {
                room.Send(t * 1000 / kTickRate, nullptr);
                room.Relay(t * 1000 / kTickRate, nullptr);
            }
            auto answer = room.relay->PacketFor(1, 300 * 1000 / kTickRate + 1000);
            const Realtime::Bytes reply =
                answer ? Realtime::Encode(Realtime::ServerMessage{*answer}) : Realtime::Bytes(kDatagram);
            ENetEvent event;
            while (!stop) {
                while (enet_host_service(server, &event, 1) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    const auto message = Realtime::DecodeClient({event.packet->data, event.packet->dataLength});
                    benchmark::DoNotOptimize(message.index());
                    enet_packet_destroy(event.packet);
                    ENetPacket* out = enet_packet_create(reply.data(), reply.size(), ENET_PACKET_FLAG_UNSEQUENCED);
                    enet_peer_send(event.peer, 1, out);
                }
            }
        });
        std::vector<Lockstep::PlayerInput> recent;
        recent.reserve(6);
        for (int32_t t = 0; t < 6; ++t) recent.push_back(InputAt(0, t));
        const Realtime::Bytes input = Realtime::Encode(
            Realtime::ClientMessage{Realtime::Msg::MatchInputs{1, Realtime::EncodeInputs(recent), 0, 0}});
        const auto send = [&] {
            enet_peer_send(peer, 1, enet_packet_create(input.data(), input.size(), ENET_PACKET_FLAG_UNSEQUENCED));
        };
        ENetEvent event;
        bool connected = false;
        const auto dialEnd = Clock::now() + std::chrono::seconds(3);
        while (!connected && Clock::now() < dialEnd) {
            if (enet_host_service(client, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        }
        int64_t back = 0;
        std::atomic<uint32_t> datagramsAtStart{0};
        if (connected) {
            datagramsAtStart = server->totalReceivedPackets;
            for (int i = 0; i < kWindow; ++i) send();
            enet_host_flush(client);
            const auto end = Clock::now() + kMeasure;
            auto lastBack = Clock::now();
            while (Clock::now() < end) {
                while (enet_host_service(client, &event, 1) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    enet_packet_destroy(event.packet);
                    ++back;
                    lastBack = Clock::now();
                    send();
                }
                if (Clock::now() - lastBack > std::chrono::milliseconds(200)) {  // the window drained by losses
                    for (int i = 0; i < kWindow; ++i) send();
                    lastBack = Clock::now();
                }
                enet_host_flush(client);
            }
        }
        stop = true;
        relay.join();
        datagramsPerS = static_cast<double>(server->totalReceivedPackets - datagramsAtStart) /
                        std::chrono::duration<double>(kMeasure).count();
        enet_host_destroy(client);
        enet_host_destroy(server);
        enet_deinitialize();
        if (!connected) return 0;
        rate = static_cast<double>(back) / std::chrono::duration<double>(kMeasure).count();
    }
    return rate;
}

// Both in one run, on the same machine at the same moment, and their ratio.
void BM_RelayPacketRateBesideUdpEcho(benchmark::State& state) {
    double echo = 0, relay = 0, datagrams = 0;
    for (auto _ : state) {
        echo = BareUdpEchoRate();
        relay = RelayOverEnetRate(datagrams);
    }
    if (relay == 0) state.SkipWithError("no ENet link on loopback");
    state.counters["udp_echo_round_trips_per_s"] = echo;
    state.counters["relay_round_trips_per_s"] = relay;
    state.counters["relay_datagrams_in_per_s"] = datagrams;
    state.counters["relay_share_of_echo"] = echo > 0 ? relay / echo : 0;
    state.counters["relay_datagram_share_of_echo"] = echo > 0 ? datagrams / echo : 0;
}
BENCHMARK(BM_RelayPacketRateBesideUdpEcho)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
