/*
 * Gathers bots around the super star's spawn before it falls, escorts the team-mate picked to take
 * it and keeps the hero recorded as holding away from its enemies. A precondition admits the bot,
 * InitPerform sets the timers, and CheckIntervalAction then picks a new destination, ends the
 * action or hands over to another goal. The three waiting roles share the countdown to the star,
 * and two of them a ring around its spawn that tightens as the time runs down. A target for an
 * attack goal travels through the brain's fields, which are written before the goal is named.
 */
#include "sim/bots/actions/superstar/prepare_actions.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kFirstCheck = FP::_0_02;
constexpr FP kAssasinWindow = FP::FromInt(32);
constexpr FP kMarkmanWindow = FP::FromInt(31);
constexpr FP kTankerWindow = FP::FromInt(32);
// Just under six tenths: a weaker assassin does not wait for the star.
constexpr FP kAssasinHealth = FP::FromRaw(39318);
constexpr int32_t kShrinkSeconds = 30;
constexpr FP kProtectTime = FP::FromInt(3);
constexpr FP kCrowdControlMargin = FP::_2;
constexpr FP kEscortNear = FP::FromText("1.1");
constexpr FP kKingSlice = FP::_2;
constexpr FP kKingEscape = FP::FromInt(28);
// The escape point keeps this far inside the map's edge, where the king can reach it.
constexpr FP kKingEdgeMargin = FP::_1;
constexpr FP kKingItemReach = FP::_2;

int32_t SightedEnemies(const QHeroBrain& brain) { return PlayerInCloseAndFarSight(brain, true); }

void StartWait(QGoapActionEntity& action, FP seconds) {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime = seconds;
    // The callers set no destination of their own, so the first check follows almost at once to
    // choose one; a long first interval would leave the bot on its old course.
    data.timeToCheck = kFirstCheck;
    data.wasInit = true;
}

// The live super star lying on the map, or null.
BaseItemDynamic* SuperStarOnMap(Frame& frame) {
    BaseItemDynamic* star = frame.Get<BaseItemDynamic>(frame.Global().gameController.SuperStar);
    // A destroyed item can still be found by its reference, so the flag is read as well as the
    // null.
    return star && !star->ItemInfo.isDestroy ? star : nullptr;
}

}  // namespace

namespace PrepareSteps {

FP TimeToSuperStar(const Frame& frame) { return frame.Global().gameController.currentTimeSpawnSuperStar; }

FP WaitingDistance(const Frame& frame, const QHeroBrain& brain) {
    // Dividing the raw value by a plain integer divides the number itself. With a weapon range of
    // 7 the ring is 7 units at 30 seconds or more, 4 at 15 seconds and 1 at zero; the clamp holds
    // those ends.
    const FP share = FPMath::Clamp01(FP::FromRaw(TimeToSuperStar(frame).RawValue / kShrinkSeconds));
    return FP::_1 + (brain.Fields.WPRange - FP::_1) * share;
}

FPVector2 SpawnerPosition(const Frame& frame) { return frame.Global().SuperStarSpawner_[0].position; }

}  // namespace PrepareSteps

using namespace PrepareSteps;

// ---- The assassin ----

bool QPrepareSuperStarAssasin::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                           QHeroBrain& brain) const {
    if (brain.BotWorldState.SuperstarHasFallen || TimeToSuperStar(frame) >= kAssasinWindow) return false;
    if (HpShare(hero) <= kAssasinHealth) return false;
    // A close enemy rules the wait out unless the bot stands in the defensive zone.
    if (CloseEnemies(brain) > 0 && !IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, false)) return false;
    // On the enemy side the action applies at any distance, to bring the bot back; elsewhere it
    // applies only outside the ring, so a bot already in place does not take it up.
    if (IsInEnemySide(frame, hero, FP::_0)) return true;
    return SqrDistance(hero, SpawnerPosition(frame)) > Sqr(WaitingDistance(frame, brain));
}

bool QPrepareSuperStarAssasin::InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const {
    StartWait(action, Constant::TIME_TO_DO_LONG_ACTION);
    return true;
}

