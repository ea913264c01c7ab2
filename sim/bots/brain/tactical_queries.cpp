/*
 * Gives the bot's decisions their shared facts: who can be seen, who threatens whom, who stands
 * ahead, how much damage is possible and where it may walk. The searches mostly read the brain's
 * sensor records, which hold references and remembered facts, and take live position, health and
 * death from the frame. "Ahead" is usually the distance along X from the hero's own base, so one
 * test serves both teams. A few calls do change state: setting a destination writes the agent's
 * navigation target after clamping, team calls write a request into other bots' brains, and random
 * picks advance the frame's generator.
 */
#include "sim/bots/brain/tactical_queries.h"

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {
namespace {

// Shots from closer than this are not aimed; a carrier never stops nearer its
// base than the push-out distance; the enemy base keeps bots at this distance
// while the super star lies on the ground.
constexpr FP kMinAimDistance = FP::_2;
// Must stay above the 2.5 radius that triggers it in ClampDestination; otherwise the corrected
// point would itself lie in the area the carrier is being kept out of.
constexpr FP kCarrierPushOut = FP::FromInt(3);
constexpr FP kEnemyBasePushOut = FP::FromInt(3);
// The lead a team needs to count as winning once the super star is out.
constexpr FP kClearLead = FP::FromInt(5);

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }

bool IsLiving(const Hero* hero) { return hero && !hero->HeroStats.IsDie; }

// Gives null both when the skill entity is gone and when its data is not found, so callers need a
// single check.
const SkillData* SkillDataOf(Frame& frame, EntityRefSkill ref) {
    const Skill* skill = frame.GetSkill(ref);
    return skill ? frame.FindAsset(skill->Fields._SkillDataRef) : nullptr;
}

// A line skill aimed at the bot: within reach and within about 20 degrees.
bool AimsAt(const Hero& enemy, const Hero& bot, const SkillData& skill) {
    if (skill.rangeType != RangeType::DIRECTION_SIMPLE && skill.rangeType != RangeType::CUSTOM_ANGLE) return false;
    const FPVector2 toBot = bot.Transform2D.Position - enemy.Transform2D.Position;
    const FP distance = toBot.Magnitude();
    // With a Range of 7, enemies between 2 and 7 units away pass on to the angle test.
    if (distance < kMinAimDistance || distance > skill.Range) return false;
    // Both vectors have unit length, so their dot product is the cosine of the angle between them.
    // A larger cosine means a smaller angle, hence the "at least" comparison.
    return FPVector2::Dot(toBot.Normalized(), Facing(enemy)) >= Constant::Cos20DegreeValue;
}

// A match without game data is treated as team star, so the rules for that mode in
// ClampDestination still apply to it.
InGameMode ModeOf(const Frame& frame) {
    const AssetRefBaseGameData ref = frame.Global().gameController._gameData;
    const BaseGameData* data = ref.IsNone() ? nullptr : frame.FindAsset(ref);
    return data ? data->gameMode : InGameMode::TEAM_COLLECT_STAR;
}

}  // namespace

// Any team other than RED gets the blue base. The next function mirrors this choice, so the two
// must change together.
FPVector2 GetMyTeamBasePosition(const Frame& frame, const Hero& hero) {
    const GameController& game = frame.Global().gameController;
    return hero.Fields.TeamId == TeamId::RED ? game.baseRedPosition : game.baseBluePosition;
}

FPVector2 GetEnemyBasePosition(const Frame& frame, const Hero& hero) {
    const GameController& game = frame.Global().gameController;
    return hero.Fields.TeamId == TeamId::RED ? game.baseBluePosition : game.baseRedPosition;
}

// A hero with zero rotation faces Up; the result is a direction for dot products, not a point.
FPVector2 Facing(const Hero& hero) { return FPVector2::Rotate(FPVector2::Up(), hero.Transform2D.Rotation); }

// The tests run from general to specific, and the first that fits decides. Null and dead heroes
// fail first, which lets callers pass an unchecked lookup and use the hero once this returns true.
// A human agent is then never restricted; the invisibility rules below bind bots only.
bool CanDetectPlayer(const Hero* playerToCheck, const Hero& agent) {
    if (!IsLiving(playerToCheck)) return false;
    if (!agent.Fields.IsBot) return true;
    if (playerToCheck->Fields.TeamId == agent.Fields.TeamId || !playerToCheck->HeroStats.IsInvisible) return true;
    if (playerToCheck->Fields.IsBot) {
        // An invisible bot is noticed by a bot of equal or higher level, while one holding the
        // super star is noticed at every level.
        return playerToCheck->HeroScore.isHoldingSuper || Level(agent) >= Level(*playerToCheck);
    }
    // An invisible human needs a level strictly above the self-decide threshold; a bot exactly at
    // that threshold does not notice them.
    return Level(agent) > static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
}

bool IsMyScoreTeamWinning(const Frame& frame, const Hero& agent) {
    // Once the super star is out a lead counts only from five points up; a
    // level score counts as winning.
    const FP lead = frame.Global().gameController.wasSpawnedSuper ? kClearLead : FP::_0;
    // The result is compared as a lead: with the super star out, a lead of 4 is not winning and 5
    // is; before that, 0 is enough.
    return GameControllerRules::GetCurrentResult(frame, agent.Fields.TeamId, 0, FP::_0) >= lead;
}

