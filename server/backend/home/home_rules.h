// The rules of the home screen's requests as plain functions of values: what a daily claim pays, what a
// watched video adds to a mode's key cap, what a mail action may change, and which places a leaderboard page
// holds. The handlers (home_handlers.cpp) read and write the store around them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/home_records.h"

namespace Server {

// The server's amounts and limits; the client's figures are never taken for them.
struct HomeLimits {
    int32_t DailyBattleKeys = 20;
    int32_t DailyPigKeys = 2;
    // Videos a player may watch for key-cap bonuses a day, over all modes.
    int32_t AdBonusesPerDay = 3;
    // The streamer gift a viewer takes once.
    Protocol::StreamerGiftReward StreamerGift{200, 5, 0};
    // The most places a leaderboard page gives, and the places a board shows at all.
    int32_t MaxPageEntries = Protocol::kLeaderboardPageEntries;
    int32_t MaxBoardPlaces = Protocol::kLeaderboardPlaces;
    // The most entries a mailbox fetch gives.
    int32_t MaxMail = 100;
};

// The player's day: whole days since the epoch on the player's clock (UTC).
int64_t DayOf(int64_t nowMs);

// The kinds of the daily claims.
inline constexpr std::string_view kBattleKeyClaim = "battle-key";
inline constexpr std::string_view kPigKeyClaim = "pig-key";

// The idempotency key of a daily claim: one per kind and day, so a repeat or a race pays once.
std::string DailyClaimKey(std::string_view kind, int64_t day);

// Whether one more video bonus fits the day; `used` is the day's count so far.
bool AdBonusLeft(int32_t used, const HomeLimits& limits = {});

// A playing status the game knows (NONE 0 .. IN_BATTLE 6).
bool IsPlayingStatus(int32_t status);

// A mail action: the stored entry with the read and action flags the player's copy brings, never anything else.
// A flag is only ever raised: a read entry stays read, and an action once taken is not undone or changed.
Protocol::LogActionItem TakeMailFlags(const Protocol::LogActionItem& stored, const Protocol::LogActionItem& sent);

// The integer milliseconds a mail entry's time stamp names; none for a value that is not a whole, non-negative
// number of milliseconds within 64 bits.
std::optional<int64_t> MailStampOf(double timeStamp);

// The board a leaderboard short code names ("NEW_LB_TROPHIE.season.3"): the stored value it ranks by.
enum class BoardValue { Trophies, Wins };
std::optional<BoardValue> BoardOf(std::string_view shortCode);

// The places [First, First + Count) of a page request, bounded by the page size and the board's shown places;
// Count 0 for a page past the end of either.
struct PageWindow {
    int64_t First = 0;
    int64_t Count = 0;
};
// Throws std::invalid_argument for a negative offset or a count below 1.
PageWindow PageOf(int32_t offset, int32_t entryCount, int64_t boardSize, const HomeLimits& limits = {});

}  // namespace Server
