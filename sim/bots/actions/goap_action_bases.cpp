/*
 * Runs the clocks of timed bot actions and supplies the small steps that concrete actions build
 * on. An action's progress lives in its QGoapActionData: set-up fills currentTime and timeToCheck,
 * and Perform or TimedTick counts both down and calls back into the action when one runs below
 * zero. The steps work on the same record, so a queued shot moves the next check and a kept
 * destination is what Arrived later measures against. Searches over the skill buttons answer with
 * an index or -1, and the steps that take an index accept that -1.
 */
#include "sim/bots/actions/goap_action_bases.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

// Both clocks fall on each tick, and the periodic check comes before the end test. If both run out
// on the same tick, a failed periodic check returns false and CheckEndAction is not asked.
bool QGoapActionGold::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    if (data.timeToCheck < FP::_0) {
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        // The interval is put back before the check runs, so the check may set a different wait of
        // its own, as QueueShot does. Without a logic the interval is 0 and the check runs on each
        // tick that has a positive delta.
        data.timeToCheck = logic ? logic->timeToRecheck : FP::_0;
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    // A clock that lands exactly on zero still counts as running; the end test waits for the next
    // tick.
    if (data.currentTime >= FP::_0) return true;
    return FinishAction(brain, action, CheckEndAction(frame, hero, action, brain));
}

// Splits on the same level threshold as SelfDeciding: bots below it get the normal check, bots at
// or above it the self-deciding one.
bool QGoapActionGold::CheckByBotClass(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    if (static_cast<int>(hero.Fields.botLevel) < static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        return CheckProceduralPrecondionNormalAgent(frame, hero, action, brain);
    }
    return CheckProceduralPrecondionSelfDecideGoalAgent(frame, hero, action, brain);
}

}  // namespace Lockstep

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep::ActionSteps {

FP SqrDistance(const Hero& a, FPVector2 b) { return FPVector2::DistanceSquared(a.Transform2D.Position, b); }
FP SqrDistance(const Hero& a, const Hero& b) { return SqrDistance(a, b.Transform2D.Position); }

FP Recheck(const Frame& frame, const QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic ? logic->timeToRecheck : FP::_0;
}

Hero* Living(Frame& frame, EntityRefHero ref) { return LivingHero(frame, ref); }

Hero* FocusOf(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    return LivingHero(frame, GetEnemyFocus(agent, brain));
}

bool CanShoot(const Weapon& weapon) { return CanFireAndPrepare(weapon); }

// The skill buttons are searched only when the weapon cannot shoot.
bool CanAttack(const Frame& frame, Hero& agent) {
    return CanShoot(agent.Weapon) || GetAvaiableSkill(frame, agent) >= 0;
}

// A rangeToMove of zero stands for the weapon range in WPRange, so a caller cannot ask for a range
// of zero itself. Without a logic the bot's own position comes back, which leaves it where it is.
FPVector2 BackwardAttackPoint(Frame& frame, Hero& agent, Hero& enemy, QHeroBrain& brain, FP bonus, FP rangeToMove) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (!logic) return agent.Transform2D.Position;
    const FP range = rangeToMove == FP::_0 ? brain.Fields.WPRange : rangeToMove;
    return logic->GetBackwardAttackPosition(frame, agent, enemy, brain, range, FP::_0, bonus);
}

FPVector2 ApproachPoint(const Hero& agent, const Hero& enemy, FPVector2 standOff) {
    return agent.NavMeshAgent.HasArrived() ? enemy.Transform2D.Position : standOff;
}

// Draws from the frame's random generator, so calling it twice for the same target gives different
// points. With a share of 0.5 and a MoveSpeed of 4 the point lies 2 units ahead along the target's
// velocity.
FPVector2 LeadPoint(Frame& frame, const Hero& target, FP rMin, FP rMax) {
    const FP share = frame.RNG().Next(rMin, rMax);
    return target.Transform2D.Position +
           target.DynamicBody.Velocity.Normalized() * (share * target.HeroStats.MoveSpeed);
}

const SkillData* ButtonSkill(const Frame& frame, const Hero& hero, int32_t index) {
    if (index < 0 || index >= SkillButtonController::SkillsSize) return nullptr;
    return frame.FindAsset(hero.SkillButtonController.Skills(index)._SkillDataRef);
}

// An index outside the buttons is ignored, so the result of a search can be passed straight in, -1
// included.
void Cast(Frame& frame, Hero& hero, int32_t index, FPVector2 point) {
    if (index < 0 || index >= SkillButtonController::SkillsSize) return;
    BotActiveSkill(frame, hero, hero.SkillButtonController, index, point);
}

int32_t GetAvaiableSkillByType(const Frame& frame, const Hero& hero, SkillType type) {
    return ReadyButton(frame, hero, [&](const SkillData& data) { return data.skillType == type; });
}

