/*
 * Scores four courses for a bot (attack, retreat, collect a star, collect exp) against its focused
 * enemy, picks one state, and turns that state into a point to move to. UpdateHeroLogic drives the
 * scoring, and UpdateFuzzyLogic writes the state, the totals and the deciding inputs into the
 * brain's FuzzyLogic record. ShouldAttack and GetBackwardAttackPosition only read that record, so
 * they act on the last update that had a living focus. The methods keep nothing in the logic
 * object itself: they are const or static, and what must last goes into the brain. Totals are
 * built in fixed point and cut to whole numbers.
 */
#include "sim/bots/fuzzy/fuzzy_brain_logic.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/fuzzy/fuzzy_points.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/game_controller_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Top of the point scale. An input is turned round by subtracting it from this, so 3 becomes 7.
constexpr int32_t kFull = 10;
constexpr FP kHeroUpdateWithoutFocus = FP::_0_50;
constexpr FP kDangerWhileEnemyCarries = FP::FromText("0.20");
constexpr FP kHealthyForStar = FP::_0_50;
constexpr FP kItemNear = FP::_2;
constexpr FP kForwardOfTeam = FP::FromText("1.1");
constexpr FP kBehindTeam = FP::_2;
constexpr int32_t kTeamAngle = 30;

// The shift drops the fraction instead of rounding: from 2 to 5 at 0.5 is 3.5, which gives 3.
int32_t LerpWhole(int32_t a, int32_t b, FP t) {
    return FPMath::Lerp(FP::FromInt(a), FP::FromInt(b), t).RawValue >> FP::Precision;
}

// The distance part of the item totals: how near the item is (10 at a unit
// or less, nothing past 8 units), and the distance input turned round.
int32_t NearPoint(const Hero& agent, FPVector2 item, const Hero* enemyFocus, FuzzyAttackPoint& points) {
    // With no living enemy the distance input is overwritten with the full value, not turned
    // round, so distance to an enemy cannot hold the bot back from the item.
    if (!enemyFocus || enemyFocus->HeroStats.IsDie) {
        points.DistanceAttackPoint = kFull;
        return kFull;
    }
    // Changes the caller's points as well as returning a value, so a second call on the same
    // points would turn the input back.
    points.DistanceAttackPoint = kFull - points.DistanceAttackPoint;
    const FP dsq = SqrDistance(agent, item);
    if (dsq <= FP::_1) return kFull;
    if (dsq > FP::FromInt(64)) return 0;
    // Works on the squared distance, which saves a root and makes the points fall faster the
    // farther out the item is. At 4 units dsq is 16, t is 49/65 and the result 6.5 is cut to 6.
    // Just past one unit it is already 7, so there is a step down from the 10 above.
    return LerpWhole(2, 8, (FP::FromInt(65) - dsq) / FP::FromInt(65));
}

// The takeable item behind a focus reference.
bool TakeableItem(Frame& frame, EntityRef ref, FPVector2& at) {
    // The position in `at` may be used only when this returns true.
    ItemInfo* info = nullptr;
    return ItemOf(frame, ref, at, info) && info->canTakeItem;
}

// The item behind a focus reference when it lies within reach of the agent.
bool NearItem(Frame& frame, EntityRef ref, const Hero& agent, FPVector2& destination) {
    FPVector2 at;
    ItemInfo* info = nullptr;
    // Compares squares, so a reach of 2 units is tested as 4. The destination is written only on
    // success, and whether the item can be taken is not asked here.
    if (!ItemOf(frame, ref, at, info) || SqrDistance(agent, at) > Sqr(kItemNear)) return false;
    destination = at;
    return true;
}

}  // namespace

// The base update runs first, and the focus is read only after it. Without a living focus nothing
// is scored: the fuzzy record keeps its earlier state and only the update time is set.
void QBotBrainLogicWithFuzzyLogic::UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QBotBrainLogicBase::UpdateHeroLogic(frame, hero, brain);
    if (Hero* focus = Living(frame, brain.Fields.enemyFocus)) {
        UpdateFuzzyLogic(frame, hero, brain, *focus);
    } else {
        brain.Fields.currentTimeUpdateHero = kHeroUpdateWithoutFocus;
    }
}

