/*
 * Steers a bot through the survival modes one short move at a time. A move's precondition picks a
 * target and in most cases notes it in the action's data, InitPerform arms the timers through
 * SetUp, and CheckIntervalAction then re-aims the destination at each recheck. The moves read what
 * the sensors left in the brain: the nearest enemy, its record in listInfoEnemies, the bushes and
 * the focused box or item. When something better turns up, a move writes the new focus into the
 * brain, sets the next goal and in most cases finishes. Returning false gives the move up.
 */
#include "sim/bots/actions/moves/survival_moves.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kShortMove = FP::_2;
constexpr FP kLongMove = FP::FromInt(10);
// The constants ending in Sqr are compared with squared distances, which saves a square root: 64
// stands for eight units, 121 for eleven, 36 for six and 4 for two.
constexpr FP kBoxNearSqr = FP::FromInt(64);
constexpr FP kDropNearSqr = FP::FromInt(4);
constexpr FP kLateDamage = FP::FromInt(3000);
constexpr FP kApproachFarSqr = FP::FromInt(121);
// Being squared as well, 0.1 means the bot must stand within about 0.32 units of the bush
// position.
constexpr FP kInBushSqr = FP::FromRaw(6553);  // 0.1
constexpr FP kStepInBush = FP::_0_10;
constexpr FP kMiniHpNearSqr = FP::FromInt(64);
constexpr FP kEnemyNearStepSqr = FP::FromInt(36);
constexpr FP kStepAroundEnemy = FP::FromInt(7);
constexpr FP kKeepFromEnemy = FP::FromInt(7);

// The focus is a general entity reference, so its type is tested before the cast. A reference of
// another kind gives null, which the callers treat as having no box.
BoxItem* BoxOf(Frame& frame, EntityRef ref) {
    if (ref.Type() != EntityTypes::BoxItem) return nullptr;
    return frame.Get<BoxItem>(RefCast<EntityRefBoxItem>(ref));
}

// Gives a pointer into the sensor's own list, not a copy, so it should not be kept beyond the
// current step. Null means the sensors hold no record of this enemy, and the callers then neither
// attack nor flee on its account.
EnemyInformation* RecordOf(QHeroBrain& brain, const Hero& enemy) {
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    for (EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == ref) return &record;
    }
    return nullptr;
}

// Can give null, so each caller tests the result before using it.
Hero* Nearest(Frame& frame, QHeroBrain& brain) { return Living(frame, brain.BotWorldState.nearestEnemy); }

}  // namespace

QSurvivalMoveBase::QSurvivalMoveBase(QWorldState effect) {
    // This must stay the first effect added, because the goal check compares the goal key with
    // effects[0]. Moves built with the same effect, such as the box and the bush move, answer the
    // same goal.
    AddEffect(effect, true);
    ActionType = GoapActionType::NONE;
}

// Moves that pass true for checkAtOnce leave their first destination to CheckIntervalAction. A
// move that passes false stands without one until the recheck interval is over, unless its
// InitPerform sets it.
void QSurvivalMoveBase::SetUp(Frame& frame, QGoapActionEntity& action, const QHeroBrain& brain, FP time,
                              bool checkAtOnce) {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = time;
    data.timeToCheck = checkAtOnce ? FP::_0 : Recheck(frame, brain);
}

// Gives back two answers: the return value says whether the bot switches to attacking, and done
// carries what FinishAction returned, which the caller must pass on as its own result. When it
// returns false, done is false and has no meaning.
bool QSurvivalMoveBase::AttackChance(Frame& frame, QGoapActionEntity& action, QHeroBrain& brain,
                                     const QGoapAction& self, bool& done) {
    done = false;
    Hero* nearest = Nearest(frame, brain);
    const EnemyInformation* record = nearest ? RecordOf(brain, *nearest) : nullptr;
    if (!record || !record->AgentInRangeAttk || record->WasBlockByObstacle) return false;
    // The focus is written along with the goal, so the attack is aimed at the enemy that prompted
    // it.
    brain.Fields.tempFocusEnemy = record->player;
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    done = self.FinishAction(brain, action, true);
    return true;
}