// Refuses only when two things hold together: the target is a bot of a higher level and the
// agent's team is winning. A human target, an equal level or a losing team leaves the attack
// allowed.
bool IsAgentCanAttackOtherPlayers(const Frame& frame, const Hero& agent, const Hero& targetPlayer) {
    const bool strongerBot = targetPlayer.Fields.IsBot && Level(targetPlayer) > Level(agent);
    return !(strongerBot && IsMyScoreTeamWinning(frame, agent));
}

// Equal levels count too, so this is wider than the strict comparison in
// IsAgentCanAttackOtherPlayers. Human targets always give false.
bool IsFocusBotLevelGreaterThanAgent(const Hero& agent, const Hero& targetPlayer) {
    return targetPlayer.Fields.IsBot && Level(targetPlayer) >= Level(agent);
}

// Looks for a companion able to help the checked enemy: another living hero hostile to the agent,
// not in danger itself, within the isolation radius. One such hero ends the search. This walks all
// heroes the frame iterator yields rather than the sensor records, so it does not depend on what
// the bot has recorded.
bool IsEnemyInIsolate(Frame& frame, const Hero& agent, const Hero& enemyToCheck) {
    const FP radius = Constant::ISOLATE_RADIUS;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Hero& other = *it.Current;
        if (&other == &enemyToCheck || !IsLiving(&other) || !HeroEntityRules::IsEnemyTeam(agent, other)) continue;
        if (HeroStatsRules::IsInDanger(other)) continue;
        if (FPVector2::DistanceSquared(other.Transform2D.Position, enemyToCheck.Transform2D.Position) <=
            radius * radius) {
            return false;
        }
    }
    return true;
}

// One living enemy with at least one recorded movement skill is enough; records of dead heroes are
// ignored even if their count is still set.
bool IsEnemyHasSkillToApproachMe(Frame& frame, const QHeroBrain& brain) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (IsLiving(frame.GetHero(record.player)) && record.numberSkillMove >= 1) return true;
    }
    return false;
}

bool IsInEnemySide(const Frame& frame, const Hero& agent, FP bonus) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    // With a base at (-10, 0), a centre at (0, 0) and a bonus of 2, the agent must be more than 12
    // from its base along X, that is, past X = 2.
    return FPMath::Abs(agent.Transform2D.Position.X - base.X) >
           FPVector2::Distance(Constant::CENTER_POSITION, base) + bonus;
}

// Reports the first enemy in record order whose attack threatens the bot, not the nearest or
// strongest. On false, playerFocus has been cleared but dirFocus keeps whatever the caller had in
// it, so it may be read only after true.
bool FindPlayerFocusMe(Frame& frame, const Hero& currentBot, const QHeroBrain& heroBrain, FPVector2& dirFocus,
                       EntityRefHero& playerFocus) {
    playerFocus = EntityRefHero::None;
    for (const EnemyInformation& record : heroBrain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!IsLiving(enemy)) continue;
        bool threat = false;
        // A skill being cast takes precedence over the weapon: while one is in progress the weapon
        // branch is not examined for this enemy, even if the weapon is firing too.
        if (enemy->HeroAttr.IsEfCastingNormal || !enemy->HeroAttr.CastingEffect.IsDoneFireSkill) {
            const SkillData* cast = SkillDataOf(frame, enemy->HeroAttr.CastingEffect.SkillRef);
            threat = cast && AimsAt(*enemy, currentBot, *cast);
        } else if (enemy->Weapon.IsFiring && !record.IsMoveWeapon) {
            const SkillData* shot = SkillDataOf(frame, enemy->Weapon.curreningSkill);
            // An area shot threatens by where it lands, so the test is the bot's distance from
            // PosFire, not the enemy's facing. Outside that circle the code falls through to
            // AimsAt, which rejects this range type, and the enemy is no threat.
            if (shot && shot->rangeType == RangeType::POSITION) {
                const FPVector2 fromPoint = currentBot.Transform2D.Position - enemy->Weapon.PosFire;
                if (fromPoint.SqrMagnitude() <= shot->Radius * shot->Radius) {
                    // The direction points from the impact point out through the bot and has the
                    // length of the shot's radius, unlike the unit vector set for aimed attacks
                    // below. Callers that scale dirFocus must allow for both lengths.
                    dirFocus = shot->Radius * fromPoint.Normalized();
                    playerFocus = record.player;
                    return true;
                }
            }
            threat = shot && AimsAt(*enemy, currentBot, *shot);
        }
        if (threat) {
            dirFocus = (currentBot.Transform2D.Position - enemy->Transform2D.Position).Normalized();
            playerFocus = record.player;
            return true;
        }
    }
    return false;
}

