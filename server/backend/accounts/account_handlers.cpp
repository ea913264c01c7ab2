/*
 * Answers the log-ins, the linking of outside accounts, the offline upload and the function
 * requests. RegisterAccountHandlers ties each request to its handler, and the handlers share one
 * AccountServices for tables, keys and the identity provider. Each log-in method first settles
 * which player is meant, then ends in LoggedIn, which checks for a ban, opens the session and
 * builds the reply. Secrets are hashed through CallHasher, and most refusals go through Refused,
 * so that they are logged as well as answered.
 */
#include "server/backend/accounts/account_handlers.h"

#include <cctype>
#include <memory>
#include <mutex>

#include "platform/base/log.h"
#include "platform/services/identity_provider.h"
#include "platform/services/mail_outbox.h"
#include "protocol/account_records.h"
#include "protocol/email_address.h"
#include "rules/battle_end_rewards.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/accounts/identity_accounts.h"
#include "server/backend/accounts/maker_accounts.h"
#include "server/backend/accounts/players.h"
#include "server/backend/accounts/secrets.h"
#include "server/backend/accounts/shared_links.h"
#include "server/backend/accounts/sync_data.h"
#include "server/backend/config/content_table.h"
#include "server/backend/core/grants.h"
#include "server/backend/core/sessions/session_handlers.h"
#include "server/backend/events/event_schedule.h"
#include "server/backend/home/home_store.h"
#include "server/backend/player/player_store.h"

