// What the local player did in a match besides its damage and kills: its weapon's shots, the casts of each of
// its skills (by their button: the fury, skill 1, skill 2), and the match timer's whole seconds at which its hero
// reached each of the levels 2 to 6 (0: not reached). The local hero's view counts them as the match runs; the
// score table takes them into the local player's entry when the match ends.
#pragma once

#include <cstdint>

namespace Game {

struct PlayerBattleDataBreakDown {
    int32_t total_Weapon_Trigger = 0;
    int32_t skill_Furry_Trigger = 0, skill_1_Trigger = 0, skill_2_Trigger = 0;
    int32_t time_To_LV_2 = 0, time_To_LV_3 = 0, time_To_LV_4 = 0, time_To_LV_5 = 0, time_To_LV_6 = 0;

    // A cast from the skill button `button` (0 the fury, 1 skill 1, anything else skill 2).
    void CountSkillTrigger(int button) {
        ++(button == 0 ? skill_Furry_Trigger : button == 1 ? skill_1_Trigger : skill_2_Trigger);
    }
    // The hero reached `level`; levels outside 2 to 6 are not timed.
    void SetTimeToLevel(int32_t level, int32_t seconds) {
        int32_t* times[] = {&time_To_LV_2, &time_To_LV_3, &time_To_LV_4, &time_To_LV_5, &time_To_LV_6};
        if (level >= 2 && level <= 6) *times[level - 2] = seconds;
    }
};

}  // namespace Game
