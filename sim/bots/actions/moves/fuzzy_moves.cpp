/*
 * Moves a bot according to the brain's fuzzy scores, and in survival mode toward the nearest
 * opponent. The attack and fall-back moves share one pattern: the lowest attack point or the
 * highest retreat point picks a response, which sets a destination, ends the action with a new
 * goal, or returns false so that a default applies. While the bot walks, currentFuzzyLogicState is
 * read again and can switch it to attacking, taking the star or retreating. The survival hunt uses
 * no such state; it picks its target afresh at each check and reports the result through
 * tempFocusEnemy and the next goal.
 */
#include "sim/bots/actions/moves/fuzzy_moves.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/collect_actions.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// A squared distance: orbs within 3 units count as near.
constexpr FP kExpNearSqr = FP::FromInt(9);
constexpr FP kHuntDistance = FP::FromInt(8);
// How far an enemy's score must exceed the bot's own before the survival hunt leaves it alone.
constexpr FP kScoreMargin = FP::FromInt(20);

// The point by the team-focus ally that both fuzzy moves take: a tank in
// front, anyone else behind (closer behind a tank).
bool NearTeamFocus(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, const QMoveBasicPlat& move,
                   QGoapActionEntity& action) {
    // False means that no destination was set, so the caller can fall through to its default.
    Hero* ally = Living(frame, brain.Fields.teamFocus);
    if (!ally) return false;
    FPVector2 point;
    if (IsRole(hero, HeroRole::TANKER)) {
        point = GetPosForwardMyTeam(frame, *ally, enemy, FP::_2, 30);
    } else if (IsRole(*ally, HeroRole::TANKER)) {
        point = GetPosBehindMyTeam(frame, hero, *ally, enemy, FP::_2, 30);
    } else {
        point = GetPosBehindMyTeam(frame, hero, *ally, enemy, FP::_1, 60);
    }
    move.UpdateDestination(frame, hero, brain, action, point);
    return true;
}

// The point r from the enemy toward the middle of the agent and an ally under attack.
FPVector2 CoverPoint(const Hero& hero, const Hero& attacked, const Hero& enemy, FP r) {
    // With the agent at (0, 0), the ally at (0, 4) and the enemy at (6, 2), the middle is (0, 2);
    // for r = 5 the result is (1, 2). The agent thus keeps its reach to the enemy while closing in
    // on the ally's side.
    const FPVector2 m = (attacked.Transform2D.Position + hero.Transform2D.Position) / FP::_2;
    return enemy.Transform2D.Position + Toward(enemy.Transform2D.Position, m) * r;
}

FP SkillMoveRange(const Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    const BotWorldState& world = brain.BotWorldState;
    // Having a movement skill is not enough: the brain must also want to use it. Otherwise the
    // range is 0 and callers are left with plain weapon reach.
    if (!world.ShouldUseSkillMove || world.nextSkillMove < 0) return FP::_0;
    const SkillData* skill = ButtonSkill(frame, hero, world.nextSkillMove);
    return skill ? skill->BotSkillInfo.RangeMove : FP::_0;
}

bool StarTakeable(Frame& frame, const QHeroBrain& brain) {
    FPVector2 at;
    ItemInfo* info = nullptr;
    // The lookup comes first because info starts as null and is read only once the item was found.
    return ItemOf(frame, brain.Fields.starFocus, at, info) && info->canTakeItem;
}

bool ReadyToStrike(const Frame& frame, Hero& hero) {
    // One of three is enough: a weapon that can be prepared now, a shot already prepared, or a
    // usable skill.
    return CanFireAndPrepare(hero.Weapon) || hero.Weapon.IsPrepareFire || GetAvaiableSkill(frame, hero) >= 0;
}