bool QSurvivalMoveBase::Threat(Frame& frame, const Hero& hero, QHeroBrain& brain) {
    Hero* nearest = Nearest(frame, brain);
    const EnemyInformation* record = nearest ? RecordOf(brain, *nearest) : nullptr;
    // Equal points count as a threat: a bot with 50 points ignores an enemy with 49 but not one
    // with 50. A record exists only if nearest does, so the distance below can use it without
    // another test.
    if (!record || FP::FromInt(brain.BotWorldState.FuzzyLogic.attackPoint) > record->curEnemyPoint) return false;
    // Two units of margin beyond the enemy's weapon range: with a range of 6 the threat begins at
    // 8 units.
    return SqrDistance(hero, *nearest) <= Sqr(record->WPRange + FP::_2);
}

// ---- Boxes ----

bool QMoveFindBoxSurvival::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    BoxItem* box = BoxOf(frame, brain.Fields.boxFocus);
    if (!box) return false;
    // A box with a collider is taken only from less than eight units away, while one without is
    // accepted at any distance.
    if (box->Fields.colliderID > 0 && SqrDistance(hero, box->Transform2D.Position) >= kBoxNearSqr) return false;
    // The later steps read the box from here, so the bot keeps to it even if the brain's focus
    // changes during the move.
    action.QGoapActionData.interactiveFocus = box->EntityRef();
    return true;
}

bool QMoveFindBoxSurvival::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // The first check comes only after the recheck interval, so the walk has to be started below.
    SetUp(frame, action, brain, kShortMove, false);
    BoxItem* box = BoxOf(frame, action.QGoapActionData.interactiveFocus);
    if (!box) return false;
    UpdateMoveToBox(frame, hero, *box, brain);
    return true;
}

// Picks a point around the box from the bot's present distance. The vector u points from the box
// to the bot, so adding a multiple of it to b stays on the bot's side.
void QMoveFindBoxSurvival::UpdateMoveToBox(Frame& frame, Hero& hero, const BoxItem& box, QHeroBrain& brain) const {
    const FPVector2 b = box.Transform2D.Position;
    const FPVector2 u = (hero.Transform2D.Position - b).Normalized();
    const FP d = SqrDistance(hero, b);
    const FP r = brain.Fields.WPRange;
    const FPVector2 turned = FPVector2::Rotate(u, RandomAngle(frame, 30, 10, true));
    const bool projectile = brain.Fields.IsProjectileAttack;
    FPVector2 to;
    if (d > Sqr(r)) {
        // A projectile bot stops one unit inside its range: with range 6, coming from 10 units
        // east, it heads for the point 5 units east of the box. Others walk straight at the box.
        to = projectile ? b + u * (r - FP::_1) : b;
    } else if (d > FP::_1) {
        // Already in range, a projectile bot moves along that same ring by a random turn. The
        // others circle one unit from the box, or head for its centre while the box is marked as
        // blocked.
        to = projectile ? b + turned * (r - FP::_1) : (brain.Fields.isBoxWasBlocked ? b : b + turned);
    } else {
        // Closer than one unit, either kind of bot steps back out to one unit.
        to = b + turned;
    }
    SetDestination(frame, hero, to);
}