bool QPrepareSuperStarAssasin::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    if (brain.BotWorldState.SuperstarHasFallen) return Done(action);
    // Either an empty weapon or an empty sight keeps the bot repositioning; only a loaded weapon
    // with an enemy in sight ends the wait below.
    if (!CanShoot(hero.Weapon) || SightedEnemies(brain) == 0) {
        UpdateMovePrepare(frame, hero, action, brain);
        return true;
    }
    // A self-deciding bot is sent to choose a new goal, while another just ends the action without
    // naming one.
    if (SelfDeciding(hero)) return Force(frame, brain, QGoal::THINKING);
    return Done(action);
}

void QPrepareSuperStarAssasin::UpdateMovePrepare(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                 QHeroBrain& brain) const {
    const FP turn = RandomDegrees(frame, -60, 60);
    const Hero* focus = Living(frame, brain.Fields.enemyFocus);
    // A far enemy is shadowed only while none is close and the focus is outside the defensive
    // zone; otherwise the bot takes its place on the ring.
    if (CloseEnemies(brain) == 0 && PlayerInFarSight(brain, true) >= 1 && focus &&
        !IsPlayerInDefendsiveZone(frame, brain, *focus, FP::_0, true)) {
        const FPVector2 from = focus->Transform2D.Position;
        // The spot lies one weapon range from the enemy on the bot's side, turned up to 60
        // degrees, so the bot stands at the edge of its own reach.
        Keep(frame, hero, action,
             from + FPVector2::Rotate(Toward(from, hero.Transform2D.Position), turn) * brain.Fields.WPRange);
        return;
    }
    // The side is the one facing the hero's own spawn, so the 60 degree turns spread bots over an
    // arc on the home side of the star.
    const FPVector2 side = FPVector2::Rotate(Toward(SpawnerPosition(frame), hero.Fields.posSpawm), turn);
    Keep(frame, hero, action, frame.Global().gameController.defaultSpawnSuper + side * WaitingDistance(frame, brain));
}

// ---- The marksman ----

bool QPrepareSuperStarMarkman::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                           QHeroBrain& brain) const {
    if (brain.BotWorldState.SuperstarHasFallen || TimeToSuperStar(frame) >= kMarkmanWindow) return false;
    // Stricter than the assassin: danger or a close enemy refuses the wait, even in the defensive
    // zone.
    if (InDanger(frame, hero, brain) || CloseEnemies(brain) > 0) return false;
    if (IsInEnemySide(frame, hero, FP::_0)) return true;
    return SqrDistance(hero, frame.Global().gameController.defaultSpawnSuper) >= Sqr(WaitingDistance(frame, brain));
}

bool QPrepareSuperStarMarkman::InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const {
    StartWait(action, Constant::TIME_TO_DO_LONG_ACTION * FP::FromInt(5));
    return true;
}

bool QPrepareSuperStarMarkman::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    // A ready skill counts as well as the weapon, so with an enemy in sight the bot goes on
    // repositioning only when it has neither.
    if (SightedEnemies(brain) == 0 || (!CanShoot(hero.Weapon) && GetAvaiableSkill(frame, hero) == -1)) {
        UpdateMovePrepare(frame, hero, action, brain);
        return true;
    }
    if (SelfDeciding(hero)) return Force(frame, brain, QGoal::THINKING);
    return Done(action);
}

void QPrepareSuperStarMarkman::UpdateMovePrepare(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                 QHeroBrain& brain) const {
    const FP turn = RandomDegrees(frame, -60, 60);
    Hero* focus = Living(frame, brain.Fields.enemyFocus);
    if (CloseEnemies(brain) == 0 && PlayerInFarSight(brain, true) >= 1 && focus) {
        // Without brain logic there is no attack position to ask for, and the bot falls back to
        // the ring.
        if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) {
            Keep(frame, hero, action,
                 logic->GetBackwardAttackPosition(frame, hero, *focus, brain, brain.Fields.WPRange, FP::_0, FP::_0));
            return;
        }
    }
    const FPVector2 spawn = frame.Global().gameController.defaultSpawnSuper;
    const FPVector2 side = FPVector2::Rotate(Toward(spawn, hero.Fields.posSpawm), turn).Normalized();
    Keep(frame, hero, action, spawn + side * WaitingDistance(frame, brain));
}

// ---- The tank ----

bool QPrepareSuperStarTanker::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                          QHeroBrain& brain) const {
    if (brain.BotWorldState.SuperstarHasFallen || TimeToSuperStar(frame) >= kTankerWindow) return false;
    // A close enemy stops the tank only on its own side; on the enemy side it may still start, and
    // pulls back toward the centre.
    return IsInEnemySide(frame, hero, FP::_0) || CloseEnemies(brain) == 0;
}

