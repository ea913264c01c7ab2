/*
 * Turns a team-mate's request, kept in brain.TeamBotCommuncation, into a walk or a forced next
 * goal. The request's actionType decides which action may run; InitPerform clears it at once,
 * while enemyFocus and team_Source stay there to be read. Attacking together tries a skill, a dash
 * and the weapon before it walks; covering dashes in, screens or escorts. During the walk
 * CheckIntervalAction looks for a reason to stop or fight. SetNextGoal must come before the action
 * ends: the flag it sets keeps actionsFinished and planAborted from choosing another goal.
 */
#include "sim/bots/actions/team/team_actions.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kAttackTogetherTime = FP::FromInt(3);
constexpr FP kArrivedSqr = FP::FromRaw(655);  // within 0.1 units
constexpr FP kWeakTarget = FP::_0_20;
// Added to the weapon range before an assassin dashes: with a range of 1.5 the enemy must be more
// than 2 units away.
constexpr FP kDashMargin = FP::_0_50;

bool Is(const Hero& hero, HeroRole role) { return hero.Fields.HeroRole == static_cast<uint8_t>(role); }

}  // namespace

// ---- Attack together ----

QAttackTogether_Team::QAttackTogether_Team() {
    AddEffect(QWorldState::TEAMWORK_STATE, true);
    ActionType = GoapActionType::NONE;
}

bool QAttackTogether_Team::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain& brain) const {
    return brain.TeamBotCommuncation.actionType == TeamActionType::ATTACK_TOGETHER;
}

// Only picks the skill; InitPerform stores the index and forces ATTACK_ENEMY. The enemy must be
// targetable and attackable, and unable to move, under an adverse effect or slowed, for otherwise
// the answer is -1 and the weapon steps follow.
int32_t QAttackTogether_Team::UseLongestSkillRangeToAtkTogether(Frame& frame, Hero& hero, Hero& enemy,
                                                                QHeroBrain& brain) const {
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    if (!GetCanTargetEnemy(brain, ref) || !IsAgentCanAttackOtherPlayers(frame, hero, enemy)) return -1;
    // A non-tank below 20% health gets no long skill; a tank that weak still can.
    if (!Is(enemy, HeroRole::TANKER) && HealthFraction(enemy) < kWeakTarget) return -1;
    const bool held = !enemy.HeroStats.IsCanMove || HeroAttrRules::IsTakingAdverseEffect(enemy) ||
                      enemy.HeroAttr.PercentSpeed < FP::_0;
    if (!held) return -1;
    const int32_t longest = GetLongestSkill(frame, hero);
    const SkillData* data = ButtonSkill(frame, hero, longest);
    // Two units of slack are added before squaring: a skill of range 6 is accepted up to 8 units
    // away, as 64 against the squared distance. No skill data also gives -1.
    return data && SqrDistance(hero, enemy) <= Sqr(data->Range + FP::_2) ? longest : -1;
}

// The steps run from strongest to weakest answer: skill, dash, weapon, walk. Each of the first
// three forces a goal and ends this action as not done, so only the walk leaves data filled in for
// CheckIntervalAction.
bool QAttackTogether_Team::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    data.wasInit = true;
    const bool high = request.IsHighPriority;
    // Cleared before the checks, so a call that proves impossible is not taken up again by
    // CheckProceduralPrecondition.
    request.actionType = TeamActionType::NONE;
    Hero* enemy = Living(frame, request.enemyFocus);
    Hero* source = Living(frame, request.team_Source);
    // The caller is needed only as a sign that the call still stands: if it has died, the attack
    // is dropped even though the enemy lives.
    if (!enemy || !source) return FinishAction(brain, action, false);

    const int32_t skill = UseLongestSkillRangeToAtkTogether(frame, hero, *enemy, brain);
    if (skill >= 0) {
        brain.Fields.nextSkillIndex = static_cast<int16_t>(skill);
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy->EntityRef());
    brain.Fields.tempFocusEnemy = ref;
    const FP d = SqrDistance(hero, *enemy);
    const FP range = brain.Fields.WPRange;
    // The assassin dashes only at a non-tank beyond its weapon range. The tank has no distance
    // test, but needs a record of an enemy whose weapon is no move weapon or has no trigger left,
    // so it may dash even from within range.
    const bool assassinDash =
        Is(hero, HeroRole::ASSASIN) && !Is(*enemy, HeroRole::TANKER) && d > Sqr(range + kDashMargin);
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, ref);
    const bool tankerDash =
        Is(hero, HeroRole::TANKER) && record && (!record->IsMoveWeapon || GetCurrentTrigger(enemy->Weapon) <= 0);
    if (brain.BotWorldState.nextSkillMove >= 0 && (assassinDash || tankerDash)) {
        SetNextGoal(frame, brain, QGoal::SKILLMOVE_APPROACH);
        return FinishAction(brain, action, false);
    }
    if (d <= Sqr(range)) {
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    // Its own fight comes first unless the call is urgent.
    if (!high && PlayerInCloseSight(brain, true) >= 1) return FinishAction(brain, action, true);
    data.currentTime = kAttackTogetherTime;
    data.timeToCheck = Recheck(frame, brain);
    data.enemyFocus = ref;
    // An urgent call passes one unit more than the weapon range. The point is chosen once and not
    // moved when the enemy moves; the interval check makes up for that by measuring to the enemy
    // itself.
    data.cachedPosition = BackwardAttackPoint(frame, hero, *enemy, brain, FP::_0, high ? range + FP::_1 : range);
    SetDestination(frame, hero, data.cachedPosition);
    return true;
}