bool QMoveFindBoxSurvival::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    BoxItem* box = BoxOf(frame, action.QGoapActionData.interactiveFocus);
    if (brain.BotWorldState.IsOutSideSafezone || !box) return false;
    const FPVector2 b = box->Transform2D.Position;
    const FP d = SqrDistance(hero, b);
    // A broken box can still be found as an entity, and its position is what ties the drops to it.
    if (box->Fields.isDestroy) {
        if (box->Fields.itemDrops == 0) return FinishAction(brain, action, false);
        const bool full = HealthFraction(hero) >= FP::_1;
        for (auto it = frame.GetAllBaseItemDynamics(false); it.Next();) {
            BaseItemDynamic& item = *it.Current;
            // Drops carry no link to their box here; whatever lies within two units of it counts.
            // The first match is taken, not the nearest.
            if (item.ItemInfo.isDestroy || FPVector2::DistanceSquared(item.Transform2D.Position, b) > kDropNearSqr)
                continue;
            const ItemSpec* spec = frame.FindAsset(item.ItemInfo._itemSpec);
            // At full health a health item is passed over and the search goes on. An item whose
            // spec is not found is still taken.
            if (full && spec && spec->ItemType == ItemType::NORMAL_HP) continue;
            brain.Fields.starFocus = item.EntityRef();
            SetDestination(frame, hero, item.Transform2D.Position);
            SetNextGoal(frame, brain, QGoal::TAKE_ITEM);
            return FinishAction(brain, action, true);
        }
        return FinishAction(brain, action, false);
    }
    // A blocked box is not shot at. Either a weapon ready to shoot or a shot already in
    // preparation is enough to fire.
    if (d <= Sqr(brain.Fields.WPRange) && !brain.Fields.isBoxWasBlocked &&
        (CanShoot(hero.Weapon) || hero.Weapon.IsPrepareFire)) {
        PrepareFire(frame, hero);
        BotFireBullet(frame, hero, b);
    }
    UpdateMoveToBox(frame, hero, *box, brain);
    // Sets only the next goal; this step does not finish the move and still returns true.
    if (Threat(frame, hero, brain)) SetNextGoal(frame, brain, QGoal::MOVE_FALL_BACK);
    return true;
}

// ---- Bushes ----

bool QMoveToHideOnBush::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                    QHeroBrain& brain) const {
    const BotWorldState& world = brain.BotWorldState;
    if (!frame.Global().SurvivalGameController.IsLateGame || world.TotalDamageCanDeal <= kLateDamage) return false;
    // OutsideMapPosition marks an empty bush slot, so it must be ruled out before the position is
    // used as a destination.
    if (world.nearBushes[0] == Constant::OutsideMapPosition || world.HasSeenByRealPlayer) return false;
    if (Hero* nearest = Nearest(frame, brain)) {
        const FP d = SqrDistance(hero, *nearest);
        const FPVector2 toMe = (hero.Transform2D.Position - nearest->Transform2D.Position).Normalized();
        // Hides from an enemy 8 to 11 units away that is moving toward the bot, within 60 degrees
        // of the straight line. At 10 units, 100 lies between 64 and 121; an enemy moving sideways
        // has a dot product of 0 and fails. Otherwise the box below decides.
        if (d >= kBoxNearSqr && d <= kApproachFarSqr &&
            FPVector2::Dot(nearest->DynamicBody.Velocity.Normalized(), toMe) >= Constant::Cos60DegreeValue) {
            return true;
        }
    }
    BoxItem* box = BoxOf(frame, brain.Fields.boxFocus);
    if (!box) return false;
    // With a box within eight units, hiding depends on its collider. With one farther off, the bot
    // needs a crowd control skill; index 0 is a real skill, hence the test against zero.
    if (SqrDistance(hero, box->Transform2D.Position) <= kBoxNearSqr) return box->Fields.colliderID > 0;
    return world.HasCrowdControlSkill >= 0;
}

bool QMoveToHideOnBush::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    SetUp(frame, action, brain, kShortMove, true);
    return true;
}

bool QMoveToHideOnBush::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    // Read anew at each check and not stored in the action, so the walk follows the brain's
    // current first bush.
    const FPVector2 bush = brain.BotWorldState.nearBushes[0];
    if (bush == Constant::OutsideMapPosition) return false;
    // Both tests are needed: reaching the spot does not count until the hero is also invisible.
    if (SqrDistance(hero, bush) <= kInBushSqr && hero.HeroStats.IsInvisible) {
        SetNextGoal(frame, brain, QGoal::DO_REGION_GOAL);
        return FinishAction(brain, action, true);
    }
    // Once a real player has seen the bot the hiding is over, and the move finishes without naming
    // a next goal.
    if (brain.BotWorldState.HasSeenByRealPlayer) return FinishAction(brain, action, true);
    SetDestination(frame, hero, bush);
    return true;
}

