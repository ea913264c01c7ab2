#include "client/match/view/bullets/bullet_views.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/view/bullets/bullet_looks.h"
#include "client/match/view/hero/animation/player_pos_spawn_effect.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/env_object.h"
#include "platform/base/enum_names.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/combat/weapons/bullet_kinds.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

float ToFloat(Lockstep::FP v) { return static_cast<float>(static_cast<double>(v.RawValue) / 65536.0); }
// How far a delayed-move bullet's flight height strays from its pool's height, either way.
constexpr float kDelayMoveSpread = 0.5f;

// A lobbed shot lands with a thud; a straight one, a bounce or a pellet says nothing as it goes.
GeneralSoundType DestroySoundOf(BulletMotion kind) {
    switch (kind) {
        case BulletMotion::Projectile:
        case BulletMotion::HeightArc:
        case BulletMotion::DelayMove:
            return GeneralSoundType::EXPLORE_HIT_GROUND;
        case BulletMotion::Ride:
        case BulletMotion::GrapeShot:
        case BulletMotion::Bouncing:
            break;
    }
    return GeneralSoundType::NONE;
}

SimulatedBounce BounceOf(const Lockstep::Bullet& bullet, glm::vec3 position) {
    const Lockstep::ProjectTilePath& arc = bullet.Fields.movePath;
    SimulatedBounce state;
    state.curBounce = bullet.Fields.CurBounce;
    state.time = ToFloat(bullet.Fields.destroyByTime.CurrentTime);
    state.timeToDestroy = ToFloat(bullet.Fields.destroyByTime.timeToDestroy);
    state.position = position;
    state.arcStart = {ToFloat(arc.startPos.X), 0.0f, ToFloat(arc.startPos.Y)};
    state.arcForward = {ToFloat(arc.forward.X), 0.0f, ToFloat(arc.forward.Y)};
    state.arcSpeed = ToFloat(arc.initialVelocity.X);
    state.arcLift = ToFloat(arc.initialVelocity.Y);
    return state;
}

}  // namespace

void BulletWP::Copy(const BulletWP& wp) {
    skillType = wp.skillType;
    step = wp.step;
    bellong = wp.bellong;
    yAxis = wp.yAxis;
}

void BulletWP::Begin(glm::vec3 start) {
    isActive = true;
    isDestroy = false;
    isFinished = false;
    delayCur = 0.0f;
    age = 0.0f;
    impactAge = -1.0f;
    finishEffects = 0;
    currentBounce = 0;
    curDegree = 0.0f;
    rollDegrees = 0.0f;
    trail.clear();
    firePoint = start;
    Owner().SetActive(true);
}

void BulletWP::Record(glm::vec3 head) {
    if (!trail.empty() && glm::length(trail.back() - head) < 0.02f) return;
    trail.push_back(head);
    if (trail.size() > static_cast<std::size_t>(trailPoints)) trail.erase(trail.begin());
}

void BulletWP::Effect(NewEffectType type, glm::vec3 at) {
    ++finishEffects;
    impactAt = {at.x, 0.0f, at.z};
    impactAge = 0.0f;
    if (effects) effects->ActiveEffect(type, at, 0.0f, Side());
}

void BulletWP::SetupBullet(Engine::Object& parent) {
    motion = BulletMotion::Ride;
    Owner().SetParent(&parent, Engine::Keep::Local);
    Owner().SetLocalPosition({0.0f, yAxis, 0.0f});
    Owner().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Begin(Owner().Position());
    Record(Owner().Position());
}

void BulletWP::ActiveProjectile(glm::vec3 start, glm::vec3 end, float randomValue) {
    motion = BulletMotion::Projectile;
    const glm::vec3 s{start.x, yAxis, start.z};
    const glm::vec3 e{end.x, 0.0f, end.z};
    const float d = glm::length(s - e);
    float gravity = minGravity;
    tiltDegrees = 0.0f;
    if (d >= minDistance) {
        tiltDegrees = randomZAngle[0] + (randomZAngle[1] - randomZAngle[0]) * randomValue;
        gravity = minGravity + (Gravity - minGravity) * std::clamp(d / Range, 0.0f, 1.0f);
    }
    projectilePath.gravity = gravity;
    glm::vec3 forward = e - s;
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // The tilt leans the arc sideways: its up turns about the line of flight, and the shell still comes down
    // over its aim.
    const float tilt = glm::radians(tiltDegrees);
    const glm::vec3 up = std::cos(tilt) * glm::vec3(0.0f, 1.0f, 0.0f) +
                         std::sin(tilt) * glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    projectilePath.SetupWithForward(s, e, forward, up);
    endPoint = e;
    Begin(s);
    glm::vec3 head = s;
    projectilePath.UpdateMove(0.0f, head);
    Owner().SetPosition(head);
    Record(head);
}