bool QPrepareSuperStarTanker::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                          QHeroBrain& brain) const {
    StartTimed(frame, brain, action, Constant::TIME_TO_DO_LONG_ACTION);
    const FPVector2 centre = Constant::CENTER_POSITION;
    const FPVector2 towardBase =
        FPVector2::Rotate(Toward(centre, GetMyTeamBasePosition(frame, hero)), RandomAngle(frame, 20, 0, true));
    const FPVector2 hold = centre + towardBase * FP::FromInt(frame.RNG().Next(1, 3));
    if (IsInEnemySide(frame, hero, FP::_0)) {
        Keep(frame, hero, action, hold);
        return true;
    }
    const FPVector2 spawner = SpawnerPosition(frame);
    // Only the direction of the hold point is used here: with a weapon range of 3 the tank stands
    // 2 units from the spawner on that side, keeping the star's spot one unit inside its reach.
    Keep(frame, hero, action, spawner + Toward(spawner, hold) * (brain.Fields.WPRange - FP::_1));
    return true;
}

bool QPrepareSuperStarTanker::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                  QHeroBrain& brain) const {
    // The tank does not reposition at a recheck: the spot picked at the start stands until an
    // enemy is in sight with an attack ready, or the action's time runs out.
    if (CanAttack(frame, hero) && SightedEnemies(brain) >= 1) return Done(action);
    return true;
}

// ---- Escorting the side's taker ----

bool QProtectPlayerToGetSuperStar::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&,
                                                               QHeroBrain& brain) const {
    if (!SuperStarOnMap(frame)) return false;
    const Hero* taker = frame.GetHero(brain.BotWorldState.highestTeamToGetSuperStar);
    // A bot cannot escort itself. The taker's life is not tested here but at each check, where a
    // dead taker ends the action.
    return taker && taker != &hero;
}

bool QProtectPlayerToGetSuperStar::InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const {
    QGoapActionData& data = action.QGoapActionData;
    data.wasInit = true;
    data.currentTime = kProtectTime;
    // Zero makes the first check due at once, which is where the first destination is chosen.
    data.timeToCheck = FP::_0;
    return true;
}

bool QProtectPlayerToGetSuperStar::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                       QHeroBrain& brain) const {
    const BaseItemDynamic* star = SuperStarOnMap(frame);
    if (!star) return Done(action);
    const Hero* taker = Living(frame, brain.BotWorldState.highestTeamToGetSuperStar);
    if (!taker) return Done(action);
    const FPVector2 starAt = star->Transform2D.Position;
    // The rival is picked by distance to the star, not to this bot, so the escort goes for the one
    // likeliest to reach it first.
    Hero* rival = FindPlayerNearestPosition(frame, hero, brain, starAt, true);
    if (!rival) return Done(action);
    const int32_t control = GetCrowdControlSkillCanUse(frame, hero.SkillButtonController, BotCrowdControlType::ALL);
    if (const SkillData* skill = ButtonSkill(frame, hero, control)) {
        // The margin opens the attack slightly outside the skill's range: a range of 5 is accepted
        // up to 7 units.
        if (SqrDistance(hero, *rival) <= Sqr(skill->Range + kCrowdControlMargin)) {
            // The skill and its target are both recorded before the goal changes, so that the
            // attack can pick them up.
            brain.Fields.nextSkillIndex = static_cast<int16_t>(control);
            brain.Fields.tempFocusEnemy = HeroRef(*rival);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
        if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) {
            Keep(frame, hero, action,
                 logic->GetBackwardAttackPosition(frame, hero, *rival, brain, skill->Range, FP::_0, FP::_0));
        }
        // While a control skill is ready the weapon is not considered: the bot closes to skill
        // range and waits for the next check.
        return true;
    }
    if (SqrDistance(hero, *rival) <= Sqr(brain.Fields.WPRange)) {
        brain.Fields.tempFocusEnemy = HeroRef(*rival);
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    const EntityRefHero focusRef = GetEnemyFocus(hero, brain);
    const Hero* focus = Living(frame, focusRef);
    // The bot's own focus comes second to the rival, and counts only within weapon range and when
    // not marked as blocked.
    if (focus && SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange) &&
        !GetWasBlockInListInfoEnemy(brain, focusRef)) {
        return Force(frame, brain, QGoal::ATTACK_ENEMY);
    }
    // The precondition ruled this bot out as taker, but the choice can change while the action
    // runs; it then goes for the star itself.
    if (brain.BotWorldState.highestTeamToGetSuperStar == HeroRef(hero)) {
        return Force(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
    }
    const FPVector2 from = taker->Transform2D.Position;
    // The escort walks ahead of the taker, between it and the star, 1.1 to 2.5 units out and a
    // little to one side.
    const FPVector2 beside = FPVector2::Rotate(Toward(from, starAt), RandomAngle(frame, 10, 10, true));
    Keep(frame, hero, action, from + beside * frame.RNG().Next(kEscortNear, Constant::FP_2_5));
    return true;
}

// ---- The king ----

bool QActionWhenIsKing::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity&, QHeroBrain&) const {
    return frame.Global().gameController.HeroHolding == HeroRef(hero);
}

