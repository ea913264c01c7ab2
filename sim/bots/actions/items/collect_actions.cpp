/*
 * Sends a bot to an EXP orb or a star and decides again at intervals whether the walk is still
 * worth it. A precondition copies the item focus held by the brain into miniHPFocus, InitPerform
 * sets the destination and timers, and CheckIntervalAction then continues, redirects or ends the
 * walk. The platinum actions inherit InitPerform and Perform from one base, where wasFire switches
 * Perform between walking and waiting out a dash. An ending takes one of two forms: the action is
 * reported done, or the check fails, mostly after forcing another goal on the brain.
 */
#include "sim/bots/actions/items/collect_actions.h"

#include <limits>

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kNoviceExpWalk = FP::_2;
constexpr FP kExpWalk = FP::FromInt(5);
// Also loaded after a dash shot. Perform does not count timeToCheck down while wasFire is set, so
// this delay starts running only when the walk resumes.
constexpr FP kFirstCheck = FP::_0_20;
constexpr FP kLeaveToTeamMate = FP::_0_50;
constexpr FP kStepFromTeamMate = FP::FromInt(3);
constexpr FP kStarWalk = Constant::TIME_TO_DO_MEDIUM_ACTION * 2;
constexpr FP kStarLooksAround = FP::_1;
constexpr FP kPlatWalk = FP::FromInt(5);
// Longest wait for a dash to finish, and also the walking time granted once it has finished.
constexpr FP kDashWait = FP::_1;
constexpr FP kAttackMargin = FP::_0_50;
constexpr int32_t kTeamPointBonus = 5;

// A plain shot at a living target in reach, for a weapon that does not move the bot.
bool ShootIfInReach(Frame& frame, Hero& hero, const Hero* target, const QHeroBrain& brain) {
    // A null target is accepted, so callers can pass a lookup result straight in. Both callers
    // ignore the result: the shot accompanies the walk and does not end it.
    if (!target || !hero.HeroStats.IsCanFire || brain.Fields.IsMoveWeapon) return false;
    if (SqrDistance(hero, *target) > Sqr(brain.Fields.WPRange)) return false;
    PrepareFire(frame, hero);
    // Aims at where the target stands now, with no lead for its movement.
    BotFireBullet(frame, hero, target->Transform2D.Position);
    return true;
}

bool Blocked(QHeroBrain& brain, EntityRefHero enemy) {
    // An enemy without a record counts as not blocked, so missing sensor data does not veto an
    // attack.
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, enemy);
    return record && record->WasBlockByObstacle;
}

}  // namespace

// ---- EXP ----

QNorCollectExp::QNorCollectExp() {
    AddEffect(QWorldState::COLLECT_ITEM, true);
    ActionType = GoapActionType::NONE;
}

// The later steps read this copy and not expFocus, so a new choice by the item sight does not
// redirect a walk already under way.
bool QNorCollectExp::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                 QHeroBrain& brain) const {
    action.QGoapActionData.miniHPFocus = brain.Fields.expFocus;
    FPVector2 at;
    return !ItemGone(frame, action.QGoapActionData.miniHPFocus, at);
}

bool QNorCollectExp::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain&) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    // Checked again because the orb can be taken between planning and the first step.
    if (ItemGone(frame, data.miniHPFocus, at)) return false;
    SetDestination(frame, hero, at);
    data.currentTime = SelfDeciding(hero) ? kExpWalk : kNoviceExpWalk;
    data.timeToCheck = kFirstCheck;
    data.wasInit = true;
    return true;
}

