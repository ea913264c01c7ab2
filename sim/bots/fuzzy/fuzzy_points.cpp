/*
 * Turns the frame, the bot's sensor records and the focused enemy into one FuzzyAttackPoint for
 * the weighing step. CalculateFuzzyPoint is the entry: it calls one calculator per input and
 * switches three of them on whether the super star has spawned. A calculator first settles the
 * clear cases with a fixed score, then blends the rest through Lerp, whose result is cut to a
 * whole number. Nothing is kept between calls, so the one order that matters is that the winning
 * input is ready before the holding input that reuses it.
 */
#include "sim/bots/fuzzy/fuzzy_points.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/game_controller_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep::FuzzyPoints {
namespace {

// Distances are compared as squares throughout, so a radius is multiplied by itself at the
// comparison and no square root is taken.
constexpr FP kNear = FP::FromInt(5);

int32_t Lerp(int32_t a, int32_t b, FP t) { return FPMath::Lerp(FP::FromInt(a), FP::FromInt(b), t).RawValue >> 16; }

// A zero whole yields 0 instead of a division by zero, so a hero with no maximum health reads as
// having none left.
FP Share(FP part, FP whole) { return whole == FP::_0 ? FP::_0 : part / whole; }
FP Share(int32_t part, int32_t whole) { return whole == 0 ? FP::_0 : FP::FromInt(part) / FP::FromInt(whole); }
// Divides as integers, so the callers' blend moves in steps and not smoothly: Whole(2, 3) is 0 and
// Whole(3, 3) is 1.
int32_t Whole(int32_t part, int32_t whole) { return whole == 0 ? 0 : part / whole; }

FP Health(const Hero& hero) {
    const EntityHealthComponent& h = hero.EntityHealthComponent;
    return Share(h.CurrentHealth, h.MaxHealth);
}

// Accepts null because callers pass the result of a hero lookup straight in; they may dereference
// the pointer only after this returns true.
bool Alive(const Hero* hero) { return hero && !hero->HeroStats.IsDie; }

FP SqrDistance(const Hero& a, const Hero& b) {
    return FPVector2::DistanceSquared(a.Transform2D.Position, b.Transform2D.Position);
}

bool LateGame(const Frame& frame) { return frame.Global().gameController.wasSpawnedSuper; }

// The next skill move doubles as a skill slot index, so it is checked against the slot count
// before the lookup. An index out of range or an absent asset adds no range.
FP JumpRange(const Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    const int32_t next = brain.BotWorldState.nextSkillMove;
    if (next < 0 || next >= SkillButtonController::SkillsSize) return FP::_0;
    const SkillData* skill = frame.FindAsset(agent.SkillButtonController.Skills(next)._SkillDataRef);
    return skill ? skill->BotSkillInfo.RangeMove : FP::_0;
}

}  // namespace

FuzzyAttackPoint CalculateFuzzyPoint(Frame& frame, QHeroBrain& brain, Hero& agent, Hero* enemyFocus) {
    FuzzyAttackPoint p;
    p.TeamFriendZonePoint = CalculateTeamFriendZone(frame, brain, agent, enemyFocus);
    p.HPPoint = CalculateHPPoint(frame, brain, agent, enemyFocus);
    p.TriggerWPPoint = CalculateWeaponTriggerPoint(agent);
    p.OneShotKillPoint = CalculateOneShotPoint(frame, brain, agent, enemyFocus);
    p.DistanceAttackPoint = CalculateDistancePoint(frame, brain, agent, enemyFocus);
    p.DistanceNearEnemyBasePoint = CalculateDistanceNearEnemyBasePoint(frame, brain, agent, enemyFocus);
    p.SkillMovePoint = CalculateSkillMovePoint(frame, brain, agent, enemyFocus);
    // The winning score is computed before the holding score, which takes it as an argument. Early
    // in the game both stay 0; late, the level input is -1, a mark that keeps the retreat total
    // from turning it round.
    const bool late = LateGame(frame);
    p.TeamWinningLateGamePoint = late ? CalculateWinningLateGamePoint(frame, agent) : 0;
    p.HoldingSuperPoint = late ? CalculateHoldingSuperStarPoint(frame, agent, p.TeamWinningLateGamePoint) : 0;
    p.LevelPoint = late ? -1 : CalculateLevelPoint(frame, brain, agent);
    return p;
}

