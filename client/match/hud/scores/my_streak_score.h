// Kill streaks: each hero counts its kills since its last death (up to 8) and its kills in quick succession
// (each within 6 s of the one before). A kill notice says the longest of the two, and the match's first kill
// says only that it was the first.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/data/config/sound_types.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class MyStreakScore {
public:
    static constexpr int MAX_STREAK_COUNT = 8;
    static constexpr int MAX_CONSECUTIVE_COUNT = 4;

    struct Kill {
        int id = 0;
        bool consecutive = false;
    };
    // A kill by this hero: what the notice is to say.
    Kill AddStreak();
    // Each frame: the quick-succession window closes 6 s after the last kill.
    void Step(float deltaTime);
    // This hero died: its streak ends; the quick count runs out by its timer.
    void ResetConsecutiveKill() { streakCount_ = 0; }

    int ConsecutiveKill() const { return consecutiveKill_; }
    int StreakCount() const { return streakCount_; }
    // The longest runs of the match so far, which the end of the match scores: the quick-succession kills
    // (uncapped) and the streak since a death (up to 8).
    int MaxConsecutiveKill() const { return maxConsecutiveKill_; }
    int MaxStreakCount() const { return maxStreakCount_; }

private:
    int consecutiveKill_ = 0;
    int streakCount_ = 0;
    int maxConsecutiveKill_ = 0;
    int maxStreakCount_ = 0;
    float timer_ = 0.0f;
    bool isStart_ = false;
};

// The in-battle text key of a kill notice; empty for none.
std::string_view KillNoticeKey(MyStreakScore::Kill kill);

// A player's end-of-match quest counters: the first blood and each kind of streak it made (the kill feed counts
// them), and the damage it dealt by source and took (the score table's).
struct PlayerQuestData {
    bool fisrtBlood = false;
    int32_t doubleKillCount = 0;
    int32_t tripperKillCount = 0;
    int32_t quadtraKillCount = 0;
    int32_t killingspreeKillCount = 0;
    int32_t rampageKillCount = 0;
    int32_t godlike = 0;
    int32_t weaponDamage = 0;
    int32_t furyDamage = 0;
    int32_t skill_1Damage = 0;
    int32_t skill_2Damage = 0;
    int32_t totalDamageTaken = 0;
    int32_t count_exp = 0;

    int32_t TotalDamage() const { return weaponDamage + furyDamage + skill_1Damage + skill_2Damage; }
    int32_t SkillDamage() const { return furyDamage + skill_1Damage + skill_2Damage; }
};

// A kill notice's text key (FIRST_BLOOD for the match's first kill) counted into the killer's quest counters;
// answers the announcer's line for it, NONE for a plain kill.
AnnouncerType CountKill(PlayerQuestData& quest, std::string_view noticeKey);

// Whether a kill is good news for the local player's side, so that it goes to the left column.
bool KillIsGoodNews(Lockstep::InGameMode mode, bool killerIsTeammate, bool victimIsTeammate);
// A hero's own fall is good news only in survival, and only when it is no teammate.
bool SuicideIsGoodNews(Lockstep::InGameMode mode, bool heroIsTeammate);

}  // namespace Game