// The order decides the outcome: a gone orb ends the walk, then enemies in sight are weighed, then
// a team-mate's claim. A bot that can fire without being moved by its weapon shoots if it can and
// walks on; any other bot facing a living target leaves the walk.
bool QNorCollectExp::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    if (ItemGone(frame, data.miniHPFocus, at)) return Done(action);
    if (PlayerInCloseAndFarSight(brain, true) >= 1) {
        Hero* target = LivingHero(frame, GetEnemyFocus(hero, brain));
        // The sight count and the focus come from different queries. With enemies counted but no
        // living focus, the action fails and no goal is forced here.
        if (!target) return false;
        if (!hero.HeroStats.IsCanFire || brain.Fields.IsMoveWeapon) {
            const QBotBrainLogic* logic = frame.FindAsset(brain.Fields.botBrainLogic);
            // A missing logic asset counts as not losing, which leads to the attack below and not
            // to a retreat.
            const bool losing = brain.BotWorldState.IsInAttack && logic && !logic->ShouldAttack(brain, kTeamPointBonus);
            // Retreat is chosen only from outside weapon range. With a range of 6, a target at 7
            // gives 49 > 36 and the bot falls back; at 5 it attacks even when losing.
            if (losing && SqrDistance(hero, *target) > Sqr(brain.Fields.WPRange) && SelfDeciding(hero)) {
                return Force(frame, brain, QGoal::MOVE_FALL_BACK);
            }
            if (!SelfDeciding(hero)) return Done(action);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
        ShootIfInReach(frame, hero, target, brain);
    }
    if (Hero* ally = FindTeamFocusItem(frame, hero, brain, at)) {
        // Gives the orb up without ending the action here: the focus is cleared and the hero gets
        // a new place to walk to.
        data.miniHPFocus = EntityRef{};
        data.timeToCheck = kLeaveToTeamMate;
        // The spot lies three units from the ally on the side where the bot already is. With the
        // ally at (0,0), a bot at (5,0) walks in to (3,0), and a bot at (1,0) backs off to the
        // same point.
        const FPVector2 away = (hero.Transform2D.Position - ally->Transform2D.Position).Normalized();
        SetDestination(frame, hero, ally->Transform2D.Position + away * kStepFromTeamMate);
    }
    return true;
}

// ---- Normal star ----

QNorCollectStar::QNorCollectStar() {
    AddEffect(QWorldState::COLLECT_ITEM, true);
    ActionType = GoapActionType::NONE;
}

bool QNorCollectStar::IsItemDestroy(Frame& frame, EntityRef item) {
    FPVector2 at;
    return ItemGone(frame, item, at);
}

bool QNorCollectStar::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                  QHeroBrain& brain) const {
    action.QGoapActionData.miniHPFocus = brain.Fields.starFocus;
    return !brain.BotWorldState.SuperstarHasFallen && !IsItemDestroy(frame, action.QGoapActionData.miniHPFocus);
}

bool QNorCollectStar::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain&) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    if (ItemGone(frame, data.miniHPFocus, at)) return false;
    // Where the star lay, so that a star taken there can give way to another beside it.
    data.cachedPosition = at;
    SetDestination(frame, hero, at);
    data.currentTime = kStarWalk;
    data.timeToCheck = kFirstCheck;
    data.wasInit = true;
    return true;
}

bool QNorCollectStar::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    if (ItemGone(frame, data.miniHPFocus, at)) {
        // Only a bot within one unit of the old spot looks for a replacement; from farther away
        // the walk simply ends.
        if (SqrDistance(hero, data.cachedPosition) > Sqr(kStarLooksAround)) return Done(action);
        BaseItem* star = TakeableStarNear(frame, data.cachedPosition, std::numeric_limits<int>::max());
        if (!star) return Done(action);
        // cachedPosition keeps the first star's place, so a later search is again centred there
        // and not on the replacement.
        data.miniHPFocus = star->EntityRef();
        SetDestination(frame, hero, star->Transform2D.Position);
        return true;
    }
    // A team-mate's claim alone does not stop the walk. An enemy must also be close and a shot or
    // skill ready, otherwise the bot keeps going for the star.
    if (FindTeamFocusItem(frame, hero, brain, at) && PlayerInCloseSight(brain, true) >= 1 &&
        (CanShoot(hero.Weapon) || GetAvaiableSkill(frame, hero) != -1)) {
        if (!SelfDeciding(hero)) return Done(action);
        return Force(frame, brain, QGoal::THINKING);
    }
    ShootIfInReach(frame, hero, LivingHero(frame, brain.Fields.enemyFocus), brain);
    return true;
}

// ---- Platinum walks ----