FPVector2 QActionWhenIsKing::getPosMoveOutRange(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    FPVector2 middle{};
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = Living(frame, record.player);
        if (!enemy) continue;
        const FPVector2 sum = middle + enemy->Transform2D.Position;
        // A running halving that starts at the map's origin, not an average, so later records
        // weigh more: enemies at x 4 and then 8 give 2 and then 5, while 8 and then 4 give 4 and
        // 4. With no living enemy it stays at the origin and the hero heads outward from there.
        middle = {FP::FromRaw(sum.X.RawValue / 2), FP::FromRaw(sum.Y.RawValue / 2)};
    }
    FPVector2 escape = middle + Toward(middle, hero.Transform2D.Position) * kKingEscape;
    // 28 units lead off any map: a king sent there presses into the wall and never arrives, so it never looks
    // for EXP or steps about, and stands in a corner. The point is kept inside the map instead.
    const FPVector2 half = HalfSize(frame);
    // A half size of 0.5 would give a lower bound of 0.5 and an upper one of -0.5, so a map that
    // small, or without a size, is left unclamped. A half size of 20 keeps the point within 19
    // either way.
    if (half.X > kKingEdgeMargin && half.Y > kKingEdgeMargin) {
        escape.X = FPMath::Clamp(escape.X, kKingEdgeMargin - half.X, half.X - kKingEdgeMargin);
        escape.Y = FPMath::Clamp(escape.Y, kKingEdgeMargin - half.Y, half.Y - kKingEdgeMargin);
    }
    return escape;
}

bool QActionWhenIsKing::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    StartTimed(frame, brain, action, kKingSlice);
    Keep(frame, hero, action, getPosMoveOutRange(frame, hero, brain));
    return true;
}

bool QActionWhenIsKing::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    if (hero.HeroStats.IsDie) return false;
    const EntityRefHero focusRef = GetEnemyFocus(hero, brain);
    // One unit beyond weapon range still counts as near enough to turn and attack.
    if (const Hero* focus = Living(frame, focusRef);
        focus && SqrDistance(hero, *focus) <= Sqr(brain.Fields.WPRange + FP::_1)) {
        brain.Fields.tempFocusEnemy = focusRef;
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return Done(action);
    }
    FPVector2 item;
    ItemInfo* info = nullptr;
    // A health item within 2 units is worth the detour before running on; one farther off is
    // ignored.
    if (ItemOf(frame, brain.Fields.miniHPFocus, item, info) && SqrDistance(hero, item) <= Sqr(kKingItemReach)) {
        Keep(frame, hero, action, item);
        return true;
    }
    const FPVector2 escape = getPosMoveOutRange(frame, hero, brain);
    // Worked out afresh at each check, as the enemies move. Within one unit counts as arrived, and
    // only then do the calmer choices below get their turn.
    if (SqrDistance(hero, escape) > FP::_1) {
        Keep(frame, hero, action, escape);
        return true;
    }
    if (brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState == FuzzyBotState::COLLECT_EXP_STATE &&
        ItemOf(frame, brain.Fields.expFocus, item, info)) {
        Keep(frame, hero, action, item);
        return true;
    }
    // With nothing else to do the hero takes a short step in a random direction, so it does not
    // stand still at the escape point.
    const FPVector2 ahead = FPVector2::Rotate(Facing(hero), RandomDegrees(frame, 0, 360));
    Keep(frame, hero, action, hero.Transform2D.Position + ahead);
    return true;
}

}  // namespace Lockstep
