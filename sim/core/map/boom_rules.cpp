/*
 * Runs the bomb as a state machine driven by the countdown currentTimeState. BoomOnUpdate lowers
 * it on each call, and when it runs out BoomChangeNextState looks for a target through
 * FindTargetToMoving or moves the ending on. BoomSteer moves the bomb and, through
 * TriggerWithOther, notices a touch. A touch and an expired lifetime both go through
 * DestroyBoomEntity, which only starts the ending; damage and removal follow in the DESTROY state.
 * BoomInit has to run first, since it sets the starting state, timers and speed.
 */
#include "sim/core/map/boom_rules.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/modes/mode_helpers.h"

namespace Lockstep {

namespace {

constexpr FP kChaseRefresh = FP::_0_50;
constexpr FP kIdleRefresh = FP::_0_20;
constexpr FP kFuse = FP::_0_10;
constexpr FP kTouchMargin = FP::_0_20;
constexpr uint8_t kWeaponSkill = 254;

}  // namespace

void BoomInit(Frame& f, BoomEntity& bomb, FP x, FP y) {
    const BoomData* data = f.FindAsset(bomb.Fields._boomData);
    BoomEntityFields& b = bomb.Fields;
    b.currentState = BoomState::DELAY;
    if (data) {
        b.currentTimeState = data->delayTime;
        b.currentTimeDestroy = data->destroyTime;
        b.speed = data->MinSpeed;
        SetPrefab(f, bomb.Prefab, data->PrefabName);
        bomb.EntityHealthComponent.CurrentHealth = bomb.EntityHealthComponent.MaxHealth = data->MaxHealth;
    }
    bomb.Transform2D.Position = {x, y};
    if (Hero* target = FindClosestHero(f, bomb)) {
        bomb.Transform2D.Rotation =
            AngleFromDir((target->Transform2D.Position - bomb.Transform2D.Position).Normalized());
    }
    if (data && f.Assets()) {
        const NavMeshAgentConfig* agent = data->agentConfig.Instance(*f.Assets());
        bomb.NavMeshAgent.Config = agent ? agent->Id() : 0;
    }
}

void BoomOnUpdate(Frame& f, BoomEntity& bomb) {
    BoomEntityFields& b = bomb.Fields;
    b.currentTimeState -= f.DeltaTime();
    if (b.currentTimeState <= FP::_0) BoomChangeNextState(f, bomb);
    b.currentTimeDestroy -= f.DeltaTime();
    // Once the ending has begun, the expired lifetime must not call DestroyBoomEntity again: that
    // would restart the fuse on each tick and mark a touched bomb as killed, cancelling its
    // explosion.
    const bool active = b.currentState == BoomState::DELAY || b.currentState == BoomState::UPDATE_TARGET ||
                        b.currentState == BoomState::MOVING;
    if (b.currentTimeDestroy <= FP::_0 && active) DestroyBoomEntity(bomb, true);
}

void BoomChangeNextState(Frame& f, BoomEntity& bomb) {
    BoomEntityFields& b = bomb.Fields;
    const BoomData* data = f.FindAsset(b._boomData);
    switch (b.currentState) {
        case BoomState::DELAY:
            FindTargetToMoving(f, bomb);
            if (data) bomb.DynamicBody.InitKinematic(data->boomShapeConfig);
            bomb.DynamicBody.Layer = TagManager::Layer(TagManager::INTERACTIVE);
            // Damage is enabled on leaving DELAY, not in BoomInit.
            bomb.EntityHealthComponent.CanTakeDamage = true;
            break;
        case BoomState::UPDATE_TARGET:
        case BoomState::MOVING:
            FindTargetToMoving(f, bomb);
            break;
        case BoomState::WAITING_TO_DESTROY:
            b.currentState = BoomState::DESTROY;
            // The blast comes after the 0.10 fuse and this further 0.20, so about 0.30 after the
            // touch, rounded up to whole ticks.
            b.currentTimeState = kIdleRefresh;
            break;
        case BoomState::DESTROY: {
            // Hits each living hero in the radius, not just the one touched. A radius of 3 gives a
            // reach of 9, and a hero at exactly that squared distance is still hurt.
            if (!b.WasKilledByDamaged && data) {
                const FP reach = data->RadiusExplosion * data->RadiusExplosion;
                for (auto h = f.GetAllHeroes(false); h.Next();) {
                    Hero& hero = *h.Current;
                    if (hero.HeroStats.IsDie) continue;
                    if (FPVector2::DistanceSquared(hero.Transform2D.Position, bomb.Transform2D.Position) > reach)
                        continue;
                    Svc(f).TakeSelfDamage(f, hero, data->DamageExplosion, kWeaponSkill);
                }
            }
            f.DestroyBoomEntity(&bomb);
            break;
        }
    }
}

void FindTargetToMoving(Frame& f, BoomEntity& bomb) {
    // The early return leaves state and timer as they were, so an expired countdown leads back
    // here on the next update.
    if (!Svc(f).HasNavMesh(f)) {
        f.LogError("Navmesh is null");
        return;
    }
    BoomEntityFields& b = bomb.Fields;
    if (Hero* target = FindClosestHero(f, bomb)) {
        bomb.NavMeshAgent.SetTarget(target->Transform2D.Position);
        b.currentTimeState = kChaseRefresh;
        b.currentState = BoomState::MOVING;
    } else {
        // With nobody in range the bomb is sent to its own position, so it stays put and looks
        // again after 0.20 rather than 0.50.
        bomb.NavMeshAgent.SetTarget(bomb.Transform2D.Position);
        b.currentTimeState = kIdleRefresh;
        b.currentState = BoomState::UPDATE_TARGET;
    }
}

Hero* FindClosestHero(Frame& f, BoomEntity& bomb) {
    const BoomData* data = f.FindAsset(bomb.Fields._boomData);
    if (!data) return nullptr;
    const FP reach = data->detectRadius * data->detectRadius;
    Hero* best = nullptr;
    FP bestDistance;
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& hero = *h.Current;
        if (hero.HeroStats.IsDie || hero.HeroStats.IsSpecialMove) continue;
        const FP d = FPVector2::DistanceSquared(hero.Transform2D.Position, bomb.Transform2D.Position);
        if (d > reach || (best && d >= bestDistance)) continue;
        best = &hero;
        bestDistance = d;
    }
    return best;
}

