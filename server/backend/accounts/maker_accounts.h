// The maker account: an e-mail address proved by a six-digit code mailed to it. "register" and "login" mail a
// code (registering an address that has one, or logging in to one that has none, is refused); "verify" checks
// it (a code lasts ten minutes and allows five tries, which a code asked for again
// takes over; a good one is spent) and answers with the game login of
// the account linked to the address, issuing a new secret for it. A logged-in session that verified an address
// may link it to its player ("AccountTavendor") for fifteen minutes; "updateAccount" only confirms what that
// link stored, as the server keeps no clear password.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/mail_outbox.h"
#include "protocol/account_records.h"
#include "server/backend/accounts/players.h"
#include "server/backend/accounts/secrets.h"
#include "server/backend/store/store.h"

namespace Server {

inline constexpr int64_t kCodeSeconds = 600;
inline constexpr int64_t kCodeTries = 5;
inline constexpr int64_t kCodeResendSeconds = 30;
inline constexpr int64_t kVerifiedSeconds = 900;
inline constexpr std::size_t kCodeKeyBytes = 32;

// The session a function runs for: none before log-in.
struct FunctionCaller {
    std::string PlayerId;
    int64_t SessionNumber = 0;
};

// What the functions need beside the store: the outbox codes are mailed through, and the server's secret key
// the codes' digests are keyed with (kCodeKeyFile in the data folder).
struct MakerServices {
    ::Services::MailOutbox& Outbox;
    std::string CodeKey;
    SecretHasher& Hasher;
};

// Runs one function; every refusal is an errorCode below 0 with a message, and is logged.
Protocol::FunctionReply RunMakerFunction(Transaction& tx, const std::string& name,
                                         const Protocol::FunctionAttributes& attributes,
                                         const std::optional<FunctionCaller>& caller, const MakerServices& services,
                                         int64_t nowSeconds);

// Whether this session of the player verified the address, and the proof is still good.
bool SessionVerified(Transaction& tx, const FunctionCaller& caller, const std::string& email, int64_t nowSeconds);
// The player the address is linked to.
std::optional<std::string> MakerEmailPlayer(Transaction& tx, const std::string& email);
// Links the verified address to the player; false when it is linked to another.
bool LinkMakerEmail(Transaction& tx, const std::string& email, const std::string& playerId, int64_t nowSeconds);

}  // namespace Server