void BulletWP::ActiveHeightArc(glm::vec3 start, glm::vec3 end, const NewProjectilData& data) {
    motion = BulletMotion::HeightArc;
    newProjectilePath.projectileData = data;
    const glm::vec3 s{start.x, yAxis, start.z};
    const glm::vec3 e{end.x, 0.0f, end.z};
    glm::vec3 forward = e - s;
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    newProjectilePath.SetUpProjectile(s, e, forward, {0.0f, 1.0f, 0.0f});
    endPoint = e;
    Begin(s);
    curDegree = InitialDegreeRotaion;
    Owner().SetPosition(s);
    Record(s);
}

void BulletWP::ApplyTemplate(ShotLook kindLook) {
    look = kindLook;
    if (!model) return;
    look.head = model->head;
    look.flash = model->flash;
    look.burst = model->burst;
    look.shade = model->shade;
    look.size *= model->size;
    trailPoints = model->trail;
}

void BulletWP::ActiveBouncing(glm::vec3 start, glm::vec3 end) {
    motion = BulletMotion::Bouncing;
    Owner().SetParent(nullptr);
    bouncingMovePath.SetupBounce(start, end);
    endPoint = {end.x, 0.0f, end.z};
    Begin(start);
    Owner().SetPosition(start);
    Record(start);
}

void BulletWP::FollowBounce(const SimulatedBounce* bullet, const SimulatedBounce* before, float interpolation) {
    if (isDestroy || isFinished) return;
    glm::vec3 position;
    bool bounced = false;
    isFinished = bouncingMovePath.FollowMove(bullet, before, interpolation, position, bounced);
    Owner().SetPosition(position);
    // Told before the path counts the bounce: the count so far decides.
    if (bounced) OnDoBouncing();
}

void BulletWP::OnDoBouncing() {
    const int before = currentBounce++;
    const glm::vec3 p = Owner().Position();
    if (isShowFXAfterBouncingTime && before < bouncingMovePath.BounceTimes) {
        Effect(fxBulletFinishMoveType, p);
        return;
    }
    Effect(NewEffectType::EXPLOSION_1C_BOUNCING, p);
    if (effects)
        effects->PlayBulletSound(bouncingMovePath.BounceTimes == before + 1 ? exploreSound : bouncingSound, p, bellong);
}

float BulletWP::DelayMoveHeight(float random) const {
    return std::max(0.0f, yAxis - kDelayMoveSpread + 2.0f * kDelayMoveSpread * random);
}

void BulletWP::ActiveDelayMove(Engine::Object& parent, glm::vec3 end, float flightHeight) {
    SetupBullet(parent);
    motion = BulletMotion::DelayMove;
    delayStart_ = parent.Position();
    startBulletPos_ = Owner().Position();
    endPoint = {end.x, 0.0f, end.z};
    baseDistance_ = glm::length(glm::vec3(delayStart_.x, 0.0f, delayStart_.z) - endPoint);
    flightHeight_ = flightHeight;
    realStartPos_ = {startBulletPos_.x, flightHeight_, startBulletPos_.z};
    tempTime_ = 0.0f;
}

void BulletWP::StepDelayMove(float deltaTime) {
    const glm::vec3 p = Owner().Parent() ? Owner().Parent()->Position() : Owner().Position();
    const glm::vec3 moved{p.x - delayStart_.x, 0.0f, p.z - delayStart_.z};
    if (glm::length(moved) < 1e-4f) {
        // The simulated bullet waits: the body rises from the fire point.
        if (tempTime_ < timeTrailGetPos) tempTime_ += deltaTime * speed;
        const float k = std::min(1.0f, tempTime_ / timeTrailGetPos);
        Owner().SetPosition(startBulletPos_ + (realStartPos_ - startBulletPos_) * k);
        return;
    }
    // Then it sinks from its height onto the aim as the root travels there, and not below the ground.
    const float share = baseDistance_ > 1e-4f ? std::clamp(glm::length(moved) / baseDistance_, 0.0f, 1.0f) : 1.0f;
    Owner().SetPosition({p.x, flightHeight_ * (1.0f - share), p.z});
}

