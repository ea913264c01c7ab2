// The approaches of the kill chain: a bot walks toward or around its focus
// until the focus is in weapon range with a clear line of fire, then ends
// done so the weapon attack that follows in the plan can shoot. Each role
// approaches its own way; all of them sidestep a marked gun skill on the way.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QGoToTargetBase : public QGoapActionGold {
public:
    QGoToTargetBase();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override {
        return CheckByBotClass(frame, hero, action, brain);
    }
    // A failed approach forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    // The weapon can shoot, charges or aims.
    bool CheckProceduralPrecondionSelfDecideGoalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const override;
    // The focus is alive; it is kept in the action.
    bool CheckProceduralPrecondionNormalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const override;

    // Moves to the destination, or to a point out of a marked gun skill's
    // way (keeping the attack distance when the bot should attack); returns
    // where it sent the bot.
    virtual FPVector2 UpdateMoveWhenTargetNotInRange(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                     QGoapActionEntity& action, FPVector2 destination) const;
    // True when the line of fire to the enemy is blocked: a ray for bronze
    // bots and up, the sensor's memory below.
    static bool CheckRaycastToTarget(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy, FP range,
                                     SkillType skillType);

protected:
    static FPVector2 BlockedPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QGoToTargetBase, (QGoapActionGold), ())

class QGoToTargetAttAssa : public QGoToTargetBase {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // In range, or another enemy in range takes the focus; a moving weapon
    // may still lunge at a focus just out of reach.
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckCanAttack(QHeroBrain& brain, Hero& enemy, FP sqrDistance) const;
};
BOOST_DESCRIBE_STRUCT(QGoToTargetAttAssa, (QGoToTargetBase), ())

class QGoToTargetAttMark : public QGoToTargetBase {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A marksman with a ready planned skill does not walk to weapon range.
    bool CheckProceduralPrecondionSelfDecideGoalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const override;
    // Behind the remembered obstacle, when the focus can be shot from there
    // and nobody else covers the spot; moves there.
    bool FindPosToHide(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP attackRange) const;
};
BOOST_DESCRIBE_STRUCT(QGoToTargetAttMark, (QGoToTargetBase), ())

class QGoToTargetAttMarkCharge : public QGoToTargetBase {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool UpdateIntervalNormalMoveAgent(Frame& frame, Hero& hero, Hero& focus, QHeroBrain& brain,
                                       QGoapActionEntity& action) const;
    bool MoveToBeHideObtacle(Frame& frame, Hero& hero, Hero& focus, QHeroBrain& brain) const;
    bool IsCanIKillEnemyFocus(Frame& frame, Hero& hero, Hero& enemy, FP distance) const;
    bool MoveToDodgeGunSkill(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skill,
                             QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QGoToTargetAttMarkCharge, (QGoToTargetBase), ())

class QGoToTargetAttTanker : public QGoToTargetBase {
public:
    // Not plannable while the bot may only attack in range and the focus
    // stands beyond the weapon: the approach would end failed at once and
    // the bot would plan it again, standing still.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Hands over to ATTACK_ENEMY when a ready crowd-control skill reaches the focus.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QGoToTargetAttTanker, (QGoToTargetBase), ())

}  // namespace Lockstep