void QBotBrainLogicWithFuzzyLogic::UpdateFuzzyLogic(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& focus) const {
    FuzzyLogic& fuzzy = brain.BotWorldState.FuzzyLogic;
    const FuzzyAttackPoint score = FuzzyPoints::CalculateFuzzyPoint(frame, brain, hero, &focus);
    // Both deciding inputs are cleared before the totals are worked out, so a choice from an
    // earlier update cannot steer the move methods.
    fuzzy.highestRetreatPoint = FuzzyPointType::NONE;
    fuzzy.lowestAttackPoint = FuzzyPointType::NONE;
    const bool late = frame.Global().gameController.wasSpawnedSuper;
    const int32_t attack = FuzzyLogicCaculateAttackPoint(score, AttackStateWeightPoint, late, fuzzy.lowestAttackPoint);
    RetreatFocus retreatFocus;
    retreatFocus.isDead = focus.HeroStats.IsDie;
    // Without a sensor record for the focus, numberSkillMove keeps the default of RetreatFocus.
    if (const EnemyInformation* record = FindEnemyRecord(brain, HeroRef(focus))) {
        retreatFocus.numberSkillMove = record->numberSkillMove;
    }
    const int32_t retreat =
        FuzzyLogicCaculateRetreatPoint(retreatFocus, score, RetreatStateWeightPoint, late, fuzzy.highestRetreatPoint);
    FPVector2 at;
    int32_t collect = 0;
    // `at` is shared by the star and the exp item, so each total must be worked out before the
    // next lookup overwrites it.
    const bool hasStar = TakeableItem(frame, brain.Fields.starFocus, at);
    if (hasStar) collect = FuzzyLogicCaculateCollectScoreItemPoint(frame, brain, score, hero, at, &focus);
    int32_t exp = 0;
    const bool hasExp = TakeableItem(frame, brain.Fields.expFocus, at);
    if (hasExp) exp = FuzzyLogicCaculateCollectExpPoint(frame, brain, score, hero, at, &focus);
    // An item that is missing or cannot be taken is passed as null, not as 0, because a real total
    // can also be 0.
    fuzzy.currentFuzzyLogicState =
        ChooseFuzzyState(attack, retreat, hasStar ? &collect : nullptr, hasExp ? &exp : nullptr);
    fuzzy.currentScore = score;
    fuzzy.attackPoint = attack;
    fuzzy.retreatPoint = retreat;
    // Only the star total is stored here; the exp total counts in the choice of state and is then
    // dropped.
    fuzzy.collectItemPoint = collect;
}

int32_t QBotBrainLogicWithFuzzyLogic::FuzzyLogicCaculateCollectScoreItemPoint(Frame& frame, QHeroBrain& brain,
                                                                              FuzzyAttackPoint p, const Hero& agent,
                                                                              FPVector2 itemFocusPos,
                                                                              const Hero* enemyFocus) const {
    const WeightCollectStarPoint& w = CollectStarStateWeightPoint;
    const int32_t weaponMove = brain.Fields.IsMoveWeapon ? p.HPPoint : 0;
    // Must come before the sums below: it turns p.DistanceAttackPoint round, and they read the new
    // value. p is a copy, so the score stored by UpdateFuzzyLogic is not touched.
    const int32_t near = NearPoint(agent, itemFocusPos, enemyFocus, p);
    const int32_t focus = CaculateCollectFocusPoint(frame, agent, brain, itemFocusPos);
    const int32_t close = CaculateCollectStarCloseScorePoint(frame, agent);
    int32_t middle = 0;
    if (frame.Global().gameController.middleItemSpawned != 0) {
        // Turns the distance input back again: with a living enemy, an input of 7 became 3 in
        // NearPoint and gives 7 here. With none it became 10 and gives 0.
        middle = p.DistanceAttackPoint < 0 ? kFull : kFull - p.DistanceAttackPoint;
    }
    // The raw products are added before a single shift, so their fractions carry: 0.5 * 3 + 0.5 *
    // 3 gives 3, where cutting each product first would give 2.
    const int64_t items = w.HPPoint_Weight.RawValue * p.HPPoint + w.TeamPoint_Weight.RawValue * p.TeamFriendZonePoint +
                          w.DistanceToAttackPoint_Weight.RawValue * p.DistanceAttackPoint +
                          w.WeaponMove_Weight.RawValue * weaponMove;
    return static_cast<int32_t>(items >> FP::Precision) + Weighted(w.DistanceToStarPoint_Weight, near) +
           Weighted(w.FocusStarPoint_Weight, focus) + Weighted(w.LoseScore_Weight, close) +
           Weighted(w.Star_In_Middle_Point_Weight, middle);
}