int32_t CalculateTeamFriendZone(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    if (!enemyFocus) return 10;
    const GameController& game = frame.Global().gameController;
    const Hero* carrier = frame.GetHero(game.HeroHolding);
    // When the bot's own side has a living carrier, support is judged around that carrier and no
    // longer around the focus.
    if (LateGame(frame) && game.gameScore.teamHasSuperStar == agent.Fields.TeamId && Alive(carrier)) {
        return CalculateTeamPointWhenTeamHasSuperStar(frame, brain, agent, *carrier);
    }
    // Fewer than two players counted around the focus is no group to fear, so the score is full
    // without looking at team-mates.
    const int32_t n =
        CheckPlayerNearPosition(frame, agent, brain, enemyFocus->Transform2D.Position, kNear, true, false);
    return n >= 2 ? CalculateTeamPointEarlyGame(frame, brain, agent, n) : 10;
}

// Too far from the carrier scores 0, which becomes a full 10 once the retreat total turns it
// round. Within reach the two head counts decide: b of 0 gives 10, a above b gives 8, and
// otherwise the ratio is blended, so a of 1 against b of 2 gives 5.
int32_t CalculateTeamPointWhenTeamHasSuperStar(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero& carrier) {
    if (SqrDistance(agent, carrier) > kNear * kNear) return 0;
    const FPVector2 at = carrier.Transform2D.Position;
    const int32_t a = FindNumberPlayerNearPosition(frame, agent, brain, at, kNear, false, true);
    const int32_t b = FindNumberPlayerNearPosition(frame, agent, brain, at, kNear, true, true);
    if (b == 0) return 10;
    if (b < a) return 8;
    return Lerp(2, 8, Share(a, b));
}

// Counts living team-mates within reach, leaving out the bot itself, and compares them with the
// enemy count. More gives 10; fewer gives their share of 10, so 1 against 3 gives 3. On equal
// numbers the score is the sum s, where a team-mate adds 2 or 5: two make 4 to 10, and three at 5
// make 15.
int32_t CalculateTeamPointEarlyGame(Frame& frame, QHeroBrain& brain, Hero& agent, int32_t enemiesTeamNearPosition) {
    int32_t a = 0;
    int32_t s = 0;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!Alive(ally) || ally == &agent || SqrDistance(agent, *ally) > kNear * kNear) continue;
        ++a;
        const bool tank = agent.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER);
        s += tank ? 5 : (IsAgentForwardPlayer(frame, agent, *ally, FP::_0_50) ? 2 : 5);
    }
    const int32_t n = enemiesTeamNearPosition;
    if (n < a) return 10;
    if (n == a) return s;
    return Lerp(0, 10, Share(a, n));
}

// The cases run from strongest to weakest, and the first match wins: danger as the bot's own logic
// defines it, then about 80 percent health, then company, then a healthier focus. At half health
// the last three ranges give 6 with two team-mates in sight, 3 against a healthier focus and 5
// otherwise.
int32_t CalculateHPPoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (logic && logic->IsInDanger(frame, agent)) return 0;
    const FP h = Health(agent);
    if (h >= FP::FromRaw(FP::_0_10.RawValue * 8)) return 10;
    if (PlayerInCloseAndFarSight(brain, false) >= 2) return Lerp(4, 8, h);
    if (enemyFocus && Health(*enemyFocus) > h) return Lerp(1, 5, h);
    return Lerp(3, 8, h);
}

int32_t CalculateWeaponTriggerPoint(const Hero& agent) {
    const Weapon& weapon = agent.Weapon;
    if (CanFireAndPrepare(weapon) == weapon.IsPrepareFire) return 10;
    if (!weapon.IsReloading) return 0;
    // The score grows with the reload time's share of the full reload: a quarter gives 2, since
    // 2.5 is cut, and a zero full time gives 0.
    return Lerp(0, 10, Share(weapon.CurrentTimeReload, weapon.WpTimeReload));
}

