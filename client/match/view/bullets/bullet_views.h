#pragma once
// The bullet views: the entity view root of each simulated bullet binds a bullet view from its shooter's
// pools and releases it when the bullet goes. How the view moves is chosen by the root's kind: an ordinary
// bullet rides on its root; a projectile flies its own arc from the fire point to the simulated end point;
// a height-arc projectile arcs through a set apex; a bouncing bullet flies the simulated bullet's arcs on its
// clock, with a burst on every bounce; a delayed-move bullet rises from the fire point while its bullet waits
// and sinks onto the aim as it travels. Every view draws a muzzle flash (none for most shots of an invisible enemy),
// a glowing body with its trail and an impact (ours cool, theirs warm), and stays in use a little after it ends so
// that its trail can fade.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "client/data/config/sound_types.h"
#include "client/match/view/bullets/bullet_spawn_controller.h"
#include "client/match/view/shot_effect.h"
#include "client/match/view/view_motion_path.h"
#include "client/match/view/world/envir_event_listener.h"

namespace Engine {
class Renderer;
}

namespace Game {

class PlayerEntity;
class EnvObject;

enum class BulletMotion : uint8_t { Ride, Projectile, HeightArc, Bouncing, GrapeShot, DelayMove };

class BulletWP : public Engine::Component {
public:
    // The pool's settings, handed to every instance it makes.
    Lockstep::SkillType skillType = Lockstep::SkillType::WEAPON_SKILL;
    int step = 0;
    BellongTo bellong = BellongTo::ENEMY;
    float yAxis = 0.7f;

    NewEffectType fxBulletFinishMoveType = NewEffectType::EXPLOSION_FINISH_MOVE;
    bool isActive = false;
    bool isDestroy = false;
    float delayDestroyTail = 0.8f;
    float delayCur = 0.0f;
    bool isForwardBullet = true;
    bool isFinished = false;
    // Heard where its root is released (NONE: nothing); a bouncing bullet's bounces, and the last one's burst.
    GeneralSoundType soundDestroyType = GeneralSoundType::NONE;
    BulletSoundType bouncingSound = BulletSoundType::BULLET_BOUCING_1C;
    BulletSoundType exploreSound = BulletSoundType::BULLET_EXPLORE_1C;

    // Flight of the kinds that move themselves.
    BulletMotion motion = BulletMotion::Ride;
    ProjectilePath projectilePath;
    NewProjectilePath newProjectilePath;
    BouncingMovePath bouncingMovePath;
    float Gravity = 9.8f, minDistance = 1.0f, minGravity = 5.0f, Range = 5.0f;
    float randomZAngle[2] = {0.0f, 0.0f};
    float tiltDegrees = 0.0f;
    // A height-arc shell rolls about its line of flight as it leaves: InitialDegreeRotaion degrees a second at
    // first, slowing by degreeDecrease a second, for the first timeToRotate seconds of its flight at most.
    float InitialDegreeRotaion = 20.0f, degreeDecrease = 10.0f, timeToRotate = 0.4f;
    float curDegree = 0.0f;
    float rollDegrees = 0.0f;  // how far it has rolled
    bool isShowFXAfterBouncingTime = false;
    int currentBounce = 0;
    // The rise and sink of a delayed-move bullet: the rise lasts timeTrailGetPos at `speed`.
    float timeTrailGetPos = 0.3f, speed = 1.0f;
    const BulletTemplate* model = nullptr;  // the template this view was made from
    ShotLook look;                          // its kind's look under its template
    int trailPoints = 6;

    // Where effects go; set by the root when it binds the view.
    const EnvirEventListener* effects = nullptr;
    const void* boundRoot = nullptr;  // the root this view shows, while it shows one
    Lockstep::TeamId shooterTeam{};   // its own side's heroes never stop it
    bool muzzleShown = true;          // its fire point flashes

    void Copy(const BulletWP& wp);
    // An ordinary bullet: rides on `parent` at the pool's height.
    void SetupBullet(Engine::Object& parent);
    // A projectile from `start` to `end` (ground), aimed and tilted as its range asks.
    void ActiveProjectile(glm::vec3 start, glm::vec3 end, float randomValue);
    void ActiveHeightArc(glm::vec3 start, glm::vec3 end, const NewProjectilData& data);
    // From `start` (in the air) bouncing towards the ground under `end`; the path carries the data's values.
    void ActiveBouncing(glm::vec3 start, glm::vec3 end);
    // One frame of the bounce from the simulated bullet (null while the frame lacks it), blended from its state
    // in the previous predicted frame (`before`, when that frame has it) by `interpolation`.
    void FollowBounce(const SimulatedBounce* bullet, const SimulatedBounce* before = nullptr,
                      float interpolation = 1.0f);
    // A bounce is shown: a burst with its sound (the last one's louder), or only the finish effect, silent, for
    // a bullet that shows it after every bounce.
    void OnDoBouncing();
    // Rides `parent`, rising to `flightHeight` while the root waits and sinking towards `end` as it moves.
    void ActiveDelayMove(Engine::Object& parent, glm::vec3 end, float flightHeight);
    // A delayed-move bullet's flight height: within half a unit of its pool's height, drawn afresh for every
    // flight from `random` (between 0 and 1), never under the ground.
    float DelayMoveHeight(float random) const;
    // The kind's look laid under the template's.
    void ApplyTemplate(ShotLook kindLook);
    void DestroyBullet(bool isFinishMove);
    void DoUpdate(float deltaTime);
    // A trigger contact in the scene, by the touched collider's tag.
    void OnTouch(const std::string& tag, EnvObject* stone, PlayerEntity* hero);

    void Draw(const ShotEffects& effects, Engine::Renderer& renderer) const;
    ShotSide Side() const { return bellong == BellongTo::ENEMY ? ShotSide::Enemy : ShotSide::Ally; }

    // What the view shows: its head over time and where it ended.
    std::vector<glm::vec3> trail;
    glm::vec3 firePoint{0.0f}, endPoint{0.0f};
    float age = 0.0f;
    float impactAge = -1.0f;  // seconds since the impact, or negative: none
    glm::vec3 impactAt{0.0f};
    int finishEffects = 0;  // finish effects shown in this use

private:
    void Begin(glm::vec3 start);
    void Record(glm::vec3 head);
    void Effect(NewEffectType type, glm::vec3 at);
    void CountTail(float deltaTime);
    void StepDelayMove(float deltaTime);

    glm::vec3 delayStart_{0.0f}, startBulletPos_{0.0f}, realStartPos_{0.0f};
    float baseDistance_ = 0.0f, flightHeight_ = 0.0f, tempTime_ = 0.0f;
};

// The entity view root of a simulated bullet.
class BulletEntityPrefabRoot : public WorldViewRoot {
public:
    BulletMotion kind = BulletMotion::Ride;  // set in the template, from the bullet's data
    BulletWP* bulletWP = nullptr;
    Lockstep::SkillType skillType = Lockstep::SkillType::NONE;
    int bulletStep = 0;

    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    void DoDestroy() override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void SetUpBullet(Lockstep::Frame& frame);
};

}  // namespace Game
