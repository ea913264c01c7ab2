// What the mode, item and map rules ask of the rest of the match: the game
// controller's state steps and scores, the heroes' stats, health and level,
// the bot brains, the events for the view and the respawn signal. The match
// wires one implementation into its frames (FrameSetup::modeServices); the
// rules never own these behaviours, they only decide when each one happens.
#pragma once

#include <stdexcept>

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
struct Hero;
struct QHeroBrain;
struct TempBonus;

class ModeServices {
public:
    virtual ~ModeServices() = default;

    // Game controller.
    virtual void ChangeNextState(Frame& f) = 0;
    virtual void AddTeamScore(Frame& f, TeamId team, int32_t points) = 0;
    // No team holds the super star any more; the team's score is shown without the bonus.
    virtual void DropSuperStar(Frame& f, TeamId team) = 0;

    // Hero stats, score and level.
    virtual void AddExp(Frame& f, Hero& hero, FP exp, bool fromMap) = 0;
    virtual void OnCollectSuperStar(Frame& f, Hero& hero) = 0;
    virtual bool CanHeal(Frame& f, Hero& hero) = 0;
    virtual void AddHealth(Frame& f, Hero& hero, FP amount) = 0;
    virtual void ResetAutoRegen(Frame& f, Hero& hero) = 0;
    // Replaces the five temporary bonuses and recomputes the stats they feed.
    virtual void SetTempBonus(Frame& f, Hero& hero, const TempBonus& bonus) = 0;
    virtual void ResetAllTempBonus(Frame& f, Hero& hero) = 0;
    virtual void AddTempBonusMaxHealth(Frame& f, Hero& hero, FP bonus) = 0;
    virtual void AddTempBonusDamage(Frame& f, Hero& hero, FP bonus) = 0;
    virtual void AddTempBonusAtkSpeed(Frame& f, Hero& hero, FP bonus) = 0;
    // One level and one skill point without stat growth; a bot spends the point at once.
    virtual void GiveBonusSkillLevel(Frame& f, Hero& hero) = 0;
    virtual void ResetSkillButtonsToDefault(Frame& f, Hero& hero) = 0;

    // Health of any entity with a health component (heroes, bombs, boxes).
    virtual void DealDamageByMaxHealthPercent(Frame& f, EntityRef target, FP percent) = 0;
    // A plain hit of `damage`, the victim credited as its own source.
    virtual void TakeSelfDamage(Frame& f, Hero& hero, FP damage, uint8_t skillType) = 0;

    // Bot brains.
    virtual void BotResetAfterDeath(Frame& f, QHeroBrain& brain) = 0;
    virtual void BotChangeLatePlan(Frame& f, Hero& hero, QHeroBrain& brain) = 0;
    virtual void BotSetNextGoalTakeItem(Frame& f, QHeroBrain& brain) = 0;
    virtual void BotInitEnemyInfo(Frame& f, Hero& hero, QHeroBrain& brain) = 0;

    // Whether the match's map has its navigation mesh "Navmesh".
    virtual bool HasNavMesh(Frame& f) = 0;

    // Signals and events.
    virtual void SignalHeroRespawn(Frame& f, EntityRefHero hero) = 0;
    virtual void EventCollectItem(Frame& f, EntityRefHero hero, ItemType type, EntityRef item) = 0;
    virtual void EventChangeHP(Frame& f, EntityRefHero hero) = 0;
    virtual void EventLevelUp(Frame& f, EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) = 0;
    virtual void EventHeroTakeDamage(Frame& f, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                                     EntityRefHero attacker) = 0;
    virtual void EventDestroyEnvir(Frame& f, EntityRefEnvirObject env) = 0;
    virtual void EventReliveEnvir(Frame& f, EntityRefEnvirObject env) = 0;
    virtual void EventDestroyBox(Frame& f, EntityRefBoxItem box) = 0;
};

}  // namespace Lockstep
