// The weapon dodges: a bot steps out of the line of an enemy that aims its
// weapon or a cast at it, or, at the higher levels, out of the marked gun
// skill's landing point, aim line or cone. A moving weapon may carry the
// dodge, and a ghost fade in use may be ended early to slip away.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QWeaponDodgeAction : public QGoapActionGold {
public:
    QWeaponDodgeAction();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::DO_DODGE; }
    // Plans with no ghost button chosen, so only a real ghost dodge casts one.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QWeaponDodgeAction, (QGoapActionGold), ())

class QWeaponDodgeActionPlat : public QGoapActionGold {
public:
    QWeaponDodgeActionPlat();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::DO_DODGE; }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // True while the skill's caster exists; otherwise the record is cleared.
    bool CheckIntervalAction(Frame& frame, QHeroBrain& brain, const Skill& skill) const;

    // The escape point from one gun skill of the caster; false for a skill
    // that has none (an area around the caster, or no kind).
    static bool GetPosToDodgeGunSkill(Frame& frame, const Hero* caster, Hero& agent, const Skill* skill,
                                      QHeroBrain& brain, FPVector2& point);
};
BOOST_DESCRIBE_STRUCT(QWeaponDodgeActionPlat, (QGoapActionGold), ())

}  // namespace Lockstep