int32_t CheckAlliesForwardsMe(Frame& frame, const Hero& h, const QHeroBrain& heroBrain, FP bonousRange) {
    const FP baseX = GetMyTeamBasePosition(frame, h).X;
    // The range is added to the bot's own distance, so an ally must be ahead by more than that.
    // With the bot 4 from base and a range of 2, an ally at 6 is not counted and one at 7 is.
    const FP mine = FPMath::Abs(h.Transform2D.Position.X - baseX) + bonousRange;
    int32_t count = 0;
    for (const AllyInformation& record : heroBrain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!IsLiving(ally) || ally == &h) continue;
        if (FPMath::Abs(ally->Transform2D.Position.X - baseX) > mine) ++count;
    }
    return count;
}

// Compares the player's direction of travel with the line to the agent, using the same cosine
// limit as aimed attacks. Speed and distance play no part.
bool IsPlayerMoveTowardMe(const Hero& agent, const Hero& player) {
    const FPVector2 toAgent = (agent.Transform2D.Position - player.Transform2D.Position).Normalized();
    return FPVector2::Dot(toAgent, player.DynamicBody.Velocity.Normalized()) >= Constant::Cos20DegreeValue;
}

// A weapon already preparing its shot counts as able to attack, even if it could not begin a new
// one now.
bool IsPlayerCanWeaponAttack(const Hero& hero) { return CanFireAndPrepare(hero.Weapon) || hero.Weapon.IsPrepareFire; }

bool IsPlayerCanUseSkill(const Frame& frame, const Hero& agent) {
    return GetAvaiableSkill(frame, agent.SkillButtonController) >= 0;
}

// Gives radians. The second argument is the width of the random part and the third its start: 20
// and 30 ask for an angle from 30 degrees up to about 50.
FP RandomAngle(Frame& frame, int32_t angle, int32_t minAngle, bool isRandomNegativeAngle) {
    const int32_t step = frame.RNG().Next(0, angle);
    FP result = FP::FromInt(minAngle + step) * FP::Deg2Rad;
    // Drawn even when negative angles are not wanted, so each call takes the same two draws from
    // the generator. Skipping it conditionally would shift every later random result in the frame.
    const int32_t side = frame.RNG().Next(0, 2);
    if (side == 0 && isRandomNegativeAngle) result = -result;
    return result;
}

// Applies its rules in order of priority. The carrier's rule comes first and returns at once when
// it applies, so no later clamp can move that point. Bots below BRONZE skip the remaining rules
// and walk where they were told.
FPVector2 ClampDestination(Frame& frame, Hero& agent, FPVector2 destination) {
    const FPVector2 position = agent.Transform2D.Position;
    if (agent.HeroScore.isHoldingSuper) {
        const FPVector2 base = GetMyTeamBasePosition(frame, agent);
        if (FPVector2::DistanceSquared(destination, base) <= Constant::FP_2_5 * Constant::FP_2_5) {
            // The point is placed on the side of the base where the carrier now stands. With the
            // base at (-10, 0), the carrier at (-4, 0) and a destination of (-9, 0), which is 1
            // from the base, the result is (-7, 0).
            return base + kCarrierPushOut * (position - base).Normalized();
        }
    }
    if (Level(agent) < static_cast<int>(BotLevel::BRONZE)) return destination;
    ClampPosToWhenInDangerousZone(frame, agent, destination);

    const InGameMode mode = ModeOf(frame);
    if (mode == InGameMode::TEAM_COLLECT_STAR) {
        // Away from home while the star lies on the ground, a bot keeps clear of
        // the enemy base itself, and only of it, so it can still reach the star.
        const bool awayFromHome = position.X * agent.Fields.posSpawm.X < FP::_0;
        // The product of the two X values is negative only when the bot is on the other side of X
        // = 0 from its spawn point: a spawn at -10 and a position of 4 give -40. On its own half
        // the bot needs no correction here.
        if (frame.Global().gameController.isSuperStarDrop && awayFromHome) {
            const FPVector2 enemyBase = GetEnemyBasePosition(frame, agent);
            if (FPVector2::DistanceSquared(destination, enemyBase) < kEnemyBasePushOut * kEnemyBasePushOut) {
                // Keeps the direction from the base to the wanted point and only stretches the
                // distance to 3, so a bot aiming beside the base still passes on the same side.
                destination = enemyBase + kEnemyBasePushOut * (destination - enemyBase).Normalized();
            }
        }
    } else if (IsSoloSurvival(frame)) {
        destination = ClampPosOutsideSafezone(frame, destination);
    }
    return destination;
}

// Goes through ClampDestination so that the zone and base rules hold for the target that
// navigation receives; setting the target directly would bypass them.
void SetDestination(Frame& frame, Hero& agent, FPVector2 destination) {
    agent.NavMeshAgent.SetTarget(ClampDestination(frame, agent, destination));
}

// Folds "no such hero" and "dead" into null, for references kept from earlier ticks whose hero may
// have died since.
Hero* LivingHero(Frame& frame, EntityRefHero ref) {
    Hero* hero = frame.GetHero(ref);
    return IsLiving(hero) ? hero : nullptr;
}