// Looks for a button in the USING_SKILL state, so ReadyButton, which asks for one that can be used
// now, does not serve here.
int32_t GetSkillGhostFadeInUsing(const Frame& frame, const Hero& hero) {
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = hero.SkillButtonController.Skills(i);
        const SkillData* data = frame.FindAsset(button._SkillDataRef);
        if (data && data->skillType == SkillType::GHOST_FADE && button.SkillState == SkillState::USING_SKILL) return i;
    }
    return -1;
}

int32_t GetSkillProtect(const Frame& frame, const Hero& hero) {
    return ReadyButton(frame, hero, [](const SkillData& data) { return data.BotSkillInfo.IsBuffShieldSkill; });
}

// Compares all ready candidates instead of stopping at the first. The best < 0 test lets the first
// one in even with a range of 0, and the strict comparison keeps the lower index on a tie: ranges
// 5, 8 and 8 on buttons 0, 1 and 2 give button 1.
int32_t GetLongestSkill(const Frame& frame, const Hero& hero) {
    int32_t best = -1;
    FP range{};
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = hero.SkillButtonController.Skills(i);
        const SkillData* data = frame.FindAsset(button._SkillDataRef);
        if (!data || !CanUseSkill(frame, button) || data->BotSkillInfo.isMoveSkill) continue;
        if (!data->BotSkillInfo.IsDamageSkill()) continue;
        if (best < 0 || data->Range > range) {
            best = i;
            range = data->Range;
        }
    }
    return best;
}

int32_t GetCrowdControlSkillCanUse(const Frame& frame, const Hero& hero, BotCrowdControlType kind) {
    return ReadyButton(frame, hero,
                       [&](const SkillData& data) { return data.BotSkillInfo.IsCrowdControlSkill == kind; });
}

// An obstacle can be marked destroyed while its entity is still found, so both are tested.
EnvirObject* ObstacleToHide(Frame& frame, const QHeroBrain& brain) {
    EnvirObject* obstacle = frame.Get<EnvirObject>(brain.BotWorldState.ObstacleToHide);
    return obstacle && !obstacle->Fields.isDestroy ? obstacle : nullptr;
}

// The type is tested before the reference is cast to it. On false, position and info keep what the
// caller put in them; on true, info points into the item's own record, so writing through it
// changes the item.
bool ItemOf(Frame& frame, EntityRef ref, FPVector2& position, ItemInfo*& info) {
    if (ref.Type() == EntityTypes::BaseItem) {
        if (BaseItem* item = frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(ref))) {
            position = item->Transform2D.Position;
            info = &item->ItemInfo;
            return true;
        }
    } else if (ref.Type() == EntityTypes::BaseItemDynamic) {
        if (BaseItemDynamic* item = frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(ref))) {
            position = item->Transform2D.Position;
            info = &item->ItemInfo;
            return true;
        }
    }
    return false;
}

// The destroy flag is read only after ItemOf has set info. When the entity is missing, at is left
// unchanged.
bool ItemGone(Frame& frame, EntityRef ref, FPVector2& at) {
    ItemInfo* info = nullptr;
    return !ItemOf(frame, ref, at, info) || info->isDestroy;
}

// The reference is stored before the lookup, so miniHPFocus holds it even when the answer is
// false.
bool FocusItem(Frame& frame, QGoapActionData& data, EntityRef item) {
    data.miniHPFocus = item;
    FPVector2 at;
    ItemInfo* info = nullptr;
    return ItemOf(frame, item, at, info);
}

bool LineIsClear(Frame& frame, const Hero& hero, FPVector2 direction, FP length) {
    HitBuffer hits;
    return SceneOf(frame).Raycast(hero.Transform2D.Position, direction, length,
                                  frame.Global().gameController.layerObstacle, hits) == 0;
}

// Replaces the time left to the next periodic check with the wait: after a wait of 0.3 the check
// comes on the first tick that takes the clock below zero. The target stays in cachedPosition
// until then, overwriting any destination kept there.
void QueueShot(Frame& frame, Hero& hero, QGoapActionData& data, FPVector2 target, FP wait) {
    data.cachedPosition = target;
    data.wasFire = true;
    data.timeToCheck = wait;
    PrepareFire(frame, hero);
}

// Distances are compared as squares and the limit counts as in range: with a WPRange of 6, a focus
// at a squared distance of 36 is still shot at. The weapon is prepared before the bullet is fired.
void FireAtFocus(Frame& frame, Hero& agent, QHeroBrain& brain) {
    if (!agent.HeroStats.IsCanFire) return;
    Hero* focus = FocusOf(frame, agent, brain);
    if (!focus || SqrDistance(agent, *focus) > Sqr(brain.Fields.WPRange)) return;
    PrepareFire(frame, agent);
    BotFireBullet(frame, agent, focus->Transform2D.Position);
}