bool QNorCollectItemPlat::IsItemDestroy(Frame& frame, EntityRef item) {
    FPVector2 at;
    ItemInfo* info = nullptr;
    // The order of the tests matters: info is dereferenced only once ItemOf has succeeded and
    // filled it.
    return !ItemOf(frame, item, at, info) || info->isDestroy || !info->canTakeItem;
}

bool QNorCollectItemPlat::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (IsItemDestroy(frame, data.miniHPFocus) || !ItemOf(frame, data.miniHPFocus, at, info)) return false;
    data.currentTime = kPlatWalk;
    data.timeToCheck = Recheck(frame, brain);
    data.wasInit = true;
    data.cachedPosition = at;
    SetDestination(frame, hero, at);
    // Must come last. It aims at cachedPosition, and when it fires it replaces both timers set
    // above; when it does not, the destination already set carries the walk.
    UseWeaponMoveToCollectItem(frame, hero, action, brain);
    return true;
}

bool QNorCollectItemPlat::UseWeaponMoveToCollectItem(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                     QHeroBrain& brain) {
    if (!CanShoot(hero.Weapon) || !brain.Fields.IsMoveWeapon) return false;
    QGoapActionData& data = action.QGoapActionData;
    const FPVector2 d = (data.cachedPosition - hero.Transform2D.Position).Normalized();
    HitBuffer hits;
    // The ray covers the full weapon range, as the shot does, and not just the way to the item.
    // With a range of 6 and an item 2 away, an obstacle at 5 still rules the dash out.
    if (SceneOf(frame).Raycast(hero.Transform2D.Position, d, brain.Fields.WPRange,
                               frame.Global().gameController.layerObstacle, hits) > 0) {
        return false;
    }
    // Moves Perform to its waiting branch from the next tick on.
    data.wasFire = true;
    data.timeToCheck = kFirstCheck;
    PrepareFire(frame, hero);
    data.currentTime = kDashWait;
    BotFireBullet(frame, hero, hero.Transform2D.Position + d * brain.Fields.WPRange);
    return true;
}

bool QNorCollectItemPlat::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (!data.wasFire) {
        data.timeToCheck -= frame.DeltaTime();
        if (data.timeToCheck < FP::_0) {
            // Reloaded before the check runs, so that a dash started inside the check can still
            // put its own delay here.
            data.timeToCheck = Recheck(frame, brain);
            if (!CheckIntervalAction(frame, hero, action, brain)) return false;
            if (data.wasDone) return true;
        }
        data.currentTime -= frame.DeltaTime();
        // Running out of walking time counts as done, not as a failure.
        if (data.currentTime < FP::_0) return Done(action);
        return true;
    }
    data.currentTime -= frame.DeltaTime();
    // The wait lasts while there is time left and the hero is still dashing, so a dash of 0.3 ends
    // it at 0.3 and a longer one is cut off at 1.
    if (data.currentTime > FP::_0 && IsDashing(hero)) return true;
    // The walk resumes with this fresh allowance in place of whatever was left of kPlatWalk.
    data.currentTime = kDashWait;
    SetDestination(frame, hero, data.cachedPosition);
    data.wasFire = false;
    if (IsItemDestroy(frame, data.miniHPFocus)) return Done(action);
    return true;
}

bool QNorCollectItemPlat::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    if (IsItemDestroy(frame, data.miniHPFocus)) return Done(action);
    // The dash is tried before enemies are considered, so a bot with a clear line to the item does
    // not stop to fight.
    if (UseWeaponMoveToCollectItem(frame, hero, action, brain)) return true;
    // With nobody about there is no attack to hand over to.
    if (Hero* enemy = FindNearestPlayer(frame, hero, brain, true)) {
        const EntityRefHero ref = RefCast<EntityRefHero>(enemy->EntityRef());
        // With a range of 6 an enemy is engaged out to 6.5. An obstacle in between matters only to
        // weapons that are not projectile attacks.
        if (SqrDistance(hero, *enemy) <= Sqr(brain.Fields.WPRange + kAttackMargin) &&
            (brain.Fields.IsProjectileAttack || !Blocked(brain, ref))) {
            // The target is named before the goal is forced, so the attack starts with its enemy
            // already chosen.
            brain.Fields.tempFocusEnemy = ref;
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
    }
    FPVector2 at;
    ItemInfo* info = nullptr;
    // The position is read afresh at each check, so the walk follows an item that has moved.
    if (ItemOf(frame, data.miniHPFocus, at, info)) SetDestination(frame, hero, at);
    return true;
}