int32_t CalculateOneShotPoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    if (!Alive(enemyFocus)) return 0;
    const FP reach =
        brain.Fields.WPRange + FP::FromInt(brain.BotWorldState.nextSkillMove) >= FP::_0 ? FP::FromInt(3) : FP::_0;
    if (SqrDistance(agent, *enemyFocus) > reach * reach) return 0;
    // The bot's own damage must exceed the focus's health, not just equal it, for a 10. Failing
    // that, at least two team-mates in close sight are needed to score at all; if they cannot
    // finish the focus, two give 2 and three give 5.
    const FP t = GetTotalDamageCanDeal(frame, agent);
    const FP hp = enemyFocus->EntityHealthComponent.CurrentHealth;
    if (t > hp) return 10;
    const int32_t allies = PlayerInCloseSight(brain, false);
    if (allies < 2) return 0;
    if (TeamCanKillEnemy(frame, brain, agent, *enemyFocus, t - hp)) return 8;
    return Lerp(2, 5, FP::FromInt(Whole(allies, 3)));
}

bool TeamCanKillEnemy(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero& enemyFocus, FP healthLeft) {
    FP left = healthLeft;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = frame.GetHero(record.player);
        if (!Alive(ally) || ally == &agent) continue;
        // Reach is measured from the team-mate with its own weapon range plus half a unit; one who
        // cannot reach the focus leaves the running value untouched.
        const FP reach = ally->Weapon.WPRange + FP::_0_50;
        if (SqrDistance(*ally, enemyFocus) > reach * reach) continue;
        left = GetTotalDamageCanDeal(frame, *ally) - left;
        if (left > FP::Epsilon) return true;
    }
    return false;
}

// Two rings around the bot decide the score. With a weapon range of 6, no move weapon and a jump
// of 3, the rings lie at 7 and 10: a focus at 7 or nearer gives 10, or 5 if it is recorded as
// blocked and the attack is no projectile, one at 10 or beyond gives 0, and the band between
// starts at 2.
int32_t CalculateDistancePoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    if (!Alive(enemyFocus)) return 0;
    const FP range = brain.Fields.WPRange;
    const FP nearRange = range + (brain.Fields.IsMoveWeapon ? FP::_2 : FP::_1);
    const FP farRange = range + FP::_1 + JumpRange(frame, agent, brain);
    const FP dsq = SqrDistance(agent, *enemyFocus);
    if (dsq <= nearRange * nearRange) {
        const EntityRefHero ref = RefCast<EntityRefHero>(enemyFocus->EntityRef());
        return GetWasBlockInListInfoEnemy(brain, ref) && !brain.Fields.IsProjectileAttack ? 5 : 10;
    }
    if (dsq >= farRange * farRange) return 0;
    return Lerp(2, 6, FP::FromInt(Whole(PlayerInCloseSight(brain, true), 12)));
}

int32_t CalculateDistanceNearEnemyBasePoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    if (!enemyFocus) return 0;
    const EnemyInformation* record = GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(enemyFocus->EntityRef()));
    if (!record) return 0;
    const FP hpE = Health(*enemyFocus);
    if (IsEnemyInBasezone(brain, *enemyFocus)) {
        // A positive product means both X values have the same sign, so the focus stands on the
        // half of the map where the bot spawned.
        if (agent.Fields.posSpawm.X * enemyFocus->Transform2D.Position.X > FP::_0) return 10;
        // A focus below a fifth of its health is still worth chasing here and falls through to the
        // location cases.
        if (hpE >= FP::_0_20) return 0;
    }
    const GameController& game = frame.Global().gameController;
    switch (record->locationState) {
        case LocationState::NEAR_CENTER_ENEMY_SIDE:
        case LocationState::NEAR_ENEMY_SIDE:
            return 10;
        case LocationState::NEAR_BASE_ZONE:
            if (LateGame(frame) && game.gameScore.teamHasSuperStar == enemyFocus->Fields.TeamId) return 10;
            return GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, *enemyFocus) <= FP::_0 ? 3 : 0;
        case LocationState::NEAR_CENTER_TEAM_SIDE: {
            const FP dsq =
                FPVector2::DistanceSquared(enemyFocus->Transform2D.Position,
                                           GameControllerRules::GetEnemyBasePosition(frame, agent.Fields.TeamId));
            // Averages missing health with squared distance over 64, which reaches 1 at 8 units
            // from the base. Half health at distance 4 gives (0.5 + 0.25) / 2 = 0.375, which
            // blends to 4.
            const FP t = FP::FromRaw(((FP::_1 - hpE) + dsq / FP::FromInt(64)).RawValue / 2);
            return Lerp(2, 8, t);
        }
        default:
            return 0;
    }
}