int32_t QBotBrainLogicWithFuzzyLogic::FuzzyLogicCaculateCollectExpPoint(Frame& frame, QHeroBrain& brain,
                                                                        FuzzyAttackPoint p, const Hero& agent,
                                                                        FPVector2 itemFocusPos,
                                                                        const Hero* enemyFocus) const {
    const GameController& game = frame.Global().gameController;
    if (frame.GetHero(game.HeroHolding)) return 0;  // nobody farms while the super star is carried
    const WeightCollectExpPoint& w = CollectExpWeightPoint;
    const FP level = agent.HeroUpgrade.Level;
    const int32_t top = game.MaxHeroLevelInMap;
    int32_t threshold = 0;
    // Tested before the map's top level, so a hero of level 3 or below gets full points even when
    // the top is that low.
    if (level <= FP::FromInt(3)) {
        threshold = kFull;
    } else if (level >= FP::FromInt(top) || level > FP::FromInt(6)) {
        threshold = 0;
    } else {
        const int32_t share = (4 - top + (level.RawValue >> FP::Precision)) / 4;
        threshold = LerpWhole(10, 2, FP::FromInt(share));
    }
    int32_t near = 0;
    if (threshold >= 5) near = NearPoint(agent, itemFocusPos, enemyFocus, p);
    const int32_t focus = CaculateCollectFocusPoint(frame, agent, brain, itemFocusPos);
    const int64_t own = 2 * w.DistanceToAttackPoint_Weight.RawValue * p.DistanceAttackPoint +
                        w.LevelThreshHoldPoint.RawValue * threshold;
    return static_cast<int32_t>(own >> FP::Precision) + Weighted(w.DistanceToExpPoint_Weight, near) +
           Weighted(w.FocusExpTeamPoint_Weight, focus);
}

int32_t QBotBrainLogicWithFuzzyLogic::CaculateCollectFocusPoint(Frame& frame, const Hero& agent,
                                                                const QHeroBrain& brain, FPVector2 itemPos) {
    const Hero* mate = FindTeamFocusItem(frame, agent, brain, itemPos);
    if (!mate) return kFull;
    if (IsRole(*mate, HeroRole::TANKER)) return 0;
    const FP theirs = HpShare(*mate);
    // A team-mate with no health left is no rival for the item.
    const FP share = theirs == FP::_0 ? FP::_1 : HpShare(agent) / theirs;
    return LerpWhole(2, 5, share);
}

int32_t QBotBrainLogicWithFuzzyLogic::CaculateCollectStarCloseScorePoint(Frame& frame, const Hero& agent) {
    const BaseGameData* data = GameDataOf(frame);
    if (!data) return 0;
    switch (data->gameMode) {
        case InGameMode::TEAM_COLLECT_STAR: {
            const int32_t mine = GameControllerRules::GetCurrentScore(frame, agent.Fields.TeamId);
            const int32_t theirs = GameControllerRules::GetCurrentScoreEnemyScore(frame, agent.Fields.TeamId);
            const FP health = HpShare(agent);
            // A gap of 3 or less counts as close, and health alone decides. At half health a close
            // score gives 4, trailing by 4 or more gives 6 (5 + 3 * 0.625, cut), and leading by as
            // much gives 5.
            if (std::abs(mine - theirs) < 4) return LerpWhole(0, 8, health);
            if (mine < theirs) return LerpWhole(5, 8, health / FP::FromText("0.8"));
            return LerpWhole(2, 8, health);
        }
        case InGameMode::KING:
            // A carried super star turns this input negative, whichever team the carrier is on,
            // which pulls against the star total.
            return frame.GetHero(frame.Global().gameController.HeroHolding) ? -kFull : 0;
        default:
            return 0;
    }
}

