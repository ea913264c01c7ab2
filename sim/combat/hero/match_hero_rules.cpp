/*
 * Forwards calls between the match and the hero rules in both directions. Reports from combat
 * leave through the match's events, a death through its signals, and a cancelled preparation goes
 * back into the match's own hero rules. Calls from the match arrive at const methods of a class
 * without fields, which pass the frame and hero on to free functions. Little is added on the way:
 * null checks on the stats data, the lookup of a late player's equipment, and a physics scene for
 * the hiding checks.
 */
#include "sim/combat/hero/match_hero_rules.h"

#include <fmt/format.h>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/force_move_rules.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_score_rules.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/events/frame_events.h"
#include "sim/core/systems/frame_signals.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void MatchCombatLinks::OnHeroTakeDamage(Frame& f, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                                        EntityRefHero attacker) {
    Events(f).OnHeroTakeDamage(hero, damage, isCritical, skillType, attacker);
}
void MatchCombatLinks::OnShowEffect(Frame& f, EntityRefHero hero, MyRobotFxType fx, bool isShow) {
    Events(f).OnShowEffect(hero, fx, isShow);
}
void MatchCombatLinks::OnForceMoveUp(Frame& f, EntityRefHero hero, ForceType type, FP timeMove, bool isForce) {
    Events(f).OnForceMoveUp(hero, static_cast<uint8_t>(type), timeMove, isForce);
}
void MatchCombatLinks::OnAddExp(Frame& f, EntityRefHero hero, FP percent) { Events(f).OnAddExp(hero, percent); }
void MatchCombatLinks::OnLevelUp(Frame& f, EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) {
    Events(f).OnLevelUp(hero, maxHealth, currentHealth);
}
void MatchCombatLinks::OnChangeHP(Frame& f, EntityRefHero hero) { Events(f).OnChangeHP(hero); }
void MatchCombatLinks::OnBoxItemTakeDamage(Frame& f, BoxItem& box, FP damage, EntityRef source) {
    // The box hands out a general entity reference and the event takes a typed one; the cast fits
    // because box is already known to be a BoxItem.
    Events(f).OnBoxItemTakeDamage(RefCast<EntityRefBoxItem>(box.EntityRef()), damage, source);
}
void MatchCombatLinks::OnBoomTakeDamage(Frame& f, BoomEntity& bomb, FP damage, EntityRef source) {
    Events(f).OnBoomTakeDamage(RefCast<EntityRefBoomEntity>(bomb.EntityRef()), damage, source);
}
void MatchCombatLinks::OnHeroDeath(Frame& f, EntityRefHero hero, EntityRefHero killer) {
    Signals(f).OnHeroDeath(hero, killer);
}
// The hero rules are looked up from the frame on each call, so the cut reaches whichever HeroRules
// object the match runs with, including operations that HeroPartRules leaves to the class
// completing it.
void MatchCombatLinks::CanclePrepare(Frame& f, Hero& hero) { HeroRulesOf(f).CanclePrepare(f, hero); }

void HeroPartRules::Init(Frame& f, Hero& hero, TeamId team) const { HeroEntityRules::Init(f, hero, team); }
void HeroPartRules::UpdateMove(Frame& f, Hero& hero, FP angle) const { HeroEntityRules::UpdateMove(f, hero, angle); }
void HeroPartRules::UpdateRotationOnly(Frame& f, Hero& hero, FP angle, FP speed) const {
    HeroEntityRules::UpdateRotationOnly(f, hero, angle, speed);
}
void HeroPartRules::BotUpdateMove(Frame& f, Hero& hero, FPVector2 direction) const {
    HeroEntityRules::BotUpdateMove(f, hero, direction);
}
void HeroPartRules::UpdateRotationOnlyByDirection(Frame& f, Hero& hero, FPVector2 direction, FP speed) const {
    HeroEntityRules::UpdateRotationOnlyByDirection(f, hero, direction, speed);
}
void HeroPartRules::ForceHeroMove(Frame& f, Hero& hero) const { HeroEntityRules::ForceHeroMove(f, hero); }
void HeroPartRules::ResetControlByBot(Frame& f, Hero& hero) const { HeroEntityRules::ResetControlByBot(f, hero); }
void HeroPartRules::ResetAFKTime(Hero& hero) const { HeroEntityRules::ResetAFKTime(hero); }
// Without a frame the hold cannot be re-derived; the attribute reset of the respawn clears it.
void HeroPartRules::ForceMoveReset(Hero& hero) const {
    // A two-dimensional move is ended by declaring its whole distance covered: with 3 of 8 units
    // done, distanceMoved becomes 8 and nothing is left to travel. Other force types only have the
    // special-move flag cleared. forceType itself stays as it was.
    if (hero.ForceMove.forceType == ForceType::TWODIMENSION) {
        hero.Fields.linearMovePath.distanceMoved = hero.Fields.linearMovePath.DistanceToMove;
    }
    hero.ForceMove.IsSpecialMove = false;
}
void HeroPartRules::UpdateTimeForAssist(Frame& f, Hero& hero) const { HeroScoreRules::UpdateTimeForAssist(f, hero); }
bool HeroPartRules::IsEnemyTeam(const Hero& hero, const Hero& other) const {
    return HeroEntityRules::IsEnemyTeam(hero, other);
}