bool IsTeamExp(const Frame& frame, const BaseItem& item, const Hero& hero) {
    // An orb counts only if its asset is found, it can be taken now and it belongs to the hero's
    // own team.
    const ItemSpec* spec = frame.FindAsset(item.ItemInfo._itemSpec);
    return spec && spec->ItemType == ItemType::EXP && item.ItemInfo.canTakeItem &&
           item.ItemInfo.teamIDBelong == hero.Fields.TeamId;
}

}  // namespace

// ---- Attack ----

bool MoveAttackFuzzyLogic::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    StartTimed(frame, brain, action, FP::FromInt(5));
    // A marksman takes whichever enemy is nearest, while other roles keep to the enemy the brain
    // has chosen. Without a target the bot moves into its defensive zone, and that counts as a
    // successful start.
    Hero* target = IsRole(hero, HeroRole::MARKSMAN) ? FindNearestPlayer(frame, hero, brain, true)
                                                    : frame.GetHero(brain.Fields.enemyFocus);
    if (!target) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return true;
    }
    UpdateMoveAttack(frame, hero, *target, brain, action);
    // A response may already have ended the action, as the one for low health does when it asks
    // for RECOVERY. The start then reports false instead of letting a finished move run.
    return !action.QGoapActionData.wasDone;
}

void MoveAttackFuzzyLogic::UpdateMoveAttack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                            QGoapActionEntity& action) const {
    // The default runs only when the chosen response declined, so one that set a destination is
    // not overwritten.
    if (!DoChooseActionForAttack(frame, brain, hero, enemy, action)) {
        UpdateMoveAttackDefault(frame, brain, hero, enemy, action);
    }
}

bool MoveAttackFuzzyLogic::DoChooseActionForAttack(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                                   QGoapActionEntity& action) const {
    // Answers the weakest attack score, the one that most holds the bot back. Scores without a
    // case here go to the default move.
    switch (brain.BotWorldState.FuzzyLogic.lowestAttackPoint) {
        case FuzzyPointType::DISTANCE_WITH_ENEMY_POINT:
            return DistanceWithEnemyAttackAction(frame, brain, hero, enemy, action);
        case FuzzyPointType::TEAM_POINT:
            return TeamAttackAction(frame, brain, hero, enemy, action);
        case FuzzyPointType::HP_POINT:
            return HPAttackAction(frame, brain, hero, enemy, action);
        default:
            return false;
    }
}

void MoveAttackFuzzyLogic::UpdateMoveAttackDefault(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                                   QGoapActionEntity& action) const {
    // An enemy on its own side, with a margin of 3, is not followed; the bot holds its defensive
    // zone. Elsewhere it looks for an attack point using its weapon range plus one, so 7 for a
    // range of 6.
    if (IsPositionInEnemySide(frame, enemy.Transform2D.Position, hero, FP::FromInt(3))) {
        MoveInDefendsiveZone(frame, hero, brain, action);
        return;
    }
    UpdateDestination(frame, hero, brain, action,
                      BackwardAttackPoint(frame, hero, enemy, brain, FP::_0, brain.Fields.WPRange + FP::_1));
}

bool MoveAttackFuzzyLogic::HPAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero&,
                                          QGoapActionEntity& action) const {
    // Low health matters only once the bot is in danger. Before that it declines, and the default
    // attack move applies.
    if (!InDanger(frame, hero, brain)) return false;
    SetNextGoal(frame, brain, QGoal::RECOVERY);
    return FinishAction(brain, action, true);
}

bool MoveAttackFuzzyLogic::TeamAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                            QGoapActionEntity& action) const {
    if (!Living(frame, brain.Fields.teamFocus)) return false;
    // With no enemy in close sight, covering a team-mate under attack comes first. Otherwise, or
    // when nobody is under attack, the bot takes its place by the team-focus ally.
    if (PlayerInCloseSight(brain, true) == 0) {
        if (Hero* attacked = FindTeamInAttack(frame, hero, brain)) {
            UpdateDestination(frame, hero, brain, action, CoverPoint(hero, *attacked, enemy, brain.Fields.WPRange));
            return true;
        }
    }
    return NearTeamFocus(frame, hero, enemy, brain, *this, action);
}