// The temporary focus overrides the regular one only for bots at or above the self-decide level,
// and only while it is set. Lower levels keep enemyFocus even if a temporary one is stored.
EntityRefHero GetEnemyFocus(const Hero& agent, const QHeroBrain& brain) {
    const QHeroBrainFields& fields = brain.Fields;
    if (Level(agent) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL) &&
        !(fields.tempFocusEnemy == EntityRefHero{})) {
        return fields.tempFocusEnemy;
    }
    return fields.enemyFocus;
}

namespace {

// The heroes a nearest-search may take: detectable enemies, or living
// team-mates other than the agent.
template <typename Visit>
void ForEachCandidate(Frame& frame, const Hero& agent, const QHeroBrain& brain, bool isEnemy, Visit visit) {
    if (isEnemy) {
        for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
            Hero* enemy = frame.GetHero(record.player);
            if (CanDetectPlayer(enemy, agent)) visit(*enemy);
        }
        return;
    }
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = frame.GetHero(record.player);
        if (IsLiving(ally) && ally != &agent) visit(*ally);
    }
}

}  // namespace

Hero* FindPlayerNearestPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                bool isEnemy) {
    Hero* nearest = nullptr;
    FP best{};
    ForEachCandidate(frame, agent, brain, isEnemy, [&](Hero& hero) {
        const FP d = FPVector2::DistanceSquared(hero.Transform2D.Position, position);
        // The first candidate is taken whatever its distance, since best has no meaning until
        // then. Later ones must be strictly nearer, so a tie keeps the earlier record.
        if (!nearest || d < best) {
            nearest = &hero;
            best = d;
        }
    });
    return nearest;
}

Hero* FindNearestPlayer(Frame& frame, const Hero& agent, const QHeroBrain& brain, bool isEnemy) {
    return FindPlayerNearestPosition(frame, agent, brain, agent.Transform2D.Position, isEnemy);
}

// Returns a count stored in the brain rather than searching, so the answer is as old as the last
// write to those fields. The same holds for the far-sight count below.
int32_t PlayerInCloseSight(const QHeroBrain& brain, bool isEnemy) {
    return isEnemy ? brain.Fields.enemiesInCloseSight : brain.Fields.teamInCloseSight;
}

int32_t PlayerInFarSight(const QHeroBrain& brain, bool isEnemy) {
    return isEnemy ? brain.Fields.enemiesInFarSight : brain.Fields.teamInFarSight;
}

// Counts the living strictly inside the radius. Visibility is not asked, so an invisible enemy
// counts here, whereas FindNumberPlayerNearPosition leaves out those the agent cannot detect and
// includes the edge.
int32_t CheckPlayerNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position, FP radius,
                                bool isEnemy, bool isIgnoreAgent) {
    int32_t count = 0;
    const auto visit = [&](const Hero* hero) {
        if (!IsLiving(hero) || (isIgnoreAgent && hero == &agent)) return;
        if (FPVector2::DistanceSquared(hero->Transform2D.Position, position) < radius * radius) ++count;
    };
    if (isEnemy) {
        for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) visit(frame.GetHero(record.player));
    } else {
        for (const AllyInformation& record : brain.BotSensor.listInfoAllies) visit(frame.GetHero(record.player));
    }
    return count;
}

// The reach differs by side: 16 and 25 are squared distances, so enemies count within 4 units and
// team-mates within 5. Enemies the brain logic judges to be in danger are left out, and without a
// logic that filter is skipped. The agent itself counts among the team-mates if it has an ally
// record.
int32_t CheckPlayerCanAttackNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                         bool isEnemy) {
    int32_t count = 0;
    if (isEnemy) {
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
            Hero* enemy = LivingHero(frame, record.player);
            if (!enemy || FPVector2::DistanceSquared(enemy->Transform2D.Position, position) > FP::FromInt(16)) continue;
            if (logic && logic->IsInDanger(frame, *enemy)) continue;
            ++count;
        }
        return count;
    }
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = LivingHero(frame, record.player);
        if (ally && FPVector2::DistanceSquared(ally->Transform2D.Position, position) <= FP::FromInt(25)) ++count;
    }
    (void)agent;
    return count;
}

int32_t CheckTeamStayForwardAndNearAgent(Frame& frame, const Hero& agent, const QHeroBrain& brain, FP range) {
    const FP baseX = GetMyTeamBasePosition(frame, agent).X;
    int32_t count = 0;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = LivingHero(frame, record.player);
        if (!ally || ally == &agent) continue;
        const bool ahead =
            FPMath::Abs(ally->Transform2D.Position.X - baseX) >= FPMath::Abs(agent.Transform2D.Position.X - baseX);
        const FP d = FPVector2::Distance(ally->Transform2D.Position, agent.Transform2D.Position);
        // The lower bound of 1 leaves out an ally standing practically on the agent. Level with
        // the agent counts as ahead here, unlike in CheckAlliesForwardsMe, which needs a strict
        // lead.
        if (ahead && d >= FP::_1 && d <= range) ++count;
    }
    return count;
}

// Uses the straight distance from base, with the super star's default spawn as the dividing point,
// where IsInEnemySide uses X and the map centre. If that spawn is 10 from base and the bonus is 1,
// the position must be more than 11 away.
bool IsPositionInEnemySide(const Frame& frame, FPVector2 position, const Hero& agent, FP bonus) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    return FPVector2::Distance(position, base) >
           FPVector2::Distance(frame.Global().gameController.defaultSpawnSuper, base) + bonus;
}