int32_t GetSkillBreakObstacles(const Frame& frame, const Hero& hero) {
    return ReadyButton(frame, hero, [](const SkillData& data) { return data.BotSkillInfo.IsBreakObtacleSkill; });
}

int32_t GetSkillBuffSpeed(const Frame& frame, const Hero& hero) {
    return ReadyButton(frame, hero, [](const SkillData& data) { return data.BotSkillInfo.IsBuffSpeedSkill; });
}

int32_t GetAvaiableAttackSkillByRangeType(const Frame& frame, const Hero& hero, RangeType rangeType) {
    return ReadyButton(frame, hero, [&](const SkillData& data) {
        return data.rangeType == rangeType && data.BotSkillInfo.IsDamageSkill();
    });
}

bool Force(Frame& frame, QHeroBrain& brain, QGoal goal) {
    SetNextGoal(frame, brain, goal);
    return false;
}

int32_t CloseEnemies(const QHeroBrain& brain) { return PlayerInCloseSight(brain, true); }

// The draw is made in whole degrees and then converted, so 90 becomes about 1.57.
FP RandomDegrees(Frame& frame, int32_t min, int32_t max) {
    return FP::FromInt(frame.RNG().Next(min, max)) * FP::Deg2Rad;
}

bool Done(QGoapActionEntity& action) {
    action.QGoapActionData.wasDone = true;
    return true;
}

// Leaves wasDone and cachedPosition alone. With an interval of 0 the first recheck falls on the
// first tick.
void StartTimed(const Frame& frame, const QHeroBrain& brain, QGoapActionEntity& action, FP seconds) {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime = seconds;
    data.wasInit = true;
    data.timeToCheck = Recheck(frame, brain);
}

// Differs from QGoapActionGold::Perform in its end: it sets wasDone itself and does not ask
// CheckEndAction. A recheck that fails on the last tick returns false before the action can be
// marked done.
bool TimedTick(const QGoapActionGold& self, Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck -= frame.DeltaTime();
    data.currentTime -= frame.DeltaTime();
    if (data.timeToCheck < FP::_0) {
        // Set before the check, so that a wait chosen inside CheckIntervalAction is not
        // overwritten.
        data.timeToCheck = Recheck(frame, brain);
        if (!self.CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    if (data.currentTime < FP::_0) data.wasDone = true;
    return true;
}

FPVector2 Keep(Frame& frame, Hero& hero, QGoapActionEntity& action, FPVector2 destination) {
    action.QGoapActionData.cachedPosition = destination;
    SetDestination(frame, hero, destination);
    return destination;
}

// HeroHolding is looked up only once the star has spawned; before that the answer is null.
Hero* SuperStarHolder(Frame& frame) {
    const GameController& game = frame.Global().gameController;
    return game.wasSpawnedSuper ? Living(frame, game.HeroHolding) : nullptr;
}

bool SameTeam(const Hero& a, const Hero& b) { return a.Fields.TeamId == b.Fields.TeamId; }

bool IsRole(const Hero& hero, HeroRole role) { return hero.Fields.HeroRole == static_cast<uint8_t>(role); }

bool SelfDeciding(const Hero& hero) {
    return static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
}

EntityRefHero HeroRef(const Hero& hero) { return RefCast<EntityRefHero>(hero.EntityRef()); }

FP HpShare(const Hero& hero) { return HealthRules::GetPercentHp(hero.EntityHealthComponent); }

// Without a logic the bot does not want to attack, and InDanger likewise reports no danger, so
// neither verdict triggers a reaction.
bool WantsAttack(const Frame& frame, QHeroBrain& brain, int32_t bonousTeamPoint) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic && logic->ShouldAttack(brain, bonousTeamPoint);
}

bool InDanger(Frame& frame, Hero& hero, const QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic && logic->IsInDanger(frame, hero);
}

// The limit is inclusive: with 5 seconds asked, a timer at 5 or less answers true, and so does a
// star already out whatever the timer shows.
bool MiddleStarSoonOrOut(const Frame& frame, FP seconds) {
    const GameController& game = frame.Global().gameController;
    return game.currentTimeSpawnMidleItem <= seconds || game.middleItemSpawned != 0;
}

FPVector2 HalfSize(const Frame& frame) { return frame.Global().botGlobalState.curMapHalfSize; }

// Measures to cachedPosition, so it is meaningful only while that field holds a destination, as
// after Keep, and not the target of a queued shot. The squared limit is 0.01.
bool Arrived(const Hero& hero, const QGoapActionEntity& action) {
    return SqrDistance(hero, action.QGoapActionData.cachedPosition) <= Sqr(FP::_0_10);
}

}  // namespace Lockstep::ActionSteps