bool QAttackTogether_Team::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    // Tested before any enemy, so a bot that has reached its point ends as done and forces no
    // goal.
    if (SqrDistance(hero, data.cachedPosition) <= kArrivedSqr) return FinishAction(brain, action, true);
    Hero* enemy = Living(frame, data.enemyFocus);
    if (!enemy) return FinishAction(brain, action, true);
    const FP range = brain.Fields.WPRange;
    // The named enemy is taken one unit early: with a weapon range of 5 it counts from 6 units,
    // while the other enemies below need the full 5.
    if (SqrDistance(hero, *enemy) <= Sqr(range + FP::_1)) {
        brain.Fields.tempFocusEnemy = data.enemyFocus;
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    // The first record that passes wins, not the nearest enemy, so the order of listInfoEnemies
    // matters. A bot without projectile attacks skips enemies behind an obstacle.
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* other = frame.GetHero(record.player);
        if (!CanDetectPlayer(other, hero) || SqrDistance(hero, *other) > Sqr(range)) continue;
        if (!brain.Fields.IsProjectileAttack && record.WasBlockByObstacle) continue;
        brain.Fields.tempFocusEnemy = record.player;
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        return FinishAction(brain, action, false);
    }
    return true;
}

// Clears only a request of its own kind, so a COVER_ME that arrived during the attack survives the
// end of this action.
bool QAttackTogether_Team::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    if (request.actionType == TeamActionType::ATTACK_TOGETHER) request.actionType = TeamActionType::NONE;
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

// ---- Cover ----

QCoverTeamAction::QCoverTeamAction() {
    AddEffect(QWorldState::TEAMWORK_STATE, true);
    ActionType = GoapActionType::NONE;
}

bool QCoverTeamAction::CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain& brain) const {
    return brain.TeamBotCommuncation.actionType == TeamActionType::COVER_ME;
}

// A dead enemy or team-mate fails the action here with the request already cleared, so the same
// call does not start it again.
bool QCoverTeamAction::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    data.wasInit = true;
    data.currentSkillIndex = -1;
    data.currentTime = Constant::TIME_TO_DO_LONG_ACTION;
    data.timeToCheck = Recheck(frame, brain);
    request.actionType = TeamActionType::NONE;
    Hero* enemy = Living(frame, request.enemyFocus);
    Hero* ally = Living(frame, request.team_Source);
    if (!enemy || !ally) return false;
    return UpdateMoveCoverTeam(frame, hero, *enemy, *ally, action, brain);
}