bool IsMyTeamWinningCloseSight(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    const QHeroBrainFields& fields = brain.Fields;
    // These two exits also keep the divisions at the end from having a zero divisor, so they must
    // stay ahead of them.
    if (fields.teamInCloseSight == 0) return false;
    if (fields.enemiesInCloseSight == 0) return true;
    int32_t weakAllies = 0;
    int32_t weakEnemies = 0;
    const FP sight = fields.CloseSightRadius * fields.CloseSightRadius;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Hero& hero = *it.Current;
        if (FPVector2::DistanceSquared(hero.Transform2D.Position, agent.Transform2D.Position) > sight) continue;
        const FP max = hero.EntityHealthComponent.MaxHealth;
        // A hero without maximum health gets a fraction of zero instead of a division by zero, and
        // so counts as weak.
        const FP fraction = max == FP::_0 ? FP::_0 : hero.EntityHealthComponent.CurrentHealth / max;
        // Weak means dead or at half health or less; a living hero above half is passed over.
        if (!hero.HeroStats.IsDie && fraction > FP::_0_50) continue;
        ++(hero.Fields.TeamId == agent.Fields.TeamId ? weakAllies : weakEnemies);
    }
    // Compares the weak share of each side rather than plain numbers. One weak ally of 2 is 0.5
    // and one weak enemy of 3 is about 0.33, so the answer is false; equal shares count as
    // winning.
    return FP::FromInt(weakAllies) / FP::FromInt(fields.teamInCloseSight) <=
           FP::FromInt(weakEnemies) / FP::FromInt(fields.enemiesInCloseSight);
}

Hero* FindEnemyBetweenMyTeamAndI(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    const FP baseX = GetMyTeamBasePosition(frame, agent).X;
    const FP mine = FPMath::Abs(agent.Transform2D.Position.X - baseX);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        // An enemy level with the agent along X qualifies as well. Only X is compared, so the
        // enemy may be in another lane, and the first match in record order is returned rather
        // than the nearest.
        if (CanDetectPlayer(enemy, agent) && FPMath::Abs(enemy->Transform2D.Position.X - baseX) <= mine) return enemy;
    }
    return nullptr;
}

Hero* FindFarthestTeamFromBase(Frame& frame, const Hero& agent, const QHeroBrain& brain, bool isIgnoreAgent) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    Hero* farthest = nullptr;
    FP best{};
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = frame.GetHero(record.player);
        if (!ally || (isIgnoreAgent && ally == &agent)) continue;
        const FP d = FPVector2::DistanceSquared(ally->Transform2D.Position, base);
        // As in the nearest search, the first hero is taken unconditionally and ties keep the
        // earlier record.
        if (!farthest || d > best) {
            farthest = ally;
            best = d;
        }
    }
    return farthest;
}

bool IsAgentForwardPlayer(const Frame& frame, const Hero& agent, const Hero& player, FP bonus) {
    const FP baseX = GetMyTeamBasePosition(frame, agent).X;
    const FP mine = FPMath::Abs(agent.Transform2D.Position.X - baseX);
    const FP theirs = FPMath::Abs(player.Transform2D.Position.X - baseX);
    // The bonus changes the comparison as well as the margin: at zero, standing level counts as
    // forward, while any other value demands a lead strictly greater than it. With a bonus of 2, a
    // lead of exactly 2 is not enough.
    return bonus == FP::_0 ? mine >= theirs : mine - theirs > bonus;
}

namespace {

// A ready damage skill's hit, levelled as the button would cast it.
FP SkillDamageEstimate(Frame& frame, const Hero& hero, const SkillButton& button, FP distance, bool inDistance) {
    const SkillData* data = frame.FindAsset(button._SkillDataRef);
    // A skill that is missing, not usable now or not a damage skill adds nothing, so the total
    // reflects what the hero could deal at this moment.
    if (!data || !CanUseSkill(frame, button) || !data->BotSkillInfo.IsDamageSkill()) return FP::_0;
    return inDistance ? GetSkillDamageCanDealInDistance(frame, &button, &hero, distance)
                      : GetSkillDamageCanDeal(frame, &button, &hero);
}

// Adds weapon and skill damage. A shot worth 100 with a trigger count of 3 and one ready skill
// worth 250 give 100 * 3 + 250 = 550. The distance is used only when inDistance is set, which is
// why the plain variant can pass zero.
FP TotalDamage(Frame& frame, const Hero& hero, FP distance, bool inDistance) {
    const FP shot = inDistance ? GetWeaponDamageCanDealInDistance(frame, hero, hero.HeroStats.Damage, distance)
                               : GetWeaponDamageCanDeal(frame, hero, hero.HeroStats.Damage);
    FP total = shot * FP::FromInt(GetCurrentTrigger(hero.Weapon));
    const SkillButtonController& buttons = hero.SkillButtonController;
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        total += SkillDamageEstimate(frame, hero, buttons.Skills(i), distance, inDistance);
    }
    return total;
}

}  // namespace

