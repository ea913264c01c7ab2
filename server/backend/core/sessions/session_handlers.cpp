/*
 * Opens sessions and hands out signed session tokens and room tickets. Resume is open to anyone,
 * since a returning client is not yet a player on this connection; it checks the token, then a
 * ban, then the stored session number, and ends in OpenSession. MintTicket needs a player and
 * signs a ticket for one room. OpenSession leaves the change to the live session for after the
 * commit.
 */
#include "server/backend/core/sessions/session_handlers.h"

#include "platform/base/log.h"
#include "protocol/account_records.h"
#include "protocol/session_records.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/players.h"
#include "server/backend/core/sessions/session_token.h"

namespace Server {

std::string OwnRoomOf(const std::string& playerId) { return "party-" + playerId; }

Protocol::LoginReply OpenSession(Call& call, const PlayerLogin& login) {
    const Services& need = call.Need();
    Identity identity{login.PlayerId, login.SessionNumber, login.ClockOffsetMs};
    Protocol::LoginReply reply;
    reply.userId = login.PlayerId;
    reply.newPlayer = login.NewPlayer;
    reply.token = IssueSessionToken(
        need.Keys, {login.PlayerId, login.SessionNumber, need.Time.NowSeconds() + kSessionTokenSeconds});
    // The player's clock offset applies to this value alone; the token's expiry above stays on the
    // server's clock.
    reply.serverTime = PlayerNowMs(need.Time, login.ClockOffsetMs) / 1000;
    // The identity is captured by value because the callback runs after this function has
    // returned.
    call.AfterCommit([identity](SessionControl& session) { session.BecomePlayer(identity); });
    // The session number limits the push to older sessions: a log-in numbered 8 ends session 7 and
    // not itself.
    call.Push({login.PlayerId, std::string(Protocol::kSessionTerminated),
               Protocol::WriteRecord(Protocol::SessionTerminatedPush{std::string(Protocol::kLoggedInElsewhere)}),
               login.SessionNumber});
    return reply;
}

namespace {

Outcome Resume(Call& call, Transaction& tx) {
    auto wanted = call.Attributes<Protocol::ResumeAttributes>();
    auto token = VerifySessionToken(call.Need().Keys, wanted.token, call.Need().Time.NowSeconds());
    if (!token) return Outcome::Error(Protocol::Errors::kNotLoggedIn, "the session token is not valid: log in again");
    // Asked before the session is resumed, so a banned player hears of the ban and not merely that
    // a new log-in is needed.
    if (ActiveBan(tx, token->PlayerId, call.Need().Time.NowSeconds()))
        return Outcome::Error(Protocol::kErrorBanned, "this account is banned");
    auto login = ResumeSession(tx, token->PlayerId, token->SessionNumber);
    if (!login) return Outcome::Error(Protocol::Errors::kNotLoggedIn, "the session has ended: log in again");
    return Outcome::Ok(Protocol::WriteRecord(OpenSession(call, *login)));
}

Outcome MintTicket(Call& call, Transaction& tx) {
    auto wanted = call.Attributes<Protocol::TicketAttributes>();
    const std::string own = OwnRoomOf(call.Player().PlayerId);
    // No room named: the player's own. Another room only where its gate (a match's roster) lets the player in.
    const std::string room = wanted.room.empty() ? own : wanted.room;
    if (room != own) {
        // Starts out as a refusal, so with no gate set every room but the player's own is refused.
        // A gate lets the player in by returning no text.
        std::optional<std::string> refusal = "no ticket for a room you may not join";
        if (const RoomGate& gate = call.Need().Rooms) refusal = gate(tx, room, call.Player().PlayerId);
        if (refusal) {
            // The room name comes from the client, so the log takes at most its first 64
            // characters.
            Base::Log::Warn("ticket for room '{}' refused to player {}", room.substr(0, 64), call.Player().PlayerId);
            return Outcome::Error(Protocol::Errors::kNotAllowed, *refusal);
        }
    }
    Protocol::TicketReply reply;
    reply.expiresAt = call.Need().Time.NowSeconds() + kTicketSeconds;
    reply.ticket = IssueTicket(call.Need().Keys, {call.Player().PlayerId, room, reply.expiresAt});
    if (room != own && call.Need().NodeOf) reply.server = call.Need().NodeOf(tx, room);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

}  // namespace

void RegisterSessionHandlers(Router& router) {
    router.Kind(Protocol::RequestKind::resume, Right::Anyone, Resume);
    router.Kind(Protocol::RequestKind::ticket, Right::Player, MintTicket);
}

}  // namespace Server
