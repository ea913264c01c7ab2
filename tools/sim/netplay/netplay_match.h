// A whole networked match on one machine: the real fracas-server on loopback,
// and one client per player, each on its own thread as a device would be, with
// its own copy of the match, a scripted hand on the controls and a lossy,
// jittery link to the server. What it measured goes out as one JSON line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/sim_match.h"

namespace Lockstep {

struct NetplaySettings {
    SimOptions sim;  // mode, seed, content and maps; players is set from Players
    int32_t Players = 2;
    int RttMs = 0;         // round trip the links add, split evenly between the ways
    int JitterMs = 0;      // each way adds up to this much more, drawn per datagram
    double Loss = 0;       // each way drops this share of the datagrams
    double Seconds = 30;   // of play, after the match has started; it ends sooner at game over
    bool DropOne = false;  // the last client leaves for DropAwaySeconds and rejoins from tick 0
    double DropAwaySeconds = 20;
    double SettleSeconds = 2;  // freezes and bytes are counted after this
    int InputDelayTicks = 0;   // 0: the server's own default
};

struct NetplayClientFigures {
    double BytesInPerS = 0;
    double BytesOutPerS = 0;
    double PacketsInPerS = 0;  // datagrams
    double PacketsOutPerS = 0;
    double LongestFreezeMs = 0;
    // Freezes of the predicted frame over 100 ms, by what held it: the
    // prediction window was full while a confirmed tick was lost on the way,
    // full without a loss, or not full (the device's own thread was late).
    int FreezesLostTick = 0;
    int FreezesWindowFull = 0;
    int FreezesOther = 0;
    int LinkDrops = 0;      // the link to the server lost, other than by --drop-one
    int32_t InputLead = 0;  // at the end, in ticks
    int32_t Window = 0;     // the prediction window at the end, in ticks
    int64_t Rollbacks = 0;
    int32_t DeepestRollback = 0;
    int32_t VerifiedTick = 0;
    bool Connected = false;  // in the room at the end
    int32_t ServerTick = 0;  // the relay's clock as last heard
    int32_t AckTick = 0;     // every confirmed tick up to here has arrived
    int Malformed = 0;       // confirmed-ticks packets refused
};

struct NetplayReport {
    std::string Mode;
    int32_t Players = 0;
    double Seconds = 0;  // of play, measured
    int32_t Ticks = 0;   // the first client's verified tick at the end
    bool GameOver = false;
    int Desyncs = 0;        // ticks on which a client's checksum differs from the first client's
    int ServerDesyncs = 0;  // what the relay logged, comparing the reported checksums
    int Compared = 0;       // ticks compared that way
    std::vector<std::string> Errors;
    double LongestFreezeMs = 0;
    int FreezesOver100Ms = 0;
    int LinkDrops = 0;
    double RollbackMean = 0;
    int32_t RollbackP99 = 0;
    int32_t RollbackMax = 0;
    std::vector<NetplayClientFigures> Clients;
    // --drop-one
    bool Dropped = false;
    bool RejoinedSameChecksum = false;
    int32_t RejoinComparedTick = 0;
    double RejoinCatchUpMs = 0;

    std::string ToJson() const;
};

// Plays the match; failures to start (no server, no content) land in Errors.
NetplayReport PlayNetplay(const NetplaySettings& settings);

}  // namespace Lockstep