bool MoveAttackFuzzyLogic::DistanceWithEnemyAttackAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                                         QGoapActionEntity& action) const {
    // The reach grows by the jump and half a unit when a movement skill is to be used. With a
    // weapon range of 5 and a jump of 4, r is 9.5, and an enemy within 11.5 is approached
    // directly. Farther off, the bot covers a team-mate under attack or falls back on the team
    // response.
    FP r = brain.Fields.WPRange;
    const FP jump = SkillMoveRange(frame, hero, brain);
    if (brain.BotWorldState.ShouldUseSkillMove && brain.BotWorldState.nextSkillMove >= 0) r += FP::_0_50 + jump;
    if (SqrDistance(hero, enemy) <= Sqr(r + FP::_2)) {
        UpdateDestination(frame, hero, brain, action, BackwardAttackPoint(frame, hero, enemy, brain, FP::_0, r));
        return true;
    }
    if (Hero* attacked = FindTeamInAttack(frame, hero, brain)) {
        UpdateDestination(frame, hero, brain, action, CoverPoint(hero, *attacked, enemy, r));
        return true;
    }
    return PlayerInCloseAndFarSight(brain, false) < 2 && TeamAttackAction(frame, brain, hero, enemy, action);
}

bool MoveAttackFuzzyLogic::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                               QHeroBrain& brain) const {
    // Arrival is tested before the state, so a bot that has reached its point finishes and does
    // not switch goals from here.
    if (Arrived(hero, action)) return Done(action);
    switch (brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState) {
        case FuzzyBotState::ATTACK_STATE: {
            // Looks for the nearest enemy again, since it may no longer be the one the move
            // started with. The strike limit includes the jump only when the brain wants to use
            // it.
            Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
            if (!CanDetectPlayer(nearest, hero)) return true;
            const FP r = brain.Fields.WPRange + SkillMoveRange(frame, hero, brain);
            if (SqrDistance(hero, *nearest) > Sqr(r)) return true;
            // In reach but with nothing to strike with, the attacker gives up its path and goes
            // back to THINKING. The fall-back move keeps walking in the same case.
            if (!ReadyToStrike(frame, hero)) return Force(frame, brain, QGoal::THINKING);
            brain.Fields.tempFocusEnemy = HeroRef(*nearest);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
        case FuzzyBotState::COLLECT_STAR_STATE:
            // True without a goal change keeps the present path, here because the star cannot be
            // taken yet.
            return StarTakeable(frame, brain) ? Force(frame, brain, QGoal::TAKE_ITEM) : true;
        case FuzzyBotState::RETREAT_STATE:
            return PlayerInCloseAndFarSight(brain, true) >= 1 ? Force(frame, brain, QGoal::MOVE_FALL_BACK) : true;
        default:
            return true;
    }
}

// ---- Fall back ----

bool MoveFallBackFuzzy::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    StartTimed(frame, brain, action, FP::FromInt(3));
    // The fall back is measured against the brain's focus enemy. Without one there is nothing to
    // keep away from, so the bot goes to its defensive zone.
    Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    if (focus) return UpdateMoveFallBack(frame, hero, *focus, brain, action);
    MoveInDefendsiveZone(frame, hero, brain, action);
    return true;
}

bool MoveFallBackFuzzy::UpdateMoveFallBack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                           QGoapActionEntity& action) const {
    // A handled response decides the result: true while the move goes on, false if the response
    // ended it. Only a declined one reaches the default below.
    if (DoChooseActionForRetreat(frame, brain, hero, enemy, action)) return !action.QGoapActionData.wasDone;
    // The default first tries to leave the range of an enemy that can attack the bot. The
    // defensive zone is the last resort, both when there is no such enemy and when no way out was
    // found.
    Hero* threat = FindEnemyCanAttackAgent(frame, hero, brain, FP::_0);
    if (!threat || !MoveOutEnemyRangeByEnemyLane(frame, hero, brain, action, *threat)) {
        MoveInDefendsiveZone(frame, hero, brain, action);
    }
    return true;
}

