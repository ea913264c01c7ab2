/*
 * Turns one connection's text frames into requests served in order, and their outcomes into frames
 * sent back. OnFrame queues a decoded frame, Pump gives the front one to the router, and Answer
 * takes the outcome, sends it and pumps again, with busy_ holding back the next dispatch until
 * then. Callbacks given to the router and the bus hold a weak pointer, so a shared_ptr must own
 * the session before its first frame. Once closed_ is set, late frames, answers and pushes fall
 * away.
 */
#include "server/backend/core/sessions/session.h"

#include "platform/base/log.h"
#include "protocol/limits.h"
#include "protocol/records.h"
#include "protocol/session_records.h"

namespace Server {

namespace {

// Requests waiting behind the one being served; past this the client is not waiting for its answers.
constexpr std::size_t kMaxWaiting = 256;

}  // namespace

Session::Session(Router& router, SessionTransport& transport, Router::Post post)
    : router_(router),
      transport_(&transport),
      post_(std::move(post)),
      bucket_(Protocol::kRateBurst, Protocol::kRatePerSecond) {}

Session::~Session() { Unsubscribe(); }

void Session::OnFrame(std::string_view frame) {
    if (closed_) return;
    // The token is taken before the queue length is looked at, and before decoding, so malformed
    // frames count against the rate as well.
    if (!bucket_.Take(router_.Need().Time.NowMs()) || waiting_.size() >= kMaxWaiting) {
        Base::Log::Info("backend session {} flooded; closed", player_ ? player_->PlayerId : std::string("(anonymous)"));
        return CloseWith(kClosePolicy, "flood");
    }
    // A decoding fault is queued like a request, so its error keeps its place behind the answers
    // to earlier frames.
    waiting_.push_back(Protocol::DecodeRequest(frame));
    Pump();
}

void Session::Pump() {
    while (!busy_ && !closed_ && !waiting_.empty()) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        if (auto* fault = std::get_if<Protocol::FrameFault>(&next)) {
            transport_->Send(Protocol::EncodeError(fault->Id, fault->Name, fault->Message));
            continue;
        }
        auto& request = std::get<Protocol::Request>(next);
        // Set before the call, so that an outcome delivered from inside Dispatch finds them; set
        // afterwards, they would undo Answer's reset and leave the session busy for good.
        busy_ = true;
        answering_ = request.Id;
        std::weak_ptr<Session> self = weak_from_this();
        router_.Dispatch(
            request, *this,
            [self]() -> SessionControl* {
                auto session = self.lock();
                return session && !session->closed_ ? session.get() : nullptr;
            },
            post_,
            [self](const Outcome& outcome) {
                if (auto session = self.lock()) session->Answer(outcome);
            });
    }
}

void Session::Answer(const Outcome& outcome) {
    busy_ = false;
    if (closed_ || !answering_) return;
    // Copied out and cleared first, because Pump below may put the next request's id here.
    int64_t id = *answering_;
    answering_.reset();
    if (!outcome.AnswerLater.empty()) {
        // Its answer comes when it comes, under its own id; the requests behind it go on meanwhile.
        router_.Park(outcome.AnswerLater, post_, [self = weak_from_this(), id](const Outcome& late) {
            if (auto session = self.lock(); session && !session->closed_) session->Send(id, late);
        });
        return Pump();
    }
    Send(id, outcome);
    // The reply leaves before the closing push. Nothing is pumped after it: End closes the session
    // and drops the requests still waiting.
    if (!outcome.EndsSession.empty()) return End(outcome.EndsSession);
    Pump();
}

void Session::Send(int64_t id, const Outcome& outcome) {
    transport_->Send(outcome.IsOk()
                         ? Protocol::EncodeReply(id, outcome.ScriptData)
                         : Protocol::EncodeError(id, outcome.ErrorName, outcome.Message, outcome.ErrorDetails));
}

void Session::BecomePlayer(const Identity& identity) {
    Unsubscribe();
    if (player_ && player_->PlayerId != identity.PlayerId) router_.PresenceChanged(*player_, false);
    player_ = identity;
    router_.PresenceChanged(identity, true);
    std::weak_ptr<Session> self = weak_from_this();
    Router::Post post = post_;
    subscription_ = router_.Need().Bus.Subscribe(identity.PlayerId, [self, post](const PlayerPush& push) {
        post([self, push] {
            if (auto session = self.lock()) session->OnPush(push);
        });
    });
}

void Session::OnPush(const PlayerPush& push) {
    if (closed_ || !player_ || push.PlayerId != player_->PlayerId) return;
    // A BeforeSession of 0 reaches whichever session the player has; otherwise just older ones.
    // With 8, session 7 takes the push and session 8 ignores it.
    if (push.BeforeSession != 0 && player_->SessionNumber >= push.BeforeSession) return;
    transport_->Send(Protocol::EncodePush(push.Code, push.Data));
    if (push.Code == Protocol::kSessionTerminated) CloseWith(kCloseNormal, "logged in elsewhere");
}

void Session::End(std::string_view reason) {
    if (closed_) return;
    transport_->Send(Protocol::EncodePush(Protocol::kSessionTerminated,
                                          Protocol::WriteRecord(Protocol::SessionTerminatedPush{std::string(reason)})));
    CloseWith(kCloseNormal, "session ended");
}

void Session::Unsubscribe() {
    if (subscription_) router_.Need().Bus.Unsubscribe(*subscription_);
    subscription_.reset();
}

void Session::Ended() {
    if (closed_) return;
    closed_ = true;
    if (player_) router_.PresenceChanged(*player_, false);
}

void Session::CloseWith(uint16_t code, std::string_view reason) {
    if (closed_) return;
    // Closed is marked before the transport hears of it, so if Close leads back into OnClosed,
    // presence is not reported a second time.
    Ended();
    waiting_.clear();
    Unsubscribe();
    transport_->Close(code, reason);
}

void Session::OnClosed() {
    Ended();
    transport_ = nullptr;
    waiting_.clear();
    Unsubscribe();
}

}  // namespace Server
