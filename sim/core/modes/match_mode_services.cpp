/*
 * Passes the mode rules' requests on to whoever carries them out: state steps and scores to the
 * game controller's rules, the rest to the frame's signals or events. No state is kept between
 * calls, so the result depends only on the frame and arguments given.
 */
#include "sim/core/modes/match_mode_services.h"

#include "sim/core/systems/game_controller_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void MatchModeServices::ChangeNextState(Frame& f) { GameControllerRules::ChangeNextState(f); }

void MatchModeServices::AddTeamScore(Frame& f, TeamId team, int32_t points) {
    GameControllerRules::OnAddScore(f, team, points);
}

void MatchModeServices::DropSuperStar(Frame& f, TeamId team) { GameControllerRules::OnDropSuperStar(f, team); }

// The pointer is tested before the name, so a map without a mesh answers false. The name must
// match exactly, capitals included; a mesh under another name also counts as none.
bool MatchModeServices::HasNavMesh(Frame& f) {
    const NavMesh* mesh = MatchOf(f).Geometry().NavMesh;
    return mesh && mesh->Name() == "Navmesh";
}

void MatchModeServices::SignalHeroRespawn(Frame& f, EntityRefHero hero) { Signals(f).OnHeroRespawn(hero); }

void MatchModeServices::EventCollectItem(Frame& f, EntityRefHero hero, ItemType type, EntityRef item) {
    // The event takes the item type as one byte, so values of ItemType have to stay within 0 to
    // 255 to arrive unchanged.
    Events(f).OnCollectItem(hero, static_cast<uint8_t>(type), item);
}

void MatchModeServices::EventChangeHP(Frame& f, EntityRefHero hero) { Events(f).OnChangeHP(hero); }

void MatchModeServices::EventLevelUp(Frame& f, EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) {
    Events(f).OnLevelUp(hero, maxHealth, currentHealth);
}

void MatchModeServices::EventHeroTakeDamage(Frame& f, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                                            EntityRefHero attacker) {
    Events(f).OnHeroTakeDamage(hero, damage, isCritical, skillType, attacker);
}

void MatchModeServices::EventDestroyEnvir(Frame& f, EntityRefEnvirObject env) { Events(f).OnDestroyEvent(env); }

void MatchModeServices::EventReliveEnvir(Frame& f, EntityRefEnvirObject env) { Events(f).OnReliveEvent(env); }

void MatchModeServices::EventDestroyBox(Frame& f, EntityRefBoxItem box) { Events(f).OnDestroyBox(box); }

}  // namespace Lockstep
