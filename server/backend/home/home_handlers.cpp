/*
 * Each handler reads what the client sent, checks it against the server's limits, tables and
 * stored state, writes through the store functions and answers with a record. What the client
 * sends picks a status, mode, streamer, mail or page, while the amounts paid come from HomeLimits
 * or the server's tables. Repeated payment is stopped in three ways: a key per day for the daily
 * claims, PayOnce for the video bonus and a stored row per viewer for the streamer gift.
 * Registration binds the handlers to one shared copy of the limits, and SendMail lets other
 * handlers deliver mail within their own call.
 */
#include "server/backend/home/home_handlers.h"

#include <algorithm>

#include <memory>
#include <optional>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/records.h"
#include "server/backend/accounts/players.h"
#include "server/backend/core/grants.h"
#include "server/backend/home/home_store.h"
#include "server/backend/player/player_store.h"
#include "server/backend/player/server_tables.h"
#include "server/backend/store/idempotency.h"

namespace Server {

namespace {

namespace Errors = Protocol::Errors;

inline constexpr std::string_view kNoSuchMail = "noSuchMail";
inline constexpr std::string_view kNoAdBonus = "noAdBonus";
inline constexpr std::string_view kAdBonusesUsed = "adBonusesUsed";
inline constexpr std::string_view kGiftTaken = "giftTaken";
inline constexpr std::string_view kUnknownStreamer = "unknownStreamer";
inline constexpr std::string_view kUnknownBoard = "unknownBoard";

// Bounds a streamer id before it is looked up, and how much of an unknown leaderboard code is
// repeated in the error text.
constexpr std::size_t kMaxId = 64;

// The message is logged before it is moved into the outcome; in the other order the log could show
// an emptied string.
Outcome Refused(const Call& call, std::string_view name, std::string message) {
    Base::Log::Warn("{} of player {} refused ({}): {}", call.Request().Key, call.Player().PlayerId, name, message);
    return Outcome::Error(name, std::move(message));
}

Outcome ChangeStatusPlaying(Call& call, Transaction& tx) {
    auto wanted = call.Attributes<Protocol::ChangeStatusAttributes>();
    // Checked before the write, so a status outside 0 to 6 never reaches the store.
    if (!IsPlayingStatus(wanted.status))
        return Refused(call, Errors::kBadAttributes, "status must be a playing status, 0 to 6");
    SetStatusPlaying(tx, call.Player().PlayerId, wanted.status, call.Need().Time.NowSeconds());
    return Outcome::Ok(Protocol::WriteRecord(Protocol::ChangeStatusReply{wanted.status}));
}

// A daily claim pays the server's amount once a day: the day's key makes a repeat. A retry after a lost reply or a
// second client, at once or hours later, pays nothing and is told so: amount 0 and the balances as they are now,
// not as the first claim left them.
Outcome ClaimDaily(Call& call, Transaction& tx, std::string_view kind, int32_t battleKeys, int32_t pigKeys) {
    const std::string& player = call.Player().PlayerId;
    const int64_t now = call.NowMs();
    // Set only inside the lambda, so it tells whether this call paid or met a day already claimed;
    // the reply text alone does not show that.
    bool paidNow = false;
    // The day comes from milliseconds, while RunOnce is given seconds. Keys are added inside the
    // lambda, so that payment and the day's key belong to the same run.
    std::string reply = RunOnce(tx, player, DailyClaimKey(kind, DayOf(now)), now / 1000, [&] {
        paidNow = true;
        auto paid = AddKeys(tx, player, battleKeys, pigKeys);
        // Each daily claim passes 0 for the other kind of key, so the sum is the amount of its own
        // kind: 20 + 0 for battle keys, 0 + 2 for pig keys by default.
        paid.amount = battleKeys + pigKeys;
        Base::Log::Info("player {} took the daily {} ({})", player, kind, paid.amount);
        return Protocol::WriteRecord(paid).ToText();
    });
    if (paidNow) return Outcome::Ok(Base::ParseJson(reply));
    Base::Log::Info("player {} asked the daily {} again: taken today, paid nothing", player, kind);
    // Adding 0 and 0 changes no balance and serves to read the current ones.
    return Outcome::Ok(Protocol::WriteRecord(AddKeys(tx, player, 0, 0)));
}

// A different amount from the client is logged, not refused: a client asking 50 is still paid the
// default 20.
Outcome ClaimDailyBattleKey(Call& call, Transaction& tx, const HomeLimits& limits) {
    auto wanted = call.Attributes<Protocol::ClaimDailyKeyAttributes>();
    if (wanted.amount != limits.DailyBattleKeys)
        Base::Log::Info("ClaimDailyBattleKey of {}: the client asked {}, the day pays {}", call.Player().PlayerId,
                        wanted.amount, limits.DailyBattleKeys);
    return ClaimDaily(call, tx, kBattleKeyClaim, limits.DailyBattleKeys, 0);
}

// A watched video grows the mode's key cap by the server's bonus, within the day's count. It is a grant: the
// video's grant key makes a retry after a lost reply, or the same report twice, pay once.
Outcome AddWatchAdMaxBattleKeys(Call& call, Transaction& tx, const HomeLimits& limits, ServerTableSource& tables) {
    auto wanted = call.Attributes<Protocol::WatchAdKeysAttributes>();
    // Looked up before PayOnce, so a mode without a bonus is refused before any grant is begun.
    const std::optional<int32_t> bonus = tables.Get().AdBonusKeys(wanted.gameMode);
    if (!bonus)
        return Refused(call, kNoAdBonus, "game mode " + std::to_string(wanted.gameMode) + " has no video bonus");
    return PayOnce(call, tx, [&] {
        const std::string& player = call.Player().PlayerId;
        const int64_t day = DayOf(call.NowMs());
        // Read before this video is counted; both the limit check and the count left in the reply
        // rest on this earlier figure.
        int32_t used = AdBonusesUsed(tx, player, day);
        if (!AdBonusLeft(used, limits))
            return Refused(call, kAdBonusesUsed,
                           "the day's " + std::to_string(limits.AdBonusesPerDay) + " video bonuses are used");
        Protocol::WatchAdKeysReply reply;
        reply.gameMode = wanted.gameMode;
        reply.adsBonusKeys = *bonus;
        // The video's keys land on the cap as refilled to now, the one the game shows.
        const std::optional<KeyAllowance> refilled =
            BattleKeyAllowance(tx, player, wanted.gameMode, tables.Get(), call.NowMs() / 1000);
        if (!refilled)
            return Refused(call, kNoAdBonus, "game mode " + std::to_string(wanted.gameMode) + " has no key cap");
        // SetModeKeyCap stores a full cap, not an increase, so the bonus is added here: a refilled
        // cap of 20 and a bonus of 5 store 25.
        reply.maxBattleKey = refilled->cap + *bonus;
        SetModeKeyCap(tx, player, wanted.gameMode, reply.maxBattleKey);
        // Counted after the last refusal, so a video that brought nothing does not use up one of
        // the day's bonuses.
        CountAdBonus(tx, player, day);
        // The extra 1 is the video just counted: with 3 a day and 2 used before, 3 - 2 - 1 leaves
        // 0.
        reply.bonusKeysAdsLeftToday = limits.AdBonusesPerDay - used - 1;
        Base::Log::Info("player {} watched a video: mode {} cap {}, {} left today", player, wanted.gameMode,
                        reply.maxBattleKey, reply.bonusKeysAdsLeftToday);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
}

// A viewer takes one gift in all, not one per streamer: after a gift from one streamer, the link
// of another is refused too. The checks, the record and the payment share one transaction.
Outcome ViewerClaimStreamerGift(Call& call, Transaction& tx, const HomeLimits& limits) {
    auto wanted = call.Attributes<Protocol::StreamerGiftAttributes>();
    const std::string& viewer = call.Player().PlayerId;
    // Refused logs and builds the named error; this adds the numeric code that the streamer
    // replies carry.
    const auto refused = [&](std::string_view name, std::string message, int32_t code) {
        Outcome out = Refused(call, name, message);
        return Outcome::ErrorCode(out.ErrorName, std::move(out.Message), code);
    };
    // The cheap tests stand first, so an empty or overlong id, or the viewer's own, is turned away
    // without a query.
    if (wanted.streamerId.empty() || wanted.streamerId.size() > kMaxId || wanted.streamerId == viewer ||
        !PlayerExists(tx, wanted.streamerId))
        return refused(kUnknownStreamer, "the gift link names no other player", Protocol::kStreamerUnknownCode);
    if (auto taken = StreamerGiftTaken(tx, viewer))
        return refused(kGiftTaken, "the streamer gift was taken already", Protocol::kStreamerGiftTakenCode);
    // This row is what StreamerGiftTaken finds on the next request; without it the gift would be
    // paid again.
    RecordStreamerGift(tx, viewer, wanted.streamerId, call.NowMs() / 1000);
    PayGift(tx, viewer, limits.StreamerGift);
    Base::Log::Info("player {} took the gift of streamer {}", viewer, wanted.streamerId);
    return Outcome::Ok(Protocol::WriteRecord(Protocol::StreamerGiftReply{limits.StreamerGift}));
}

// Fetching marks nothing as read; the flags change only through SaveMailAction.
Outcome GetMailBox(Call& call, Transaction& tx, const HomeLimits& limits) {
    Protocol::MailBoxReply reply;
    reply.MailList = ReadMailBox(tx, call.Player().PlayerId, limits);
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

// Only the flags of the player's own entry are taken; the rest of what the client sent is ignored.
Outcome SaveMailAction(Call& call, Transaction& tx) {
    auto sent = call.Attributes<Protocol::SaveMailAttributes>().logItem;
    // Type and time stamp together name a mail. The stamp arrives as a double and has to become
    // the exact integer it is stored under.
    auto stamp = MailStampOf(sent.timeStamp);
    if (!stamp) return Refused(call, Errors::kBadAttributes, "logItem.timeStamp must be whole milliseconds");
    const std::string& player = call.Player().PlayerId;
    // The search includes the caller's own id, so a type and stamp that fit only another player's
    // mail find nothing.
    auto stored = FindMail(tx, player, sent.type, *stamp);
    if (!stored) return Refused(call, kNoSuchMail, "the player has no mail of that type and time stamp");
    // The merged entry starts from the stored one, so its text and other fields survive. Sending
    // the same action twice writes the same flags and succeeds again.
    WriteMailFlags(tx, player, TakeMailFlags(*stored, sent), *stamp);
    return Outcome::Ok(Protocol::WriteRecord(Protocol::SaveMailReply{0}));
}

Outcome LeaderboardData(Call& call, Transaction& tx, const HomeLimits& limits) {
    auto wanted = call.Attributes<Protocol::LeaderboardAttributes>();
    auto board = BoardOf(wanted.leaderboardShortCode);
    if (!board)
        return Refused(call, kUnknownBoard,
                       "no leaderboard '" + wanted.leaderboardShortCode.substr(0, kMaxId) + "' is kept");
    PageWindow page;
    // PageOf throws for a negative offset or a count below 1; caught here, that becomes a
    // bad-attributes reply instead of leaving the handler as an exception.
    try {
        // Profiles are counted only as far as this page could reach: offset 100 with pages of 50
        // needs at most 150. The sum is taken in 64 bits so that an offset near the int32 limit
        // cannot overflow. A negative offset counts as 0 here and is refused by PageOf.
        const int64_t reach =
            std::min<int64_t>(int64_t{std::max(wanted.offset, 0)} + limits.MaxPageEntries, limits.MaxBoardPlaces);
        page = PageOf(wanted.offset, wanted.entryCount, BoardSize(tx, *board, reach), limits);
    } catch (const std::invalid_argument& e) {
        return Refused(call, Errors::kBadAttributes, e.what());
    }
    auto reply = ReadBoard(tx, *board, page);
    // ReadBoard knows only the ranked value, so the client's full code, with any part after the
    // dot, is put back here.
    reply.leaderboardShortCode = wanted.leaderboardShortCode;
    return Outcome::Ok(Protocol::WriteRecord(reply));
}

}  // namespace

bool SendMail(Call& call, Transaction& tx, const std::string& playerId, const Protocol::LogActionItem& entry) {
    auto stored = StoreMail(tx, playerId, entry);
    // None means the player already holds this very mail. Finding no free time stamp throws
    // instead, so false does not stand for a failed store.
    if (!stored) return false;
    call.Push({playerId, std::string(Protocol::kMailPush), Protocol::WriteRecord(*stored), 0});
    return true;
}

void RegisterHomeHandlers(Router& router, const HomeLimits& limits) {
    // The limits may be a temporary made from the default argument, gone once this function
    // returns. The handlers run later, so they share ownership of a copy; capturing the reference
    // would leave it dangling.
    auto held = std::make_shared<const HomeLimits>(limits);
    auto tables = std::make_shared<ServerTableSource>(router.Need().TablesFolder);
    router.Event("ChangeStatusPlaying", Right::Player, ChangeStatusPlaying);
    router.Event("ClaimDailyBattleKey", Right::Player,
                 [held](Call& call, Transaction& tx) { return ClaimDailyBattleKey(call, tx, *held); });
    // Goes straight to ClaimDaily without reading the request's attributes, so an amount sent by
    // the client has no effect and is not logged.
    router.Event("ClaimDailyPigKey", Right::Player, [held](Call& call, Transaction& tx) {
        return ClaimDaily(call, tx, kPigKeyClaim, 0, held->DailyPigKeys);
    });
    router.Event(
        std::string(Protocol::kAddWatchAdMaxBattleKeys), Right::Player,
        [held, tables](Call& call, Transaction& tx) { return AddWatchAdMaxBattleKeys(call, tx, *held, *tables); });
    router.Event(std::string(Protocol::kViewerClaimStreamerGift), Right::Player,
                 [held](Call& call, Transaction& tx) { return ViewerClaimStreamerGift(call, tx, *held); });
    router.Event(std::string(Protocol::kGetMailBox), Right::Player,
                 [held](Call& call, Transaction& tx) { return GetMailBox(call, tx, *held); });
    router.Event(std::string(Protocol::kSaveMailAction), Right::Player, SaveMailAction);
    router.Event(std::string(Protocol::kLeaderboardData), Right::Player,
                 [held](Call& call, Transaction& tx) { return LeaderboardData(call, tx, *held); });
}

}  // namespace Server