void TriggerWithOther(Frame& f, BoomEntity& bomb) {
    const BoomData* data = f.FindAsset(bomb.Fields._boomData);
    if (!data) return;
    Hero* hero = FindClosestHero(f, bomb);
    if (!hero) return;
    // The hero's own radius plays no part: a bomb circle of 0.5 gives a touch distance of 0.7, so
    // a hero centre 0.6 away sets it off (0.36 against 0.49).
    const FP touch = data->boomShapeConfig.CircleRadius + kTouchMargin;
    if (touch * touch < FPVector2::DistanceSquared(hero->Transform2D.Position, bomb.Transform2D.Position)) return;
    bomb.Fields.targetHero = RefTo(*hero);
    DestroyBoomEntity(bomb, false);
}

void DestroyBoomEntity(BoomEntity& bomb, bool wasKilled) {
    bomb.EntityHealthComponent.CanTakeDamage = false;
    bomb.Fields.currentState = BoomState::WAITING_TO_DESTROY;
    bomb.Fields.currentTimeState = kFuse;
    bomb.Fields.WasKilledByDamaged = wasKilled;
    bomb.DynamicBody.SetFlag(DynamicBody::Enabled, false);
}

void BoomSteer(Frame& f, BoomEntity& bomb, FPVector2 waypoint) {
    const BoomData* data = f.FindAsset(bomb.Fields._boomData);
    if (!data) return;
    BoomEntityFields& b = bomb.Fields;
    // Acceleration is scaled by the tick length, but speed is added whole at each step below, so
    // MinSpeed and MaxSpeed are distances per call.
    b.speed = FPMath::Min(b.speed + f.DeltaTime() * data->Accelerate, data->MaxSpeed);
    const FPVector2 direction = (waypoint - bomb.Transform2D.Position).Normalized();
    // On the waypoint itself the direction is zero and has no angle, so the old rotation stays.
    if (direction != FPVector2{}) {
        bomb.Transform2D.Rotation = FPMath::LerpRadians(bomb.Transform2D.Rotation, AngleFromDir(direction), FP::_0_50);
    }
    bomb.Transform2D.Position += direction * b.speed;
    TriggerWithOther(f, bomb);
}

}  // namespace Lockstep