// While an enemy carries the super star and the own team is not winning, the 0.20 limit replaces
// the base rule entirely; the base is not asked as well.
bool QBotBrainLogicWithFuzzyLogic::IsInDanger(Frame& frame, Hero& hero) const {
    const Hero* holder = frame.GetHero(frame.Global().gameController.HeroHolding);
    if (holder && !SameTeam(*holder, hero) && !IsMyScoreTeamWinning(frame, hero)) {
        return HpShare(hero) <= kDangerWhileEnemyCarries;
    }
    return QBotBrainLogicBase::IsInDanger(frame, hero);
}

bool QBotBrainLogicWithFuzzyLogic::ShouldAttack(QHeroBrain& brain, int32_t) const {
    return brain.BotWorldState.FuzzyLogic.currentFuzzyLogicState == FuzzyBotState::ATTACK_STATE;
}

void QBotBrainLogicWithFuzzyLogic::OnFailedFindPlan(Frame& frame, Hero&, QHeroBrain& brain) const {
    SetNextGoal(frame, brain, QGoal::THINKING);
}

// Rates any enemy as a target, not just the current focus. The late-match flag is fixed at false,
// unlike in UpdateFuzzyLogic, and the lowestAttackPoint handed over is the brain's own field,
// which UpdateAttackMoveWithFuzzyLogic switches on.
FP QBotBrainLogicWithFuzzyLogic::CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    const FuzzyAttackPoint score = FuzzyPoints::CalculateFuzzyPoint(frame, brain, hero, &enemy);
    return FP::FromInt(FuzzyLogicCaculateAttackPoint(score, AttackStateWeightPoint, false,
                                                     brain.BotWorldState.FuzzyLogic.lowestAttackPoint));
}

FPVector2 QBotBrainLogicWithFuzzyLogic::GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy,
                                                                  QHeroBrain& brain, FP rangeToMove, FP threshHold,
                                                                  FP bonousRangeToMove) const {
    const FuzzyLogic& fuzzy = brain.BotWorldState.FuzzyLogic;
    FPVector2 destination;
    FPVector2 at;
    ItemInfo* info = nullptr;
    // Each state falls through to the next when it has no point of its own.
    switch (fuzzy.currentFuzzyLogicState) {
        case FuzzyBotState::ATTACK_STATE:
            if (UpdateAttackMoveWithFuzzyLogic(frame, brain, hero, enemy, rangeToMove, destination)) return destination;
            // UpdateAttackMoveWithFuzzyLogic has no move for this input, so the extra unit stands
            // in for one. It matters only if every later case also fails and the last call uses
            // it.
            if (fuzzy.lowestAttackPoint == FuzzyPointType::DISTANCE_WITH_ENEMY_POINT) bonousRangeToMove += FP::_1;
            [[fallthrough]];
        case FuzzyBotState::RETREAT_STATE:
            if (UpdateRetreatMoveWithFuzzyLogic(frame, brain, hero, enemy, rangeToMove, destination)) {
                return destination;
            }
            [[fallthrough]];
        case FuzzyBotState::COLLECT_STAR_STATE:
            // Health is checked here and not when the state is chosen, so a bot in the star state
            // below half health goes on to the exp item. A star that cannot be taken yet still
            // serves as a destination, unless it is destroyed.
            if (HpShare(hero) >= kHealthyForStar && ItemOf(frame, brain.Fields.starFocus, at, info) &&
                !info->isDestroy) {
                return at;
            }
            [[fallthrough]];
        case FuzzyBotState::COLLECT_EXP_STATE:
            if (TakeableItem(frame, brain.Fields.expFocus, at)) return at;
            [[fallthrough]];
        default:
            return AdvanceBackwardAttkPos(frame, hero, enemy, brain, rangeToMove, threshHold, bonousRangeToMove);
    }
}