void BulletWP::DestroyBullet(bool isFinishMove) {
    // A height-arc shell lands with its finish on every release, even after a wall stopped it; the others
    // end once.
    if (isDestroy && !(isFinishMove && motion == BulletMotion::HeightArc)) return;
    // A bouncing bullet that bursts on every bounce shows no extra finish at its end.
    const bool finish = isFinishMove && !(motion == BulletMotion::Bouncing && isShowFXAfterBouncingTime);
    if (finish) Effect(fxBulletFinishMoveType, Owner().Position());
    isDestroy = true;
}

void BulletWP::CountTail(float deltaTime) {
    delayCur += deltaTime;
    if (delayCur > delayDestroyTail) isActive = false;
}

void BulletWP::DoUpdate(float deltaTime) {
    age += deltaTime;
    if (impactAge >= 0.0f) impactAge += deltaTime;
    if (isDestroy || isFinished) {
        CountTail(deltaTime);
        return;
    }
    glm::vec3 head = Owner().Position();
    switch (motion) {
        case BulletMotion::Ride:
        case BulletMotion::GrapeShot:
        case BulletMotion::Bouncing:  // moved by its root from the simulated bullet
            break;
        case BulletMotion::DelayMove:
            StepDelayMove(deltaTime);
            break;
        case BulletMotion::Projectile:
            if (projectilePath.UpdateMove(deltaTime, head)) {
                isFinished = true;
            } else {
                Owner().SetPosition(head);
            }
            break;
        case BulletMotion::HeightArc:
            if (newProjectilePath.UpdateMove(deltaTime, head)) {
                isFinished = true;
            } else {
                Owner().SetPosition(head);
                if (newProjectilePath.CurrentTimeMove() < timeToRotate && curDegree > 0.0f) {
                    rollDegrees += curDegree * deltaTime;
                    curDegree = std::max(0.0f, curDegree - degreeDecrease * deltaTime);
                }
            }
            break;
    }
    Record(Owner().Position());
}

void BulletWP::OnTouch(const std::string& tag, EnvObject* stone, PlayerEntity* hero) {
    const glm::vec3 p = Owner().Position();
    if (tag == "Grass") {
        // Leaves fly where a shot goes through a bush, and the shot goes on.
        if (effects) effects->ActiveEffect(NewEffectType::PAR_EFFECT_FLY_BRUSH, p);
    } else if (tag == "NeutronShield") {
        Effect(NewEffectType::PAR_EFFECT_STONE_COLLISION, p);
        DestroyBullet(false);
    } else if (tag == "Wall") {
        Effect(NewEffectType::EXPLOSION_COLLISION_ENVIR, p);
        DestroyBullet(false);
    } else if (tag == "Player") {
        // The shooter's side passes through, as the simulation's layers have it.
        if (!isForwardBullet || (hero && hero->teamID == shooterTeam)) return;
        if (hero) {
            impactAt = hero->Owner().Position();
            if (HeroEffects* struck = hero->Effects())
                struck->ActiveEffect(Lockstep::MyRobotFxType::FX_BULLET_COLLISION, true);
        }
        DestroyBullet(false);
    } else if (tag == "ObjStone") {
        Effect(NewEffectType::EXPLOSION_COLLISION_ENVIR, p);
        if (stone) stone->ShowEffectCollideBullet();
    }
}

void BulletWP::Draw(const ShotEffects& shots, Engine::Renderer& renderer) const {
    if (!isActive) return;
    const bool lobbed =
        motion == BulletMotion::Projectile || motion == BulletMotion::HeightArc || motion == BulletMotion::DelayMove;
    if (muzzleShown && !trail.empty()) {
        const glm::vec3 direction = trail.size() > 1 ? trail.back() - trail.front() : glm::vec3(0, 0, 1);
        shots.DrawMuzzleAt(renderer, Side(), look, firePoint, direction, age);
    }
    if (!isDestroy) shots.DrawBody(renderer, Side(), look, trail, lobbed, age, rollDegrees);
    if (impactAge >= 0.0f) {
        ShotLook burst = look;
        // A lobbed shot always lands with a blast, whatever it flew as.
        if (lobbed && burst.burst == ShotBurst::Sparks) burst.burst = ShotBurst::Blast;
        const glm::vec3 along = trail.size() > 1 ? trail.back() - trail.front() : glm::vec3(0, 0, 1);
        shots.DrawImpactAt(renderer, Side(), burst, impactAt, impactAge / kImpactSeconds, along);
    }
}

void BulletEntityPrefabRoot::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) {
    BindTo(listener);
    bulletWP = nullptr;
    // A pooled root learns its skill afresh: the last bullet's is none of this one's.
    skillType = Lockstep::SkillType::NONE;
    SetUpBullet(frame);
}

