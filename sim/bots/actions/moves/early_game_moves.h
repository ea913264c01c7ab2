// The fall-back move of the early game: while its hero is still low in level,
// a bot that should not press the attack farms experience orbs instead. It
// takes the orb its item sight chose unless a team-mate is already heading
// for it; then it goes for the farthest orb of its own side, or for the
// nearest orb no team-mate is walking toward. On the way it shoots an enemy
// within reach.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/moves/attack_moves.h"

namespace Lockstep {

class QMoveCollectExpEarlyGame : public QMoveBasicPlat {
public:
    // The mode flag kept in the action's currentSkillIndex.
    static constexpr int16_t kSearching = 1;
    static constexpr int16_t kNormal = -1;

    QMoveCollectExpEarlyGame() { AddEffect(QWorldState::MOVE_FALL_BACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_FALL_BACK;
    }
    // Low heroes only (below 2, or below the highest level on the map up to
    // 3), and only with an orb to go for.
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // Missing, or not to be taken (yet).
    static bool isExpDestroy(Frame& frame, EntityRef orb);
    // Chooses the bot's orb. False: it takes this orb itself (now in
    // miniHPFocus). True: it heads for cachedPosition instead, searching when
    // the orb is gone. Sets the mode flag.
    static bool CheckCurExpHasTeamFocus(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                        EntityRef orb);
    // The nearest takeable orb of either side that no other living team-mate
    // is walking toward, or null.
    static BaseItem* GetNextPositionToFlankerFind(Frame& frame, const Hero& hero, const QHeroBrain& brain);
    // The farthest takeable orb of the bot's side, leaving out the orbs the
    // team-mate is walking toward, or null.
    static BaseItem* FindHighestExpCanFocus(Frame& frame, const Hero& hero, const Hero& ally);
    // The farthest takeable orb of the bot's side, or null.
    static BaseItem* FindNearestExpCanFocus(Frame& frame, const Hero& hero);
    // The nearest enemy the bot sees within weapon reach and can hit, or null.
    static Hero* GetNearestEnemyCanAttack(Frame& frame, const Hero& hero, QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QMoveCollectExpEarlyGame, (QMoveBasicPlat), ())

}  // namespace Lockstep
