/*
 * Proves that someone reads an e-mail address by mailing a code, then ties that address to a
 * player. RunMakerFunction checks the name and address and hands over to one step: MailCode stores
 * a digest in maker_codes, Verify spends it and leaves a timed proof in verified_emails, and
 * UpdateAccount looks at that proof and at the link in maker_emails. LinkMakerEmail writes the
 * link itself and is called from outside this flow, between verifying and updating.
 */
#include "server/backend/accounts/maker_accounts.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/base/log.h"
#include "protocol/email_address.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/secrets.h"

namespace Server {

namespace Errors = Protocol::FunctionErrors;

namespace {

// A refusal is returned, not thrown, so row changes made just before it, such as a try counted off
// in Verify, are not undone by an exception.
Protocol::FunctionReply Refuse(const std::string& function, const std::string& email, int32_t code,
                               std::string message) {
    Base::Log::Warn("maker function {} for {} refused ({}): {}", function, email, code, message);
    Protocol::FunctionReply reply;
    reply.errorCode = code;
    reply.msg = std::move(message);
    return reply;
}

// The code as stored: a digest of the address and the digits keyed with the server's secret, never the digits
// themselves. Six digits are few: unkeyed, a copy of the database would give every waiting code at once.
std::string CodeDigest(const std::string& codeKey, const std::string& email, int32_t code) {
    if (codeKey.size() < crypto_generichash_KEYBYTES_MIN || codeKey.size() > crypto_generichash_KEYBYTES_MAX)
        throw std::invalid_argument("the maker-code key must be 16 to 64 bytes");
    // The address is part of the digested text, so the same digits mailed to two addresses give
    // different digests, and a stored digest fits only its own address.
    std::string text = email + "\n" + std::to_string(code);
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       reinterpret_cast<const unsigned char*>(codeKey.data()), codeKey.size());
    // Two hex digits for each of the 32 bytes and one byte for the closing zero: 65 in all.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

Protocol::FunctionReply MailCode(Transaction& tx, const std::string& function, const std::string& email,
                                 const MakerServices& services, int64_t now) {
    auto last = tx.Query("SELECT sent_at, expires_at, tries_left FROM maker_codes WHERE email = ?", {email});
    // With a code sent at 1000, a request at 1029 is refused and one at 1030 goes on. This comes
    // before any write, so refused requests do not push the wait further out.
    if (!last.empty() && now - last[0].Int(0) < kCodeResendSeconds)
        return Refuse(function, email, Errors::kTooSoon, "a code was sent moments ago: wait before asking again");
    // A new code takes over the tries its live forerunner had left, so asking again buys no more guesses.
    int64_t tries = kCodeTries;
    // After two wrong guesses at a live code, the next code starts with 3 tries, not 5. Once the
    // old code has expired, the full five are given again.
    if (!last.empty() && last[0].Int(1) > now) tries = std::min(tries, last[0].Int(2));
    // The used-up row is left as it is, so its expires_at still stands, and the address gets no
    // new code until that time has passed.
    if (tries <= 0) return Refuse(function, email, Errors::kTooManyTries, "too many tries: ask for a new code later");
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    // randombytes_uniform gives 0 to 899999, so the code runs from 100000 to 999999: it has six
    // digits without padding, and to_string gives the same text here and in the digest.
    auto code = static_cast<int32_t>(randombytes_uniform(900000) + 100000);
    // One row per address: the new digest replaces the old one, so only the latest mailed code can
    // be verified.
    tx.Execute(
        "INSERT INTO maker_codes (email, code_hash, expires_at, tries_left, sent_at) VALUES (?, ?, ?, ?, ?) ON "
        "CONFLICT (email) DO UPDATE SET code_hash = excluded.code_hash, expires_at = excluded.expires_at, "
        "tries_left = excluded.tries_left, sent_at = excluded.sent_at",
        {email, CodeDigest(services.CodeKey, email, code), now + kCodeSeconds, tries, now});
    ::Services::MailOutbox& outbox = services.Outbox;
    // The mail says in words what kCodeSeconds sets, so the two must change together.
    outbox.Send({email, "Your Fracas code", "Your code is " + std::to_string(code) + ". It lasts ten minutes.\n", now});
    Base::Log::Info("maker function {}: a code was mailed to {}", function, email);
    Protocol::FunctionReply reply;
    reply.msg = "a code was sent to " + email;
    return reply;
}

// Expiry is tested first, then the tries, then the digits, so an expired or used-up code is
// refused even when the digits are right. A caller is optional: without one no proof is stored,
// but an address already linked still gets its login.
Protocol::FunctionReply Verify(Transaction& tx, const std::string& email, int32_t code,
                               const std::optional<FunctionCaller>& caller, const MakerServices& services,
                               int64_t now) {
    auto rows = tx.Query("SELECT code_hash, expires_at, tries_left FROM maker_codes WHERE email = ?", {email});
    if (rows.empty()) return Refuse("verify", email, Errors::kWrongCode, "no code waits for this address: ask again");
    // A code is dead in the very second of expires_at, which agrees with MailCode counting it live
    // only while expires_at is greater than now.
    if (rows[0].Int(1) <= now) {
        tx.Execute("DELETE FROM maker_codes WHERE email = ?", {email});
        return Refuse("verify", email, Errors::kCodeExpired, "the code has expired: ask for a new one");
    }
    // The row is kept, not deleted: MailCode must still find zero tries there, or asking again
    // would hand out five new ones.
    if (rows[0].Int(2) <= 0)
        return Refuse("verify", email, Errors::kTooManyTries, "too many tries: ask for a new code");
    if (rows[0].Text(0) != CodeDigest(services.CodeKey, email, code)) {
        // The count falls in the store, while `rows` still holds the value read earlier; hence the
        // message takes one off itself. A wrong guess with 5 left stores 4 and reports 4.
        tx.Execute("UPDATE maker_codes SET tries_left = tries_left - 1 WHERE email = ?", {email});
        return Refuse("verify", email, Errors::kWrongCode,
                      "the code is wrong; " + std::to_string(rows[0].Int(2) - 1) + " tries left");
    }
    // Deleted before anything is handed out, so a code works once.
    tx.Execute("DELETE FROM maker_codes WHERE email = ?", {email});
    // A verified address is only this session's proof; it becomes an account once AccountTavendor links it.
    if (caller)
        tx.Execute(
            "INSERT INTO verified_emails (player_id, session_number, email, expires_at) VALUES (?, ?, ?, ?) ON "
            "CONFLICT (player_id, email) DO UPDATE SET session_number = excluded.session_number, expires_at = "
            "excluded.expires_at",
            {caller->PlayerId, caller->SessionNumber, email, now + kVerifiedSeconds});
    Protocol::FunctionReply reply;
    reply.msg = "verified";
    // An address no player holds still verifies, but dataGame stays empty, which is also how the
    // log line below tells the two cases apart.
    if (auto player = MakerEmailPlayer(tx, email)) {
        Protocol::UserInfoAuthen account = IssueAccount(tx, services.Hasher, *player, {}, now);
        reply.dataGame = {account.userName, account.password};
    }
    Base::Log::Info("maker function verify: {} verified{}", email, reply.dataGame.userName.empty() ? "" : ", linked");
    return reply;
}

// Writes nothing to the store: it answers with success only when the session's proof, the link and
// the login data given all agree.
Protocol::FunctionReply UpdateAccount(Transaction& tx, const std::string& email,
                                      const Protocol::FunctionAttributes& attributes,
                                      const std::optional<FunctionCaller>& caller, const MakerServices& services,
                                      int64_t now) {
    if (!caller) return Refuse("updateAccount", email, Errors::kNotVerified, "log in first");
    // An address linked to nobody gives an empty optional, which never equals a player id, so it
    // is refused like one linked to another player.
    if (!SessionVerified(tx, *caller, email, now) || MakerEmailPlayer(tx, email) != caller->PlayerId)
        return Refuse("updateAccount", email, Errors::kNotVerified,
                      "this session has not verified and linked the address");
    auto login = FindLoginOfPlayer(tx, caller->PlayerId);
    // The order matters: `login` must be present before it is read, and the cheap name comparison
    // spares the hash check when the name is already wrong.
    if (!login || login->UserName != attributes.userName ||
        !CheckSecret(tx, services.Hasher, login->UserName, attributes.password))
        return Refuse("updateAccount", email, Errors::kBadArguments, "the login data is not this account's");
    Protocol::FunctionReply reply;
    reply.msg = "the account's login is stored";
    return reply;
}

}  // namespace

Protocol::FunctionReply RunMakerFunction(Transaction& tx, const std::string& name,
                                         const Protocol::FunctionAttributes& attributes,
                                         const std::optional<FunctionCaller>& caller, const MakerServices& services,
                                         int64_t nowSeconds) {
    // Names are settled here, so the last line of this function can take whatever remains for
    // updateAccount.
    if (name != Protocol::kFunctionRegister && name != Protocol::kFunctionLogin && name != Protocol::kFunctionVerify &&
        name != Protocol::kFunctionUpdateAccount)
        return Refuse(name, "(not read)", Errors::kBadArguments, "the server serves no function " + name);
    // The log gets a placeholder, since text that failed the check is not known to be an address.
    if (!Protocol::IsEmailValid(attributes.email))
        return Refuse(name, "(invalid)", Errors::kBadEmail, "the e-mail address is not valid");
    // Every table is read and written with this one form, so different spellings that canonicalize
    // alike share one code, one proof and one link.
    std::string email = Protocol::CanonicalEmail(attributes.email);
    // An address is registered while a player holds it: one verified and never linked, or freed when its player
    // took another, may be registered again.
    if (name == Protocol::kFunctionRegister) {
        if (MakerEmailPlayer(tx, email))
            return Refuse(name, email, Errors::kAlreadyRegistered, "the address is registered already: log in");
        return MailCode(tx, name, email, services, nowSeconds);
    }
    if (name == Protocol::kFunctionLogin) {
        if (!MakerEmailPlayer(tx, email))
            return Refuse(name, email, Errors::kNotRegistered, "no account has this address: register");
        return MailCode(tx, name, email, services, nowSeconds);
    }
    if (name == Protocol::kFunctionVerify) return Verify(tx, email, attributes.code, caller, services, nowSeconds);
    return UpdateAccount(tx, email, attributes, caller, services, nowSeconds);
}

// The session number is part of the match, so a player's next log-in does not inherit the proof
// and has to verify again.
bool SessionVerified(Transaction& tx, const FunctionCaller& caller, const std::string& email, int64_t nowSeconds) {
    return !tx.Query(
                  "SELECT 1 FROM verified_emails WHERE player_id = ? AND email = ? AND session_number = ? AND "
                  "expires_at > ?",
                  {caller.PlayerId, email, caller.SessionNumber, nowSeconds})
                .empty();
}

std::optional<std::string> MakerEmailPlayer(Transaction& tx, const std::string& email) {
    // A freed address keeps its row with a null player, so finding the row alone does not mean
    // that someone holds the address.
    auto rows = tx.Query("SELECT player_id FROM maker_emails WHERE email = ? AND player_id IS NOT NULL", {email});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

// Tests only who holds the address, not whether it was verified; that is SessionVerified's
// question, to be asked before calling this. Linking an address again to the player who already
// holds it succeeds.
bool LinkMakerEmail(Transaction& tx, const std::string& email, const std::string& playerId, int64_t nowSeconds) {
    auto holder = MakerEmailPlayer(tx, email);
    if (holder && *holder != playerId) return false;
    // A player keeps one address: an earlier one is freed.
    tx.Execute("UPDATE maker_emails SET player_id = NULL WHERE player_id = ? AND email <> ?", {playerId, email});
    // The conflict case takes over the row of a freed address and leaves registered_at at its
    // first value.
    tx.Execute(
        "INSERT INTO maker_emails (email, player_id, registered_at) VALUES (?, ?, ?) ON CONFLICT (email) DO UPDATE "
        "SET player_id = excluded.player_id",
        {email, playerId, nowSeconds});
    MakeMakerLogin(tx, playerId, email);
    return true;
}

}  // namespace Server