FP GetTotalDamageCanDeal(Frame& frame, const Hero& hero) { return TotalDamage(frame, hero, FP::_0, false); }

FP GetTotalDamageCanDealInDistance(Frame& frame, const Hero& hero, FP distance) {
    return TotalDamage(frame, hero, distance, true);
}

// Predicts health without changing it; zero or less means the damage would kill. When the enemy's
// armour equals the constant, half gets through: 101 damage becomes 50.5, rounded up to 51, and an
// enemy with 60 health is left with 9.
FP GetHPLeftEnemyWhenAddDamage(FP damage, const Hero& enemyFocus) {
    const FP armour = Constant::EFFECTIVE_ARMOR;
    const FP effective = FPMath::Ceil(armour * damage / (armour + enemyFocus.HeroStats.Armor));
    return enemyFocus.EntityHealthComponent.CurrentHealth - effective;
}

namespace {

// Sends the request to every living self-deciding team-mate bot, or to the
// one given team-mate only.
void Broadcast(Frame& frame, const Hero& source, const Hero& enemy, const QHeroBrain& brain, TeamActionType type,
               bool isHighPriority, const Hero* only = nullptr) {
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = LivingHero(frame, record.player);
        if (!ally || ally == &source || !ally->Fields.IsBot) continue;
        // Compared by address, so the chosen team-mate must be the frame's own hero object and not
        // a copy. It must still pass the other filters: alive, a bot and at least PRIVATE level.
        if (only && ally != only) continue;
        if (Level(*ally) < static_cast<int>(BotLevel::PRIVATE)) continue;
        QHeroBrain* other = frame.GetQHeroBrain(ally->Fields.BrainInControl);
        if (!other) continue;
        // Each brain has room for one request, so a new call replaces the previous one, including
        // one of high priority. All four fields are written together so that parts of two requests
        // never mix.
        TeamBotCommuncation& request = other->TeamBotCommuncation;
        request.actionType = type;
        request.team_Source = RefCast<EntityRefHero>(source.EntityRef());
        request.enemyFocus = RefCast<EntityRefHero>(enemy.EntityRef());
        request.IsHighPriority = isHighPriority;
    }
}

}  // namespace

void DoCallAllTeamAttackTogether(Frame& frame, const Hero& agent, const Hero& enemyFocus, const QHeroBrain& brain,
                                 bool isHighPriority) {
    if (Level(agent) < static_cast<int>(BotLevel::BRONZE)) return;
    const bool spawned = frame.Global().gameController.wasSpawnedSuper;
    // Once the super star has spawned, the caller's flag no longer matters: the call is urgent
    // exactly when the target is carrying it.
    const bool priority = spawned ? enemyFocus.HeroScore.isHoldingSuper : isHighPriority;
    Broadcast(frame, agent, enemyFocus, brain, TeamActionType::ATTACK_TOGETHER, priority);
}

// Follows the same level and priority rules as the call to the whole team, but reaches a single
// team-mate. A change to those rules belongs in both functions.
void DoCallTeamAttackTogether(Frame& frame, const Hero& agent, const Hero& enemyFocus, const Hero& team,
                              const QHeroBrain& brain, bool isHighPriority) {
    if (Level(agent) < static_cast<int>(BotLevel::BRONZE)) return;
    const bool spawned = frame.Global().gameController.wasSpawnedSuper;
    const bool priority = spawned ? enemyFocus.HeroScore.isHoldingSuper : isHighPriority;
    Broadcast(frame, agent, enemyFocus, brain, TeamActionType::ATTACK_TOGETHER, priority, &team);
}

void DoCallTeamCoverMe(Frame& frame, const Hero& agent, const Hero& enemyFocus, const QHeroBrain& brain,
                       bool isHighPriority) {
    // After the super star has spawned only its carrier may ask for cover; before that any agent
    // may. Unlike the attack calls, this one has no minimum level for the caller.
    if (frame.Global().gameController.wasSpawnedSuper && !agent.HeroScore.isHoldingSuper) return;
    Broadcast(frame, agent, enemyFocus, brain, TeamActionType::COVER_ME, isHighPriority);
}

// The angle is the smallest turn, not the largest: with an angle of 30 the point is turned from 30
// to about 50 degrees off the line to the enemy, always in the same rotational direction. The
// distance is measured from the team-mate, not from the agent.
FPVector2 GetPosForwardMyTeam(Frame& frame, const Hero& team, const Hero& enemy, FP safeDistance, int32_t angle) {
    const FPVector2 toEnemy = (enemy.Transform2D.Position - team.Transform2D.Position).Normalized();
    const FP turn = RandomAngle(frame, 20, angle, false);
    return team.Transform2D.Position + safeDistance * FPVector2::Rotate(toEnemy, turn);
}