void BulletEntityPrefabRoot::SetUpBullet(Lockstep::Frame& frame) {
    if (entityRef.Type() != Lockstep::EntityTypes::Bullet || !listener_->controller) return;
    const Lockstep::Bullet* bullet = frame.GetBullet({entityRef._index, entityRef._version});
    if (!bullet) return;
    bulletStep = static_cast<int>(bullet->Fields.Level.RawValue >> 16);
    const auto& heroes = listener_->controller->characterViewDictionary;
    auto shooter = heroes.find(bullet->Fields.Source);
    if (shooter == heroes.end() || !shooter->second) return;
    PlayerEntity& hero = *shooter->second;
    // The shooter's pools were made with its view, before the fight.
    auto* pools = hero.Owner().Get<PlayerBulletSpawnController>();
    if (!pools) return;
    const Lockstep::Skill* skill = frame.GetSkill(bullet->Fields.SkillSource);
    const Lockstep::SkillData* data = skill ? frame.FindAsset(skill->Fields._SkillDataRef) : nullptr;
    if (!data) {
        // A bullet that hit in the tick it was fired has ended before its view came, and its skill may have
        // gone with it: there is nothing left to fly. A flying bullet without its skill is a fault, told
        // once for the skill however many of its bullets follow.
        if (!bullet->Fields.wasDestroyed && pools->FirstMissingSkill(bullet->Fields.SkillSource))
            listener_->Log("Skill null la the eo nao ne" + std::string(36, '`') + Base::EnumToString(skillType));
        return;
    }
    skillType = data->skillType;
    const bool isWeapon = skillType == Lockstep::SkillType::WEAPON_SKILL;
    if (!pools->HasPool(skillType, bulletStep)) return;
    const Lockstep::BulletData* bulletData = frame.FindAsset(bullet->Fields._BulletData);
    bulletWP = pools->SpawnBullet(skillType, bulletStep);
    if (!bulletWP) return;
    bulletWP->effects = listener_;
    bulletWP->boundRoot = this;
    bulletWP->shooterTeam = hero.teamID;
    // An invisible enemy's shot shows no flash where it leaves; a charged weapon's shot still does.
    const Lockstep::Hero* shooterNow = frame.GetHero({bullet->Fields.Source._index, bullet->Fields.Source._version});
    const bool hiddenEnemy = shooterNow && shooterNow->HeroStats.IsInvisible && !hero.isTeamWithMain;
    bulletWP->muzzleShown = !hiddenEnemy || (isWeapon && hero.Weapon() && hero.Weapon()->FlashesWhileInvisible());
    bulletWP->ApplyTemplate(bulletData
                                ? ShotLookOf(bulletData->PrefabName, ToFloat(bulletData->ShapeConfig.CircleRadius),
                                             isWeapon ? bulletStep : 0)
                                : ShotLook{});
    bulletWP->soundDestroyType = DestroySoundOf(kind);
    const glm::vec3 rootPosition = Owner().Position();
    const glm::vec3 end{ToFloat(bullet->Fields.destroyByTime.endPos.X), 0.0f,
                        ToFloat(bullet->Fields.destroyByTime.endPos.Y)};
    switch (kind) {
        case BulletMotion::Ride:
        case BulletMotion::GrapeShot:
            bulletWP->SetupBullet(Owner());
            bulletWP->motion = kind;
            break;
        case BulletMotion::DelayMove:
            bulletWP->ActiveDelayMove(
                Owner(), end,
                bulletWP->DelayMoveHeight(std::uniform_real_distribution<float>(0.0f, 1.0f)(listener_->random)));
            break;
        case BulletMotion::Projectile:
        case BulletMotion::HeightArc: {
            const auto* projectile = dynamic_cast<const Lockstep::BulletProjectile*>(bulletData);
            // A weapon's lobbed shot needs its arc data: a plain arc says so, a height arc goes quietly.
            if (!projectile && isWeapon) {
                if (kind == BulletMotion::Projectile) listener_->Log("Bullet projectile Data is null");
                return;
            }
            bulletWP->Owner().SetParent(nullptr);
            if (kind == BulletMotion::HeightArc) {
                // Through the top its data sets, landing when the simulated bullet does; a skill's shell
                // without arc data of its own flies the default arc.
                NewProjectilData path;
                if (projectile) {
                    const Lockstep::BasicProjectileProperty& arc = projectile->basicProjectileProperty;
                    path.timeToTarget = ToFloat(arc.timeToTarget);
                    path.h = ToFloat(arc.Height);
                    path.isLerpH = arc.isClamedH;
                }
                bulletWP->ActiveHeightArc(rootPosition, end, path);
                break;
            }
            if (projectile) {
                const Lockstep::BasicProjectileProperty& arc = projectile->basicProjectileProperty;
                bulletWP->minDistance = ToFloat(arc.threshHoldDistance);
                bulletWP->minGravity = ToFloat(arc.minGravity);
                bulletWP->Gravity = ToFloat(arc.Gravity);
                bulletWP->projectilePath.timeToTarget = ToFloat(arc.timeToTarget);
                bulletWP->randomZAngle[0] = ToFloat(arc.randomZAngle[0]);
                bulletWP->randomZAngle[1] = ToFloat(arc.randomZAngle[1]);
            }
            const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(listener_->random);
            bulletWP->ActiveProjectile(rootPosition, end, r);
            break;
        }
        case BulletMotion::Bouncing: {
            const auto* bouncing = dynamic_cast<const Lockstep::BulletBouncing*>(bulletData);
            if (!bouncing) return;
            bulletWP->isShowFXAfterBouncingTime = bouncing->specialBouncing;
            BouncingMovePath& path = bulletWP->bouncingMovePath;
            path.gravity = ToFloat(bouncing->Gravity);
            path.timeToTarget = ToFloat(bouncing->TimeToTarget);
            path.BounceTimes = bouncing->BounceTimes;
            path.velocityXLoss = ToFloat(bouncing->VelocityXLoss);
            path.velocityYLoss = ToFloat(bouncing->VelocityYLoss);
            path.bonousVelocityYFirstTime = ToFloat(bouncing->BonousVelocityYFirstTime);
            const float startY = bouncing->StartPosY.RawValue > 0 ? ToFloat(bouncing->StartPosY) : bulletWP->yAxis;
            bulletWP->ActiveBouncing({rootPosition.x, startY, rootPosition.z}, end);
            break;
        }
    }
    // The flash shows at the muzzle of the skin's weapon when the skill leaves from it.
    if (const auto* spawnPoints = hero.Owner().Get<PlayerPosSpawnEffect>()) {
        const glm::vec3 muzzle = spawnPoints->GetSkillPos(skillType);
        if (muzzle != glm::vec3(0.0f)) bulletWP->firePoint = muzzle;
    }
}