bool MoveFallBackFuzzy::DoChooseActionForRetreat(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                                 QGoapActionEntity& action) const {
    // Answers the strongest reason to retreat. Scores without a case here use the default of
    // UpdateMoveFallBack.
    switch (brain.BotWorldState.FuzzyLogic.highestRetreatPoint) {
        case FuzzyPointType::HP_POINT:
            return HPRetreatAction(frame, brain, hero, enemy, action);
        case FuzzyPointType::TEAM_POINT:
            return TeamRetreatAction(frame, brain, hero, enemy, action);
        case FuzzyPointType::LEVEL_POINT:
            return LevelRetreatAction(frame, brain, hero, enemy, action);
        case FuzzyPointType::NEAR_ENEMY_BASE_POINT:
            return NearestBaseAction(frame, brain, hero, action);
        default:
            return false;
    }
}

bool MoveFallBackFuzzy::HPRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                        QGoapActionEntity& action) const {
    // Danger ends the move in favour of RECOVERY. Otherwise the team response is tried only when
    // the sight count below is zero; at one or more the default retreat takes over.
    if (InDanger(frame, hero, brain)) {
        SetNextGoal(frame, brain, QGoal::RECOVERY);
        return FinishAction(brain, action, true);
    }
    if (PlayerInCloseAndFarSight(brain, false) >= 1) return false;
    return TeamRetreatAction(frame, brain, hero, enemy, action);
}

bool MoveFallBackFuzzy::TeamRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                          QGoapActionEntity& action) const {
    // With fewer than two allies alive there is no group to fall back on, so the default retreat
    // applies.
    if (brain.BotWorldState.AlliesAliveInMap < 2) return false;
    return NearTeamFocus(frame, hero, enemy, brain, *this, action);
}

bool MoveFallBackFuzzy::LevelRetreatAction(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy,
                                           QGoapActionEntity& action) const {
    // Collecting experience comes first. ChangeCollectExp has then already set the TAKE_EXP goal,
    // so no retreat destination is needed.
    if (ChangeCollectExp(frame, brain, hero, action)) return Done(action);
    return PlayerInCloseAndFarSight(brain, false) == 0 && TeamRetreatAction(frame, brain, hero, enemy, action);
}

bool MoveFallBackFuzzy::NearestBaseAction(Frame& frame, QHeroBrain& brain, Hero& hero,
                                          QGoapActionEntity& action) const {
    MoveInDefendsiveZone(frame, hero, brain, action);
    return true;
}

bool MoveFallBackFuzzy::ChangeCollectExp(Frame& frame, QHeroBrain& brain, Hero& hero, QGoapActionEntity& action) const {
    FPVector2 at;
    ItemInfo* info = nullptr;
    const bool orb = ItemOf(frame, brain.Fields.expFocus, at, info);
    // The focused orb is taken unless a team-mate is already after it, which keeps two bots from
    // chasing the same one.
    if (orb && !FindTeamFocusItem(frame, hero, brain, at)) {
        SetNextGoal(frame, brain, QGoal::TAKE_EXP);
        FinishAction(brain, action, false);
        return true;
    }
    // Above level 3 the bot does not look for another orb. Up to level 3 it searches away from an
    // orb that a team-mate is taking, or close by when it has no orb in focus.
    if (hero.HeroUpgrade.Level > FP::FromInt(3)) return false;
    BaseItem* other = orb ? FindDifferExpNearest(frame, hero, at) : FindDifferNearest(frame, hero);
    if (!other) return false;
    // The focus must change together with the goal, or TAKE_EXP would start with the old orb or
    // none.
    brain.Fields.expFocus = other->EntityRef();
    SetNextGoal(frame, brain, QGoal::TAKE_EXP);
    FinishAction(brain, action, false);
    return true;
}