FPVector2 GetPosBehindMyTeam(Frame& frame, const Hero& agent, const Hero& team, const Hero& enemy, FP safeDistance,
                             int32_t angleBehind) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    const FP defensive = Constant::RADIUS_DEFENDSIVE;
    // Near its own base the team-mate has little ground behind it, so the point is taken on the
    // enemy's side instead. Note that the angle's random part is then 20 degrees wide, not the 10
    // used below.
    if (FPVector2::DistanceSquared(team.Transform2D.Position, base) <= defensive * defensive) {
        return GetPosForwardMyTeam(frame, team, enemy, safeDistance, angleBehind);
    }
    const FPVector2 toBase = (base - team.Transform2D.Position).Normalized();
    const FP turn = RandomAngle(frame, 10, angleBehind, false);
    return team.Transform2D.Position + safeDistance * FPVector2::Rotate(toBase, turn);
}

FPVector2 GetPosFire(const Frame& frame, const Hero& agent, SkillType skillType) {
    const FPVector2 at = agent.Transform2D.Position;
    const HeroPosSkillData* config = frame.FindAsset(agent.Fields._posKillConfig);
    if (!config) return at;
    const PosSkill cast = config->GetPosCastSkill(skillType);
    // A zero offset is treated like a missing configuration: the shot is taken to start at the
    // hero's own position.
    if (cast.positionCast == FPVector2{}) return at;
    return GetPosFireTiltedHero(cast.positionCast, at, cast.positionHeight);
}

// Lifts the offset along Y and scales it back to its original length, so only the direction
// changes. An offset of (3, 0) with a lift of 4 leans to (0.6, 0.8) and ends at (1.8, 2.4), still
// 3 from the origin.
FPVector2 GetPosFireTiltedHero(FPVector2 offset, FPVector2 orgin, FP posHigh) {
    const FP length = offset.Magnitude();
    const FPVector2 lean = FPVector2{offset.X, offset.Y + posHigh * Constant::Sin10DegreeValue}.Normalized();
    return orgin + length * lean;
}

// True means the way is clear, which includes the case where the caller says no ray is needed.
bool CheckRaycastToTarget(Frame& frame, const Hero& agent, FPVector2 pos, bool isNeedToUseRaycast, FP range,
                          SkillType skillType) {
    if (!isNeedToUseRaycast) return true;
    const FPVector2 from = GetPosFire(frame, agent, skillType);
    const FP muzzle = FPVector2::Distance(agent.Transform2D.Position, from);
    // A target nearer than the muzzle would lie behind the ray's start and turn the ray back
    // toward the shooter, so a weapon shot at such a target counts as clear.
    if (skillType == SkillType::WEAPON_SKILL && FPVector2::Distance(agent.Transform2D.Position, pos) < muzzle) {
        return true;
    }
    HitBuffer hits;
    const PhysicsScene scene = SceneOf(frame);
    // Range is measured from the hero but the ray starts at the muzzle, so that stretch is
    // subtracted: a range of 6 with the muzzle 1 ahead gives a ray of 5. The ray runs this full
    // length, not just as far as pos.
    return scene.Raycast(from, (pos - from).Normalized(), range - muzzle, frame.Global().gameController.layerObstacle,
                         hits) == 0;
}

Hero* GetTeamInForwardAndInAngleWithEnemy(Frame& frame, const Hero& agent, const Hero& enemy, const QHeroBrain& brain,
                                          FP angleCos, bool isCheckDistance, FP bonusDistance) {
    const FPVector2 me = agent.Transform2D.Position;
    const FPVector2 toEnemy = (enemy.Transform2D.Position - me).Normalized();
    // The ally must be at least 1 unit nearer than the enemy unless the bonus relaxes it: an enemy
    // 6 away with no bonus gives a limit of 5.
    const FP limit = FPVector2::Distance(me, enemy.Transform2D.Position) + bonusDistance - FP::_1;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = LivingHero(frame, record.player);
        if (!ally || ally == &agent) continue;
        const FPVector2 toAlly = ally->Transform2D.Position - me;
        // A cosine limit, so a larger angleCos narrows the cone around the line to the enemy. The
        // first ally inside it is returned, not the one closest to that line.
        if (FPVector2::Dot(toAlly.Normalized(), toEnemy) < angleCos) continue;
        if (isCheckDistance && toAlly.SqrMagnitude() > limit * limit) continue;
        return ally;
    }
    return nullptr;
}

int32_t FindNumberPlayerNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                     FP rangeToCheck, bool isEnemy, bool isCountAgent) {
    int32_t count = 0;
    const auto visit = [&](EntityRefHero ref) {
        const Hero* hero = frame.GetHero(ref);
        // The null check lies inside CanDetectPlayer, so it must come before the hero is used. The
        // agent is left out unless asked for, the opposite sense to the isIgnoreAgent flag of
        // CheckPlayerNearPosition.
        if (!CanDetectPlayer(hero, agent) || (hero == &agent && !isCountAgent)) return;
        if (FPVector2::DistanceSquared(hero->Transform2D.Position, position) <= rangeToCheck * rangeToCheck) ++count;
    };
    if (isEnemy) {
        for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) visit(record.player);
    } else {
        for (const AllyInformation& record : brain.BotSensor.listInfoAllies) visit(record.player);
    }
    return count;
}