// Tries the dash first, then picks a walking point. A false return after SetNextGoal is a
// hand-over, not an error; a missing enemy record is logged and returns false without any goal.
bool QCoverTeamAction::UpdateMoveCoverTeam(Frame& frame, Hero& hero, Hero& enemy, Hero& team, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    const BotWorldState& world = brain.BotWorldState;
    // A dash needs a ready movement skill, a targetable enemy and a team-mate outside the base
    // zone. A tank then dashes for anyone, the other roles only for a team-mate who holds the
    // super star.
    if (world.nextSkillMove >= 0 && !team.HeroAttr.IsInBaseZone && GetCanTargetEnemy(brain, ref) &&
        (team.HeroScore.isHoldingSuper || Is(hero, HeroRole::TANKER))) {
        const EnemyInformation* record = GetPlayerInfoEnemy(brain, ref);
        if (!record) {
            frame.LogError("Enemy info is null");
            return false;
        }
        // An enemy with a move weapon and two or more triggers left is not dashed at; the bot goes
        // on to the walking points instead.
        if (!(record->IsMoveWeapon && GetCurrentTrigger(enemy.Weapon) >= 2)) {
            brain.Fields.tempFocusEnemy = ref;
            SetNextGoal(frame, brain, QGoal::SKILLMOVE_APPROACH);
            return false;
        }
    }
    const bool inEnemyZone = IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, false);
    FPVector2 destination;
    // Only a tank with at least half its health, outside the enemy zone, screens the team-mate.
    // Everyone else escorts.
    if (!inEnemyZone && Is(hero, HeroRole::TANKER) && HealthFraction(hero) >= FP::_0_50) {
        if (world.nextSkillMove >= 0) {
            // Reached with a movement skill only when the dash above was refused. The direction
            // has length one, so the tank stands one unit from the team-mate: with the team-mate
            // at (0,0) and the enemy at (8,0), at (1,0) before the random turn.
            const FPVector2 toward = (enemy.Transform2D.Position - team.Transform2D.Position).Normalized();
            destination = team.Transform2D.Position + FPVector2::Rotate(toward, RandomAngle(frame, 30, 10, true));
        } else {
            destination = BackwardAttackPoint(frame, hero, enemy, brain, FP::_0);
        }
    } else {
        // Drawn from the frame's generator, as a lockstep simulation must give the same point on
        // each machine.
        const FP safe = frame.RNG().Next(FP::_2, FP::FromInt(3));
        destination = GetPosForwardMyTeam(frame, team, enemy, safe, 70);
    }
    data.cachedPosition = destination;
    SetDestination(frame, hero, destination);
    return true;
}

bool QCoverTeamAction::Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    data.currentTime -= frame.DeltaTime();
    data.timeToCheck -= frame.DeltaTime();
    // The recheck comes before the time limit, so a hand-over to another goal returns false even
    // on the step in which the time runs out.
    if (data.timeToCheck < FP::_0) {
        data.timeToCheck = Recheck(frame, brain);
        if (!CheckIntervalAction(frame, hero, action, brain)) return false;
    }
    if (data.currentTime >= FP::_0) return true;
    brain.TeamBotCommuncation.actionType = TeamActionType::NONE;
    data.wasDone = true;
    return true;
}

bool QCoverTeamAction::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    // Ends as a success: wasDone is set and true returned, without passing through FinishAction.
    const auto end = [&] {
        data.wasDone = true;
        request.actionType = TeamActionType::NONE;
        return true;
    };
    // Team-mate and enemy are read from the request again, not from a copy, so the cover follows
    // whatever names stand there now.
    Hero* ally = Living(frame, request.team_Source);
    if (!ally) return end();
    // Arriving within one unit marks the action done but does not return, so the attack below can
    // still take over in the same check.
    if (SqrDistance(hero, data.cachedPosition) < FP::_1) data.wasDone = true;
    Hero* enemy = Living(frame, request.enemyFocus);
    // The margin keeps the enemy well inside reach: with a weapon range of 5 it must be within 4.8
    // units.
    if (PlayerInCloseSight(brain, true) >= 1 && enemy &&
        SqrDistance(hero, *enemy) <= Sqr(brain.Fields.WPRange - FP::_0_20)) {
        brain.Fields.tempFocusEnemy = request.enemyFocus;
        SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
        request.actionType = TeamActionType::NONE;
        return FinishAction(brain, action, false);
    }
    // Ahead means farther from the own base along X alone. With the base at X -20, the team-mate
    // at -5 and the bot at -3, the distances are 15 and 17, so the bot is ahead; 2 units apart, it
    // has done its cover.
    const FP baseX = GetMyTeamBasePosition(frame, hero).X;
    const bool ahead =
        FPMath::Abs(hero.Transform2D.Position.X - baseX) >= FPMath::Abs(ally->Transform2D.Position.X - baseX);
    const FP d = FPVector2::Distance(hero.Transform2D.Position, ally->Transform2D.Position);
    if (ahead && d >= FP::_1 && d <= minimumDistance) return end();
    return true;
}

// Leaves an ATTACK_TOGETHER request in place, as it clears only COVER_ME.
bool QCoverTeamAction::FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const {
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    if (request.actionType == TeamActionType::COVER_ME) request.actionType = TeamActionType::NONE;
    return QGoapActionGold::FinishAction(brain, action, isDone);
}

}  // namespace Lockstep