BaseItem* MoveFallBackFuzzy::FindDifferExpNearest(Frame& frame, const Hero& hero, FPVector2 orb) {
    const FPVector2 base = GetMyTeamBasePosition(frame, hero);
    // Seen from the own base, another orb must lie at least 45 degrees off the focused one. With
    // the base at (0, 0) and the focused orb at (4, 0), one at (0, 5) has a dot product of 0 and
    // is taken, while one at (4, 1) has about 0.97 and is passed over. The focused orb itself
    // gives 1 and is passed over too. The first match is returned, not the nearest.
    const FPVector2 toOrb = Toward(base, orb);
    for (auto it = frame.GetAllBaseItems(false); it.Next();) {
        BaseItem& item = *it.Current;
        if (!IsTeamExp(frame, item, hero)) continue;
        if (FPVector2::Dot(Toward(base, item.Transform2D.Position), toOrb) <= Constant::Cos45DegreeValue) return &item;
    }
    return nullptr;
}

BaseItem* MoveFallBackFuzzy::FindDifferNearest(Frame& frame, const Hero& hero) {
    for (auto it = frame.GetAllBaseItems(false); it.Next();) {
        BaseItem& item = *it.Current;
        // Returns the first team orb found within reach, which need not be the closest.
        if (IsTeamExp(frame, item, hero) && SqrDistance(hero, item.Transform2D.Position) <= kExpNearSqr) return &item;
    }
    return nullptr;
}

bool MoveFallBackFuzzy::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    if (Arrived(hero, action)) return Done(action);
    switch (brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState) {
        case FuzzyBotState::ATTACK_STATE: {
            Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
            if (!CanDetectPlayer(nearest, hero)) return true;
            // The limit is weapon range plus one, without the jump: a retreating bot strikes back
            // only at enemies that are already close.
            if (SqrDistance(hero, *nearest) > Sqr(brain.Fields.WPRange + FP::_1)) return true;
            // Unable to strike, the bot goes on retreating instead of stopping to think again.
            if (!ReadyToStrike(frame, hero)) return true;
            brain.Fields.tempFocusEnemy = HeroRef(*nearest);
            return Force(frame, brain, QGoal::ATTACK_ENEMY);
        }
        case FuzzyBotState::COLLECT_STAR_STATE:
            return StarTakeable(frame, brain) ? Force(frame, brain, QGoal::TAKE_ITEM) : true;
        case FuzzyBotState::RETREAT_STATE:
            // The retreat is worked out again at each check, now against the enemy that can attack
            // the bot, which may differ from the focus it started with. This can also end the
            // move, for instance when the bot has come into danger.
            if (Hero* threat = FindEnemyCanAttackAgent(frame, hero, brain, FP::_0)) {
                return UpdateMoveFallBack(frame, hero, *threat, brain, action);
            }
            MoveInDefendsiveZone(frame, hero, brain, action);
            return true;
        default:
            return true;
    }
}

// ---- Survival hunt ----

bool MoveToNearestPlayerFocus::InitPerform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const {
    // Sets up only the timing. The target and the destination come from the first check, which
    // runs UpdateMoveToPlayer.
    QGoapActionData& data = action.QGoapActionData;
    data.timeToCheck = FP::_0;
    data.wasInit = true;
    data.currentTime = FP::_2;
    return true;
}