// Judges by the weapon's own Range and skips undetected enemies, whereas
// FindNumberPlayerCanAttackToPosition uses the recorded reach and counts all living ones. An enemy
// without weapon data cannot count here.
int32_t FindNumberEnemyCanNormalAttkToPosition(Frame& frame, const Hero& agent, FPVector2 position,
                                               const QHeroBrain& brain) {
    int32_t count = 0;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, agent)) continue;
        const WeaponData* weapon = WeaponDataOf(frame, enemy->Weapon);
        if (!weapon) continue;
        const SkillData* shot = weapon->skillWeapon.Instance(*frame.Assets());
        if (shot && shot->BotSkillInfo.isBlockByObstacle && record.WasBlockByObstacle) continue;
        if (FPVector2::DistanceSquared(enemy->Transform2D.Position, position) <= weapon->Range * weapon->Range) ++count;
    }
    return count;
}

// Estimates one hit from the skill entity rather than from a button. Missing data, or a skill with
// no damage effect on enemies, gives zero.
FP GetSkillDamageCanDeal(Frame& frame, const Skill* skill, const Hero* agent) {
    if (!skill || !agent) return FP::_0;
    const SkillData* data = frame.FindAsset(skill->Fields._SkillDataRef);
    if (!data) return FP::_0;
    const AttrEffectData* damage = SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED);
    if (!damage) return FP::_0;
    // Level 1 adds no level bonus because the level enters as level minus one. An amount of 100
    // with PercentDamage 0.2, a dmg of 0.1 and level 3 gives 100 * 1.2 * 1.2 = 144, before the
    // hero-dependent factor below.
    const FP levelled = (damage->amount * (FP::_1 + skill->Fields.SkillUpgrade.PercentDamage)) *
                        (FP::_1 + data->upgradeData.dmg * (skill->Fields.LevelSkill - FP::_1));
    return levelled * data->PercentBonusDamage(frame, *agent, FP::_0, false);
}

// An enemy without a record cannot be targeted, so the answer is false until the sensor has listed
// it.
bool GetCanTargetEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == enemy) return record.CanHurt;
    }
    return false;
}

bool IsEnemyInBasezone(const QHeroBrain& brain, const Hero& enemy) {
    // The carrier is never treated as being in its base zone, whatever the record says, so callers
    // do not spare it for that reason.
    if (enemy.HeroScore.isHoldingSuper) return false;
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == ref) return record.locationState == LocationState::IN_BASE_ZONE;
    }
    return false;
}

FP GetWPRangeEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        // An empty reference never matches, even if a record holds one too; the caller then gets
        // the default of 2. The two lookups below follow the same rule and fall back to false.
        if (record.player == enemy && !(enemy == EntityRefHero{})) return record.WPRange;
    }
    return FP::_2;
}

bool GetIsUsingShieldInfoEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == enemy && !(enemy == EntityRefHero{})) return record.IsUsingShield;
    }
    return false;
}

bool GetIsWeaponMoveEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == enemy && !(enemy == EntityRefHero{})) return record.IsMoveWeapon;
    }
    return false;
}

// The item must be strictly nearer the agent's base than the enemy is, and no farther from it than
// the agent. With the enemy at 8 and the agent at 5, an item at 5 qualifies and one at 6 does not.
bool CheckItemBehindMeAndEnemy(const Frame& frame, const Hero& agent, const Hero& enemy, FPVector2 itemPos) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    const FP item = FPVector2::DistanceSquared(base, itemPos);
    return item < FPVector2::DistanceSquared(base, enemy.Transform2D.Position) &&
           item <= FPVector2::DistanceSquared(base, agent.Transform2D.Position);
}

FPVector2 GetRandomMyBasePostion(Frame& frame, const Hero& agent) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    const FP dx = frame.RNG().Next(FP::_0, FP::_2);
    const FP dy = frame.RNG().Next(FP::_0, FP::_2);
    // The offsets point toward the middle along X on either side: a base at X = -10 gives a point
    // from -10 to -8, one at 10 gives 10 down to 8. Both draws happen before the branch, so each
    // team uses the generator equally.
    if (base.X <= FP::_0) return {base.X + dx, base.Y + dy};
    return {base.X - dx, base.Y - dy};
}

BaseItem* TakeableStarNear(Frame& frame, FPVector2 at, int maxHits) {
    HitBuffer hits;
    SceneOf(frame).OverlapCircle(at, FP::FromText("1.1"), frame.Global().gameController.layerBaseItem, hits);
    // The limit counts colliders examined, not stars found. With maxHits at 2, a star in third
    // place is missed even if the first two hits were other items.
    for (int i = 0; i < hits.Count() && i < maxHits; ++i) {
        Entity* entity = EntityOfHit(frame, hits[i]);
        // The type must be checked before the reference is cast to an item reference, because the
        // cast below relies on it.
        if (!entity || entity->EntityRef().Type() != EntityTypes::BaseItem) continue;
        auto* item = frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(entity->EntityRef()));
        const ItemSpec* spec = item ? frame.FindAsset(item->ItemInfo._itemSpec) : nullptr;
        if (spec && spec->ItemType == ItemType::NORMAL_STAR && item->ItemInfo.canTakeItem) return item;
    }
    return nullptr;
}

}  // namespace Lockstep
