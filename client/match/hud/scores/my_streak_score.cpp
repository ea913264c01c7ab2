/*
 * Turns a kill into words, an announcer line and quest counts. AddStreak raises two counters and
 * answers which of them the notice speaks of, KillNoticeKey turns that answer into a text key, and
 * CountKill looks the key up to find the line and the counter. The key strings are the only link
 * between the last two functions, so a key must be spelled alike in both.
 */
#include "client/match/hud/scores/my_streak_score.h"

#include <algorithm>

#include "client/data/config/constant.h"

namespace Game {
namespace {}  // namespace

MyStreakScore::Kill MyStreakScore::AddStreak() {
    ++consecutiveKill_;
    timer_ = 0.0f;
    isStart_ = true;
    streakCount_ = std::min(streakCount_ + 1, MAX_STREAK_COUNT);
    maxConsecutiveKill_ = std::max(maxConsecutiveKill_, consecutiveKill_);
    maxStreakCount_ = std::max(maxStreakCount_, streakCount_);
    // A quick run of two or more goes before the streak. A hero that dies and kills again inside
    // the window has a streak of 1 but a quick run of 2, so the answer is 2 and consecutive.
    const bool consecutive = consecutiveKill_ > 1;
    return {.id = consecutive ? consecutiveKill_ : streakCount_, .consecutive = consecutive};
}

void MyStreakScore::Step(float deltaTime) {
    if (!isStart_) return;
    // The limit is tested before this frame's time is added, so the run ends on the first call
    // that finds the timer already past it.
    if (timer_ <= Constant::TIME_STREAK) {
        timer_ += deltaTime;
    } else {
        consecutiveKill_ = 0;
        isStart_ = false;
    }
}

std::string_view KillNoticeKey(MyStreakScore::Kill kill) {
    if (kill.id <= 0) return {};
    if (kill.consecutive) {
        switch (kill.id) {
            case 1:
                return "KILL_TEXT";
            case 2:
                return "DOUBLE_KILL";
            case 3:
                return "TRIPLE_KILL";
            // The quick count has no cap, so the fourth kill and each later one in a run land
            // here.
            default:
                return "QUADRA_KILL";
        }
    }
    switch (kill.id) {
        case 1:
        case 2:
            return "KILL_TEXT";
        case 3:
            return "KILLING_SPRREE";
        case 4:
            return "RAMPAGE";
        case 5:
            return "UNSTOPPABLE";
        case 6:
            return "DOMINATING";
        case 7:
            return "GODLIKE";
        default:
            return "LEGENDARY";
    }
}

AnnouncerType CountKill(PlayerQuestData& quest, std::string_view noticeKey) {
    struct Counted {
        std::string_view key;
        AnnouncerType line;
        int32_t PlayerQuestData::*counter;
    };
    // A null counter means the line is announced but not counted. The last two rows share a
    // counter, so a streak going from 7 to 8 by slow kills adds 2 to it. KILL_TEXT has no row and
    // falls through to NONE.
    static constexpr Counted kCounted[] = {
        {"DOUBLE_KILL", AnnouncerType::DOUBLE_KILL, &PlayerQuestData::doubleKillCount},
        {"TRIPLE_KILL", AnnouncerType::TRIPLE_KILL, &PlayerQuestData::tripperKillCount},
        {"QUADRA_KILL", AnnouncerType::MEGA_KILL, &PlayerQuestData::quadtraKillCount},
        {"KILLING_SPRREE", AnnouncerType::KILLING_SPREE, &PlayerQuestData::killingspreeKillCount},
        {"RAMPAGE", AnnouncerType::RAMPAGE, &PlayerQuestData::rampageKillCount},
        {"UNSTOPPABLE", AnnouncerType::UNSTOPPABLE, nullptr},
        {"DOMINATING", AnnouncerType::DOMINATING, nullptr},
        {"GODLIKE", AnnouncerType::GODLIKE, &PlayerQuestData::godlike},
        {"LEGENDARY", AnnouncerType::LEGENDARY, &PlayerQuestData::godlike},
    };
    // Returns before the table, so the first kill adds to no streak counter.
    if (noticeKey == "FIRST_BLOOD") {
        quest.fisrtBlood = true;
        return AnnouncerType::FIRST_STRIKE;
    }
    for (const Counted& c : kCounted) {
        if (c.key != noticeKey) continue;
        if (c.counter) ++(quest.*c.counter);
        return c.line;
    }
    return AnnouncerType::NONE;
}

bool KillIsGoodNews(Lockstep::InGameMode mode, bool killerIsTeammate, bool victimIsTeammate) {
    // Where every hero is on its own, a fight between two others is good news too.
    if (mode == Lockstep::InGameMode::SOLO_SURVIVAL || mode == Lockstep::InGameMode::KING)
        return killerIsTeammate || !victimIsTeammate;
    return killerIsTeammate;
}

bool SuicideIsGoodNews(Lockstep::InGameMode mode, bool heroIsTeammate) {
    return Lockstep::IsSurvival(mode) && !heroIsTeammate;
}

}  // namespace Game