Hero* MoveToNearestPlayerFocus::UpdateMoveToPlayer(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const BotGlobalState& global = frame.Global().botGlobalState;
    // Living real players of other teams come first, however near a bot enemy may be. On equal
    // distances the first one listed stays.
    if (global.realPlayerCount != 0) {
        Hero* nearest = nullptr;
        FP best = FP::MaxValue;
        for (const EntityRefHero ref : global.realPlayerInMaps) {
            Hero* player = Living(frame, ref);
            if (!player || SameTeam(*player, hero)) continue;
            const FP d = SqrDistance(hero, *player);
            if (d < best) {
                best = d;
                nearest = player;
            }
        }
        if (nearest) {
            SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *nearest, brain, FP::_0));
            return nearest;
        }
    }
    // Reached when no real opponent is left. This enemy may be dead, as it is not filtered here;
    // the caller checks IsDie.
    Hero* target = frame.GetHero(brain.BotWorldState.nearestEnemy);
    const EnemyInformation* record = target ? GetPlayerInfoEnemy(brain, brain.BotWorldState.nearestEnemy) : nullptr;
    if (!record) return nullptr;
    // With the bot at 50 points, an enemy at 70 is left alone (70 - 20 = 50) but one at 69 is
    // hunted. This caution holds only while three or more teams remain; with two left the bot
    // hunts regardless of points.
    if (record->curEnemyPoint - kScoreMargin >= FP::FromInt(brain.BotWorldState.AttackPoint) &&
        frame.Global().SurvivalGameController.TeamLeftInMaps >= 3) {
        return nullptr;
    }
    SetDestination(frame, hero, BackwardAttackPoint(frame, hero, *target, brain, FP::_0));
    return target;
}

bool MoveToNearestPlayerFocus::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    // The call also sets a destination toward the target. The branches below replace it with a
    // bush or a closer point; where none applies, the bot keeps walking to the target.
    Hero* target = UpdateMoveToPlayer(frame, hero, brain);
    if (!target || target->HeroStats.IsDie || brain.BotWorldState.IsOutSideSafezone) {
        return FinishAction(brain, action, false);
    }
    int32_t ready = 0;
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        if (hero.SkillButtonController.Skills(i).SkillState == SkillState::READY) ++ready;
    }
    const FPVector2 bush = brain.BotWorldState.nearBushes[0];
    const bool hasBush = bush != Constant::OutsideMapPosition;
    // With fewer than two skills ready the bot hides instead of closing in. Once invisible it
    // waits under DO_REGION_GOAL; without a bush it keeps the destination set above.
    if (ready < 2) {
        if (hero.HeroStats.IsInvisible) {
            SetNextGoal(frame, brain, QGoal::DO_REGION_GOAL);
            return FinishAction(brain, action, true);
        }
        if (hasBush) SetDestination(frame, hero, bush);
        return true;
    }
    // Late in the match even a bot with its skills ready prefers an ambush, provided there is a
    // bush and the target is on record. It must be both within one unit of the bush and invisible
    // before it settles there.
    if (GetPlayerInfoEnemy(brain, HeroRef(*target)) && frame.Global().SurvivalGameController.IsLateGame && hasBush) {
        if (SqrDistance(hero, bush) <= FP::_1 && hero.HeroStats.IsInvisible) {
            SetNextGoal(frame, brain, QGoal::DO_REGION_GOAL);
            return FinishAction(brain, action, true);
        }
        SetDestination(frame, hero, bush);
        return true;
    }
    // The hunter closes to its weapon's reach, never farther than 8 units: held 8 units off, beyond its sight,
    // it stood for the rest of the match before a target that did not move, as it attacks only within 2.
    const FPVector2 at = target->Transform2D.Position;
    const FP keep = FPMath::Min(kHuntDistance, brain.Fields.WPRange);
    SetDestination(frame, hero, ClampPosOutsideSafezone(frame, at + Toward(at, hero.Transform2D.Position) * keep));
    const FP d = brain.Fields.WPRange + FP::FromInt(brain.BotWorldState.nextSkillMove) < FP::_0 ? FP::_0 : FP::_2;
    if (SqrDistance(hero, *target) > Sqr(d)) return true;
    brain.Fields.tempFocusEnemy = HeroRef(*target);
    SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
    return FinishAction(brain, action, true);
}

}  // namespace Lockstep