// Moves to mend the weakest attack input: toward a near mini HP item for health, or to a place
// beside the team-mate for team support. On false the destination is not set and the caller must
// go on to its next choice.
bool QBotBrainLogicWithFuzzyLogic::UpdateAttackMoveWithFuzzyLogic(Frame& frame, QHeroBrain& brain, Hero& agent,
                                                                  Hero& enemy, FP rangeToMove,
                                                                  FPVector2& destination) const {
    switch (brain.BotWorldState.FuzzyLogic.lowestAttackPoint) {
        case FuzzyPointType::HP_POINT:
            return NearItem(frame, brain.Fields.miniHPFocus, agent, destination);
        case FuzzyPointType::TEAM_POINT: {
            const Hero* team = Living(frame, brain.Fields.teamFocus);
            if (!team) return false;
            if (IsRole(agent, HeroRole::MARKSMAN)) {
                // Beyond the enemy on the line from the team-mate, at the
                // range asked, a little turned.
                const FPVector2 side = FPVector2::Rotate(Toward(enemy.Transform2D.Position, team->Transform2D.Position),
                                                         RandomAngle(frame, 10, 10, true));
                destination = enemy.Transform2D.Position + side * rangeToMove;
                return true;
            }
            // The other roles regroup only when the enemies counted in sight outnumber the
            // team-mates counted; a tie gives false.
            if (PlayerInCloseAndFarSight(brain, true) <= PlayerInCloseAndFarSight(brain, false)) return false;
            destination = IsRole(agent, HeroRole::TANKER)
                              ? GetPosForwardMyTeam(frame, *team, enemy, kForwardOfTeam, kTeamAngle)
                              : GetPosBehindMyTeam(frame, agent, *team, enemy, kBehindTeam, kTeamAngle);
            return true;
        }
        default:
            return false;
    }
}

// Answers the input that speaks most for retreat. As with the attack moves, false means no
// destination was set.
bool QBotBrainLogicWithFuzzyLogic::UpdateRetreatMoveWithFuzzyLogic(Frame& frame, QHeroBrain& brain, Hero& agent,
                                                                   Hero& enemy, FP rangeToMove,
                                                                   FPVector2& destination) const {
    switch (brain.BotWorldState.FuzzyLogic.highestRetreatPoint) {
        case FuzzyPointType::NEAR_ENEMY_BASE_POINT: {
            if (enemy.HeroScore.isHoldingSuper) return false;
            // The point lies on the own-base side of the enemy, measured from the enemy's position
            // and not from the agent's.
            const FPVector2 from = enemy.Transform2D.Position;
            destination = from + Toward(from, GetMyTeamBasePosition(frame, agent)) * rangeToMove;
            return true;
        }
        case FuzzyPointType::LEVEL_POINT: {
            // Only heroes up to level 2 step aside for exp here, and only for an item within 2
            // units.
            if (agent.HeroUpgrade.Level > FP::_2) return false;
            return NearItem(frame, brain.Fields.expFocus, agent, destination);
        }
        case FuzzyPointType::TEAM_POINT: {
            const Hero* team = Living(frame, brain.Fields.teamFocus);
            if (!team) return false;
            // Compares current health as amounts, not shares. An agent with 1200 goes in front of
            // a mate with 1000, while equal health sends it behind. A tanker goes in front in
            // either case.
            const bool behind = !IsRole(agent, HeroRole::TANKER) &&
                                team->EntityHealthComponent.CurrentHealth >= agent.EntityHealthComponent.CurrentHealth;
            destination = behind ? GetPosBehindMyTeam(frame, agent, *team, enemy, kBehindTeam, kTeamAngle)
                                 : GetPosForwardMyTeam(frame, *team, enemy, kForwardOfTeam, kTeamAngle);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Lockstep