bool QHiddenInBushSurvival::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    // The focused hero only has to exist. No destination is set here, so the bot first moves at
    // the first check.
    if (!frame.GetHero(brain.Fields.enemyFocus)) return false;
    SetUp(frame, action, brain, kLongMove, false);
    return true;
}

bool QHiddenInBushSurvival::UseSkillWhenHideInBus(Frame& frame, Hero&, QHeroBrain& brain, Hero& nearestEnemy) const {
    const BotWorldState& world = brain.BotWorldState;
    const EntityRefHero ref = RefCast<EntityRefHero>(nearestEnemy.EntityRef());
    // Crowd control goes before a movement skill. Both indices use 0 for a real skill, and only
    // the first is copied into nextSkillIndex for the attack.
    if (world.HasCrowdControlSkill >= 0) {
        brain.Fields.tempFocusEnemy = ref;
        brain.Fields.nextSkillIndex = world.HasCrowdControlSkill;
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return true;
    }
    if (world.nextSkillMove >= 0) {
        brain.Fields.tempFocusEnemy = ref;
        SetNextGoal(frame, brain, QGoal::SKILLMOVE_APPROACH);
        return true;
    }
    return false;
}

bool QHiddenInBushSurvival::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Ends by marking the action done directly, which leaves the next goal untouched.
    if (!hero.HeroStats.IsInvisible || brain.BotWorldState.IsOutSideSafezone) {
        data.wasDone = true;
        return true;
    }
    if (Hero* nearest = Nearest(frame, brain)) {
        // Skills are tried before the range test, so a usable one springs the ambush at whatever
        // distance the nearest enemy is. Without one, the bot waits until the enemy is within
        // weapon range plus one unit.
        if (UseSkillWhenHideInBus(frame, hero, brain, *nearest)) return FinishAction(brain, action, true);
        if (SqrDistance(hero, *nearest) <= Sqr(brain.Fields.WPRange + FP::_1)) {
            brain.Fields.enemyFocus = RefCast<EntityRefHero>(nearest->EntityRef());
            SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
            return FinishAction(brain, action, true);
        }
    }
    // A default reference means that no skill needs dodging. Otherwise the move is given up at
    // once in favour of the dodge goal.
    if (!(brain.GunSkillDodgeInfo.skillToDodge == EntityRefSkill{})) {
        SetNextGoal(frame, brain, QGoal::DODGE);
        return false;
    }
    // Shuffles in place so the bush keeps the bot hidden, each bot its own way.
    const FP turn = hero.Fields.index % 2 == 0 ? FP::PiOver4 : -FP::PiOver4;
    SetDestination(frame, hero, hero.Transform2D.Position + FPVector2::Rotate(Facing(hero), turn) * kStepInBush);
    return true;
}

// ---- Threats and health ----

bool QMoveOutOfRangeShortRangeSurvival::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                                    QHeroBrain& brain) const {
    if (!Threat(frame, hero, brain)) return false;
    // Remembers this enemy, so the retreat stays aimed away from it even when another one becomes
    // the nearest.
    action.QGoapActionData.enemyFocus = brain.BotWorldState.nearestEnemy;
    return true;
}

bool QMoveOutOfRangeShortRangeSurvival::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action,
                                                    QHeroBrain& brain) const {
    SetUp(frame, action, brain, kShortMove, true);
    return true;
}

bool QMoveOutOfRangeShortRangeSurvival::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                            QHeroBrain& brain) const {
    Hero* threat = Living(frame, action.QGoapActionData.enemyFocus);
    if (!threat) return false;
    bool done = false;
    // Tried before the distance test, so a bot that is already in the enemy's range with a clear
    // line fights instead of turning its back.
    if (AttackChance(frame, action, brain, *this, done)) return done;
    if (SqrDistance(hero, *threat) > Sqr(RangeDetect)) return FinishAction(brain, action, true);
    // Aims one unit past RangeDetect, so that arriving satisfies the test above. With the threat
    // at (0,0), the bot at (5,0) and RangeDetect 8, q is (9,0).
    FPVector2 q = threat->Transform2D.Position +
                  (hero.Transform2D.Position - threat->Transform2D.Position).Normalized() * (RangeDetect + FP::_1);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* other = Living(frame, record.player);
        if (!other || other == threat) continue;
        const FPVector2 at = other->Transform2D.Position;
        // Pushes q out of the circle of another enemy, in list order. With q at (9,0) and an enemy
        // at (9,-4), the distance 4 is too small and q becomes (9,5).
        if (FPVector2::DistanceSquared(q, at) <= Sqr(RangeDetect))
            q = at + (q - at).Normalized() * (RangeDetect + FP::_1);
    }
    // Clamped last, because the pushes above can carry the point out of the safe zone.
    SetDestination(frame, hero, ClampPosOutsideSafezone(frame, q));
    return true;
}