// A marksman only needs a next skill move above 0. Other roles compare theirs with the focus's
// count in whole steps: 1 against 2 gives 5, 2 against 2 gives 8. A focus with no record or a
// count of 0 gives 10, which also avoids dividing by zero.
int32_t CalculateSkillMovePoint(Frame&, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus) {
    const int32_t next = brain.BotWorldState.nextSkillMove;
    if (agent.Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN)) return next > 0 ? 10 : 0;
    const EnemyInformation* record =
        enemyFocus ? GetPlayerInfoEnemy(brain, RefCast<EntityRefHero>(enemyFocus->EntityRef())) : nullptr;
    if (record && record->numberSkillMove != 0) return Lerp(5, 8, FP::FromInt(Whole(next, record->numberSkillMove)));
    return 10;
}

int32_t CalculateWinningLateGamePoint(Frame& frame, const Hero& agent) {
    const TeamId team = agent.Fields.TeamId;
    const int32_t d =
        GameControllerRules::GetCurrentScore(frame, team) - GameControllerRules::GetCurrentScoreEnemyScore(frame, team);
    const GameController& game = frame.Global().gameController;
    const bool mine = frame.GetHero(game.HeroHolding) && game.gameScore.teamHasSuperStar == team;
    // Holding the star halves the span, so the same gap moves the score further. Leading by 5
    // gives 6 without the star and 8 with it; trailing by 5 gives 2 without it and 0 with it.
    const int32_t span = mine ? 5 : 10;
    if (d > span) return 10;
    if (d >= 0) return Lerp(5, 8, Share(d, span));
    return Lerp(5, 0, Share(-d, span));
}

int32_t CalculateHoldingSuperStarPoint(Frame& frame, const Hero& agent, int32_t winningPoint) {
    const BaseGameData* data = GameDataOf(frame);
    if (!data) return 0;
    const GameController& game = frame.Global().gameController;
    switch (data->gameMode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return agent.HeroScore.isHoldingSuper || game.gameScore.teamHasSuperStar == agent.Fields.TeamId
                       ? winningPoint
                       : 0;
        case InGameMode::KING: {
            const Hero* holder = frame.GetHero(game.HeroHolding);
            if (!holder) return 0;
            // The holder itself scores 0, which turns into a full 10 towards retreat, while the
            // others are drawn to attack.
            return holder == &agent ? 0 : 10;
        }
        default:
            return 0;
    }
}

// Above level 2 the gap to the map's highest level decides: under 2 gives 20, a gap of 2 gives 5,
// 3 gives 10, and from 5 on it is capped at 20. At level 2 or lower, a bot below the top scores 0;
// one at the top compares head counts in close sight, where equal sides give 15.
int32_t CalculateLevelPoint(Frame& frame, QHeroBrain& brain, const Hero& agent) {
    const FP level = agent.HeroUpgrade.Level;
    const FP top = FP::FromInt(frame.Global().gameController.MaxHeroLevelInMap);
    if (level > FP::_2) {
        const FP gap = top - level;
        if (gap < FP::_2) return 20;
        return std::min(20, static_cast<int32_t>((gap * 5 - FP::FromInt(5)).RawValue >> 16));
    }
    if (level < top) return 0;
    const int32_t enemies = PlayerInCloseSight(brain, true);
    if (enemies == 0) return 0;
    return Lerp(5, 15, FP::FromInt(Whole(PlayerInCloseSight(brain, false), enemies)));
}

}  // namespace Lockstep::FuzzyPoints
