#include "platform/realtime/match_transport.h"

#include "platform/realtime/input_codec.h"

namespace Realtime {

namespace {

class RoomClientLink final : public MatchLink {
public:
    explicit RoomClientLink(RoomClient& client) : client_(client) {}
    // A transport that goes lets go of its own listening only: the client may serve another one since.
    void SetMatchListener(MatchListener* listener) override {
        if (listener || client_.CurrentMatchListener() == set_) client_.SetMatchListener(listener);
        set_ = listener;
    }
    bool IsMasterClient() const override { return client_.IsMasterClient(); }
    bool SendMatch(const ClientMessage& message, bool reliable) override {
        return client_.SendMatch(message, reliable);
    }
    int RoundTripMs() const override { return client_.RoundTripMs(); }
    int RoundTripVarianceMs() const override { return client_.RoundTripVarianceMs(); }

private:
    RoomClient& client_;
    MatchListener* set_ = nullptr;
};

}  // namespace

MatchTransport::MatchTransport(RoomClient& client) : room_(std::make_unique<RoomClientLink>(client)), client_(*room_) {
    client_.SetMatchListener(this);
}

MatchTransport::MatchTransport(MatchLink& link) : client_(link) { client_.SetMatchListener(this); }

MatchTransport::~MatchTransport() { client_.SetMatchListener(nullptr); }

bool MatchTransport::StartMatch(int32_t playerCount, Bytes runtimeConfig, std::vector<int32_t> slotActors) {
    if (!client_.IsMasterClient()) return false;
    return client_.SendMatch(Msg::StartMatch{playerCount, std::move(runtimeConfig), std::move(slotActors)}, true);
}

void MatchTransport::ResumeFrom(int32_t tick) {
    ack_ = std::max(ack_, tick);
    early_.erase(early_.begin(), early_.upper_bound(ack_));
    SendRecent();
}

void MatchTransport::SendInput(int32_t tick, int /*player*/, const Lockstep::PlayerInput& input) {
    // The relay knows our slot; naming another would change nothing. A tick its clock has fixed already (a
    // client catching up polls on the way) would come too late, and goes nowhere.
    if (started_ && tick <= serverTick_ - started_->InputDelayTicks) return;
    if (!recent_.empty() && recent_.back().first + 1 != tick) {  // only a run of ticks travels
        recent_.clear();
        unsent_ = 0;
    }
    recent_.emplace_back(tick, input);
    unsent_ = std::min(unsent_ + 1, kMaxInputsPerPacket);
    while (recent_.size() > std::max(kRedundantInputs, unsent_)) recent_.pop_front();
}

void MatchTransport::Flush() {
    // Without local inputs to carry it, the acknowledgement travels alone.
    const bool acknowledge = started_ && (ack_ != ackSent_ || HeldTick() != heldSent_);
    if (unsent_ > 0 || acknowledge) SendRecent();
}

void MatchTransport::SendRecent() {
    Msg::MatchInputs m;
    m.AckTick = ack_;
    m.HeldTick = HeldTick();
    if (!recent_.empty()) {
        m.FirstTick = recent_.front().first;
        std::vector<Lockstep::PlayerInput> inputs;
        for (const auto& [tick, input] : recent_) inputs.push_back(input);
        try {
            m.Inputs = EncodeInputs(inputs);
        } catch (const WireError&) {
            recent_.clear();  // an input too large to send is dropped; the relay fills its tick in
            unsent_ = 0;
            m.Inputs.clear();
        }
    }
    if (client_.SendMatch(m, false)) {
        ackSent_ = ack_;
        heldSent_ = m.HeldTick;
        unsent_ = 0;
    }
}

void MatchTransport::ReceiveConfirmed(std::vector<Lockstep::TickInput>& out) {
    for (auto& t : arrived_) out.push_back(std::move(t));
    arrived_.clear();
}

void MatchTransport::SendChecksum(int32_t tick, uint64_t checksum) {
    if (!WantsChecksum(tick)) return;
    // Unreliable, so that it rides in the input packet's datagram and the relay sends no acknowledgement back: a
    // lost one is missed, and a desync lasts into the next.
    client_.SendMatch(Msg::MatchChecksum{tick, checksum}, false);
}

double MatchTransport::RoundTripMs() const {
    const int roundTrip = client_.RoundTripMs();
    return roundTrip > 0 ? roundTrip + 2.0 * client_.RoundTripVarianceMs() : 0;
}

void MatchTransport::OnMatchStarted(const Msg::MatchStarted& m) {
    started_ = m;
    serverTick_ = std::max(serverTick_, m.ServerTick);
}

void MatchTransport::OnConfirmedTicks(const Msg::ConfirmedTicks& m) {
    serverTick_ = std::max(serverTick_, m.ServerTick);
    std::vector<Lockstep::TickInput> ticks;
    try {
        ticks = DecodeTicks(m.Ticks, 256);
    } catch (const WireError&) {
        ++malformed_;
        return;
    }
    for (auto& t : ticks) {
        if (t.Tick <= ack_ || early_.count(t.Tick)) continue;
        if (started_ && t.Players.size() != static_cast<size_t>(started_->PlayerCount)) {
            ++malformed_;
            continue;
        }
        early_.insert(t.Tick);
        arrived_.push_back(std::move(t));
    }
    while (early_.count(ack_ + 1)) early_.erase(++ack_);
    // Drop the inputs the server has certainly fixed.
    while (!recent_.empty() && recent_.front().first <= ack_) recent_.pop_front();
    unsent_ = std::min(unsent_, recent_.size());
}

}  // namespace Realtime
