// How a bot answers its team-mates: joining an attack on the enemy a
// team-mate named, or covering a team-mate in trouble. Either consumes the
// request when it starts and often hands the fight over to ATTACK_ENEMY or
// SKILLMOVE_APPROACH.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QAttackTogether_Team : public QGoapActionGold {
public:
    QAttackTogether_Team();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TEAMWORK_STATE;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const override {
        return FinishAction(brain, action, true);
    }
    // A ready long skill that reaches a held or slowed enemy, or -1.
    int32_t UseLongestSkillRangeToAtkTogether(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QAttackTogether_Team, (QGoapActionGold), ())

class QCoverTeamAction : public QGoapActionGold {
public:
    FP minimumDistance = FP::FromInt(4);

    QCoverTeamAction();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TEAMWORK_STATE;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Dashes in, screens the team-mate, or escorts it; false hands over or
    // fails.
    bool UpdateMoveCoverTeam(Frame& frame, Hero& hero, Hero& enemy, Hero& team, QGoapActionEntity& action,
                             QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QCoverTeamAction, (QGoapActionGold), (minimumDistance))

}  // namespace Lockstep