void BulletEntityPrefabRoot::OnUpdate() {
    if (kind != BulletMotion::Bouncing || !bulletWP || bulletWP->boundRoot != this || !listener_) return;
    Lockstep::Frame* frame = listener_->CurrentFrame();
    if (!frame) {
        listener_->Log("frame is sida");
        bulletWP->DestroyBullet(false);
        return;
    }
    const Lockstep::EntityRefBullet ref{entityRef._index, entityRef._version};
    const Lockstep::Bullet* bullet = frame->GetBullet(ref);
    if (!bullet) {
        bulletWP->FollowBounce(nullptr);
        return;
    }
    const SimulatedBounce state = BounceOf(*bullet, Owner().Position());
    // Between two ticks the bullet is drawn part way from where the tick before had it.
    Lockstep::Frame* previous = listener_->controller ? listener_->controller->PreviousFrame() : nullptr;
    const Lockstep::Bullet* earlier = previous ? previous->GetBullet(ref) : nullptr;
    const Lockstep::Runner* runner = listener_->controller ? listener_->controller->GetRunner() : nullptr;
    if (!earlier || !runner) {
        bulletWP->FollowBounce(&state);
        return;
    }
    const SimulatedBounce before = BounceOf(*earlier, Owner().Position());
    bulletWP->FollowBounce(&state, &before, static_cast<float>(runner->InterpolationFactor()));
}

void BulletEntityPrefabRoot::DoDestroy() {
    // A view that already went back to its pool may show another bullet by now: leave it alone.
    if (bulletWP && bulletWP->boundRoot == this && bulletWP->isActive) {
        bulletWP->DestroyBullet(true);
        if (listener_) listener_->PlaySound(bulletWP->soundDestroyType, Owner().Position());
        // The tail fades where the bullet ended, no longer riding the pooled root.
        bulletWP->Owner().SetParent(nullptr);
    }
}

void BulletEntityPrefabRoot::OnDisabled() {
    if (bulletWP && bulletWP->boundRoot == this) bulletWP->boundRoot = nullptr;
    bulletWP = nullptr;
    Release();
}

}  // namespace Game
