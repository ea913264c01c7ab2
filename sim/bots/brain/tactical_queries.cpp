#include "sim/bots/brain/tactical_queries.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// Shots from closer than this are not aimed; a carrier never stops nearer its
// base than the push-out distance; the enemy base keeps bots at this distance
// while the super star lies on the ground.
constexpr FP kMinAimDistance = FP::_2;
constexpr FP kCarrierPushOut = FP::FromInt(3);
constexpr FP kEnemyBasePushOut = FP::FromInt(3);

int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }

bool IsLiving(const Hero* hero) { return hero && !hero->HeroStats.IsDie; }

const SkillData* SkillDataOf(Frame& frame, EntityRefSkill ref) {
    const Skill* skill = frame.GetSkill(ref);
    return skill ? frame.FindAsset(skill->Fields._SkillDataRef) : nullptr;
}

// A line skill aimed at the bot: within reach and within about 20 degrees.
bool AimsAt(const Hero& enemy, const Hero& bot, const SkillData& skill) {
    if (skill.rangeType != RangeType::DIRECTION_SIMPLE && skill.rangeType != RangeType::CUSTOM_ANGLE) return false;
    const FPVector2 toBot = bot.Transform2D.Position - enemy.Transform2D.Position;
    const FP distance = toBot.Magnitude();
    if (distance < kMinAimDistance || distance > skill.Range) return false;
    return FPVector2::Dot(toBot.Normalized(), Facing(enemy)) >= Constant::Cos20DegreeValue;
}

InGameMode ModeOf(const Frame& frame) {
    const AssetRefBaseGameData ref = frame.Global().gameController._gameData;
    const BaseGameData* data = ref.IsNone() ? nullptr : frame.FindAsset(ref);
    return data ? data->gameMode : InGameMode::TEAM_COLLECT_STAR;
}

}  // namespace

FPVector2 GetMyTeamBasePosition(const Frame& frame, const Hero& hero) {
    const GameController& game = frame.Global().gameController;
    return hero.Fields.TeamId == TeamId::RED ? game.baseRedPosition : game.baseBluePosition;
}

FPVector2 GetEnemyBasePosition(const Frame& frame, const Hero& hero) {
    const GameController& game = frame.Global().gameController;
    return hero.Fields.TeamId == TeamId::RED ? game.baseBluePosition : game.baseRedPosition;
}

FPVector2 Facing(const Hero& hero) { return FPVector2::Rotate(FPVector2::Up(), hero.Transform2D.Rotation); }

bool CanDetectPlayer(const Hero* playerToCheck, const Hero& agent) {
    if (!IsLiving(playerToCheck)) return false;
    if (!agent.Fields.IsBot) return true;
    if (playerToCheck->Fields.TeamId == agent.Fields.TeamId || !playerToCheck->HeroStats.IsInvisible) return true;
    if (playerToCheck->Fields.IsBot) {
        return playerToCheck->HeroScore.isHoldingSuper || Level(agent) >= Level(*playerToCheck);
    }
    return Level(agent) > static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
}

bool IsMyScoreTeamWinning(const Frame& frame, const Hero& agent) {
    const GameScore& score = frame.Global().gameController.gameScore;
    if (agent.Fields.TeamId == TeamId::RED) return score.teamRedScore > score.teamBlueScore;
    return score.teamBlueScore > score.teamRedScore;
}

bool IsAgentCanAttackOtherPlayers(const Frame& frame, const Hero& agent, const Hero& targetPlayer) {
    const bool strongerBot = targetPlayer.Fields.IsBot && Level(targetPlayer) > Level(agent);
    return !(strongerBot && IsMyScoreTeamWinning(frame, agent));
}

bool IsInEnemySide(const Frame& frame, const Hero& agent, FP bonus) {
    const FPVector2 base = GetMyTeamBasePosition(frame, agent);
    return FPMath::Abs(agent.Transform2D.Position.X - base.X) >
           FPVector2::Distance(Constant::CENTER_POSITION, base) + bonus;
}

bool FindPlayerFocusMe(Frame& frame, const Hero& currentBot, const QHeroBrain& heroBrain, FPVector2& dirFocus,
                       EntityRefHero& playerFocus) {
    playerFocus = EntityRefHero::None;
    for (const EnemyInformation& record : heroBrain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!IsLiving(enemy)) continue;
        bool threat = false;
        if (enemy->HeroAttr.IsEfCastingNormal || !enemy->HeroAttr.CastingEffect.IsDoneFireSkill) {
            const SkillData* cast = SkillDataOf(frame, enemy->HeroAttr.CastingEffect.SkillRef);
            threat = cast && AimsAt(*enemy, currentBot, *cast);
        } else if (enemy->Weapon.IsFiring && !record.IsMoveWeapon) {
            const SkillData* shot = SkillDataOf(frame, enemy->Weapon.curreningSkill);
            if (shot && shot->rangeType == RangeType::POSITION) {
                const FPVector2 fromPoint = currentBot.Transform2D.Position - enemy->Weapon.PosFire;
                if (fromPoint.SqrMagnitude() <= shot->Radius * shot->Radius) {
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
    const FP mine = FPMath::Abs(h.Transform2D.Position.X - baseX) + bonousRange;
    int32_t count = 0;
    for (const AllyInformation& record : heroBrain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!IsLiving(ally) || ally == &h) continue;
        if (FPMath::Abs(ally->Transform2D.Position.X - baseX) > mine) ++count;
    }
    return count;
}

FP RandomAngle(Frame& frame, int32_t angle, int32_t minAngle, bool isRandomNegativeAngle) {
    const int32_t step = frame.RNG().Next(0, angle);
    FP result = FP::FromInt(minAngle + step) * FP::Deg2Rad;
    const int32_t side = frame.RNG().Next(0, 2);
    if (side == 0 && isRandomNegativeAngle) result = -result;
    return result;
}

FPVector2 ClampDestination(Frame& frame, Hero& agent, FPVector2 destination) {
    const FPVector2 position = agent.Transform2D.Position;
    if (agent.HeroScore.isHoldingSuper) {
        const FPVector2 base = GetMyTeamBasePosition(frame, agent);
        if (FPVector2::DistanceSquared(destination, base) <= Constant::FP_2_5 * Constant::FP_2_5) {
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
        if (frame.Global().gameController.isSuperStarDrop && awayFromHome) {
            const FPVector2 enemyBase = GetEnemyBasePosition(frame, agent);
            if (FPVector2::DistanceSquared(destination, enemyBase) < kEnemyBasePushOut * kEnemyBasePushOut) {
                destination = enemyBase + kEnemyBasePushOut * (destination - enemyBase).Normalized();
            }
        }
    } else if (IsSurvivalMode(frame)) {
        destination = ClampPosOutsideSafezone(frame, destination);
    }
    return destination;
}

void SetDestination(Frame& frame, Hero& agent, FPVector2 destination) {
    agent.NavMeshAgent.SetTarget(ClampDestination(frame, agent, destination));
}

}  // namespace Lockstep