namespace Server {

namespace {

namespace Errors = Protocol::Errors;

// These limits are in bytes, as PlainText counts them, so a name in multi-byte UTF-8 reaches its
// limit with fewer characters.
constexpr std::size_t kMaxDeviceId = 128;
constexpr std::size_t kMaxUserName = 64;
constexpr std::size_t kMaxSecret = 256;

// The error names a refusal is answered with, beside a message in words. One name can stand for
// several causes: errorToken covers an invalid, an expired and an already used code.
inline constexpr std::string_view kBadCredentials = "badCredentials";
inline constexpr std::string_view kErrorToken = "errorToken";
inline constexpr std::string_view kErrorNotLinked = "errorNotLinked";
inline constexpr std::string_view kErrorLinkedElsewhere = "errorLinkedElsewhere";
inline constexpr std::string_view kErrorNotVerified = "errorNotVerified";

// Takes 1 to `most` bytes without control characters. The bytes are read as unsigned so that those
// of UTF-8 letters, 0x80 and up, pass; as signed chars they would be negative and fall under 0x20.
bool PlainText(const std::string& text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// What the accounts' handlers share: the outbox and the identity provider of the data folder, opened on first use,
// and the tables the log-in reply is made with.
class AccountServices {
public:
    AccountServices(std::filesystem::path folder, const std::filesystem::path& tables)
        : hasTables(!tables.empty()),
          league(tables, kArenasFile),
          levels(tables, kProfileLevelsFile),
          modeRewards(tables, kModeRewardsFile),
          folder_(std::move(folder)) {}

    // A router given no tables folder (the fuzzers, the bare service's tests) logs in with the profile as stored
    // and no table versions; a folder whose table cannot be read fails the request.
    const bool hasTables;
    // The league the operator serves, else the folder's: the one battles and seasons pay by.
    ReplaceableTable<Rules::ArenaConfig> league;
    ContentTable<Rules::ProfileLevels> levels;
    ContentTable<Rules::ModeRewardTables> modeRewards;

    // Without a tables folder the profile goes out as it was read. The league is asked for with
    // the transaction, as the operator may have replaced it, while the levels come from the
    // folder's table.
    void Complete(Transaction& tx, Protocol::AuthenticationUserData& data) {
        if (hasTables) CompleteReplyProfile(data, league.Get(tx), levels.Get());
    }

    ::Services::MailOutbox& Outbox() {
        Need();
        if (!outbox_) outbox_ = std::make_unique<::Services::MailOutbox>(folder_ / kOutboxFolder);
        return *outbox_;
    }
    MakerServices Maker(SecretHasher& hasher) {
        ::Services::MailOutbox& outbox = Outbox();
        std::lock_guard lock(mutex_);
        // An empty codeKey_ means the key was not loaded yet; later calls reuse the one in memory.
        if (codeKey_.empty()) codeKey_ = LoadOrCreateKey(folder_ / kCodeKeyFile, kCodeKeyBytes);
        return {outbox, codeKey_, hasher};
    }
    const ::Services::IdentityProvider& Identity() {
        // The lock spans the test and the creation, so two first callers end up with one provider.
        // The reference stays good after the lock is released, because identity_ is set once and
        // not replaced while the services live.
        std::lock_guard lock(mutex_);
        Need();
        if (!identity_)
            identity_ = std::make_unique<::Services::IdentityProvider>(
                ::Services::IdentityProvider::LoadOrCreate(folder_ / kIdentityKeyFile));
        return *identity_;
    }

private:
    // Tested on use rather than in the constructor, so a router without a data folder can still
    // register its handlers and serve device and password log-ins, which need neither the outbox
    // nor the provider.
    void Need() const {
        if (folder_.empty()) throw std::runtime_error("the server has no data folder for its accounts");
    }
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::unique_ptr<::Services::MailOutbox> outbox_;
    std::unique_ptr<::Services::IdentityProvider> identity_;
    std::string codeKey_;
};

// The Argon2id work of one run of a handler, done on the router's worker pool rather than the store's thread.
class CallHasher final : public SecretHasher {
public:
    explicit CallHasher(Call& call) : call_(call) {}

    // Slow hands back a single string, so the secret and its hash travel joined by a newline and
    // are parted at the first one. This relies on RandomText giving no newline. The count in the
    // name keeps two new secrets of one run apart, as "secret 0" and "secret 1".
    Fresh NewSecret() override {
        std::string made = call_.Slow("secret " + std::to_string(made_++), [] {
            std::string secret = RandomText(16);
            return secret + "\n" + HashSecret(secret);
        });
        std::size_t cut = made.find('\n');
        return {made.substr(0, cut), made.substr(cut + 1)};
    }
    std::string Hash(const std::string& secret) override {
        // The work runs on another thread, so the lambda takes its own copy of the secret.
        return call_.Slow("hash " + secret, [secret] { return HashSecret(secret); });
    }
    bool Matches(const std::string& hash, const std::string& secret) override {
        // The name holds both hash and secret, so a check of another pair is not taken for this
        // one. The yes or no travels as "1" or "0", since Slow carries text.
        return call_.Slow("match " + hash + " " + secret,
                          [hash, secret] { return std::string(SecretMatches(hash, secret) ? "1" : "0"); }) == "1";
    }

private:
    Call& call_;
    // Each handler builds its own hasher, so a run that starts over counts from 0 again and asks
    // under the same names.
    int made_ = 0;  // the new secrets this run asked for
};

// The message is logged before it is moved into the outcome; the other way round the log could
// show an empty text.
Outcome Refused(const Call& call, std::string_view name, std::string message) {
    Base::Log::Warn("request {} {} refused ({}): {}", Base::EnumToString(call.Request().Kind), call.Request().Key, name,
                    message);
    return Outcome::Error(name, std::move(message));
}

// The whole authentication reply of a log-in that opens a session of `login`.
Outcome LoggedIn(Call& call, Transaction& tx, AccountServices& services, const PlayerLogin& login,
                 Protocol::UserInfoAuthen account) {
    // The time is taken once, so the ban, the season and the events are judged at the same second.
    const int64_t now = call.Need().Time.NowSeconds();
    // This stands before OpenSession so that a banned player gets no session by any log-in method.
    // An empty reason leaves out the colon after the end time.
    if (auto ban = ActiveBan(tx, login.PlayerId, now)) {
        Base::Log::Warn("log-in of banned player {} refused (until {})", login.PlayerId, ban->Until);
        return Outcome::Error(Protocol::kErrorBanned, "this account is banned until " + std::to_string(ban->Until) +
                                                          (ban->Reason.empty() ? "" : ": " + ban->Reason));
    }
    Protocol::LoginReply session = OpenSession(call, login);
    Protocol::AuthenticationReply reply;
    reply.userId = session.userId;
    reply.newPlayer = session.newPlayer;
    reply.token = session.token;
    reply.serverTime = session.serverTime;
    reply.gameVersion = ReadGameVersion(tx, now);
    reply.gameVersions = reply.gameVersion.listVersion;
    // A season that ended since the player was last heard of is settled before its profile is read: the league
    // has started over, and the season's reward waits. The reward is told with the arena it was offered by, which
    // the profile no longer holds, so that the offer shown is the one the claim pays.
    reply.seasonInfo = CurrentSeason(tx, now);
    // Settling needs the league table, so it is left out when there are no tables.
    if (services.hasTables) SettleEndedSeason(tx, login.PlayerId, now, services.league.Get(tx));
    // Asked after the settling, so a season that ended just now is told in this reply. It stands
    // outside the hasTables test, so a reward that waits from before is told either way.
    if (auto waiting = PendingSeasonReward(tx, login.PlayerId)) {
        reply.seasonInfo.isRewardSeason = true;
        reply.seasonInfo.rewardArena = waiting->Arena;
        reply.seasonInfo.rewardCoin = waiting->Coin;
        reply.seasonInfo.rewardGem = waiting->Gem;
    }
    reply.userData = ReadProfile(tx, login.PlayerId);
    // Works on the reply's copy; nothing is written back to the stored profile here.
    services.Complete(tx, reply.userData);
    // The daily reward is the day's free keys, on the player's own clock: waiting while one kind is unclaimed.
    const int64_t day = DayOf(PlayerNowMs(call.Need().Time, login.ClockOffsetMs));
    const DailyKeysLeft daily = DailyKeysOffered(tx, login.PlayerId, day);
    reply.dayRDR = static_cast<int32_t>(day);
    // With no battle keys but 2 pig keys left it is still true; it turns false once both are 0.
    reply.isReDailyRd = daily.battleKeys > 0 || daily.pigKeys > 0;
    reply.specialEvents = EventsNotOver(tx, now);
    // Without tables these three fields keep the defaults of the reply. With them, the required
    // level is 0 when no row opens the special events.
    if (services.hasTables) {
        reply.joinSpecialEventRequireLevel = services.levels.Get().LevelOpening(Rules::FeatureID::SPECIAL_EVENT);
        const Rules::ModeRewardTables& places = services.modeRewards.Get();
        reply.survivalModeConfigVer = places.survivalConfig.version;
        reply.kingModeConfigVer = places.kingModeConfig.version;
    }
    reply.account = std::move(account);
    Base::Log::Info("player {} logged in ({}), session {}", login.PlayerId,
                    call.Attributes<Protocol::AuthenticationAttributes>().method, login.SessionNumber);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

// The answer to a social log-in whose account belongs to another player: that player's id, no session.
Outcome HolderOnly(const std::string& holder) {
    // This is an Ok outcome rather than an error, because the holder's id is the answer. No token
    // is set, and the account type NONE marks that nobody was logged in.
    Protocol::AuthenticationReply reply;
    reply.userId = holder;
    reply.account.authenType = static_cast<int32_t>(Protocol::AccountType::NONE);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

Outcome LogInByDeviceId(Call& call, Transaction& tx, AccountServices& services,
                        const Protocol::AuthenticationAttributes& wanted) {
    // The device id is required here, unlike in the two log-ins by an outside account, where an
    // empty one is accepted.
    if (!PlainText(wanted.deviceId, kMaxDeviceId))
        return Refused(call, Errors::kBadAttributes, "deviceId must be 1 to 128 printable characters");
    PlayerLogin login = LogInByDevice(tx, wanted.deviceId, call.Need().Time.NowSeconds());
    Protocol::UserInfoAuthen account;
    account.authenType = static_cast<int32_t>(Protocol::AccountType::DEVICE);
    return LoggedIn(call, tx, services, login, account);
}

Outcome LogInByAccount(Call& call, Transaction& tx, AccountServices& services,
                       const Protocol::AuthenticationAttributes& wanted) {
    // Malformed text gets the same answer as a wrong password, and is turned away before the name
    // is looked up or any hashing is asked for.
    if (!PlainText(wanted.userName, kMaxUserName) || !PlainText(wanted.password, kMaxSecret))
        return Refused(call, kBadCredentials, "the user name or the password is wrong");
    auto login = FindLoginByName(tx, wanted.userName);
    CallHasher hasher(call);
    // An unknown name and a wrong password are answered alike, so the reply does not tell which
    // names exist. The test for a login has to come first, as the second half reads through it.
    // The secret is checked under the stored user name, not under the text that was sent.
    if (!login || !CheckSecret(tx, hasher, login->UserName, wanted.password))
        return Refused(call, kBadCredentials, "the user name or the password is wrong");
    // The device keeps what it presented: the server has only its hash.
    return LoggedIn(call, tx, services, LogInPlayer(tx, login->PlayerId),
                    {login->UserName, wanted.password, AccountEmail(tx, *login), static_cast<int32_t>(login->Type)});
}

Outcome LogInBySocial(Call& call, Transaction& tx, AccountServices& services,
                      const Protocol::AuthenticationAttributes& wanted) {
    const int64_t now = call.Need().Time.NowSeconds();
    // The device id is optional in this log-in, so it is checked when given and otherwise passed
    // on empty to IssueAccount.
    if (!wanted.deviceId.empty() && !PlainText(wanted.deviceId, kMaxDeviceId))
        return Refused(call, Errors::kBadAttributes, "deviceId must be 1 to 128 printable characters");
    auto claims = services.Identity().Verify(::Services::IdentityKind::Social, wanted.accessToken, now);
    if (!claims) return Refused(call, kErrorToken, "the social-network token is not valid or has expired");
    auto holder = LinkedPlayer(tx, kSocialProvider, claims->Subject);
    std::string player;
    // With a session, the account is linked to the session's player unless someone else holds it;
    // without one, it must be linked already. Take a token held by player A: sent in B's session
    // it returns A's id and changes nothing, and sent without a session it logs A in.
    if (call.LoggedIn()) {
        if (holder && *holder != call.Player().PlayerId) return HolderOnly(*holder);
        player = call.Player().PlayerId;
        // Reached when nobody holds the account, and also when this player holds it already, so
        // linking a second time is no error.
        Link(tx, kSocialProvider, claims->Subject, claims->Email, player, now);
    } else {
        if (!holder) return Refused(call, kErrorNotLinked, "no player has this social-network account linked");
        player = *holder;
    }
    CallHasher hasher(call);
    return LoggedIn(call, tx, services, LogInPlayer(tx, player),
                    IssueAccount(tx, hasher, player, wanted.deviceId, now));
}

Outcome LogInByGameService(Call& call, Transaction& tx, AccountServices& services,
                           const Protocol::AuthenticationAttributes& wanted) {
    const int64_t now = call.Need().Time.NowSeconds();
    if (!wanted.deviceId.empty() && !PlainText(wanted.deviceId, kMaxDeviceId))
        return Refused(call, Errors::kBadAttributes, "deviceId must be 1 to 128 printable characters");
    auto claims = services.Identity().Verify(::Services::IdentityKind::GameService, wanted.code, now);
    if (!claims) return Refused(call, kErrorToken, "the games-service code is not valid or has expired");
    // The code is spent after Verify, so the nonce recorded comes from a code the provider
    // confirmed, and before any link or log-in, so a second use of the code gets no further than
    // this.
    if (!SpendCode(tx, claims->Nonce, claims->ExpiresAt, now))
        return Refused(call, kErrorToken, "the games-service code was used already");
    auto holder = LinkedPlayer(tx, kGameServiceProvider, claims->Subject);
    std::string player;
    // The holder goes before the session here, the reverse of the social log-in. If B's session
    // sends a code whose account A holds, the reply logs A in; B gets the link only when nobody
    // has it.
    if (holder) {
        player = *holder;  // switches to the account's player
    } else if (call.LoggedIn()) {
        player = call.Player().PlayerId;
        Link(tx, kGameServiceProvider, claims->Subject, claims->Email, player, now);
    } else {
        return Refused(call, kErrorNotLinked, "no player has this games-service account linked");
    }
    CallHasher hasher(call);
    return LoggedIn(call, tx, services, LogInPlayer(tx, player),
                    IssueAccount(tx, hasher, player, wanted.deviceId, now));
}

// The offline file writes a value it does not hold yet (an older file's) as null: the upload reads it as absent.
Base::JsonValue WithoutNulls(const Base::JsonValue& value) {
    // Members that are null are dropped at every depth, but a null inside an array stays, so the
    // other items keep their places: {"a": null, "b": [1, null]} becomes {"b": [1, null]}.
    if (value.IsObject()) {
        Base::JsonValue out = Base::JsonValue::MakeObject();
        for (const auto& [key, member] : value.AsObject())
            if (!member.IsNull()) out.Set(key, WithoutNulls(member));
        return out;
    }
    if (value.IsArray()) {
        Base::JsonValue out = Base::JsonValue::MakeArray();
        for (const Base::JsonValue& item : value.AsArray()) out.Push(WithoutNulls(item));
        return out;
    }
    return value;
}

Outcome SyncData(Call& call, Transaction& tx, AccountServices& services) {
    const std::string& player = call.Player().PlayerId;
    // Asked before the upload is read, so a repeat is refused whatever it holds. A resend with the
    // same key does not get this far, as PayOnce answers it.
    if (!IsFreshProfile(tx, player))
        return Refused(call, Protocol::kErrorSyncDone, "the offline progress was taken already for this player");
    Protocol::SyncDataAttributes wanted;
    try {
        // The record is read here rather than through call.Attributes, because the nulls must be
        // gone first. That is also why the JsonError is caught on the spot and answered as bad
        // attributes.
        wanted = Protocol::ReadRecord<Protocol::SyncDataAttributes>(WithoutNulls(call.Request().Attributes));
    } catch (const Base::JsonError& e) {
        return Refused(call, Errors::kBadAttributes, e.what());
    }
    // The upload is held against the stored profile, and what is written below is the bounded
    // result, not the data as sent. Each bound that was applied leaves a note for the log.
    SyncedProfile synced = ClampOfflineRecord(wanted.data, ReadProfile(tx, player));
    std::string referrer = wanted.data.referenceFriendCode;
    // A referrer that is the player's own id, is over 64 bytes or names no player is dropped, and
    // the upload goes on without it. The length is tested before the lookup, so an overlong text
    // is not searched for.
    if (!referrer.empty() && (referrer == player || referrer.size() > 64 || !PlayerExists(tx, referrer))) {
        Base::Log::Warn("SyncData of {}: referrer '{}' ignored", player, referrer.substr(0, 64));
        referrer.clear();
    }
    for (const std::string& note : synced.Clamped) Base::Log::Warn("SyncData of {} bounded: {}", player, note);
    // The arena is the one the kept trophies make, whatever the offline file said.
    services.Complete(tx, synced.Profile);
    // Written after Complete, so the stored profile already holds the completed values.
    WriteProfile(tx, player, synced.Profile);
    MarkSynced(tx, player, referrer, call.Need().Time.NowSeconds());
    Base::Log::Info("SyncData of {}: {} battles, {} coins kept", player, synced.Profile.playerMatch.battle,
                    synced.Profile.coin);
    Protocol::SyncDataReply reply;
    // The reply is read back from the store, so it tells what was kept rather than what was sent.
    reply.userData = ReadProfile(tx, player);
    services.Complete(tx, reply.userData);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

Outcome AccountTavendor(Call& call, Transaction& tx) {
    auto wanted = call.Attributes<Protocol::AccountTavendorAttributes>();
    const int64_t now = call.Need().Time.NowSeconds();
    if (!Protocol::IsEmailValid(wanted.email))
        return Refused(call, Errors::kBadAttributes, "the e-mail address is not valid");
    // The address is brought to its canonical form before it is checked or linked, so two
    // spellings of one address count as the same.
    std::string email = Protocol::CanonicalEmail(wanted.email);
    FunctionCaller caller{call.Player().PlayerId, call.Player().SessionNumber};
    // The caller is the player together with the session number, so a code confirmed in an earlier
    // session does not count for this one.
    if (!SessionVerified(tx, caller, email, now))
        return Refused(call, kErrorNotVerified, "verify the address with its code in this session first");
    if (!LinkMakerEmail(tx, email, caller.PlayerId, now))
        return Refused(call, kErrorLinkedElsewhere, "the address belongs to another player's account");
    Protocol::AccountTavendorReply reply;
    CallHasher hasher(call);
    // This request carries no device id, so an empty one is passed.
    reply.account = IssueAccount(tx, hasher, caller.PlayerId, {}, now);
    Base::Log::Info("player {} linked the maker account {}", caller.PlayerId, email);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

// The games-service account a code names; the e-mail the client gave is only compared with the code's.
std::optional<::Services::IdentityClaims> ServiceClaims(Call& call, AccountServices& services,
                                                        const Protocol::ServiceEmailAttributes& wanted) {
    auto claims =
        services.Identity().Verify(::Services::IdentityKind::GameService, wanted.code, call.Need().Time.NowSeconds());
    // A differing address is logged and the claims are returned all the same, since the code
    // decides which account is meant. The code is not spent here; a caller that acts on it has to
    // do so itself.
    if (claims && !wanted.email.empty() &&
        Protocol::CanonicalEmail(wanted.email) != Protocol::CanonicalEmail(claims->Email))
        Base::Log::Warn("{}: the client named {}, the code says {}", call.Request().Key, wanted.email, claims->Email);
    return claims;
}

// Looks up who holds the account and changes nothing. The code stays unspent, so the same one can
// still be used for LinkService. When nobody holds the account, the player id and level keep their
// defaults.
Outcome CheckServiceByEmail(Call& call, Transaction& tx, AccountServices& services) {
    auto claims = ServiceClaims(call, services, call.Attributes<Protocol::ServiceEmailAttributes>());
    if (!claims) return Refused(call, kErrorToken, "the games-service code is not valid or has expired");
    Protocol::CheckServiceByEmailReply reply;
    if (auto holder = LinkedPlayer(tx, kGameServiceProvider, claims->Subject)) {
        reply.playerId = *holder;
        reply.level = ReadProfile(tx, *holder).level;
    }
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

Outcome LinkService(Call& call, Transaction& tx, AccountServices& services) {
    const int64_t now = call.Need().Time.NowSeconds();
    auto claims = ServiceClaims(call, services, call.Attributes<Protocol::ServiceEmailAttributes>());
    if (!claims) return Refused(call, kErrorToken, "the games-service code is not valid or has expired");
    if (!SpendCode(tx, claims->Nonce, claims->ExpiresAt, now))
        return Refused(call, kErrorToken, "the games-service code was used already");
    const std::string& player = call.Player().PlayerId;
    auto holder = LinkedPlayer(tx, kGameServiceProvider, claims->Subject);
    // An account held by someone else is refused and not moved. One that this player holds already
    // passes and is linked again without an error.
    if (holder && *holder != player)
        return Refused(call, kErrorLinkedElsewhere, "the games-service account belongs to another player");
    Link(tx, kGameServiceProvider, claims->Subject, claims->Email, player, now);
    Protocol::LinkServiceReply reply;
    reply.email = claims->Email;
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

Outcome ForceLinkFacebook(Call& call, Transaction& tx, AccountServices& services) {
    auto wanted = call.Attributes<Protocol::ForceLinkFacebookAttributes>();
    const int64_t now = call.Need().Time.NowSeconds();
    auto claims = services.Identity().Verify(::Services::IdentityKind::Social, wanted.accessToken, now);
    if (!claims) return Refused(call, kErrorToken, "the social-network token is not valid or has expired");
    const std::string& player = call.Player().PlayerId;
    auto holder = LinkedPlayer(tx, kSocialProvider, claims->Subject);
    // The holder the client named is just compared: a mismatch is logged, and the move goes by the
    // token.
    if (holder && *holder != wanted.otherId)
        Base::Log::Warn("ForceLinkFacebook by {}: the client named {}, the account is {}'s", player,
                        wanted.otherId.substr(0, 64), *holder);
    // If A holds the account and B calls, A's link goes, A is sent a push with B's id, and B is
    // linked below. With no holder, or with B holding it already, this block is skipped and B is
    // linked directly. Unlinking comes first, so that the account does not belong to both.
    if (holder && *holder != player) {
        Unlink(tx, kSocialProvider, *holder);
        call.Push({*holder, std::string(Protocol::kForceUnlinkFB),
                   Protocol::WriteRecord(Protocol::ForceUnlinkFBPush{player}), 0});
        Base::Log::Info("the social account moved from player {} to {}", *holder, player);
    }
    Link(tx, kSocialProvider, claims->Subject, claims->Email, player, now);
    return Outcome::Ok(Base::JsonValue::MakeObject());
}

// How long what the local identity provider hands out lasts: a social token an hour, a games-service code (good
// once) ten minutes.
constexpr int64_t kSocialTokenSeconds = 3600;
constexpr int64_t kGameServiceCodeSeconds = 600;
constexpr std::size_t kMaxIdentitySubject = 128;
// The upper limit of this password is kMaxSecret, the same as for the account log-in.
constexpr std::size_t kMinIdentityPassword = 8;
constexpr std::size_t kMaxIdentityName = 64;

// These names go to RunIdentityFunction. A new identity function has to be added here, or its
// request falls through to the maker functions.
bool IsIdentityFunction(std::string_view name) {
    return name == Protocol::kFunctionIdentitySignIn || name == Protocol::kFunctionIdentityUnlock;
}

// 1 to 64 bytes of letters, digits, '_', '-' and '.'. The bytes are read as unsigned because
// std::isalnum is undefined for negative values.
bool PlainAchievementId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// A sign-in at the local identity provider, the desktop's stand-in for a phone's social network and games
// service; a wrong password changes nothing stored.
Outcome RunIdentityFunction(Call& call, Transaction& tx, AccountServices& services) {
    const auto wanted = call.Attributes<Protocol::IdentitySignInAttributes>();
    const int64_t now = call.Need().Time.NowSeconds();
    if (wanted.provider != Protocol::kIdentitySocial && wanted.provider != Protocol::kIdentityGameService)
        return Refused(call, Errors::kBadAttributes, "provider must be social or gameService");
    // The check above leaves two providers, so whatever is not social is the games service. A
    // third one would need its own case here.
    const auto kind = wanted.provider == Protocol::kIdentitySocial ? ::Services::IdentityKind::Social
                                                                   : ::Services::IdentityKind::GameService;
    if (!PlainText(wanted.subject, kMaxIdentitySubject))
        return Refused(call, Errors::kBadAttributes, "subject must be 1 to 128 printable characters");
    if (!PlainText(wanted.password, kMaxSecret) || wanted.password.size() < kMinIdentityPassword)
        return Refused(call, Errors::kBadAttributes, "password must be 8 to 256 printable characters");
    if (!wanted.email.empty() && !Protocol::IsEmailValid(wanted.email))
        return Refused(call, Errors::kBadAttributes, "the e-mail address is not valid");
    if (!wanted.name.empty() && !PlainText(wanted.name, kMaxIdentityName))
        return Refused(call, Errors::kBadAttributes, "name must be at most 64 printable characters");
    const bool unlock = call.Request().Key == Protocol::kFunctionIdentityUnlock;
    // An unlock needs the games service and a well-formed achievement id. For a plain sign-in the
    // achievement is neither checked nor used.
    if (unlock && (kind != ::Services::IdentityKind::GameService || !PlainAchievementId(wanted.achievement)))
        return Refused(call, Errors::kBadAttributes,
                       "a games-service achievement is 1 to 64 letters, digits, '-', '_' or '.'");
    CallHasher hasher(call);
    const std::string email = wanted.email.empty() ? std::string() : Protocol::CanonicalEmail(wanted.email);
    // Every field has been checked by now, so a malformed request costs no hashing and reaches no
    // table.
    auto account = SignInIdentity(tx, hasher, kind, wanted.subject, wanted.password, email, wanted.name, now);
    if (!account) return Refused(call, kBadCredentials, "the outside account's subject or password is wrong");
    Protocol::IdentitySignInReply reply;
    reply.email = account->Email;
    reply.name = account->DisplayName;
    if (kind == ::Services::IdentityKind::GameService) {
        // Unlocking comes before the list is read, so the reply already holds the new achievement.
        if (unlock) UnlockIdentityAchievement(tx, wanted.subject, wanted.achievement, now);
        reply.achievements = IdentityAchievements(tx, wanted.subject);
    }
    // An unlock hands out no token; its token and expiry keep their defaults. The expiry is set
    // before Issue, which puts it into the token: a sign-in at second 1000 gives a social token
    // until 4600 and a games-service code until 1600.
    if (!unlock) {
        reply.expiresAt =
            now + (kind == ::Services::IdentityKind::Social ? kSocialTokenSeconds : kGameServiceCodeSeconds);
        reply.token =
            services.Identity().Issue(kind, wanted.subject, account->Email, account->DisplayName, reply.expiresAt);
    }
    Base::Log::Info("identity {}: {} signed in at the {} provider", call.Request().Key, wanted.subject.substr(0, 64),
                    wanted.provider);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

// The player turns the social account off: its link goes, so the token logs nobody in until linked again.
Outcome ForceDisconnectFB(Call& call, Transaction& tx) {
    // Having no link is not an error: the answer is the same, and the result is used for the log
    // alone.
    bool had = Unlink(tx, kSocialProvider, call.Player().PlayerId);
    Base::Log::Info("player {} unlinked the social account ({})", call.Player().PlayerId, had ? "was linked" : "none");
    return Outcome::Ok(Base::JsonValue::MakeObject());
}

}  // namespace

void RegisterAccountHandlers(Router& router) {
    // The handlers that need the services hold a shared pointer to this one object, so it lives as
    // long as they do and they use the same keys and provider.
    auto services = std::make_shared<AccountServices>(router.Need().DataFolder, router.Need().TablesFolder);
    // Open to anyone, since a log-in usually comes before there is a session. A session that does
    // exist still counts: the two log-ins by an outside account use it to decide whom to link.
    router.Kind(Protocol::RequestKind::login, Right::Anyone, [services](Call& call, Transaction& tx) {
        auto wanted = call.Attributes<Protocol::AuthenticationAttributes>();
        if (wanted.method == Protocol::kDeviceLogin) return LogInByDeviceId(call, tx, *services, wanted);
        if (wanted.method == Protocol::kAccountLogin) return LogInByAccount(call, tx, *services, wanted);
        if (wanted.method == Protocol::kSocialLogin) return LogInBySocial(call, tx, *services, wanted);
        if (wanted.method == Protocol::kGameServiceLogin) return LogInByGameService(call, tx, *services, wanted);
        // The method is the sender's text, so at most 64 bytes of it are repeated in the message.
        return Refused(call, Errors::kBadAttributes, "unknown log-in method '" + wanted.method.substr(0, 64) + "'");
    });
    router.Kind(Protocol::RequestKind::function, Right::Anyone, [services](Call& call, Transaction& tx) {
        std::optional<FunctionCaller> caller;
        // Stays empty without a session, so the functions below can tell a visitor from a player.
        if (call.LoggedIn()) caller = FunctionCaller{call.Player().PlayerId, call.Player().SessionNumber};
        // The order settles who answers: identity functions first, then shared links, and every
        // other name goes to RunMakerFunction.
        if (IsIdentityFunction(call.Request().Key)) return RunIdentityFunction(call, tx, *services);
        if (IsSharedLinkFunction(call.Request().Key)) {
            std::optional<std::string> player;
            if (caller) player = caller->PlayerId;
            return Outcome::Ok(Protocol::WriteRecord(
                RunSharedLinkFunction(tx, call.Request().Key, call.Attributes<Protocol::SharedLinkAttributes>(), player,
                                      call.Need().Time.NowSeconds())));
        }
        CallHasher hasher(call);
        // Maker opens the outbox for each of these requests, so without a data folder they fail by
        // the exception from Need.
        auto reply = RunMakerFunction(tx, call.Request().Key, call.Attributes<Protocol::FunctionAttributes>(), caller,
                                      services->Maker(hasher), call.Need().Time.NowSeconds());
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
    // The offline upload is a grant: sent again with its key, it is answered as the first time.
    router.Event("SyncData", Right::Player, [services](Call& call, Transaction& tx) {
        // Without PayOnce, a player whose first reply was lost would send the upload again and be
        // told that it was taken already.
        return PayOnce(call, tx, [&] { return SyncData(call, tx, *services); });
    });
    // These events are registered for Right::Player, and their handlers read call.Player() without
    // testing call.LoggedIn(). One that is opened to Right::Anyone needs that test first, as the
    // social log-in has it.
    router.Event("AccountTavendor", Right::Player, AccountTavendor);
    router.Event("CheckServiceByEmail", Right::Player,
                 [services](Call& call, Transaction& tx) { return CheckServiceByEmail(call, tx, *services); });
    router.Event("LinkService", Right::Player,
                 [services](Call& call, Transaction& tx) { return LinkService(call, tx, *services); });
    router.Event("ForceLinkFacebook", Right::Player,
                 [services](Call& call, Transaction& tx) { return ForceLinkFacebook(call, tx, *services); });
    router.Event("ForceDisconnectFB", Right::Player, ForceDisconnectFB);
}

}  // namespace Server
