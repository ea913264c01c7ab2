/*
 * Runs the wait of an invisible bot and decides at each recheck whether it stays or hands over to
 * another goal. InitPerform refuses the wait or starts its timer; CheckIntervalAction then goes
 * through its tests from the top, and the first that holds returns, so the order of the tests is
 * their priority. Some exits simply end the action with Done, others name the goal that takes
 * over. What that goal should act on, such as the target or the skill button, is written to the
 * brain's fields before the hand-over.
 */
#include "sim/bots/actions/moves/hidden_actions.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kHideTime = FP::FromInt(10);
constexpr FP kAssassinStepScale = FP::_0_20;

// A weapon already preparing its shot counts as ready too, whatever CanFireAndPrepare answers for
// it.
bool WeaponReady(const Hero& hero) { return CanFireAndPrepare(hero.Weapon) || hero.Weapon.IsPrepareFire; }

bool IsThunder(const Hero& hero) { return hero.Fields.HeroType == static_cast<uint8_t>(HeroType::THUNDER_0d); }

// A charging gun stops aiming before the bot gives up its cover.
void DropAim(Frame& frame, Hero& hero) {
    // Only this hero type is cancelled; a preparing weapon of another type is left as it is.
    if (hero.Weapon.IsPrepareFire && IsThunder(hero)) CanclePrepare(frame, hero);
}

// The focus is missing, or dead while a star waits: nothing to wait for.
bool NothingToWaitFor(Frame& frame, const QHeroBrain& brain) {
    // A dead focus without a star focus still allows the wait. The null test must come first, as
    // the second half reads the hero.
    const Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    return !focus || (focus->HeroStats.IsDie && brain.Fields.starFocus != EntityRef{});
}

}  // namespace

// Bots with an even index turn 45 degrees one way and those with an odd index the other, so two
// neighbours in index facing alike part instead of stepping onto one spot.
void QHiddenActionBase::StayInCover(Frame& frame, Hero& hero, FP facingScale) {
    const FP side = (hero.Fields.index % 2 == 0 ? FP::FromInt(45) : FP::FromInt(-45)) * FP::Deg2Rad;
    const FPVector2 way = FPVector2::Rotate(Facing(hero) * facingScale, side);
    SetDestination(frame, hero, hero.Transform2D.Position + way * FP::_0_50);
}

// ---- Assassin ----

bool QAssasinHiddenAction::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    if (NothingToWaitFor(frame, brain)) return false;
    StartTimed(frame, brain, action, kHideTime);
    return true;
}

