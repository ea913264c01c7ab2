/*
 * Works out days, claim keys, mail flags and page bounds from its arguments alone, with no store
 * or clock, so the same input gives the same answer. The handlers call these functions before they
 * write, and the store uses the claim key and the mail stamp too, which keeps both sides on the
 * same keys.
 */
#include "server/backend/home/home_rules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Server {

namespace {

constexpr int64_t kDayMs = 86'400'000;

}  // namespace

// With days of 86,400,000 ms, -1 and -86,400,000 both fall on day -1, and -86,400,001 on day -2.
// Plain division would put -1 on day 0.
int64_t DayOf(int64_t nowMs) {
    // Floor division: a clock before the epoch still gives each day one number.
    return nowMs >= 0 ? nowMs / kDayMs : -((-nowMs + kDayMs - 1) / kDayMs);
}

std::string DailyClaimKey(std::string_view kind, int64_t day) {
    return "daily-" + std::string(kind) + "-" + std::to_string(day);
}

bool AdBonusLeft(int32_t used, const HomeLimits& limits) { return used < limits.AdBonusesPerDay; }

bool IsPlayingStatus(int32_t status) { return status >= 0 && status <= 6; }

Protocol::LogActionItem TakeMailFlags(const Protocol::LogActionItem& stored, const Protocol::LogActionItem& sent) {
    Protocol::LogActionItem out = stored;
    out.isRead = stored.isRead || sent.isRead;
    // The first action stays: stored 0 and sent 2 gives 2, but stored 1 and sent 2 remains 1.
    if (stored.doneAction == 0 && sent.doneAction != 0) out.doneAction = sent.doneAction;
    return out;
}

std::optional<int64_t> MailStampOf(double timeStamp) {
    // Below 9.0e15 a double still holds every whole number exactly, so the cast loses nothing and
    // neighbouring stamps stay apart.
    if (!std::isfinite(timeStamp) || timeStamp < 0 || std::trunc(timeStamp) != timeStamp || timeStamp >= 9.0e15)
        return std::nullopt;
    return static_cast<int64_t>(timeStamp);
}

std::optional<BoardValue> BoardOf(std::string_view shortCode) {
    // Without a dot, find gives npos and substr keeps the whole code, so "NEW_LB_WIN" and
    // "NEW_LB_WIN.season.3" name the same board.
    auto board = shortCode.substr(0, shortCode.find('.'));
    if (board == "NEW_LB_TROPHIE") return BoardValue::Trophies;
    if (board == "NEW_LB_WIN") return BoardValue::Wins;
    return std::nullopt;
}

PageWindow PageOf(int32_t offset, int32_t entryCount, int64_t boardSize, const HomeLimits& limits) {
    if (offset < 0) throw std::invalid_argument("offset must be 0 or more");
    if (entryCount < 1) throw std::invalid_argument("entryCount must be 1 or more");
    PageWindow page;
    page.First = offset;
    const int64_t shown = std::min<int64_t>(boardSize, limits.MaxBoardPlaces);
    // With 130 places shown and pages of 50, offset 100 gives 30 entries; offset 200 would give
    // -70 and is raised to 0.
    page.Count = std::clamp<int64_t>(shown - offset, 0, std::min(entryCount, limits.MaxPageEntries));
    return page;
}

}  // namespace Server
