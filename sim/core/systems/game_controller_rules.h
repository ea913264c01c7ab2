// The operations on the match-wide record (GameController in the globals):
// initialisation, the state machine NONE -> LOADING -> START -> WAIT_TO_PLAYING
// -> PLAYING -> GameOver with its phase timer, the star modes' scores and the
// base positions. The controller is the only raiser of OnGameChangeState and
// of the OnGamePlaying and OnGameOver signals.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class Frame;

struct GameControllerRules {
    // Mode data, map objects, phase timer, layer masks, interval timers, the
    // bots' map size, preloading, then the mode's own start.
    static void OnInit(Frame& f);
    // Moves to the next state and does what entering it asks; nothing in GameOver.
    static void ChangeNextState(Frame& f);

    static FP GetBonusScore(const Frame& f);
    static int32_t GetTotalScore(const Frame& f, TeamId teamId, int32_t score);
    static int32_t GetCurrentScore(const Frame& f, TeamId teamId);
    static int32_t GetCurrentScoreEnemyScore(const Frame& f, TeamId teamId);
    // The asking team's lead, the other team's total first raised by the bonuses.
    static FP GetCurrentResult(const Frame& f, TeamId teamId, int32_t bonousScore, FP percentBonousScore);
    static void OnAddScore(Frame& f, TeamId teamId, int32_t score);
    static void UpdateUITotalScore(Frame& f, TeamId teamId, int32_t totalScore);
    static void OnDropSuperStar(Frame& f, TeamId teamId);
    static int32_t GetCurrentSecond(const Frame& f);
    static bool HasInteractiveObjectInMap(const Frame& f);
    static FPVector2 GetMyTeamBasePosition(const Frame& f, TeamId teamId);
    static FPVector2 GetEnemyBasePosition(const Frame& f, TeamId myTeamId);

    static void InitBotListInfo(Frame& f);
    static void InitBotPlan(Frame& f);
    static void SkillButton(Frame& f);
    static void PreloadEveryThing(Frame& f);
};

}  // namespace Lockstep
