// The low-level bots' brain logic: the needs by which a novice bot, which
// follows no goal chooser, picks its next goal after every plan, and whether
// it should pick a fight with its focus at all.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/brain/brain_logic.h"

namespace Lockstep {

// Whether the hero stands within its own (or the enemy) base's defensive
// radius of the brain logic, widened by bonus.
bool IsPlayerInDefendsiveZone(const Frame& frame, const Hero& hero, const QBotBrainLogic& logic, FP bonus,
                              bool isMyBase);

class QBronzeBotBrainLogic : public QBasicBotBrainLogic {
public:
    // Below this share of health the bot goes for health items.
    FP miniPercentToTakeMiniHP = FP::FromText("0.75");

    // The base update, then whether the focus is worth a default attack.
    void UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FP CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const override;

    bool ShouldDodge(Frame& frame, QHeroBrain& brain, Hero& hero) const override;
    bool ShouldAttackFocus(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const override;
    bool ShouldUseSkill(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const override;
    bool ShoudDoRegenGoal(Frame& frame, QHeroBrain& brain, Hero& hero) const override;
    bool ShouldCollectStar(Frame& frame, QHeroBrain& brain, Hero& hero) const override;
    bool ShouldCollectExp(Frame& frame, QHeroBrain& brain, Hero& hero) const override;

    // Tutorial bots wait between attacks, twice as long while their team holds the super star.
    bool TutorialMayAttack(const Frame& frame, const QHeroBrain& brain, const Hero& hero) const;
    bool ShouldWeaponAttack(Frame& frame, QHeroBrain& brain, Hero& hero, Hero* enemy) const;
    bool ShouldDoDefaultAttkEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const;

protected:
    FP RetryDelay(const Frame& frame, const Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(QBronzeBotBrainLogic, (QBasicBotBrainLogic), (miniPercentToTakeMiniHP))

}  // namespace Lockstep
