/*
 * Lets the bots' brains think once a tick and turns the waypoints of the navigation step into
 * movement. Update runs the bot rules for a living hero, and the steering signal is then sorted by
 * entity type. A bot hero moves through HeroRules after its direction has been bent around
 * team-mates, while a bomb has its transform written directly. Reaching the target stops a bot
 * hero. The system holds no state of its own: what it reads and writes lives in the frame's
 * records.
 */
#include "sim/core/systems/bot_control_system.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/systems/hero_control.h"

namespace Lockstep {
namespace {

// A bomb turns by at most about half a radian a tick.
constexpr FP kBombTurn = FP::_0_50;
// Bodies this much apart, or less, touch.
constexpr FP kTouchMargin = FP::_0_05;
// A slide along a team-mate shorter than this share of the wish is a meeting
// head on.
constexpr FP kHeadOn = FP::_0_25;

}  // namespace

void BotControlSystem::Update(Frame& f) {
    QHeroBrainIterator it = f.GetAllQHeroBrains(false);
    while (it.Next()) {
        QHeroBrain& brain = *it.Current;
        Hero* hero = f.GetHero(brain.Fields.playerInControl);
        // A brain whose hero reference finds nothing is logged and passed over, so the remaining
        // brains still think this tick.
        if (!hero) {
            f.LogError("Cant get agent from brain");
            continue;
        }
        if (!hero->HeroStats.IsDie) BotRulesOf(f).Update(f, brain, *hero);
    }
}

void BotControlSystem::OnNavMeshUpdateSteering(Frame& f, NavMeshAgent& agent, Entity& entity, SteeringData& data) {
    // The type tag must be tested before the cast, since the header is reinterpreted in place as a
    // Hero or a BoomEntity.
    if (entity._ref._type == EntityTypes::Hero) {
        Hero& hero = reinterpret_cast<Hero&>(entity);
        // Set for player heroes too, so that the mesh does not move them; SteerHero then runs for
        // bots alone.
        data.IgnoreInternalSteering = true;
        if (hero.Fields.IsBot) SteerHero(f, agent, hero, data);
    } else if (entity._ref._type == EntityTypes::BoomEntity) {
        SteerBomb(f, reinterpret_cast<BoomEntity&>(entity), data);
    }
}

void BotControlSystem::SteerHero(Frame& f, NavMeshAgent& agent, Hero& hero, SteeringData& data) {
    // Movement is cleared first, so a hero that may neither move nor turn below is left standing.
    hero.Fields.canMove = false;
    hero.DynamicBody.Velocity = FPVector2{};
    // A special or fixed skill move heads straight for the agent's final target and skips the
    // detour around team-mates. Otherwise the hero follows the next path corner, whose X and Z are
    // the simulation's X and Y.
    const bool followTarget = hero.HeroStats.IsSpecialMove || hero.HeroAttr.IsEfUseSkillFixedMove;
    const FPVector2 target = followTarget ? agent.Target : FPVector2{data.Waypoint.X, data.Waypoint.Z};
    FPVector2 dir = target - hero.Transform2D.Position;
    if (!followTarget) dir = WayAroundTeamMates(f, hero, dir);
    const HeroRules& rules = HeroRulesOf(f);
    if (hero.HeroStats.IsCanMove) {
        rules.BotUpdateMove(f, hero, dir);
    } else if (hero.HeroAttr.IsEfUseSkillFixedMove) {
        // A hero held in place by a fixed-move skill still turns toward its target; without game
        // data the turn speed is zero.
        const BaseGameData* gameData = GameDataOf(f);
        rules.UpdateRotationOnlyByDirection(f, hero, dir, gameData ? gameData->rotateSpeedForFixedRotate : FP::_0);
    }
    if (hero.HeroAttr.IsEfHold && dir.SqrMagnitude() > FP::_0) hero.Fields.canMove = true;
}

FPVector2 BotControlSystem::WayAroundTeamMates(Frame& f, const Hero& hero, FPVector2 dir) {
    const FPVector2 at = hero.Transform2D.Position;
    const FP wish = dir.Magnitude();
    for (auto it = f.GetAllHeroes(false); it.Next();) {
        const Hero& mate = *it.Current;
        if (&mate == &hero || mate.HeroStats.IsDie || mate.Fields.TeamId != hero.Fields.TeamId) continue;
        const FPVector2 offset = mate.Transform2D.Position - at;
        const FP touch = hero.DynamicBody.Shape.CircleRadius + mate.DynamicBody.Shape.CircleRadius + kTouchMargin;
        if (offset.SqrMagnitude() > touch * touch) continue;
        const FPVector2 toMate = offset.Normalized();
        // The part of the wish that points at the team-mate. Zero or less means the hero is
        // already moving past or away, so this mate blocks nothing.
        const FP into = FPVector2::Dot(dir, toMate);
        if (into <= FP::_0) continue;
        // Removing that part leaves the sideways rest. A wish of (0.6, 0.8) with the mate at (0,
        // 1) gives into 0.8 and a slide of (0.6, 0), which is long enough to keep. A wish of (0.1,
        // 0.99) leaves only 0.1, so the hero sidesteps at the full length of its wish.
        const FPVector2 slide = dir - toMate * into;
        if (slide.Magnitude() >= wish * kHeadOn) return slide;
        return FPVector2{toMate.Y, -toMate.X} * wish;  // to its right
    }
    return dir;
}

void BotControlSystem::SteerBomb(Frame& f, BoomEntity& bomb, SteeringData& data) {
    // States past MOVING return before the data is touched, so the agent's own steering setting
    // stays as it was.
    if (static_cast<uint8_t>(bomb.Fields.currentState) > static_cast<uint8_t>(BoomState::MOVING)) return;
    data.IgnoreInternalSteering = true;
    const BoomData* boom = f.FindAsset(bomb.Fields._boomData);
    if (!boom) return;
    FP& speed = bomb.Fields.speed;
    // Acceleration is scaled by the tick length but the speed is not: it is added to the position
    // as a distance per tick, and MaxSpeed caps that distance.
    speed = speed + f.DeltaTime() * boom->Accelerate;
    if (speed >= boom->MaxSpeed) speed = boom->MaxSpeed;

    Transform2D& t = bomb.Transform2D;
    const FPVector2 v = (FPVector2{data.Waypoint.X, data.Waypoint.Z} - t.Position).Normalized();
    const FPVector2 facing = FPVector2::Rotate(FPVector2::Up(), t.Rotation).Normalized();
    const FP s = FPVector2::SignedAngle(facing, v);
    FP e = s;
    // Beyond half a turn the shorter way round is measured, so the share of the turn taken below
    // matches the arc really travelled. With an angle of 1 radian the share is 0.5. The zero test
    // guards the division.
    if (FPMath::Abs(s) > FP::Pi) e = FP::PiTimes2 - FPMath::Abs(s);
    if (e != FP::_0) t.Rotation = FPMath::LerpRadians(t.Rotation, t.Rotation + s, kBombTurn / FPMath::Abs(e));
    t.Position = t.Position + v * speed;
    // Runs after the move, so triggers are tested at the new position.
    SkillRulesOf(f).BombTriggerWithOther(f, bomb);
}

void BotControlSystem::OnNavMeshTargetReached(Frame&, NavMeshAgent&, Entity& entity) {
    if (entity._ref._type != EntityTypes::Hero) return;
    Hero& hero = reinterpret_cast<Hero&>(entity);
    if (!hero.Fields.IsBot) return;
    hero.Fields.canMove = false;
    hero.DynamicBody.Velocity = FPVector2{};
    hero.HeroStats.CurentMoveSpeed = FP::_0;
}

void BotControlSystem::InitEnemyInfo(Frame& f, Hero& agent, QHeroBrain& heroBrain) {
    const HeroRules& heroes = HeroRulesOf(f);
    int32_t n = 0;
    Hero* nearest = nullptr;
    FP nearestDistance;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie || !heroes.IsEnemyTeam(agent, hero)) continue;
        // A full record list stops the recording but not the search, so the nearest enemy may be
        // one without a record.
        if (n < BotSensor::listInfoEnemiesSize) {
            BotRulesOf(f).InitEnemyInfo(f, hero, heroBrain.BotSensor.listInfoEnemies[n++]);
        }
        const FP distance = FPVector2::DistanceSquared(hero.Transform2D.Position, agent.Transform2D.Position);
        if (!nearest || distance < nearestDistance) {
            nearest = &hero;
            nearestDistance = distance;
        }
    }
    // With no living enemy the reference keeps its earlier value.
    if (nearest) heroBrain.BotWorldState.nearestEnemy = RefOf(*nearest);
}

}  // namespace Lockstep