// A target in reach comes first, then the team call, the skill move, the dodge and the retreat;
// helping a team-mate and taking the star come last. Only when none of them returns does the bot
// take another step in cover.
bool QAssasinHiddenAction::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    const BotWorldState& world = brain.BotWorldState;
    if (world.SuperstarHasFallen || !hero.HeroStats.IsInvisible) return Done(action);
    const int32_t k = world.nextSkillMove;
    if (Hero* t = FindNearestPlayer(frame, hero, brain, true)) {
        const FP d2 = SqrDistance(hero, *t);
        // The reach is never below 2: a range of 1.5 gives e = 2, and the squared distance is
        // compared with 4.
        const FP e = brain.Fields.WPRange < FP::_2 ? FP::_2 : brain.Fields.WPRange;
        // The approach by skill is for a target beyond e only; a nearer one is left to the hook
        // and weapon tests below.
        if (IsAgentCanAttackOtherPlayers(frame, hero, *t) && k >= 0 && d2 > Sqr(e) && world.ShouldUseSkillMove) {
            brain.Fields.tempFocusEnemy = HeroRef(*t);
            return Force(frame, brain, QGoal::SKILLMOVE_APPROACH);
        }
        const SkillData* hook = ButtonSkill(frame, hero, world.HasSkillHook);
        if (hook && d2 <= Sqr(hook->Range)) {
            brain.Fields.nextSkillIndex = world.HasSkillHook;
            brain.Fields.tempFocusEnemy = HeroRef(*t);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
        if (WeaponReady(hero)) {
            // This ring is 2 wider than the plain attack below: with e = 3 the skill is cast up to
            // 5 away, the attack without it starts at 3. It is tested first, so a bot that has the
            // skill uses it at close range as well.
            if (world.HasSkillInvisible >= 0 && d2 <= Sqr(e + FP::_2)) {
                Cast(frame, hero, world.HasSkillInvisible, hero.Transform2D.Position);
                brain.Fields.nextSkillIndex = -1;
                brain.Fields.tempFocusEnemy = HeroRef(*t);
                return Force(frame, brain, QGoal::ATTACK_ENEMY);
            }
            if (d2 <= Sqr(e)) {
                brain.Fields.tempFocusEnemy = HeroRef(*t);
                return Force(frame, brain, QGoal::ATTACK_ENEMY);
            }
        }
    }
    const TeamBotCommuncation& call = brain.TeamBotCommuncation;
    if (call.actionType == TeamActionType::ATTACK_TOGETHER && call.IsHighPriority) {
        return Force(frame, brain, QGoal::COMMUNICATE_TEAM);
    }
    // A missing focus ends the wait only for a bot with a move skill at hand; the others go on to
    // the tests below.
    if (k >= 0) {
        if (!frame.GetHero(brain.Fields.enemyFocus)) return Done(action);
        const EnemyInformation* record = GetPlayerInfoEnemy(brain, brain.Fields.enemyFocus);
        if (WantsAttack(frame, brain, 5) || (record && record->IsIsolate)) {
            return Force(frame, brain, QGoal::SKILLMOVE_APPROACH);
        }
    }
    if (brain.GunSkillDodgeInfo.skillToDodge != EntityRefSkill{}) return Force(frame, brain, QGoal::DODGE);
    if (WantsAttack(frame, brain, 5) && PlayerInCloseSight(brain, true) >= 2 && PlayerInCloseSight(brain, false) <= 1) {
        return Force(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    if (Hero* attacked = FindTeamInAttack(frame, hero, brain)) {
        if (Hero* s = FindPlayerNearestPosition(frame, hero, brain, attacked->Transform2D.Position, true)) {
            // An enemy too far to help against keeps the bot waiting: with a range of 3, one more
            // than 4 away. This returns without a new destination and skips the star test.
            if (SqrDistance(hero, *s) > Sqr(brain.Fields.WPRange + FP::_1) &&
                !IsAgentForwardPlayer(frame, hero, *s, FP::_1)) {
                return true;
            }
            brain.Fields.tempFocusEnemy = HeroRef(*s);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
    }
    if (frame.Global().gameController.middleItemSpawned != 0 && world.EnemiesAliveInMap == 0 &&
        brain.Fields.starFocus != EntityRef{}) {
        return Force(frame, brain, QGoal::TAKE_ITEM);
    }
    StayInCover(frame, hero, kAssassinStepScale);
    return true;
}

// ---- Marksman ----

bool QMarksmanHiddenAction::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    // A missing focus leaves here with the aim untouched, so the next test can only be met by a
    // dead focus while a star is set.
    if (!frame.GetHero(brain.Fields.enemyFocus)) return false;
    if (NothingToWaitFor(frame, brain)) {
        DropAim(frame, hero);
        return false;
    }
    StartTimed(frame, brain, action, kHideTime);
    return true;
}

bool QMarksmanHiddenAction::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                QHeroBrain& brain) const {
    const BotWorldState& world = brain.BotWorldState;
    if (world.SuperstarHasFallen || !hero.HeroStats.IsInvisible ||
        frame.Global().gameController.middleItemSpawned != 0) {
        return Done(action);
    }
    Hero* t = FindNearestPlayer(frame, hero, brain, true);
    const WeaponData* weapon = WeaponDataOf(frame, hero.Weapon);
    // Without weapon data the reach is still 1; a range of 6 makes it 7.
    const FP reach = (weapon ? weapon->Range : FP::_0) + FP::_1;
    if (t && SqrDistance(hero, *t) <= Sqr(reach)) {
        // The target replaces the lasting focus here, where the assassin writes tempFocusEnemy.
        brain.Fields.enemyFocus = HeroRef(*t);
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return Done(action);
    }
    if (brain.GunSkillDodgeInfo.skillToDodge != EntityRefSkill{}) return Force(frame, brain, QGoal::DODGE);
    if (!WantsAttack(frame, brain, 5) && PlayerInCloseSight(brain, true) >= 2 &&
        PlayerInCloseSight(brain, false) <= 1) {
        DropAim(frame, hero);
        return Force(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    if (world.EnemiesAliveInMap == 0 && brain.Fields.starFocus != EntityRef{})
        return Force(frame, brain, QGoal::TAKE_ITEM);
    // Any call to attack together is answered, whereas the assassin wants it marked as high
    // priority.
    if (brain.TeamBotCommuncation.actionType == TeamActionType::ATTACK_TOGETHER) {
        return Force(frame, brain, QGoal::COMMUNICATE_TEAM);
    }
    if (!t) return Force(frame, brain, QGoal::MOVE_ATTACK);
    // From here on the nearest enemy exists but is out of reach. The bot stays only while no
    // team-mate is attacked and no enemy is in sight; otherwise it thinks anew.
    if (!FindTeamInAttack(frame, hero, brain) && PlayerInCloseAndFarSight(brain, true) == 0) {
        StayInCover(frame, hero, FP::_1);
        return true;
    }
    return Force(frame, brain, QGoal::THINKING);
}

}  // namespace Lockstep
