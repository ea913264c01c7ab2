// The part of the mode services that the match systems provide: the game
// controller's state steps and scores, the events for the view, the respawn
// signal and the map's navigation. The hero, health and bot-brain operations
// stay pure: the combat and bot code derive from this class and supply them.
#pragma once

#include "sim/core/modes/mode_services.h"

namespace Lockstep {

class MatchModeServices : public ModeServices {
public:
    void ChangeNextState(Frame& f) override;
    void AddTeamScore(Frame& f, TeamId team, int32_t points) override;
    void DropSuperStar(Frame& f, TeamId team) override;
    bool HasNavMesh(Frame& f) override;
    void SignalHeroRespawn(Frame& f, EntityRefHero hero) override;
    void EventCollectItem(Frame& f, EntityRefHero hero, ItemType type, EntityRef item) override;
    void EventChangeHP(Frame& f, EntityRefHero hero) override;
    void EventLevelUp(Frame& f, EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) override;
    void EventHeroTakeDamage(Frame& f, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                             EntityRefHero attacker) override;
    void EventDestroyEnvir(Frame& f, EntityRefEnvirObject env) override;
    void EventReliveEnvir(Frame& f, EntityRefEnvirObject env) override;
    void EventDestroyBox(Frame& f, EntityRefBoxItem box) override;
};

}  // namespace Lockstep
