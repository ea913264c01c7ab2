// The approaches before a skill attack: into the skill's range, no nearer
// than its least distance and with a clear line where obstacles stop it (all
// roles, and the marksman's own), and into the move range of a movement
// skill. They cast nothing; they choose the button the attack that follows
// casts.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/kill/go_to_target.h"

namespace Lockstep {

class QGoToTargetSkill : public QGoToTargetBase {
public:
    QGoToTargetSkill();
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A failed approach also forgets the chosen button.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    // How near the target the cast may start: 0 for most gun and area skills.
    static FP GetMinDistancePosUseSkill(const Frame& frame, const Hero& hero, const SkillData& skill);
};
BOOST_DESCRIBE_STRUCT(QGoToTargetSkill, (QGoToTargetBase), ())

class QGoToTargetSkillMark : public QGoToTargetSkill {
public:
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // The length of the hero's cast offset for the skill; 0 for gun skills
    // other than a grape shot and for area gun skills.
    static FP GetMinDistancePosFire(const Frame& frame, const Hero& hero, const SkillData& skill);
};
BOOST_DESCRIBE_STRUCT(QGoToTargetSkillMark, (QGoToTargetSkill), ())

class QGoToTargetToUseSkillMovePlat : public QGoapActionGold {
public:
    QGoToTargetToUseSkillMovePlat() { AddEffect(QWorldState::ENEMY_IN_RANGE, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::USESKILLMOVE_TOAPPROACH;
    }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // A failed approach forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
};
BOOST_DESCRIBE_STRUCT(QGoToTargetToUseSkillMovePlat, (QGoapActionGold), ())

}  // namespace Lockstep
