// The brain logics: the base decides when a bot is in danger and refreshes
// its hero sight on the logic's interval; the basic logic of novice bots picks
// their next goal itself after every plan, in a fixed order of needs.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"

namespace Lockstep {

struct BaseItemDynamic;

class QBotBrainLogicBase : public QBotBrainLogic {
public:
    // Low health, a lower bar while carrying the super star, and a higher one
    // the more stars the hero would lose.
    bool IsInDanger(Frame& frame, Hero& hero) const override;
    // The danger flag, then the hero sight and, from the self-deciding level
    // up, the world-state values.
    void UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // The hero sight's answers about the focus, kept in the world state, and
    // once the super star is out the team-mate best placed to take it.
    void OnUpdateStateValue(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // The self-deciding bot (or the player walking toward the star) of the
    // highest score by distance, health, a move skill that reaches the star
    // and a moving weapon; the earlier record on a tie, null for none.
    const Hero* FindHighestCollectSuperPointToProtect(Frame& frame, const Hero& hero, const QHeroBrain& brain,
                                                      const BaseItemDynamic& star) const;

    // Where to stand against an enemy: rangeToMove less the bonus away from
    // it, on the bot's own side, a little turned; a healthy short-range hero
    // goes behind the enemy's back and a star close to the enemy comes first.
    // threshHold is not read here.
    FPVector2 GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP rangeToMove,
                                        FP threshHold, FP bonousRangeToMove) const override;
    // With the line of fire blocked the base knows no better than the enemy's spot.
    FPVector2 GetBackwardAttackPositionWhenWasBlock(Frame& frame, Hero& hero, Hero& enemy,
                                                    QHeroBrain& brain) const override;
    // The variant the scoring logics use: a healthy bot keeps half its range
    // more; one that attacks only in range, or has a negative bonus, backs
    // off toward its spawn instead.
    FPVector2 AdvanceBackwardAttkPos(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP rangeToMove,
                                     FP threshHold, FP bonusRangeToMove) const;
    // Only a healthy short-range hero: UpdateMoveShortRangeAction.
    static bool GetBackwardAttkForAssasin(const QHeroBrain& brain, const Hero& hero, const Hero& enemy,
                                          FP distanceEnemy, FP threshHold, FPVector2& destination);
    // A short-range hero's step around the enemy; false leaves the
    // destination to the caller's own rule.
    static bool UpdateMoveShortRangeAction(const QHeroBrain& brain, const Hero& hero, const Hero& enemy,
                                           FP distanceEnemy, FP threshHold, FPVector2& destination);

protected:
    void UpdateHeroPoint(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QBotBrainLogicBase, (QBotBrainLogic), ())

class QBasicBotBrainLogic : public QBotBrainLogicBase {
public:
    // Counts the time since the last attack goal.
    void UpdateLogic(Frame& frame, QHeroBrain& brain) const override;
    void onFinishedActions(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // Steps aside (left or right by player index) and decides anew.
    void OnFailedFindPlan(Frame& frame, Hero& hero, QHeroBrain& brain) const override;

    virtual bool ShouldDodge(Frame& frame, QHeroBrain& brain, Hero& hero) const = 0;
    // The focus can be seen, the weapon is ready and the focus is about in reach.
    virtual bool ShouldAttackFocus(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const = 0;
    virtual bool ShouldUseSkill(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const = 0;
    virtual bool ShoudDoRegenGoal(Frame& frame, QHeroBrain& brain, Hero& hero) const = 0;
    virtual bool ShouldCollectStar(Frame& frame, QHeroBrain& brain, Hero& hero) const = 0;
    virtual bool ShouldCollectExp(Frame& frame, QHeroBrain& brain, Hero& hero) const = 0;

    // The first need that applies names the next goal.
    void DecideNextGoal(Frame& frame, QHeroBrain& brain, Hero& hero) const;

protected:
    // Bronze bots stagger their retries by player index.
    virtual FP RetryDelay(const Frame&, const Hero&) const { return minTimeUpdateNextPlan; }
};
BOOST_DESCRIBE_STRUCT(QBasicBotBrainLogic, (QBotBrainLogicBase), ())

}  // namespace Lockstep
