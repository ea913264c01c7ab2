/*
 * Turns an uploaded offline record into a profile the server can store. ClampOfflineRecord first
 * throws on what cannot be mended (no main data, a bad name, too many list entries), then starts
 * from the server's own profile and copies the upload's values over it one by one through Bounder,
 * which cuts each to its range and notes the change. The order matters, as the battles and wins
 * already cut set the ranges of later values.
 */
#include "server/backend/accounts/sync_data.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/utf8.h"
#include "rules/league.h"

namespace Server {

namespace {

constexpr std::size_t kMaxNameUnits = 20;

// A code point above 0xFFFF takes two UTF-16 units, so ten such emoji already fill a name of 20.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (char32_t c : Base::DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

void CheckName(const std::string& name) {
    // Validity is tested before the length, so only valid UTF-8 is decoded and counted.
    if (name.empty() || !Base::IsValidUtf8(name) || Utf16Units(name) > kMaxNameUnits)
        throw std::invalid_argument("playerName must be 1 to 20 characters of UTF-8");
    for (char32_t c : Base::DecodeUtf8(name))
        if (c < 0x20 || c == 0x7f) throw std::invalid_argument("playerName holds a control character");
}

struct Bounder {
    std::vector<std::string>& notes;
    int32_t operator()(const char* field, int32_t value, int32_t lo, int32_t hi) {
        // std::clamp is undefined when the upper bound is below the lower; the max turns such a
        // range into `lo` alone.
        int32_t kept = std::clamp(value, lo, std::max(lo, hi));
        if (kept != value)
            notes.push_back(std::string(field) + " " + std::to_string(value) + " -> " + std::to_string(kept));
        return kept;
    }
};

}  // namespace

SyncedProfile ClampOfflineRecord(const Protocol::UserDataFakeModel& upload,
                                 const Protocol::AuthenticationUserData& start, const Rules::OfflineLimits& limits) {
    if (!upload.mainDataFake) throw std::invalid_argument("the upload holds no mainDataFake");
    const Protocol::MainDataFake& main = *upload.mainDataFake;
    const Protocol::PlayerMatchInfo match = main.playerMatch.value_or(Protocol::PlayerMatchInfo{});
    CheckName(main.playerName);
    const auto count = [](const auto& list) { return list ? list->size() : std::size_t{0}; };
    // Only the lengths of these lists are used, and an absent list counts as 0; their entries do
    // not reach the profile.
    if (count(upload.newPlayerHeroes) > static_cast<std::size_t>(limits.MaxHeroes) ||
        count(upload.newPlayerSkills) > static_cast<std::size_t>(limits.MaxHeroes))
        throw std::invalid_argument("the upload lists more heroes or skills than the game has");

    SyncedProfile out;
    Bounder bound{out.Clamped};
    Protocol::AuthenticationUserData& p = out.Profile;
    // Whatever is not assigned below, the id included, stays as the server has it.
    p = start;
    p.playerName = main.playerName;
    const int32_t battles = bound("battle", match.battle, 0, limits.MaxBattles);
    p.playerMatch.battle = battles;
    // Wins are cut first and defeats get what is left: with 10 battles kept, 7 wins and 5 defeats
    // become 7 and 3.
    p.playerMatch.win = bound("win", match.win, 0, battles);
    p.playerMatch.defeat = bound("defeat", match.defeat, 0, battles - p.playerMatch.win);
    p.level = bound("level", main.level, 1, limits.MaxLevel);
    p.exp = bound("exp", main.exp, 0, limits.ExpPerBattle * battles);
    p.arena = bound("arena", main.arena, 1, limits.MaxArena);
    p.maxArena = p.arena;
    p.totalTrophie = bound("totalTrophie", main.totalTrophie, 0, limits.TrophiesPerBattle * p.playerMatch.win);
    p.trophieInCurrentArena = bound("trophieInCurrentArena", main.trophieInCurrentArena.value_or(0), 0, p.totalTrophie);
    p.star = bound("star", main.star, 0, p.totalTrophie / Rules::kTrophiesPerStar);
    p.coin = bound("coin", main.coin, 0, limits.StartCoins + limits.CoinsPerBattle * battles);
    p.gem = bound("gem", main.gem, 0, limits.StartGems + limits.GemsPerBattle * battles);
    p.maxBattleKey = bound("maxBattleKey", main.maxBattleKey, 0, limits.MaxBattleKeys);
    p.battleKey = bound("battleKey", main.battleKey, 0,
                        std::min(p.maxBattleKey, limits.StartKeys + limits.KeysPerBattle * battles));
    // With both bounds 0 any other value becomes 0 and is noted.
    p.avatar = bound("avatar", main.avatar, 0, 0);
    // The offline player owns only the starter hero and skills; other choices would name what it does not own.
    p.heroUsing = bound("heroUsing", main.heroUsing, 0, 0);
    p.skinUsing = bound("skinUsing", main.skinUsing, 0, 0);
    // The two skills are 1 and 2 in either order. Only skillOne is read: 2 gives 2 and 1, anything
    // else gives 1 and 2, and no note is made.
    p.skillOne = main.skillOne == 2 ? 2 : 1;
    p.skillTwo = p.skillOne == 1 ? 2 : 1;
    return out;
}

}  // namespace Server