bool QMoveToFindHPSurvival::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                        QHeroBrain& brain) const {
    if (HealthFraction(hero) > FP::_0_50) return false;
    FPVector2 at;
    ItemInfo* info = nullptr;
    // ItemOf has to run first, since it fills in the position that the distance test reads.
    if (!ItemOf(frame, brain.Fields.miniHPFocus, at, info) || SqrDistance(hero, at) > kMiniHpNearSqr) return false;
    action.QGoapActionData.miniHPFocus = brain.Fields.miniHPFocus;
    return true;
}

bool QMoveToFindHPSurvival::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    SetUp(frame, action, brain, kShortMove, true);
    return true;
}

bool QMoveToFindHPSurvival::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (!ItemOf(frame, action.QGoapActionData.miniHPFocus, at, info) || info->isDestroy) return false;
    if (brain.BotWorldState.IsOutSideSafezone) return false;
    bool done = false;
    if (AttackChance(frame, action, brain, *this, done)) return done;
    const FPVector2 p = hero.Transform2D.Position;
    // Only one unit toward the item, not the item itself, so that each check can bend the path
    // around enemies from where the bot then stands.
    FPVector2 q = p + (at - p).Normalized();
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* other = frame.GetHero(record.player);
        if (!other) break;
        if (other->HeroStats.IsDie) continue;
        const FPVector2 enemyAt = other->Transform2D.Position;
        // An enemy within six units of the step pushes it to seven. With the step at (1,0) and an
        // enemy at (1,-4), q becomes (1,3).
        if (FPVector2::DistanceSquared(q, enemyAt) <= kEnemyNearStepSqr) {
            q = enemyAt + (q - enemyAt).Normalized() * kStepAroundEnemy;
        }
    }
    SetDestination(frame, hero, q);
    return true;
}

// ---- The safe zone ----

bool QMoveToSafezone::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    SetUp(frame, action, brain, kLongMove, true);
    return true;
}

FPVector2 QMoveToSafezone::findPosToMoveOut(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    FPVector2 base = hero.Transform2D.Position;
    if (Hero* nearest = Nearest(frame, brain)) {
        const FPVector2 at = nearest->Transform2D.Position;
        // Keeps the bot's side of the enemy: from 4 units away, the point lies 7 units from the
        // enemy along the same line. Without a close enemy, the bot's own position is what gets
        // clamped.
        if (SqrDistance(hero, at) < Sqr(kKeepFromEnemy)) base = at + (base - at).Normalized() * kKeepFromEnemy;
    }
    return ClampPosOutsideSafezone(frame, base);
}

bool QMoveToSafezone::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    if (!brain.BotWorldState.IsOutSideSafezone) return FinishAction(brain, action, true);
    if (Hero* nearest = Nearest(frame, brain)) {
        const EnemyInformation* record = RecordOf(brain, *nearest);
        // Even outside the zone, an enemy in weapon range with a clear line is fought before the
        // walk goes on.
        if (SqrDistance(hero, *nearest) <= Sqr(brain.Fields.WPRange) && record && !record->WasBlockByObstacle) {
            brain.Fields.tempFocusEnemy = record->player;
            SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
            return FinishAction(brain, action, true);
        }
    }
    // Worked out again at each check, because both the bot and the enemy have moved since.
    SetDestination(frame, hero, findPosToMoveOut(frame, hero, brain));
    return true;
}

}  // namespace Lockstep
