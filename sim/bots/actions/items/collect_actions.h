// The walks that take a pickup: an EXP orb or a normal star the item sight
// chose, and the platinum walk that dashes there with a moving weapon and
// hands over to an attack when an enemy comes within reach. On the way a
// bot shoots what it can, leaves the item to a team-mate already going for
// it, or drops the walk for a fight. A gone item ends the walk done.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QNorCollectExp : public QGoapActionGold {
public:
    QNorCollectExp();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::COLLECT_ITEM;
    }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QNorCollectExp, (QGoapActionGold), ())

class QNorCollectStar : public QGoapActionGold {
public:
    QNorCollectStar();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::COLLECT_ITEM;
    }
    // Not while the super star lies on the ground.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A star taken under the bot's nose gives way to another star lying right there.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    static bool IsItemDestroy(Frame& frame, EntityRef item);
};
BOOST_DESCRIBE_STRUCT(QNorCollectStar, (QGoapActionGold), ())

// The platinum walk: the subclass's precondition names the item.
class QNorCollectItemPlat : public QGoapActionGold {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Walking, or waiting out a weapon dash toward the item.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // Missing, taken apart or not takeable.
    static bool IsItemDestroy(Frame& frame, EntityRef item);
    // A moving weapon's shot along a clear line toward the item; true when it fired.
    static bool UseWeaponMoveToCollectItem(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QNorCollectItemPlat, (QGoapActionGold), ())

class QNorCollectExpPlat : public QNorCollectItemPlat {
public:
    QNorCollectExpPlat();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::COLLECT_EXP;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    // Follows the item sight when it picks another orb.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QNorCollectExpPlat, (QNorCollectItemPlat), ())

class QNorCollectStarPlat : public QNorCollectItemPlat {
public:
    QNorCollectStarPlat();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::COLLECT_ITEM;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A hurt or carrying bot with an enemy whose reach covers it stops here.
    static bool CheckIntervalHoldingSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain);
    // True keeps walking; false fails, with a goal named where one is wanted.
    static bool CheckIntervalFuzzyLogicBot(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2 star);
    static bool CheckIntervalNormalBot(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2 star);
};
BOOST_DESCRIBE_STRUCT(QNorCollectStarPlat, (QNorCollectItemPlat), ())

// The nearest living enemy whose recorded reach plus the bonus covers the agent.
Hero* FindEnemyCanAttackAgent(Frame& frame, const Hero& agent, QHeroBrain& brain, FP bonousRange);

}  // namespace Lockstep