void HeroPartRules::StatsInit(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                              int32_t levelIndex) const {
    // Missing data is logged with the hero type and the stats stay as they were, so this call then
    // sets neither start values nor health.
    if (!data) {
        f.LogError(fmt::format("Hero {} has no stats data", static_cast<int32_t>(hero.Fields.HeroType)));
        return;
    }
    HeroStatsRules::Init(hero, *data, upgrade, levelIndex);
}
void HeroPartRules::StatsReset(Frame& f, Hero& hero) const { HeroStatsRules::Reset(f, hero); }
void HeroPartRules::InitUpgradeEquipment(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                                         int32_t levelIndex) const {
    if (!data) {
        f.LogError(fmt::format("Hero {} has no stats data", static_cast<int32_t>(hero.Fields.HeroType)));
        return;
    }
    // Only the hero's stats are handed over: start values and equipment change, without the full
    // health and alive state that StatsInit gives.
    HeroStatsRules::InitUpgradeEquipment(hero.HeroStats, *data, upgrade, levelIndex);
}
// Finds the player by the hero's index and stops at the first match. A missing configuration,
// asset set, player or hero entry leaves the hero unchanged, and nothing is logged here.
void HeroPartRules::ApplyUpgradeForLate(Frame& f, Hero& hero) const {
    const RuntimeConfig* config = f.RuntimeConfig();
    if (!config || !f.Assets()) return;
    for (const RuntimePlayer& player : config->players) {
        if (player.index != hero.Fields.index) continue;
        const HeroConfig* heroConfig = config->GetHeroConfig(player.heroType, *f.Assets());
        if (!heroConfig) return;
        // The player's level counts from 1 and the rules take an index from 0, so level 5 becomes
        // 4 and level 1 becomes 0. Level 0 stays 0, since subtracting would step below the first
        // index.
        const int32_t level = player.heroLevel == 0 ? 0 : player.heroLevel - 1;
        HeroStatsRules::ApplyUpgradeForLate(hero, heroConfig->heroUpgrade, level);
        return;
    }
}
void HeroPartRules::StatsUpdate(Frame& f, Hero& hero) const { HeroStatsRules::Update(f, hero); }
void HeroPartRules::UpdateTimeInvisible(Frame& f, Hero& hero) const { HeroStatsRules::UpdateTimeInvisible(f, hero); }

namespace {

// The match's static colliders and the frame's bodies, for the hiding checks.
template <typename Check>
void WithPhysics(Frame& f, Check&& check) {
    const MatchGeometry& geometry = MatchOf(f).Geometry();
    // Without static colliders or layers the check does not run at all, so the hero's hiding state
    // stays as it was.
    if (!geometry.Statics || !geometry.Layers) return;
    // The scene is built anew from the frame's current bodies and lives only until this function
    // returns, so check must not keep a reference to it.
    const PhysicsScene scene(*geometry.Statics, *geometry.Layers, f.Bodies(), f.Global().PhysicsSettings);
    check(scene);
}

}  // namespace

void HeroPartRules::CheckSensor(Frame& f, Hero& hero) const {
    WithPhysics(f, [&](const PhysicsScene& scene) { HeroStatsRules::CheckSensor(f, hero, scene); });
}
void HeroPartRules::CheckInvisible(Frame& f, Hero& hero) const {
    // The returned flag is dropped, because the match's interface for this operation returns
    // nothing.
    WithPhysics(f, [&](const PhysicsScene& scene) { HeroStatsRules::CheckInvisible(f, hero, scene); });
}
void HeroPartRules::AttrInit(Frame& f, Hero& hero) const { HeroAttrRules::Init(f, hero); }
void HeroPartRules::AttrUpdate(Frame& f, Hero& hero) const { HeroAttrRules::Update(f, hero); }
void HeroPartRules::AttrEffectsUpdate(Frame& f, Hero& hero) const { AttrEffectRules::Update(f, hero); }
void HeroPartRules::AddAttrEffect(Frame& f, Hero& hero, const AttrEffectData& effect) const {
    AttrEffectRules::AddAttrEffect(f, hero, nullptr, effect);
}

void HeroPartRules::HeroUpgradeInit(Frame&, Hero& hero) const { HeroUpgradeRules::Init(hero.HeroUpgrade); }
void HeroPartRules::UpgradeFurrySKill(Frame& f, Hero& hero) const { HeroUpgradeRules::UpgradeFurrySKill(f, hero); }
void HeroPartRules::UpgradeButtonSKill(Frame& f, Hero& hero, int32_t button) const {
    HeroUpgradeRules::UpgradeButtonSKill(f, hero, button);
}
void HeroPartRules::OnAddKillScore(Frame&, Hero& dead, Hero& killer) const {
    // The arguments change places: the match passes the dead hero first, the score rules take the
    // killer first. Both are Hero references, so the compiler would accept a wrong order.
    HeroScoreRules::OnAddKillScore(killer, dead);
}

}  // namespace Lockstep