QNorCollectExpPlat::QNorCollectExpPlat() {
    // COLLECT_EXP, where the plain EXP walk uses COLLECT_ITEM; it matches the goal key this class
    // accepts in its pre-check.
    AddEffect(QWorldState::COLLECT_EXP, true);
    ActionType = GoapActionType::NONE;
}

bool QNorCollectExpPlat::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                     QHeroBrain& brain) const {
    action.QGoapActionData.miniHPFocus = brain.Fields.expFocus;
    FPVector2 at;
    return !ItemGone(frame, action.QGoapActionData.miniHPFocus, at);
}

bool QNorCollectExpPlat::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const {
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, brain.Fields.expFocus, at, info) || !info->canTakeItem) return false;
    // Copied before the base check runs, because that check reads miniHPFocus and not the brain's
    // focus.
    action.QGoapActionData.miniHPFocus = brain.Fields.expFocus;
    return QNorCollectItemPlat::CheckIntervalAction(frame, hero, action, brain);
}

// ---- Platinum star ----

Hero* FindEnemyCanAttackAgent(Frame& frame, const Hero& agent, QHeroBrain& brain, FP bonousRange) {
    // Reach comes from each enemy's own record. With RangeCanAttk 5 and a bonus of 2, an enemy at
    // 6.5 qualifies (42.25 against 49) and one at 7.5 does not (56.25).
    Hero* best = nullptr;
    FP bestDistance{};
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = LivingHero(frame, record.player);
        if (!enemy) continue;
        const FP d = SqrDistance(agent, *enemy);
        if (d > Sqr(record.RangeCanAttk + bonousRange)) continue;
        // The strict comparison keeps the first listed enemy on a tie, so the result depends only
        // on positions and list order.
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

QNorCollectStarPlat::QNorCollectStarPlat() {
    AddEffect(QWorldState::COLLECT_ITEM, true);
    ActionType = GoapActionType::NONE;
}

bool QNorCollectStarPlat::CheckProceduralPrecondition(Frame& frame, Hero&, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const {
    action.QGoapActionData.miniHPFocus = brain.Fields.starFocus;
    return !IsItemDestroy(frame, action.QGoapActionData.miniHPFocus);
}

bool QNorCollectStarPlat::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const {
    constexpr uint8_t kThunderHero = 3;
    // With no enemy left alive on the map, a shot this hero type has prepared is cancelled before
    // the walk goes on.
    if (hero.Fields.HeroType == kThunderHero && hero.Weapon.IsPrepareFire &&
        brain.BotWorldState.EnemiesAliveInMap == 0) {
        CanclePrepare(frame, hero);
    }
    QGoapActionData& data = action.QGoapActionData;
    data.miniHPFocus = brain.Fields.starFocus;
    if (IsItemDestroy(frame, data.miniHPFocus)) return Done(action);
    if (brain.Fields.IsMoveWeapon && UseWeaponMoveToCollectItem(frame, hero, action, brain)) return true;
    FPVector2 star;
    ItemInfo* info = nullptr;
    // The result needs no test: IsItemDestroy has just made the same lookup and would have ended
    // the walk had it failed.
    ItemOf(frame, data.miniHPFocus, star, info);
    SetDestination(frame, hero, star);
    // True means stop here, the reverse of the two checks below, where true keeps the bot walking.
    if (hero.HeroScore.isHoldingSuper && CheckIntervalHoldingSuperStar(frame, hero, brain)) return Done(action);
    if (static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_FUZZY_LOGIC)) {
        return CheckIntervalFuzzyLogicBot(frame, hero, brain, star);
    }
    return CheckIntervalNormalBot(frame, hero, brain, star);
}

bool QNorCollectStarPlat::CheckIntervalHoldingSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain) {
    if (HealthRules::GetPercentHp(hero.EntityHealthComponent) >= FP::_0_50 && !hero.HeroScore.isHoldingSuper) {
        return false;
    }
    constexpr FP kBonus = FP::_2;
    const Hero* enemy = FindEnemyCanAttackAgent(frame, hero, brain, kBonus);
    if (!enemy) return false;
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(enemy->EntityRef()));
    return record && SqrDistance(hero, *enemy) <= Sqr(record->RangeCanAttk + kBonus);
}

