// The questions every bot rule shares: where the bases are, who a bot can
// see, who threatens it, who stands ahead of it, and the one road by which a
// bot moves (SetDestination). They read the frame and the bot's sensor
// records and change nothing but the bot's destination.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

FPVector2 GetMyTeamBasePosition(const Frame& frame, const Hero& hero);
FPVector2 GetEnemyBasePosition(const Frame& frame, const Hero& hero);
// The unit vector of a hero's rotation: up (0, 1) turned by it.
FPVector2 Facing(const Hero& hero);

// Whether the agent can see the hero: a missing or dead one never, an
// invisible one by bot level.
bool CanDetectPlayer(const Hero* playerToCheck, const Hero& agent);
// False only when the target is a bot of a higher level and the agent's team
// leads on score.
bool IsAgentCanAttackOtherPlayers(const Frame& frame, const Hero& agent, const Hero& targetPlayer);
bool IsMyScoreTeamWinning(const Frame& frame, const Hero& agent);
// The agent stands past the centre toward the enemy by more than `bonus`.
bool IsInEnemySide(const Frame& frame, const Hero& agent, FP bonus);

// An enemy aiming a shot or a cast at the bot: its direction from the enemy
// (or, for a shot at a point, from that point) and the enemy. A skill that
// no longer exists threatens nothing.
bool FindPlayerFocusMe(Frame& frame, const Hero& currentBot, const QHeroBrain& heroBrain, FPVector2& dirFocus,
                       EntityRefHero& playerFocus);
// The living team-mates, h excepted, standing farther from h's own base
// along x than h does plus `bonousRange`.
int32_t CheckAlliesForwardsMe(Frame& frame, const Hero& h, const QHeroBrain& heroBrain, FP bonousRange);

// A random angle in radians: minAngle + [0, angle) degrees, negated half of
// the time when allowed. Always two draws.
FP RandomAngle(Frame& frame, int32_t angle, int32_t minAngle, bool isRandomNegativeAngle);

// The destination after the carrier, danger, super-star and safe-zone rules;
// SetDestination hands it to the hero's navigation agent.
FPVector2 ClampDestination(Frame& frame, Hero& agent, FPVector2 destination);
void SetDestination(Frame& frame, Hero& agent, FPVector2 destination);

}  // namespace Lockstep
