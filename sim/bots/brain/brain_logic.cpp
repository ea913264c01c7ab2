/*
 * Judges when a bot is in danger, refreshes what it knows about heroes and picks a novice bot's
 * next goal. UpdateHeroLogic stores the attack restriction in the brain before the hero sight
 * runs, and UpdateHeroPoint restarts that update's timer. onFinishedActions and OnFailedFindPlan
 * both end in DecideNextGoal and share the timer currentTimeToFindPlan, which holds them back
 * until it drops below zero.
 */
#include "sim/bots/brain/brain_logic.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr FP kDangerCap = FP::FromText("0.6");
constexpr FP kStepAside = FP::_0_50;
constexpr FP kQuarterTurn = FP::FromInt(45) * FP::Deg2Rad;

}  // namespace

bool QBotBrainLogicBase::IsInDanger(Frame&, Hero& hero) const {
    const FP hp = HealthFraction(hero);
    if (hero.HeroScore.isHoldingSuper) return hp <= percentLowHealthWhenHoldingSuper;
    if (hp <= percentLowHealth) return true;
    // The first star adds no risk. With a factor of 0.1, four stars give a bar of 0.3, and eight
    // give 0.7, which the cap lowers to 0.6.
    const FP starBar = percentLowHealthMultStar * FP::FromInt(hero.HeroScore.currentStars - 1);
    return hp <= FPMath::Min(starBar, kDangerCap);
}

void QBotBrainLogicBase::UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const QBotBrainLogic* own = BrainLogicOf(frame, brain);
    // The brain's own logic asset is asked first, so its override and its thresholds decide; this
    // object answers only when the brain has none.
    const bool inDanger = own ? own->IsInDanger(frame, hero) : IsInDanger(frame, hero);
    brain.Fields.IsAttackInRangeOnly = inDanger || hero.HeroScore.isHoldingSuper;
    UpdateHeroPoint(frame, hero, brain);
}

void QBotBrainLogicBase::UpdateHeroPoint(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    // Restarted here because the tick only counts it down; left below zero, the hero update would
    // run on every tick.
    brain.Fields.currentTimeUpdateHero = TimeUpdateHero;
    const AssetRefQBotSightHero sightRef = brain.BotSensor._botSightHero;
    if (const auto* sight = frame.Assets() ? frame.Assets()->FindById<QBotSightHeroLogic>(sightRef.Id) : nullptr) {
        sight->OnUpdateSight(frame, hero, brain);
    }
    if (static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        OnUpdateStateValue(frame, hero, brain);
    }
}

void QBasicBotBrainLogic::UpdateLogic(Frame& frame, QHeroBrain& brain) const {
    brain.Fields.currentTimeToNextKillGoal += frame.DeltaTime();
}

void QBasicBotBrainLogic::onFinishedActions(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    if (brain.Fields.currentTimeToFindPlan >= FP::_0) return;
    brain.Fields.currentTimeToFindPlan = minTimeUpdateNextPlan;
    DecideNextGoal(frame, brain, hero);
}

void QBasicBotBrainLogic::OnFailedFindPlan(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    if (brain.Fields.currentTimeToFindPlan >= FP::_0) return;
    brain.Fields.currentTimeToFindPlan = RetryDelay(frame, hero);
    // Even indices turn by plus 45 degrees and odd ones by minus 45, so neighbouring indices step
    // to different sides.
    const FP turn = hero.Fields.index % 2 == 0 ? kQuarterTurn : -kQuarterTurn;
    SetDestination(frame, hero, hero.Transform2D.Position + kStepAside * FPVector2::Rotate(Facing(hero), turn));
    DecideNextGoal(frame, brain, hero);
}

void QBasicBotBrainLogic::DecideNextGoal(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    // Both uses of *enemy below stand behind this flag, so CanDetectPlayer has to answer false for
    // a null focus.
    const bool seen = CanDetectPlayer(enemy, hero);
    QGoal goal = QGoal::ROAMING;
    if (ShouldDodge(frame, brain, hero)) {
        goal = QGoal::DODGE;
    } else if (seen && ShouldAttackFocus(frame, brain, hero, *enemy)) {
        goal = QGoal::ATTACK_ENEMY;
        brain.Fields.currentTimeToNextKillGoal = FP::_0;
    } else if (seen && ShouldUseSkill(frame, brain, hero, *enemy)) {
        goal = QGoal::UESKILL_ATTACK_ENEMY;
    } else if (ShoudDoRegenGoal(frame, brain, hero)) {
        goal = QGoal::RECOVERY;
    } else if (ShouldCollectStar(frame, brain, hero)) {
        goal = QGoal::TAKE_ITEM;
    } else if (ShouldCollectExp(frame, brain, hero)) {
        goal = QGoal::TAKE_EXP;
    }
    SetNextGoal(frame, brain, goal);
}

}  // namespace Lockstep