bool QNorCollectStarPlat::CheckIntervalFuzzyLogicBot(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2 star) {
    const AssetRefBaseGameData mode = frame.Global().gameController._gameData;
    const BaseGameData* game = mode.IsNone() ? nullptr : frame.FindAsset(mode);
    const FuzzyLogic& fuzzy = brain.BotWorldState.FuzzyLogic;
    if (game && game->gameMode == InGameMode::SOLO_SURVIVAL) {
        const Hero* nearest = LivingHero(frame, brain.BotWorldState.nearestEnemy);
        // In solo survival a missing enemy or record is no reason to stop, so the walk goes on.
        if (!nearest) return true;
        const EnemyInformation* record = GetPlayerInfoEnemy(brain, brain.BotWorldState.nearestEnemy);
        if (!record) return true;
        // Both conditions are needed to stop, and no goal is forced. With attackPoint 40, an enemy
        // at 41 points with AgentInRangeAttk set stops the walk, while one at exactly 40 does not.
        return !(record->curEnemyPoint > FP::FromInt(fuzzy.attackPoint) && record->AgentInRangeAttk);
    }
    // The retreat state is not enough by itself. Only health or team points as its strongest
    // reason lead to falling back; other reasons fall through to the checks below.
    if (fuzzy.currentFuzzyLogicState == FuzzyBotState::RETREAT_STATE &&
        (fuzzy.highestRetreatPoint == FuzzyPointType::HP_POINT ||
         fuzzy.highestRetreatPoint == FuzzyPointType::TEAM_POINT)) {
        return Force(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    if (FindTeamFocusItem(frame, hero, brain, star) && PlayerInCloseAndFarSight(brain, true) >= 1) {
        return Force(frame, brain, QGoal::THINKING);
    }
    Hero* enemy = FindNearestPlayer(frame, hero, brain, true);
    if (!enemy || SqrDistance(hero, *enemy) > Sqr(brain.Fields.WPRange)) return true;
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy->EntityRef());
    if (!brain.Fields.IsProjectileAttack && Blocked(brain, ref)) {
        // A bot set on collecting the star walks past an enemy it cannot hit; in other states it
        // thinks again.
        if (fuzzy.currentFuzzyLogicState == FuzzyBotState::COLLECT_STAR_STATE) return true;
        return Force(frame, brain, QGoal::THINKING);
    }
    brain.Fields.tempFocusEnemy = ref;
    return Force(frame, brain, QGoal::ATTACK_ENEMY);
}

bool QNorCollectStarPlat::CheckIntervalNormalBot(Frame& frame, Hero& hero, QHeroBrain& brain, FPVector2 star) {
    // The caller has already tried a dash and could not make one, so a bot with a moving weapon
    // just walks, without weighing enemies.
    if (brain.Fields.IsMoveWeapon) return true;
    const int32_t enemiesClose = PlayerInCloseSight(brain, true);
    if (hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER) && PlayerInCloseSight(brain, false) <= 1 &&
        enemiesClose >= 1) {
        return Force(frame, brain, QGoal::THINKING);
    }
    if (FindTeamFocusItem(frame, hero, brain, star)) {
        // The returns in this block also skip the focus test below, so a claimed star with no
        // enemy close keeps the bot walking.
        if (enemiesClose == 0) return true;
        if (CanShoot(hero.Weapon) || GetAvaiableSkill(frame, hero) != -1) return Force(frame, brain, QGoal::THINKING);
        return true;
    }
    const Hero* focus = LivingHero(frame, brain.Fields.enemyFocus);
    if (focus && SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange)) return Force(frame, brain, QGoal::THINKING);
    return true;
}

}  // namespace Lockstep
